#pragma once
// The standard dialogs for the rest of the station: set the properties, call
// one method, read the outcome from its result and from SelectedFile,
// SelectedPath and ReadOnly.
#include <QString>

#include <cstdint>

class Cl_Dialog {
public:
    // Flags of the file dialogs, with the values the station has always used.
    enum : int32_t {
        OFN_READONLY = 0x0001, OFN_OVERWRITEPROMPT = 0x0002, OFN_HIDEREADONLY = 0x0004,
        OFN_ALLOWMULTISELECT = 0x0200, OFN_PATHMUSTEXIST = 0x0800, OFN_FILEMUSTEXIST = 0x1000,
    };

    bool PathMustExist = false;
    bool OverwritePrompt = false;
    bool FileMustExist = false;
    bool HideReadOnly = false;
    bool MultiSelect = false;
    QString InitialDir;
    QString TitleDialog;
    QString ExtFilter;        // pairs "description\0pattern\0", ended by a further "\0"
    int32_t FilterActive = 0; // counted from 1
    QString DefaultExt;
    bool ReadOnly = false;    // output of the last file dialog
    QString SelectedFile;     // input: the proposed name; output: the file chosen
    quintptr HwndFrm = 0;
    QString SelectedPath;     // output: the folder of the file chosen, or the folder browsed

    bool BrowseForFolder(const QString& sPrompt);
    bool Open_Dlg();
    bool Save_Dlg();
    // The colour is 0x00BBGGRR; on cancel it is left as it was.
    bool GetColor(quintptr hwnd, int32_t& result);
    void About(quintptr hwnd, const QString& Title, const QString& msg, quintptr icon = 0);

    // The flags that the file dialogs are given.
    int32_t Flags() const;
    // The folder of a chosen path: everything before its last separator ("\"
    // or "/") found from the second character on; "/" for a file in the root.
    static QString CartellaDi(const QString& percorso);

private:
    bool DialogoFile(bool salva);
};
