/*
 * Passes the dialog properties to the platform dialogs and back. The open and save dialogs share
 * one path: it copies the flags, filter, initial folder and proposed name into a request for
 * dialoghi(), then writes the answer into ReadOnly, SelectedFile and SelectedPath. The folder,
 * colour and About boxes call dialoghi() directly.
 */
#include "config/cl_dialog.h"

#include "platform/dialoghi.h"

int32_t Cl_Dialog::Flags() const {
    int32_t f = 0;
    if (FileMustExist) f |= OFN_FILEMUSTEXIST;
    if (OverwritePrompt) f |= OFN_OVERWRITEPROMPT;
    if (PathMustExist) f |= OFN_PATHMUSTEXIST;
    if (HideReadOnly) f |= OFN_HIDEREADONLY;
    if (MultiSelect) f |= OFN_ALLOWMULTISELECT;
    return f;
}

QString Cl_Dialog::CartellaDi(const QString& percorso) {
    // The search starts at the second character, so a leading separator is never a cut point:
    // "/a.txt" finds none and gives "/", while "C:\x\f.txt" gives "C:\x".
    qsizetype ultimo = -1;
    for (qsizetype i = 1; i < percorso.size(); ++i)
        if (percorso[i] == '\\' || percorso[i] == '/') ultimo = i;
    if (ultimo > 0) return percorso.left(ultimo);
    if (percorso.startsWith('/') && percorso.size() > 1) return QStringLiteral("/");
    return QString();
}

bool Cl_Dialog::DialogoFile(bool salva) {
    RichiestaFile r;
    r.salva = salva;
    r.titolo = TitleDialog;
    r.cartellaIniziale = InitialDir;
    r.filtro = ExtFilter.left(255);
    r.filtroAttivo = FilterActive;
    r.estensionePredefinita = DefaultExt;
    r.fileProposto = SelectedFile;
    r.percorsoDeveEsistere = PathMustExist;
    r.fileDeveEsistere = FileMustExist;
    r.chiediSovrascrittura = OverwritePrompt;
    r.nascondiSolaLettura = HideReadOnly;
    r.selezioneMultipla = MultiSelect;
    const RispostaFile risposta = dialoghi().File(r);
    // ReadOnly is set even when the user cancels; a cancel also clears the proposed name.
    ReadOnly = risposta.solaLettura;
    if (!risposta.confermato) {
        SelectedFile.clear();
        SelectedPath.clear();
        return false;
    }
    SelectedFile = risposta.file;
    SelectedPath = CartellaDi(SelectedFile);
    return true;
}

bool Cl_Dialog::Open_Dlg() { return DialogoFile(false); }
bool Cl_Dialog::Save_Dlg() { return DialogoFile(true); }

bool Cl_Dialog::BrowseForFolder(const QString& sPrompt) {
    SelectedPath = dialoghi().Cartella(sPrompt);
    return !SelectedPath.isEmpty();
}

// result is both the colour first shown and the colour chosen; the window handle is not used.
bool Cl_Dialog::GetColor(quintptr, int32_t& result) {
    const auto c = dialoghi().Colore(static_cast<quint32>(result));
    if (!c) return false;
    result = static_cast<int32_t>(*c);
    return true;
}

void Cl_Dialog::About(quintptr, const QString& Title, const QString& msg, quintptr) { dialoghi().About(Title, msg); }
