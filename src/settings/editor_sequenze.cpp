// The command-sequence editor of the settings window: the eight
// sequence files as eight lists on the frame Frm_SetEsterno.
#include <QFileInfo>
#include <QStringList>

#include "settings/file_comandi.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "settings/strumenti.h"

// Indices 0..3 are Lst_SetExtV(0..3) and 4..7 are Lst_SetExtF(0..3), so index 6 is Lst_SetExtF(2).
Elenco& Strumenti::ListaSequenza(int indice) { return indice < 4 ? Lst_SetExtV(indice) : Lst_SetExtF(indice - 4); }

// The match ignores case; a name not in the list gives -1, which CaricaSequenza ignores.
int Strumenti::IndiceSequenza(const QString& nome) {
    return static_cast<int>(NomiFileSequenza().indexOf(nome, Qt::CaseInsensitive));
}

void Strumenti::CaricaSequenza(const QString& nome) {
    const int indice = IndiceSequenza(nome);
    if (indice < 0) return;
    Elenco& lista = ListaSequenza(indice);
    // The list is cleared before the file is read, so an unreadable file leaves it empty.
    lista.Clear();
    QStringList righe;
    if (!LeggiRigheFile(PercorsoFileProgramma(nome), righe)) return;
    for (const QString& letta : righe) {
        const QString riga = TogliSpazi(letta);
        // Blank lines and the lone "*" placeholder are not shown.
        if (!riga.isEmpty() && riga != QLatin1String("*")) lista.AddItem(riga);
    }
}

void Strumenti::SalvaSequenza(int indice) {
    if (indice < 0 || indice > 7) return;
    const QString nome = NomiFileSequenza().at(indice);
    Elenco& lista = ListaSequenza(indice);
    // An empty list is a file of one "*", and shows it.
    if (lista.ListCount() == 0) lista.AddItem(QStringLiteral("*"));
    QStringList righe;
    for (const QString& voce : lista.Voci())
        if (voce != QLatin1String("*") || lista.ListCount() == 1) righe << voce;
    if (!ScriviRigheFile(PercorsoFileProgramma(nome), righe))
        MsgBox(StringaCon(2971, nome), Msg::OkSolo | Msg::Esclamazione, Stringa(2449));
}

void Strumenti::CancellaFileSequenza(const QString& nome) { EliminaFile(PercorsoFileProgramma(nome)); }

void Strumenti::CmdAdd_Click() {
    const int scelta = SequenzaScelta;
    if (scelta < 0 || scelta > 7) return;
    // The column label is 1 to 4 by scelta % 4; the row label is 10 for the first four sequences
    // and 11 for the rest.
    const QString colonna = Lab_SetExt(1 + scelta % 4).Caption();
    const QString riga = Lab_SetExt(scelta < 4 ? 10 : 11).Caption();
    const auto risposta = dialoghi().Input(Stringa(2468), StringaCon(2469, colonna, riga), QString(), false);
    // A cancelled or empty answer adds nothing.
    if (!risposta || risposta->isEmpty()) return;
    Elenco& lista = ListaSequenza(scelta);
    lista.AddItem(*risposta);
    lista.setListIndex(lista.ListCount() - 1);
    Refresh();
}

void Strumenti::Lst_SetExt_Click(int indice) {
    // The flag stops re-entry while the other seven lists are deselected.
    if (SelezioneInCorso) return;
    SelezioneInCorso = true;
    for (int i = 0; i < 8; ++i)
        if (i != indice) ListaSequenza(i).setListIndex(-1);
    SelezioneInCorso = false;
}

void Strumenti::Lst_SetExt_DblClick(int indice) {
    // Only the chosen sequence's list removes its selected item.
    if (indice != SequenzaScelta) return;
    Elenco& lista = ListaSequenza(indice);
    if (lista.ListCount() == 0 || lista.ListIndex() < 0) return;
    lista.RemoveItem(lista.ListIndex());
}
