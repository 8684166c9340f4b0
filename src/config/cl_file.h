#pragma once
// File operations and INI access to a file chosen by the caller.
#include <QString>

#include <cstdint>

class Cl_File {
public:
    // Owner window of the operations; 0 means not given, and an operation then
    // only reports that it cannot be carried out.
    quintptr hwnd = 0;
    QString FileINI;                  // a file in the program folder
    QString FileGenericoConPercorso;  // used when a generic call names no file

    // Deletes exactly the file named (no patterns, no folders): into the
    // user's home trash in the data folder (files/ and info/ of
    // <data folder>/Trash, as the desktop keeps them), or, where no trash can
    // take it (none can be made, or its disk is full), removed; nothing of a
    // move that failed stays in the trash. With ChiediConferma the user is
    // asked first. 0 when the file was deleted, non-zero otherwise (the file
    // then stays where it was). This is the station's one way into the trash.
    int32_t CancellaFile(const QString& NomeFile, bool ChiediConferma);

    QString LeggiFileGenerico(const QString& Isola, const QString& Voce, const QString& VoceDef,
                              const QString& NomeFile = QString()) const;
    int32_t ScriviFileGenerico(const QString& Isola, const QString& Voce, const QString& Valore,
                               const QString& NomeFile = QString()) const;

private:
    bool ControllaFinestra() const;
};

// Test hook in place of a trash on another file system than the files
// deleted, with room for `spazio` bytes: while it is set (0 or more) a file
// goes into the trash by a copy, as a rename cannot take it across file
// systems, and the copy's writes fail past that room as on a full disk. A
// negative room takes the hook away.
void ImpostaCestinoSuAltroDisco(qint64 spazio);
