#include "settings/strumenti.h"
#include "platform/stazione.h"

#include "bus/comunicazione.h"
#include "run/contatori.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "config/pagine_abilitate.h"
#include "config/programma.h"
#include "settings/file_comandi.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "platform/puntatore.h"
#include "platform/stringhe.h"
#include "settings/impostazioni_seriale.h"
#include "settings/registratore.h"
#include "settings/scambio.h"
#include "settings/servizi_unita.h"
#include "settings/tasto_remoto.h"
#include "views/giornale.h"
#include "settings/supervisione.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "shell/mdi_form.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

#include <iterator>

Strumenti::Strumenti(QObject* genitore) : ModelloFinestra(genitore) {
    Chk_Strumenti.Dimensiona(NUMERO_STRUMENTI);
    Chk_Programmatore.Dimensiona(NUMERO_PROGRAMMATORI);
    Chk_AttivaAutomatico.Dimensiona(NUMERO_PROGRAMMATORI);
    Opt_Com1.Dimensiona(10);
    Opt_Baud1.Dimensiona(static_cast<int>(std::size(OPZIONI_BAUD)));
    Opt_Parita1.Dimensiona(static_cast<int>(std::size(OPZIONI_PARITA)));
    Opt_Bit1.Dimensiona(static_cast<int>(std::size(OPZIONI_BIT)));
    Opt_Stop1.Dimensiona(static_cast<int>(std::size(OPZIONI_STOP)));
    Opt_ModoAvvio.Dimensiona(4);
    FrmGestRicetta.Dimensiona(2);
    LabSeriale.Dimensiona(11);
    Lab_SetExt.Dimensiona(13);
    Lst_SetExtV.Dimensiona(4);
    Lst_SetExtF.Dimensiona(4);
    Opt_SetExt.Dimensiona(8);
    LabNS.Dimensiona(4);
    Opt_Invio.Dimensiona(2);
    tmrDataRecording.setInterval(3000);
    tmrDataRecording.AlTick = RegistraTracce;
    chkEnableSave.Enabled = false;

    // The captions the window is designed with, in both languages. The baud
    // options' captions are the texts of the "Setting" field; a port option's
    // number follows the blank of its caption.
    for (int i = 0; i < Opt_Com1.Count(); ++i) Opt_Com1(i).Caption = QStringLiteral("COM %1").arg(i + 1);
    for (int i = 0; i < Opt_Baud1.Count(); ++i) Opt_Baud1(i).Caption = QLatin1String(OPZIONI_BAUD[i]);
    for (int i = 0; i < Opt_Bit1.Count(); ++i) Opt_Bit1(i).Caption = QLatin1String(OPZIONI_BIT[i]);
    for (int i = 0; i < Opt_Stop1.Count(); ++i) Opt_Stop1(i).Caption = QLatin1String(OPZIONI_STOP[i]);
    Cmd_Chiudi.Caption = QStringLiteral("Ok");
    Cmd_AutoSet.Caption = QStringLiteral("...");
    Cmd_SalvaPorta.Caption = QStringLiteral(">");
    Frm_SetEsterno.Visible = false;
    // The sequence editor: light green lists for success, light red for failure.
    for (int i = 0; i < 8; ++i) {
        Elenco& lista = ListaSequenza(i);
        lista.BackColor = i < 4 ? 0xC0FFC0u : 0xC0C0FFu;
        lista.Click = [this, i] { Lst_SetExt_Click(i); };
        lista.DblClick = [this, i] { Lst_SetExt_DblClick(i); };
        Opt_SetExt(i).Click = [this, i] {
            if (Opt_SetExt(i).Value() == 1) SequenzaScelta = i;
        };
    }
    Opt_SetExt(0).setValue(1);

    for (int i = 0; i < NUMERO_STRUMENTI; ++i) Chk_Strumenti(i).Click = [this, i] { CambioUnita(true, i); };
    for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i) Chk_Programmatore(i).Click = [this, i] { CambioUnita(false, i); };
    // These two always run, also while the settings are being loaded: the
    // routines they call write nothing then.
    Chk_MantieniRemoto1.Click = [this] { ImpostaMantieniRemoto(Chk_MantieniRemoto1.Value() == 1 ? -1 : 0); };
    Chk_TastoRemLoc.Click = [this] {
        MostraTastoRemoto() = Chk_TastoRemLoc.Value() == 1;
        ImpostaTastoRemoto();
    };
    CollegaGestori();
    GiornaleSupervisione = RegistraCambioSupervisione;
    // The bus reads the keep-remote option from its box.
    ImpostazioniBus().MantieniRemoto = [this] { return Chk_MantieniRemoto1.Value() != 0; };
    // Shown (by its command, or by a preset) is activated.
    connect(this, &ModelloFinestra::VisibilitaCambiata, this, [this](bool visibile) {
        if (visibile) Form_Activate();
    });
}

namespace {
bool InCaricamento() { return StatoEsecuzione().CaricamentoImpostazioni; }
QString Scelta(const Elenco& e) { return e.List(e.ListIndex()); }
const char* SiNo(bool v) { return v ? "SI" : "NO"; }

// The element of an option array that is chosen; -1 when none is.
int OpzioneScelta(Matrice<CasellaSpunta>& opzioni) {
    for (int i = 0; i < opzioni.Count(); ++i)
        if (opzioni(i).Value() == 1) return i;
    return -1;
}

// The port number of a port option: the text after its caption's first blank.
QString NumeroOpzionePorta(const CasellaSpunta& opzione) {
    const QString& caption = opzione.Caption;
    return caption.mid(caption.indexOf(' ') + 1).trimmed();
}

// A format from the four option groups, or empty while one has no choice.
QString FormatoScelto(Strumenti& st) {
    const int b = OpzioneScelta(st.Opt_Baud1), p = OpzioneScelta(st.Opt_Parita1), d = OpzioneScelta(st.Opt_Bit1),
              s = OpzioneScelta(st.Opt_Stop1);
    if (b < 0 || p < 0 || d < 0 || s < 0) return QString();
    const QString& baud = st.Opt_Baud1(b).Caption;
    return QStringLiteral("%1,%2,%3,%4").arg(baud, OPZIONI_PARITA[p], OPZIONI_BIT[d], OPZIONI_STOP[s]);
}
}  // namespace

// The captions of the load, from the string table.
void Strumenti::ImpostaCaptions() {
    setCaption(Stringa(2100));
    for (int t = 0; t < 4; ++t) SSTab.setTabCaption(t, Stringa(2101 + t));
    for (int i = 0; i < Chk_Strumenti.Count(); ++i) Chk_Strumenti(i).Caption = Stringa(2105) + " " + QString::number(i + 1);
    for (int i = 0; i < Chk_Programmatore.Count(); ++i)
        Chk_Programmatore(i).Caption = Stringa(2106) + " " + QString::number(i + 1);
    Cmd_Scambio.Caption = Stringa(2107);
    Frm_NumCom.Caption = Stringa(2108);
    Frm_BaudRate.Caption = Stringa(2109);
    Frm_Parita.Caption = Stringa(2110);
    Frm_BitDati.Caption = Stringa(2111);
    FrmStop.Caption = Stringa(2112);
    for (int i = 0; i < 3; ++i) Opt_Parita1(i).Caption = Stringa(2113 + i);
    const int etichette[] = {2116, 2117, 2133, 2134, 2123, 2124, 2125, 2126, 2135, 2116, 2117};
    for (int i = 0; i < 11; ++i) LabSeriale(i).setCaption(Stringa(etichette[i]));
    Chk_InUso1.Caption = Stringa(2118);
    Chk_MantieniRemoto1.Caption = Stringa(2119);
    FrmMisura.Caption = Stringa(2120);
    FrmRemoto.Caption = Stringa(2121);
    Frm_ModoAvvio.Caption = Stringa(2122);
    for (int m = 0; m < 4; ++m) Opt_ModoAvvio(m).Caption = Stringa(2127 + m);
    FrmGestRicetta(0).Caption = Stringa(2131);
    FrmGestRicetta(1).Caption = Stringa(2132);
    const int attiva[] = {2136, 2137, 2314, 2421, 2422, 2423, 2424, 2425, 2426};
    for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i) Chk_AttivaAutomatico(i).Caption = Stringa(attiva[i]);
    Chk_AutoSet.Caption = Stringa(2446);
    SSTab.setTabCaption(4, Stringa(2145));
    frmSamplTime.Caption = Stringa(2146);
    lblTempo.setCaption(Stringa(2147));
    Chk_RecuperaStrumenti.Caption = Stringa(2150);
    Cmd_GestisciParziali.Caption = Stringa(2430);
    Lab_Cicli.setCaption(Stringa(2151));
    Frm_SetEsterno.Caption = Stringa(2449);
    const int esterne[] = {2450, 2456, 2457, 2458, 2459, 2460, 2461, 2462, 2463, 2464, 2465, 2466, 2500};
    for (int i = 0; i < 13; ++i) Lab_SetExt(i).setCaption(Stringa(esterne[i]));
    CmdAdd.Caption = Stringa(2467);
    Cmd_Ann.Caption = Stringa(2470);
    SSTab.setTabCaption(5, Stringa(2478));
    const int rete[] = {2480, 2481, 2482, 2496};
    for (int i = 0; i < 4; ++i) LabNS(i).setCaption(Stringa(rete[i]));
    Opt_Invio(0).Caption = Stringa(2497);
    Opt_Invio(1).Caption = Stringa(2498);
    Cmd_NetRicerca.Caption = Stringa(2483);
    Cmd_InviaMsg.Caption = Stringa(2484);
    Cmd_Test_Email.Caption = Stringa(2556);
    Chk_TastoRemLoc.Caption = Stringa(2561);
}

// The operator's changes: each control writes its key and applies its value at
// once; while the settings are being loaded they do nothing. A list without a
// choice (a loader stage that failed) neither writes nor applies anything.
void Strumenti::CollegaGestori() {
    // A port: its number is written, and the port moves with the format it holds.
    for (int k = 0; k < Opt_Com1.Count(); ++k)
        Opt_Com1(k).Click = [this, k] {
            if (InCaricamento() || Opt_Com1(k).Value() != 1) return;
            const QString numero = NumeroOpzionePorta(Opt_Com1(k));
            ScriviIni("Seriale 1", "COM", numero);
            ::ImpostaPorta(numero, LeggiImpostazioniPorta());
        };
    for (auto* m : {&Opt_Baud1, &Opt_Parita1, &Opt_Bit1, &Opt_Stop1})
        for (int i = 0; i < m->Count(); ++i)
            (*m)(i).Click = [this, m, i] {
                if (InCaricamento() || (*m)(i).Value() != 1) return;
                SalvaParametriSeriale();
            };
    Cmb_Tentativi1.Click = [this] {
        if (InCaricamento() || Cmb_Tentativi1.ListIndex() < 0) return;
        ScriviIni("Seriale 1", "Retry", Scelta(Cmb_Tentativi1));
        ImpostaTentativi(Scelta(Cmb_Tentativi1).toInt());
    };
    Cmb_TimeOut1.Click = [this] {
        if (InCaricamento() || Cmb_TimeOut1.ListIndex() < 0) return;
        ScriviIni("Seriale 1", "Time Out", Scelta(Cmb_TimeOut1));
        ImpostaTimeOut(Scelta(Cmb_TimeOut1).toInt());
    };
    // Put in use, the line runs on the port, format, attempts and time-out
    // that the page shows (those it shows a choice for).
    Chk_InUso1.Click = [this] {
        if (InCaricamento()) return;
        LineaInUso() = Chk_InUso1.Value() == 1;
        ScriviIni("Seriale 1", "InUso", SiNo(LineaInUso()));
        if (!LineaInUso()) return;
        const int porta = OpzioneScelta(Opt_Com1);
        const QString formato = FormatoScelto(*this);
        if (porta >= 0 || !formato.isEmpty())
            ::ImpostaPorta(porta >= 0 ? NumeroOpzionePorta(Opt_Com1(porta)) : NomePorta().mid(3),
                           formato.isEmpty() ? LeggiImpostazioniPorta() : formato);
        if (Cmb_Tentativi1.ListIndex() >= 0) ImpostaTentativi(Scelta(Cmb_Tentativi1).toInt());
        if (Cmb_TimeOut1.ListIndex() >= 0) ImpostaTimeOut(Scelta(Cmb_TimeOut1).toInt());
    };

    Cmd_TempoCiclo.Click = [this] {
        if (InCaricamento() || Cmd_TempoCiclo.ListIndex() < 0) return;
        ScriviIni("Ciclo Misura", "Loop Misura", Scelta(Cmd_TempoCiclo));
        ApplicaIntervalloLettura(Scelta(Cmd_TempoCiclo).toInt());
    };
    CmbRemoto.Click = [this] {
        if (InCaricamento() || CmbRemoto.ListIndex() < 0) return;
        ScriviIni("Ciclo Misura", "Loop Remoto", Scelta(CmbRemoto));
        ApplicaIntervalloRemoto(Scelta(CmbRemoto).toInt());
    };
    Cmb_Errori.Click = [this] {
        if (InCaricamento() || Cmb_Errori.ListIndex() < 0) return;
        ScriviIni("Ciclo Misura", "Massimo numero errori", Scelta(Cmb_Errori));
        ContatoriComunicazione().MaxErrori = static_cast<int16_t>(Scelta(Cmb_Errori).toInt());
    };
    Cmb_Tentativi.Click = [this] {
        if (InCaricamento() || Cmb_Tentativi.ListIndex() < 0) return;
        ScriviIni("Start", "Tentativi", Scelta(Cmb_Tentativi));
        TentativiRiconoscimento() = static_cast<int16_t>(Scelta(Cmb_Tentativi).toInt());
    };
    // Ticked, the recovery takes the stored period: the period list selects it
    // and its own handler writes it back and applies it.
    Chk_RecuperaStrumenti.Click = [this] {
        if (InCaricamento()) return;
        if (Chk_RecuperaStrumenti.Value() != 1) {
            ScriviIni("Ciclo Misura", "Recupero Strumenti 1", "NO");
            ContatoriComunicazione().CicliRecupero = -1;
            return;
        }
        ScriviIni("Ciclo Misura", "Recupero Strumenti 1", "SI");
        const int indice = IndicePeriodoRecupero(LeggiIni("Ciclo Misura", "Recupero Strumenti 2", "100"));
        // The stored period already shown raises no selection: its handler runs all the same.
        if (indice == Cmb_Cicli.ListIndex()) {
            if (Cmb_Cicli.Click) Cmb_Cicli.Click();
        } else {
            Cmb_Cicli.setListIndex(indice);
        }
    };
    Cmb_Cicli.Click = [this] {
        if (InCaricamento() || Cmb_Cicli.ListIndex() < 0) return;
        ScriviIni("Ciclo Misura", "Recupero Strumenti 2", Scelta(Cmb_Cicli));
        ApplicaRecupero();
    };
    // A start mode: the status bar's text, the consent wait (cancelled in modes
    // 0 and 1; armed in modes 2 and 3, its poll running at once), the key, and
    // the mode read back with the identification attempts.
    for (int m = 0; m < Opt_ModoAvvio.Count(); ++m)
        Opt_ModoAvvio(m).Click = [this, m] {
            if (InCaricamento() || Opt_ModoAvvio(m).Value() != 1) return;
            mdiForm().StatusBar.Panels(3).Text = TestoModalitaAvvio(m);
            if (m == 2 || m == 3) {
                mdiForm().TimerAvvioProgrammatore.setEnabled(true);
                StatoEsecuzione().AttesaConsensoAnnullata = false;
            } else {
                StatoEsecuzione().AttesaConsensoAnnullata = true;
            }
            // A mode that could not be stored holds for this run all the same.
            if (ScriviIni("Start", "Modalita", QString::number(m)) != 0) LeggiModalitaAvvio();
            else ApplicaModalitaAvvio(static_cast<int16_t>(m));
        };

    // The recipe cycle's values are only stored: the recipe exchanges apply
    // them for their own traffic and then give the line its values back.
    const struct { Elenco* elenco; const char* chiave; } ricetta[] = {
        {&Cmb_TempoInsSeg, "Cadenza_Spezzate_1"}, {&Cmb_TempoDelSeg, "Cadenza_Spezzate_2"},
        {&Cmb_TempoSetSeg, "Cadenza_Spezzate_3"}, {&Cmb_Tentativi_Ricetta, "Retry"},
        {&Cmb_TimeOut_Ricetta, "Time Out"}};
    for (const auto& r : ricetta) {
        Elenco* elenco = r.elenco;
        const char* chiave = r.chiave;
        elenco->Click = [elenco, chiave] {
            if (InCaricamento() || elenco->ListIndex() < 0) return;
            ScriviIni("Ciclo Ricetta", chiave, Scelta(*elenco));
        };
    }
    for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i)
        Chk_AttivaAutomatico(i).Click = [this, i] {
            if (InCaricamento()) return;
            AttivaAutomatico()[i + 1] = Chk_AttivaAutomatico(i).Value() == 1;
            ScriviIni("Programmatore " + QString::number(i + 1), "AUTOSET", SiNo(AttivaAutomatico()[i + 1]));
        };
    Chk_AutoSet.Click = [this] {
        if (InCaricamento()) return;
        SetEsternoAttivo() = Chk_AutoSet.Value() == 1;
        ScriviIni("Ciclo Ricetta", "SetEsterno", SiNo(SetEsternoAttivo()));
    };
    cmbTempo.Click = [this] {
        if (InCaricamento()) return;
        ScriviIni("Form COMMESSA", "SplTime", Scelta(cmbTempo));
        ApplicaIntervalloRegistrazione();
    };
    cbTempo.Click = [this] {
        if (InCaricamento()) return;
        ScriviIni("Form COMMESSA", "SplTimeUnit", Scelta(cbTempo) == Stringa(216) || cbTempo.ListIndex() < 0 ? "S" : "M");
        ApplicaIntervalloRegistrazione();
    };
    // The way of sending is stored at every choice; start-up only shows the
    // stored one and leaves the file as it found it.
    for (int i = 0; i < Opt_Invio.Count(); ++i)
        Opt_Invio(i).Click = [this, i] {
            if (InCaricamento() || Opt_Invio(i).Value() != 1) return;
            ScriviIni("NetSend", "Sending", QString::number(i));
        };
}

void Strumenti::SalvaParametriSeriale() {
    const QString formato = FormatoScelto(*this);
    if (formato.isEmpty()) return;
    ScriviIni("Seriale 1", "Setting", formato);
    ::ImpostaPorta(NomePorta().mid(3), formato);
}

CasellaSpunta* Strumenti::CasellaUnita(int unita) {
    if (unita >= 1 && unita <= NUMERO_STRUMENTI) return &Chk_Strumenti(unita - 1);
    if (unita >= 90 && unita < 90 + NUMERO_PROGRAMMATORI) return &Chk_Programmatore(unita - 90);
    return nullptr;
}

int Strumenti::IndicePeriodoRecupero(const QString& memorizzato) const {
    double valore = 0;
    int16_t indice = 0;
    if (NumeroLocale(memorizzato, valore) && ArrotondaInt16(valore / 10 - 1, indice) && indice >= 0 &&
        indice < Cmb_Cicli.ListCount())
        return indice;
    for (int i = 0; i < Cmb_Cicli.ListCount(); ++i)
        if (Cmb_Cicli.List(i) == QLatin1String("100")) return i;
    return -1;
}

// The period in force: the list's choice while the recovery box is ticked.
void Strumenti::ApplicaRecupero() {
    const bool attivo = Chk_RecuperaStrumenti.Value() == 1 && Cmb_Cicli.ListIndex() >= 0;
    ContatoriComunicazione().CicliRecupero = attivo ? static_cast<int16_t>(Scelta(Cmb_Cicli).toInt()) : int16_t(-1);
}

// The recorder's interval: N seconds, or one-minute ticks of which every Nth
// records; in minutes the counter is full, so the next tick records. Without a
// choice in cmbTempo the interval stays as it was.
void Strumenti::ApplicaIntervalloRegistrazione() {
    StatoRegistratoreDati& r = StatoRegistratore();
    bool numero = false;
    const int n = Scelta(cmbTempo).trimmed().toInt(&numero);
    if (numero && n > 0 && n <= INT16_MAX) r.IntervalloRegistrazione = static_cast<int16_t>(n);
    if (cbTempo.List(cbTempo.ListIndex()).trimmed() == Stringa(216)) {
        r.UnitaRegistrazione = QStringLiteral("S");
        tmrDataRecording.setInterval(r.IntervalloRegistrazione * 1000);
        r.ContatoreMinutiRegistrazione = 0;
    } else {
        r.UnitaRegistrazione = QStringLiteral("M");
        tmrDataRecording.setInterval(60000);
        r.ContatoreMinutiRegistrazione = r.IntervalloRegistrazione;
    }
    tmrDataRecording.setEnabled(chkEnableSave.Value() == 1);
}

// Outside start-up each choice made here runs its list's Click, which writes
// the key back and applies it.
void Strumenti::RicaricaControlliRegistrazione() {
    cbTempo.Clear();
    cbTempo.AddItem(Stringa(216));
    cbTempo.AddItem(Stringa(217));
    double n = 0;
    int16_t intervallo = 0;
    if (NumeroLocale(LeggiIni("Form COMMESSA", "SplTime", "30"), n) && ArrotondaInt16(n, intervallo) &&
        intervallo >= 1 && intervallo <= cmbTempo.ListCount())
        cmbTempo.setListIndex(intervallo - 1);
    cbTempo.setListIndex(LeggiIni("Form COMMESSA", "SplTimeUnit", "S").trimmed().toUpper() == "S" ? 0 : 1);
    chkEnableSave.setValue(Val(LeggiIni("Form COMMESSA", "chkEnableSave", "1")) != 0 ? 1 : 0);
}

bool Strumenti::SelezionaOpzione(Matrice<CasellaSpunta>& opzioni, int i, int numero) {
    if (i < 0 || i >= numero) return false;
    for (int k = 0; k < numero; ++k)
        if (k != i) opzioni(k).setValue(0);
    opzioni(i).setValue(1);
    return true;
}

void Strumenti::ImpostaUnita(CasellaSpunta& casella, int valore, OrigineCambioUnita origine) {
    const OrigineCambioUnita prima = origineCambio_;
    origineCambio_ = origine;
    casella.setValue(valore);
    origineCambio_ = prima;
}

bool Strumenti::ImpostaPorta(int porta, const QString& impostazioni) {
    return ::ImpostaPorta(QString::number(porta), impostazioni);
}

bool Strumenti::ImpostaTimeOut(int millisecondi) { return ::ImpostaTimeOut(millisecondi); }

bool Strumenti::ImpostaTentativi(int tentativi) { return ::ImpostaTentativi(tentativi); }

void Strumenti::ApplicaIntervalloLettura(int millisecondi) {
    mdiForm().TimerLettura.setInterval(millisecondi);
}

void Strumenti::ApplicaIntervalloRemoto(int millisecondi) {
    mdiForm().TimerRemoto.setInterval(millisecondi);
}

void Strumenti::ApplicaIntervalloAvvioProgrammatore(int millisecondi) {
    mdiForm().TimerAvvioProgrammatore.setInterval(millisecondi);
}

void Strumenti::ApplicaCaptionTastoRemoto(const QString& caption) {
    mdiForm().Cmd_Rem2.Caption = caption;
}

void Strumenti::ApplicaVisibilitaTastoRemoto(bool visibile) {
    mdiForm().Cmd_Rem2.Visible = visibile;
}

void Strumenti::ApplicaVisibilitaPulsanteAttesa(bool visibile) {
    mdiForm().Toolbar.Buttons(16).Visible = visibile;
}

void Strumenti::PreparaUnitaTempo() {
    if (cbTempo.ListCount() >= 2) return;
    cbTempo.Clear();
    cbTempo.AddItem(Stringa(216));
    cbTempo.AddItem(Stringa(217));
}

// The load of the window, once, when start-up first touches it.
void Strumenti::Form_Load() {
    ImpostaCaptions();

    // The network page: the stored destination, way and port; no message.
    Lst_NetSend.Clear();
    Lab_NetSend.setCaption(LeggiIni("NetSend", "Host", QString()));
    const QString invio = LeggiIni("NetSend", "Sending", "0");
    SelezionaOpzione(Opt_Invio, invio == QLatin1String("1") ? 1 : 0, Opt_Invio.Count());
    TxT_PortaTelnet.setText(LeggiIni("NetSend", "Porta", QString()));
    Txt_NetSend.setText(QString());

    // Without the recipe pages the recipe tab stays in place, empty and without caption.
    if (!PagineAbilitate().PaginaRicetteAbilitata) {
        FrmGestRicetta(0).Visible = false;
        FrmGestRicetta(1).Visible = false;
        SSTab.Tab = 3;
        SSTab.setTabCaption(3, QString());
        SSTab.Tab = 0;
    }

    // The recording tab: captions, and its controls before the loader chooses among them.
    frmSamplTime.Caption = Stringa(2146);
    lblTempo.setCaption(Stringa(2147));
    chkEnableSave.Caption = Stringa(2148);
    RicaricaControlliRegistrazione();
    // The stored pointer: "0" hides it, any other value shows it.
    ImpostaPuntatore(LeggiIni("Start", "Cursore", "0") != QLatin1String("0"));
    // Its own box has told the operator of a failure.
    CaricaImpostazioniSeriale();
    Form_Activate();
}

void Strumenti::Form_Activate() {
    Frm_SetEsterno.Visible = false;
    SSTab.Visible = false;
    WindowState = StatoFinestra::Massimizzata;
    SSTab.Tab = 0;
    SSTab.Visible = true;
    Cmd_Test_Email.Visible = LivelloUtente() >= 30 && PagineAbilitate().EmailAbilitata;

    // The recording controls from the configuration file ("s" is seconds), applied.
    RicaricaControlliRegistrazione();
    ApplicaIntervalloRegistrazione();
    Refresh();
}

void Strumenti::Cmd_Chiudi_Click() {
    // The path as loaded, written only when the file holds another one: a
    // missing key that means the default stays missing.
    const QString percorso = PercorsiProgramma().FileSetEsterno;
    const QString predefinito = PercorsiProgramma().FileSetEsternoPredefinito.isEmpty()
                                    ? UnisciPercorso(CartellaProgramma(), "Auto.txt")
                                    : PercorsiProgramma().FileSetEsternoPredefinito;
    if (LeggiIni("Ciclo Ricetta", "SetPath", predefinito).trimmed() != percorso)
        ScriviIni("Ciclo Ricetta", "SetPath", percorso);
    for (int i = 0; i < 8; ++i) SalvaSequenza(i);
    Cmd_Ann_Click();
}

void Strumenti::Cmd_Ann_Click() {
    Frm_SetEsterno.Visible = false;
    Refresh();
}

void Strumenti::Cmd_AutoSet_Click() {
    Txt_SetExt.setText(PercorsiProgramma().FileSetEsterno);
    for (const QString& nome : NomiFileSequenza()) CaricaSequenza(nome);
    Frm_SetEsterno.Visible = true;
    Refresh();
}

void Strumenti::Cmd_GestisciParziali_Click() {
    if (ApriParziali) ApriParziali();
}

void Strumenti::Cmd_Scambio_Click() {
    Scambio& s = scambio();
    s.Show();
    s.Refresh();
}

// The destination: the first row asks for an address, any other is a computer.
void Strumenti::Lst_NetSend_DblClick() {
    const int riga = Lst_NetSend.ListIndex();
    if (riga == 0) {
        const auto indirizzo = dialoghi().Input(Stringa(2494), Stringa(2495), QString(), false);
        if (indirizzo && !indirizzo->isEmpty()) {
            Lab_NetSend.setCaption(*indirizzo);
            ScriviIni("NetSend", "Host", Lab_NetSend.Caption());
        }
    } else if (riga > 0) {
        Lab_NetSend.setCaption(Lst_NetSend.List(riga));
        ScriviIni("NetSend", "Host", Lab_NetSend.Caption());
    }
    Lst_NetSend.setListIndex(-1);
    Refresh();
}

void Strumenti::Lab_NetSend_DblClick() { Lab_NetSend.setCaption(LeggiIni("NetSend", "Host", QString())); }

void Strumenti::TxT_PortaTelnet_DblClick() { TxT_PortaTelnet.setText(LeggiIni("NetSend", "Porta", QString())); }

void Strumenti::Cmd_SalvaPorta_Click() { ScriviIni("NetSend", "Porta", TxT_PortaTelnet.Text().trimmed()); }

// A change of a unit's supervision box: the journal line of the operator's
// own change or of a recovery, off-line signs, lamps, error count.
void Strumenti::CambioUnita(bool strumento, int i) {
    CasellaSpunta& box = strumento ? Chk_Strumenti(i) : Chk_Programmatore(i);
    const bool spuntata = box.Value() == 1;
    const OrigineCambioUnita origine = origineCambio_;
    if ((origine == OrigineCambioUnita::Operatore || origine == OrigineCambioUnita::Ripristino) && GiornaleSupervisione)
        GiornaleSupervisione(strumento, i, spuntata, origine == OrigineCambioUnita::Ripristino);
    Analitico& an = analitico();
    const bool attiva = StatoEsecuzione().SupervisioneAttiva;
    if (strumento) {
        an.LabOffLine(i).Visible = !spuntata;
        an.AllarmeR(i + 1).Visible = false;
        an.AllarmeV(i + 1).Visible = attiva && spuntata;
        an.AllarmeG(i + 1).Visible = !attiva || !spuntata;
        formSinottico().Img_OffLine(i).Visible = !spuntata;
    } else {
        an.LabOffLineP(i).Visible = !spuntata;
        an.AllarmeRZona(i + 1).Visible = false;
        an.AllarmeVZona(i + 1).Visible = attiva && spuntata;
        an.AllarmeGZona(i + 1).Visible = !attiva || !spuntata;
        formSinottico().Img_OffLineP(i).Visible = !spuntata;
    }
    MostraUltimoEvento();
    if (strumento) ContatoriComunicazione().ErroriStrumento[static_cast<size_t>(i)] = 0;
    else ContatoriComunicazione().ErroriProgrammatore[static_cast<size_t>(i + 1)] = 0;
    // Back in supervision: its alarm summary is what its alarm bits say.
    if (spuntata && ServiziUnita().Riammissione) ServiziUnita().Riammissione(strumento ? i + 1 : 90 + i);
}

Strumenti& strumenti() { return stazione().Parte<Strumenti>(); }
