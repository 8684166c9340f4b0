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
    // take it, removed. With ChiediConferma the user is asked first. 0 when
    // the file was deleted, non-zero otherwise (the file then stays where it
    // was). This is the station's one way into the trash.
    int32_t CancellaFile(const QString& NomeFile, bool ChiediConferma);

    QString LeggiFileGenerico(const QString& Isola, const QString& Voce, const QString& VoceDef,
                              const QString& NomeFile = QString()) const;
    int32_t ScriviFileGenerico(const QString& Isola, const QString& Voce, const QString& Valore,
                               const QString& NomeFile = QString()) const;

private:
    bool ControllaFinestra() const;
};
