/*
 * Reads and applies the two-step settings of section [COMMESSA 2]. Values are read with LeggiIni
 * into the window's controls and into the station's ImpostazioniCommessa2Dati record. The record
 * then drives refreshing the phase and open-orders lists, copying the open-orders file from its
 * server folder, and resetting the window after an action. Numeric keys go through
 * NumeroCommessa2, so malformed or out-of-range text saturates instead of wrapping. The number
 * lists must be filled before a stored index can be selected in them.
 */
#include "orders/commesse.h"

#include <QFileInfo>

#include "config/ini.h"
#include "config/inizializza.h"
#include "orders/commess2.h"
#include "orders/elenchi_fasi.h"
#include "orders/file_fase.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "run/stato.h"

namespace {
constexpr const char* SEZIONE_COMMESSA2 = "COMMESSA 2";

// A value of [COMMESSA 2] as a whole number: its leading number rounded (no number: 0).
int16_t NumeroCommessa2(const QString& testo) {
    // Rounding that fails saturates to the int16 extreme of the value's sign, so a stored "40000"
    // reads as 32767.
    int16_t n = 0;
    if (!ArrotondaInt16(Val(testo), n)) n = Val(testo) < 0 ? INT16_MIN : INT16_MAX;
    return n;
}

// Entry 0 is "N/A" and entry k reads k + 5; with ultimo 15 the list holds "N/A", "6" to "15",
// eleven entries.
void RiempiNumeri(Elenco& lista, int ultimo) {
    std::vector<QString> voci{QStringLiteral("N/A")};
    for (int n = 6; n <= ultimo; ++n) voci.push_back(QString::number(n));
    lista.ImpostaVoci(std::move(voci));
}

// Selects the stored index of a number list and answers the number it stands for.
int16_t SelezionaNumero(Elenco& lista, const char* chiave) {
    // The key stores a list index (default 2), not the number. The answer comes from the selected
    // entry's text: index 2 selects "7" and gives 7, while "N/A" has no number and gives 0.
    const int16_t indice = NumeroCommessa2(LeggiIni(SEZIONE_COMMESSA2, chiave, "2").trimmed());
    lista.setListIndex(indice);
    return NumeroCommessa2(Commess2::Voce(lista));
}
}  // namespace

ImpostazioniCommessa2Dati& ImpostazioniCommessa2() { return stazione().Parte<ImpostazioniCommessa2Dati>(); }

// Mirrors RiempiNumeri's layout: index 1 gives 6, index 10 gives 15; 0 and negative indices ("N/A"
// or no selection) give 0.
int NumeroVoceCommessa2(int indice) { return indice <= 0 ? 0 : indice + 5; }

bool NomeFileOrdiniAmmesso(const QString& nome) {
    if (!NomeFileSemplice(nome)) return false;
    static const char* const PROPRI[] = {
        "Supervisore.INI", "ElencoImpianti.lst", "ElencoCommesse.lst", "Elenco_Bon.lst", "Elenco_Par.lst",
        "Elenco_Rin.lst", "Elenco_End.lst", "Password.Lst", "Auto.txt", "supervisore",
        "1V.seq", "2V.seq", "3V.seq", "4V.seq", "1F.seq", "2F.seq", "3F.seq", "4F.seq",
        "Orders", "CSV", "Recording", "Pulsanti"};
    // The comparison ignores case, so "ordini" or "PASSWORD.LST" are refused as well.
    for (const char* p : PROPRI)
        if (nome.compare(QLatin1String(p), Qt::CaseInsensitive) == 0) return false;
    return true;
}

void AbilitaComandiCommesse() {
    Commess2& c = commess2();
    const int livello = LivelloUtente();
    for (Pulsante* p : {&c.Cmd_ApriBonifica, &c.Cmd_AnnullaBonifica, &c.Cmd_ChiudiBonifica, &c.Cmd_AnnullaChiudiBonifica,
                        &c.Cmd_ApriRinvenimento, &c.Cmd_AnnullaRinvenimento, &c.Cmd_ChiudiCommessa,
                        &c.Cmd_AnnullaChiudiCommessa, &c.Cmd_Esporta, &c.Cmd_Aggiorna})
        p->Enabled = livello >= 10;
    // Level 30 is needed for the plant selectors, above the 10 of the phase buttons and the 20 of
    // the panel.
    c.Cmb_MacchinaB.Enabled = livello >= 30;
    c.Cmb_MacchinaR.Enabled = livello >= 30;
    c.Cmd_Nuova.Enabled = livello >= 20;
    c.Frm_Controllo.Enabled = livello >= 20;
    for (CasellaSpunta* k : {&c.Chk_AutoEnter, &c.Chk_Elimina_CDF, &c.Chk_AvvisaSinc, &c.Chk_UsaCassone, &c.Chk_Copia_CSV})
        k->Enabled = livello >= 20;
    c.Lab_Filtro.Enabled = livello >= 20;
    for (int i = 0; i < 4; ++i) c.Opt_ArchivioComm(i).Enabled = livello >= 20;
    c.Cmd_Avanzate.Enabled = livello >= 30;
    // The archive lines only change colour; they have no Enabled state here.
    for (int i = 0; i < 5; ++i)
        c.Lin_ArchivioComm(i).BackColor =
            livello >= 20 ? Commess2::COLORE_LINEE_ABILITATE : Commess2::COLORE_LINEE_DISABILITATE;
}

void CaricaImpostazioniCommesse() {
    Commess2& c = commess2();
    ImpostazioniCommessa2Dati& imp = ImpostazioniCommessa2();
    const struct {
        CasellaSpunta* casella;
        const char* chiave;
    } caselle[] = {{&c.Chk_AutoEnter, "AutoEnter"},
                   {&c.Chk_AvvisaSinc, "AvvisaSinc"},
                   {&c.Chk_Copia_CSV, "InviaCSV"},
                   {&c.Chk_Elimina_CDF, "EliminaCDF"},
                   {&c.Chk_UsaCassone, "UsaCassone"}};
    // Only the exact text "1", after trimming, ticks a box; "yes", "2" or a missing key clear it.
    for (const auto& k : caselle) k.casella->setValue(LeggiIni(SEZIONE_COMMESSA2, k.chiave, "0").trimmed() == "1" ? 1 : 0);

    const int16_t archivio = NumeroCommessa2(LeggiIni(SEZIONE_COMMESSA2, "ArchivioComm", "3").trimmed());
    // Every other option is cleared first, so a stored archive outside 0..3 leaves all four
    // options cleared.
    for (int i = 0; i < 4; ++i)
        if (i != archivio) c.Opt_ArchivioComm(i).setValue(0);
    if (archivio >= 0 && archivio <= 3) c.Opt_ArchivioComm(archivio).setValue(1);

    const auto impianto = [](Elenco& lista, const char* chiave, int16_t& indice) {
        indice = NumeroCommessa2(LeggiIni(SEZIONE_COMMESSA2, chiave, "-1").trimmed());
        // An index past the list's end becomes -1. With three plants, a stored 5 clears the
        // selection and the record also keeps -1.
        if (indice > lista.ListCount() - 1) indice = -1;
        lista.setListIndex(indice);
    };
    impianto(c.Cmb_MacchinaB, "MacchinaB", imp.IndiceImpiantoBonifica);
    impianto(c.Cmb_MacchinaR, "MacchinaR", imp.IndiceImpiantoRinvenimento);

    // The lists are filled before SelezionaNumero, since a selection needs entries to land on.
    RiempiNumeri(c.Cmb_Lunghezza, 15);
    RiempiNumeri(c.Cmb_1Nota, 50);
    RiempiNumeri(c.Cmb_2Nota, 80);
    imp.LunghezzaCommessa = SelezionaNumero(c.Cmb_Lunghezza, "Lunghezza");
    imp.InizioNota1 = SelezionaNumero(c.Cmb_1Nota, "Nota1");
    imp.InizioNota2 = SelezionaNumero(c.Cmb_2Nota, "Nota2");

    const auto testo = [&c](int i, const char* chiave, const char* predefinito, QString& valore) {
        valore = LeggiIni(SEZIONE_COMMESSA2, chiave, predefinito).trimmed();
        c.Txt_CartellaRemota(i).setText(valore);
    };
    testo(0, "Server", "C:\\", imp.CartellaServerOrdini);
    testo(1, "File", "Ordini.txt", imp.FileOrdiniAperti);
    testo(2, "ServerCSV", "C:\\", imp.CartellaServerCSV);
    testo(3, "Cliente", "N/A", imp.ClientePredefinito);
    // A stored name that is no plain name, or one of the station's own
    // files, counts as empty: the lists then use "Ordini.txt".
    if (!NomeFileOrdiniAmmesso(imp.FileOrdiniAperti)) imp.FileOrdiniAperti.clear();
    // The text box has already shown the raw stored name; only the record is cleared.
    c.Refresh();
}

void AggiornaElenchiCommesse() {
    Commess2& c = commess2();
    ImpostazioniCommessa2Dati& imp = ImpostazioniCommessa2();
    if (imp.FileOrdiniAperti.isEmpty()) imp.FileOrdiniAperti = QString::fromLatin1(NOME_FILE_ORDINI);
    if (imp.CartellaOrdiniLocale.isEmpty()) imp.CartellaOrdiniLocale = CartellaProgramma();
    // The phase lists are loaded before the open orders.
    CaricaElenchiFasi();
    CaricaOrdiniAperti(imp.CartellaOrdiniLocale, imp.FileOrdiniAperti);
    // An empty plant list always gets -1, whatever index the record holds.
    c.Cmb_MacchinaB.setListIndex(c.Cmb_MacchinaB.ListCount() == 0 ? -1 : imp.IndiceImpiantoBonifica);
    c.Cmb_MacchinaR.setListIndex(c.Cmb_MacchinaR.ListCount() == 0 ? -1 : imp.IndiceImpiantoRinvenimento);
    c.filOrders.Refresh();
    c.Refresh();
}

void AzzeraSelezioneCommesse(bool tutto) {
    Commess2& c = commess2();
    if (tutto) {
        c.Lst_CDF.setListIndex(-1);
        c.Lab_NoteComm.setCaption(QString());
        c.Lab_CommEvidenziata.setCaption(QString());
    }
    c.Lst_Bonifica.setListIndex(-1);
    c.Lst_Rinvenimento.setListIndex(-1);
    c.Lst_Chiuso.setListIndex(-1);
    c.filOrders.Refresh();
    c.Txt_Commessa.setText(QString());
    if (c.Chk_UsaCassone.Value() == 1) {
        c.txt_cassone.Enabled = true;
        c.txt_cassone.setText(QString());
        // Focus is requested only while the window is shown. With a bin the bin box is emptied for
        // typing; without one it is disabled at "00".
        if (c.Visible()) c.ControlloAttivo = &c.txt_cassone;
    } else {
        c.txt_cassone.Enabled = false;
        c.txt_cassone.setText("00");
        if (c.Visible()) c.ControlloAttivo = &c.Txt_Commessa;
    }
    c.Refresh();
}

void SincronizzaOrdiniAperti() {
    Commess2& c = commess2();
    ImpostazioniCommessa2Dati& imp = ImpostazioniCommessa2();
    // The local folder is reset to the program folder on every call, even when no copy follows.
    imp.CartellaOrdiniLocale = CartellaProgramma();
    // With no server folder the call returns silently: no copy and no message.
    if (imp.CartellaServerOrdini.isEmpty()) return;
    const QString file = imp.FileOrdiniAperti.isEmpty() ? QString::fromLatin1(NOME_FILE_ORDINI) : imp.FileOrdiniAperti;
    const QString server = PercorsoLocale(UnisciPercorso(imp.CartellaServerOrdini, file));
    const QString locale = PercorsoLocale(UnisciPercorso(imp.CartellaOrdiniLocale, file));
    // The copy runs only for an admitted name and an existing server file. A failed copy falls
    // through to the same critical message as a refused name.
    if (NomeFileOrdiniAmmesso(file) && QFileInfo(server).isFile() && CopiaFileSostituendo(server, locale)) {
        if (c.Chk_AvvisaSinc.Value() == 1)
            MsgBox(Stringa(2392), Msg::OkSolo | Msg::Informazione | Msg::PrimoPiano, Stringa(700));
        return;
    }
    MsgBox(Stringa(2393) + "\r" + Stringa(2394), Msg::OkSolo | Msg::Critico | Msg::PrimoPiano, Stringa(700));
}
