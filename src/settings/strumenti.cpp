#include "settings/strumenti.h"
#include "platform/stazione.h"

#include "units/caricatori_unita.h"
#include "bus/comunicazione.h"
#include "cycle/contatori.h"
#include "config/ini.h"
#include "control/stato.h"
#include "platform/stringhe.h"
#include "settings/impostazioni_seriale.h"
#include "settings/registratore.h"
#include "settings/tasto_remoto.h"
#include "control/giornale.h"
#include "control/supervisione.h"
#include "cycle/allarmi.h"
#include "platform/numeri.h"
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
    tmrDataRecording.setInterval(3000);
    tmrDataRecording.AlTick = RegistraTracce;
    chkEnableSave.Enabled = false;
    // Each showing of the window is an activation.
    connect(this, &ModelloFinestra::VisibilitaCambiata, this, [this](bool visibile) {
        if (visibile) Form_Activate();
    });

    for (int i = 0; i < NUMERO_STRUMENTI; ++i) Chk_Strumenti(i).Click = [this, i] { CambioStrumento(i); };
    for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i) Chk_Programmatore(i).Click = [this, i] { CambioProgrammatore(i); };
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
}

namespace {
bool InCaricamento() { return StatoEsecuzione().CaricamentoImpostazioni; }
QString Scelta(const Elenco& e) { return e.List(e.ListIndex()); }
const char* SiNo(bool v) { return v ? "SI" : "NO"; }
}  // namespace

// The operator's changes: each control writes its key and applies its value at
// once; while the settings are being loaded they do nothing.
void Strumenti::CollegaGestori() {
    auto opzioni = [this](Matrice<CasellaSpunta>& m) {
        for (int i = 0; i < m.Count(); ++i)
            m(i).Click = [this, &m, i] {
                if (InCaricamento() || m(i).Value() != 1) return;
                ApplicaParametriSeriale();
            };
    };
    for (auto* m : {&Opt_Com1, &Opt_Baud1, &Opt_Parita1, &Opt_Bit1, &Opt_Stop1}) opzioni(*m);
    Chk_InUso1.Click = [this] {
        if (InCaricamento()) return;
        LineaInUso() = Chk_InUso1.Value() == 1;
        ScriviIni("Seriale 1", "InUso", SiNo(LineaInUso()));
        if (LineaInUso()) {
            ApplicaParametriSeriale();
            ImpostaTimeOut(Scelta(Cmb_TimeOut1).toInt());
            ImpostaTentativi(Scelta(Cmb_Tentativi1).toInt());
        }
    };
    Cmb_TimeOut1.Click = [this] {
        if (InCaricamento()) return;
        ScriviIni("Seriale 1", "Time Out", Scelta(Cmb_TimeOut1));
        if (LineaInUso()) ImpostaTimeOut(Scelta(Cmb_TimeOut1).toInt());
    };
    Cmb_Tentativi1.Click = [this] {
        if (InCaricamento()) return;
        ScriviIni("Seriale 1", "Retry", Scelta(Cmb_Tentativi1));
        if (LineaInUso()) ImpostaTentativi(Scelta(Cmb_Tentativi1).toInt());
    };
    Cmd_TempoCiclo.Click = [this] {
        if (InCaricamento()) return;
        ScriviIni("Ciclo Misura", "Loop Misura", Scelta(Cmd_TempoCiclo));
        ApplicaIntervalloLettura(Scelta(Cmd_TempoCiclo).toInt());
    };
    CmbRemoto.Click = [this] {
        if (InCaricamento()) return;
        ScriviIni("Ciclo Misura", "Loop Remoto", Scelta(CmbRemoto));
        ApplicaIntervalloRemoto(Scelta(CmbRemoto).toInt());
    };
    Cmb_Errori.Click = [this] {
        if (InCaricamento()) return;
        ScriviIni("Ciclo Misura", "Massimo numero errori", Scelta(Cmb_Errori));
        ContatoriComunicazione().MaxErrori = static_cast<int16_t>(Scelta(Cmb_Errori).toInt());
    };
    auto recupero = [this] {
        ContatoriComunicazione().CicliRecupero =
            Chk_RecuperaStrumenti.Value() == 1 ? static_cast<int16_t>(Scelta(Cmb_Cicli).toInt()) : int16_t(-1);
    };
    Chk_RecuperaStrumenti.Click = [this, recupero] {
        if (InCaricamento()) return;
        ScriviIni("Ciclo Misura", "Recupero Strumenti 1", SiNo(Chk_RecuperaStrumenti.Value() == 1));
        recupero();
    };
    Cmb_Cicli.Click = [this, recupero] {
        if (InCaricamento()) return;
        ScriviIni("Ciclo Misura", "Recupero Strumenti 2", Scelta(Cmb_Cicli));
        recupero();
    };
    Cmb_Tentativi.Click = [this] {
        if (InCaricamento()) return;
        ScriviIni("Start", "Tentativi", Scelta(Cmb_Tentativi));
        TentativiRiconoscimento() = static_cast<int16_t>(Scelta(Cmb_Tentativi).toInt());
    };
    const struct { Elenco* elenco; const char* chiave; } ricetta[] = {
        {&Cmb_TempoInsSeg, "Cadenza_Spezzate_1"}, {&Cmb_TempoDelSeg, "Cadenza_Spezzate_2"},
        {&Cmb_TempoSetSeg, "Cadenza_Spezzate_3"}, {&Cmb_Tentativi_Ricetta, "Retry"},
        {&Cmb_TimeOut_Ricetta, "Time Out"}};
    for (const auto& r : ricetta) {
        Elenco* elenco = r.elenco;
        const char* chiave = r.chiave;
        elenco->Click = [elenco, chiave] {
            if (InCaricamento()) return;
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
    for (int i = 0; i < 4; ++i)
        Opt_ModoAvvio(i).Click = [this, i] {
            if (InCaricamento() || Opt_ModoAvvio(i).Value() != 1) return;
            ScriviIni("Start", "Modalita", QString::number(i));
            // The start-mode text on the status bar; the consent poll runs in modes 2 and 3.
            mdiForm().StatusBar.Panels(3).Text = TestoModalitaAvvio(i);
            if (i == 2 || i == 3) mdiForm().TimerAvvioProgrammatore.setEnabled(true);
            LeggiModalitaAvvio();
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
}

// The port and line settings chosen by the options, written and applied.
void Strumenti::ApplicaParametriSeriale() {
    auto scelta = [](Matrice<CasellaSpunta>& m, size_t numero) {
        for (size_t i = 0; i < numero; ++i)
            if (m(static_cast<int>(i)).Value() == 1) return static_cast<int>(i);
        return -1;
    };
    const int porta = scelta(Opt_Com1, 10), b = scelta(Opt_Baud1, std::size(OPZIONI_BAUD)),
              p = scelta(Opt_Parita1, std::size(OPZIONI_PARITA)), d = scelta(Opt_Bit1, std::size(OPZIONI_BIT)),
              s = scelta(Opt_Stop1, std::size(OPZIONI_STOP));
    if (porta < 0 || b < 0 || p < 0 || d < 0 || s < 0) return;
    const QString impostazioni =
        QString("%1,%2,%3,%4").arg(OPZIONI_BAUD[b], OPZIONI_PARITA[p], OPZIONI_BIT[d], OPZIONI_STOP[s]);
    ScriviIni("Seriale 1", "COM", QString::number(porta + 1));
    ScriviIni("Seriale 1", "Setting", impostazioni);
    if (LineaInUso()) ImpostaPorta(porta + 1, impostazioni);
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

void Strumenti::Form_Activate() {
    RicaricaControlliRegistrazione();
    ApplicaIntervalloRegistrazione();
}

bool Strumenti::SelezionaOpzione(Matrice<CasellaSpunta>& opzioni, int i, int numero) {
    if (i < 0 || i >= numero) return false;
    for (int k = 0; k < numero; ++k)
        if (k != i) opzioni(k).setValue(0);
    opzioni(i).setValue(1);
    return true;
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

// The load of the window: the recording tab's captions, its controls (the
// items of cbTempo must be there before the loader chooses one), the settings
// loader (its result is ignored: its own box has told the operator), then the
// activation.
void Strumenti::Form_Load() {
    frmSamplTime.Caption = Stringa(2146);
    lblTempo.setCaption(Stringa(2147));
    chkEnableSave.Caption = Stringa(2148);
    RicaricaControlliRegistrazione();
    CaricaImpostazioniSeriale();
    Form_Activate();
}

// A change of an instrument's supervision box: journal line for the operator's
// own change, off-line signs, lamps, error count, and the Tag cleared.
void Strumenti::CambioStrumento(int i) {
    CasellaSpunta& box = Chk_Strumenti(i);
    const bool spuntata = box.Value() == 1;
    if (box.Tag.isEmpty() && GiornaleSupervisione) GiornaleSupervisione(true, i, spuntata);
    Analitico& an = analitico();
    an.LabOffLine(i).Visible = !spuntata;
    const bool attiva = StatoEsecuzione().SupervisioneAttiva;
    an.AllarmeR(i + 1).Visible = false;
    an.AllarmeV(i + 1).Visible = attiva && spuntata;
    an.AllarmeG(i + 1).Visible = !attiva || !spuntata;
    formSinottico().Img_OffLine(i).Visible = !spuntata;
    MostraUltimoEvento();
    ContatoriComunicazione().ErroriStrumento[i] = 0;
    // Back in supervision: its alarm summary is what its alarm bits say.
    if (spuntata) RiammessaInSupervisione(i + 1);
    box.Tag.clear();
}

void Strumenti::CambioProgrammatore(int i) {
    CasellaSpunta& box = Chk_Programmatore(i);
    const bool spuntata = box.Value() == 1;
    if (box.Tag.isEmpty() && GiornaleSupervisione) GiornaleSupervisione(false, i, spuntata);
    Analitico& an = analitico();
    an.LabOffLineP(i).Visible = !spuntata;
    const bool attiva = StatoEsecuzione().SupervisioneAttiva;
    an.AllarmeRZona(i + 1).Visible = false;
    an.AllarmeVZona(i + 1).Visible = attiva && spuntata;
    an.AllarmeGZona(i + 1).Visible = !attiva || !spuntata;
    formSinottico().Img_OffLineP(i).Visible = !spuntata;
    MostraUltimoEvento();
    ContatoriComunicazione().ErroriProgrammatore[i + 1] = 0;
    if (spuntata) RiammessaInSupervisione(90 + i);
    box.Tag.clear();
}

Strumenti& strumenti() { return stazione().Parte<Strumenti>(); }
