/*
 * Runs the program's start in two stages. The splash window's load takes a lock for the program
 * folder, then reads the locale settings and initialises the program. The splash's key press or
 * timer tick then leads to the main window's load, which happens only once and runs a fixed
 * sequence of steps. Steps that must succeed go through Richiedi, which throws;
 * CaricaFinestraPrincipale catches any exception and turns it into the fatal stop. The fatal stop
 * closes the splash unless the sequence has marked it closed, shows the fatal box and ends the
 * program through the replaceable termination. The state these calls share lives in one
 * ModuloAvvio: the termination hook, the required loaders, the splash-closed flag and the lock.
 */
#include "shell/avvio.h"
#include "admin/frm_amministrazione.h"
#include "settings/errore_caricatore.h"
#include "views/analitico.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <cstdlib>
#include <exception>

#include "bus/comunicazione.h"
#include "platform/seriale.h"
#include "settings/impostazioni_seriale.h"
#include "units/caricatori_unita.h"
#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "recipes/impianti_ricette.h"
#include "shell/layout.h"
#include "shell/pagine.h"
#include "config/programma.h"
#include "cycle/azzeramenti.h"
#include "control/collegamenti.h"
#include "control/comandi.h"
#include "views/giornale.h"
#include "control/consenso.h"
#include "settings/file_comandi.h"
#include "control/set_esterno.h"
#include "control/ingresso_lettura.h"
#include "control/mantieni_remoto.h"
#include "shell/frm_about.h"
#include "shell/principale.h"
#include "users/livello.h"
#include "run/stato.h"
#include "run/contatori.h"
#include "cycle/progressivo_programmatori.h"
#include "history/storico.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/pompa.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "recipes/frm_programmer.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "shell/pulsanti.h"
#include "trend/trend.h"
#include "users/file_utenti.h"
#include "users/frm_login.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"

namespace {
struct ModuloAvvio {
    // While empty, TerminaProgramma ends the program with std::_Exit.
    std::function<void(int)> termina;
    // Kept until ImpostaCaricatoriRichiesti replaces them, which must happen before the main
    // window's load to take effect.
    CaricatoriRichiesti caricatori = CaricatoriPredefiniti();
    // The splash-closed flag of the main window's load.
    bool splashChiusa = false;
    // Holds the lock for as long as this object lives; a QLockFile gives up its lock when
    // destroyed.
    IstanzaUnica istanza;
};
ModuloAvvio& Avvio() { return stazione().Parte<ModuloAvvio>(); }
std::function<void(int)>& Termina() { return Avvio().termina; }
CaricatoriRichiesti& Caricatori() { return Avvio().caricatori; }

void ChiudiSplash() { ScaricaSplash(); }

}  // namespace

namespace {

// A failed step of the main window's load: the fatal stop.
struct Fatale {};
// Turns a false step result into the exception that CaricaFinestraPrincipale catches as the fatal
// stop.
void Richiedi(bool ok) {
    if (!ok) throw Fatale{};
}

// The last name of a folder path: "…/Pulsanti/" gives "Pulsanti".
QString UltimoNome(QString percorso) {
    // Backslashes count as separators too, so "C:\App\Pulsanti\" becomes "C:/App/Pulsanti/" and
    // ends as "Pulsanti".
    percorso.replace('\\', '/');
    // Only one trailing slash is removed.
    if (percorso.endsWith('/')) percorso.chop(1);
    // With no slash, lastIndexOf gives -1, so the whole text is returned; an empty path gives an
    // empty name.
    return percorso.mid(percorso.lastIndexOf('/') + 1);
}

// Steps run strictly in order; a Richiedi failure or any exception leaves every later step undone.
void CaricaSequenza() {
    MDI_Form& mdi = mdiForm();
    auto& stato = StatoEsecuzione();
    CollegaStazione();

    // 1-4
    mdi.WindowState = StatoFinestra::Minimizzata;
    // Until the required loaders run, the fatal stop must close the splash itself.
    Avvio().splashChiusa = false;
    LeggiPagine();
    frmAttesaProg().Carica();
    PercorsiProgramma().FileSetEsternoPredefinito = CartellaProgramma() + "/Auto.txt";
    NumeroSequenza().clear();

    // 5-6: folders and command-sequence files
    for (const QString& c : CartelleProgramma()) Richiedi(CreaCartella(c));
    for (const QString& f : FileSequenze()) Richiedi(CreaFile(f));

    // 7: toolbar pictures
    frmDisegnaPulsanti& disegno = FrmDisegnaPulsanti();
    disegno.Show();
    // The result is checked only after the pictures are copied and the drawing form is hidden, so
    // a failure still leaves the form hidden.
    const bool disegnati = DisegnaPulsantiPrincipali();
    mdi.ImageList.clear();
    // The image list takes the pictures in the drawing form's box order.
    for (int i = 0; i < disegno.pb.Count(); ++i) mdi.ImageList.push_back(disegno.pb(i).Disegno);
    disegno.Hide();
    Richiedi(disegnati);  // every picture of the main series must be there

    // 8-10
    storico().tbStorico(4).Visible = PagineAbilitate().PaginaLottoAbilitata;
    mdi.Cmd_Rem2.Disegno = mdi.Immagine(7);
    mdi.Cmd_Rem2DownPicture = mdi.Immagine(8);
    mdi.setCaption(Stringa(1600));
    mdi.MenuFile.Caption = Stringa(1601);
    mdi.MenuFine.Caption = Stringa(1602);
    mdi.MenuPostit.Caption = Stringa(2295);
    mdi.MenuAmministrazione.Caption = Stringa(402);
    mdi.MenuAmministrazione.Visible = false;

    // 11-13: the settings window loads its controls while they are protected
    stato.CaricamentoImpostazioni = true;
    // The timers are stopped before they are wired and the windows load, so none fires on a
    // half-loaded state.
    mdi.TimerSubito.setEnabled(false);
    mdi.TimerLettura.setEnabled(false);
    mdi.TimerRemoto.setEnabled(false);
    mdi.TimerAvvioProgrammatore.setEnabled(false);
    trend().tmrRTime.setEnabled(false);
    trend().tmrLegenda.setEnabled(false);
    mdi.TimerXML.setEnabled(false);
    CollegaTimerLettura();
    CollegaProgressivo();
    CollegaTimerRemoto();
    CollegaTimerAvvioProgrammatore();
    CollegaTimerXml();
    CollegaComandiEsterni();
    strumenti().ApriParziali = GestisciParziali;
    FrmLogin().ComandoPagina = [] { EseguiComando(NomiComandi().ComandoUtenti); };
    frmAmministrazione().ComandoPagina = [] { EseguiComando(NomiComandi().ComandoAmministrazione); };
    FrmProgrammer().ComandoPagina = [] { EseguiComando(NomiComandi().ComandoRicette); };
    strumenti().Carica();
    frmAllarmi().Carica();
    storico().Carica();
    strumenti().tmrDataRecording.setEnabled(false);
    frmProgrammer& editor = FrmProgrammer();
    editor.Carica();
    // Indexes 0 to 3: all four plant menu entries start enabled.
    for (int n = 0; n <= 3; ++n) editor.MenuImpianto_(n).Enabled = true;

    // 14-17
    ImpostaTestiPulsanti();
    CaricaImpianti();
    CaricaParziali();
    stato.StatoSupervisione = 0;
    mdi.StatusBar.Panels(2).Text = TestiFissi().TestoSupervisoreFermo;
    VerificaModoAvvio();
    LeggiModalitaAvvio();
    ZoomTrendAttivo() = false;
    ZoomStoricoAttivo() = false;
    stato.SupervisioneFerma = true;
    stato.AvvioDaOperatore = false;
    stato.SupervisioneAttiva = false;

    // 18-22
    NascondiPagine(true, true);
    CaricaLayoutSinottico();
    CaricaLayoutProgrammatore();
    CaricaImmaginiSinottico();
    CaricaSfondo();
    AzzeraVisualizzazione(true);
    LeggiOpzioneStampa();
    mdi.StatusBar.Panels(6).Picture = scambio().ImgAllarme(0).Picture;
    ContatoriComunicazione().ContatoreCicli = -1;
    CaricaCodiciEvento();

    // 23-25: the loaders that must succeed (from here on they close the
    // splash window themselves before their own box)
    Richiedi(Caricatori().AzzeraAllarmi());
    // True while the required loaders run, because they close the splash themselves; this keeps
    // ArrestoFatale from closing it a second time.
    Avvio().splashChiusa = true;
    analitico().Carica();  // the analytic table's layout, before the loaders fill its panels
    Richiedi(Caricatori().CaricaStrumenti());
    Richiedi(Caricatori().CaricaProgrammatori());
    Richiedi(Caricatori().CaricaParametriRicettaStrumenti());
    // Back to false: the splash may still be open if no loader showed a box, so a later failure
    // must close it.
    Avvio().splashChiusa = false;
    const int unitaPresenti = ContaUnitaPresenti();

    // 26-30
    PercorsiProgramma().CartellaEventi = LeggiIni("LISTA EVENTI", "Cartella", QString()).trimmed();
    // An empty or missing events folder entry in the settings is fatal.
    Richiedi(!PercorsiProgramma().CartellaEventi.isEmpty());
    ProgrammaPostIt() = LeggiIni("External Programs", "PostIt", QString()).trimmed();
    if (!ProgrammaPostIt().isEmpty()) {
        mdi.MenuPostit.Visible = true;
        mdi.MenuNull0.Visible = true;
    } else {
        mdi.MenuPostit.Visible = false;
        // With no PostIt the separator goes too, unless Administration shows; Administration was
        // hidden earlier in this sequence.
        if (!mdi.MenuAmministrazione.Visible) mdi.MenuNull0.Visible = false;
    }
    CaricaChiavePassword();
    // The user file holds the passwords: one copied in from elsewhere, readable
    // by others, is narrowed to its owner now, not only at its next write.
    (void)ProteggiFileUtenti();
    // Every load starts at level 0, whose name shows in status panel 1.
    LivelloUtente() = 0;
    mdi.StatusBar.Panels(1).Text = Stringa(1216) + " (" + TestiFissi().NomiLivelli[0] + ")";
    ApplicaLivelloUtente();
    MostraPagine();

    // 31-35: the window shows itself and asks how to work
    ChiudiSplash();
    // Set after the closing so that any later fatal stop does not close the splash again.
    Avvio().splashChiusa = true;
    mdi.WindowState = StatoFinestra::Massimizzata;
    mdi.Show();
    ModoSimulazione() = false;
    mdi.Cmd_Rem2.Visible = false;
    // Answering No turns simulation mode on; any other answer keeps the real mode.
    if (MsgBox(Stringa(1605), Msg::Informazione | Msg::SiNo, mdi.Caption()) == Msg::No) ModoSimulazione() = true;
    mdi.Cmd_Rem2.Visible = MostraTastoRemoto();

    // 36-38
    if (unitaPresenti == 0) MsgBox(Stringa(2552), Msg::Esclamazione, mdi.Caption());
    stato.CaricamentoImpostazioni = false;
    // In simulation the port is not opened; a failed opening warns, and the load goes on.
    if (!ModoSimulazione() && !ApriPorta(true)) {
        // The port is named as for a missing one; a port another program holds
        // says so on a second line.
        QString avviso = StringaCon(2573, QString::number(Seriale1().CommPort()));
        if (Seriale1().InUso()) avviso += "\r" + Stringa(9002);
        MsgBox(avviso, Msg::Critico, mdi.Caption());
    }

    // 39: the start mode
    const int modo = stato.ModalitaAvvio;
    // Modes 1, 2 and 3 are logged, mode 1 with one text and modes 2 and 3 with another; only mode
    // 1 then starts, after a one-second pause and a pass of pending events.
    if (modo == 1 || modo == 2 || modo == 3) {
        RegistraEvento(TestaSistema(26), TestaSistema(25), Stringa(modo == 1 ? 1606 : 1607));
        if (modo == 1) {
            Dormi(1000);
            DoEvents();
            EseguiComando(NomiComandi().ComandoStart);
        }
    }
}
}  // namespace

IstanzaUnica::IstanzaUnica() = default;
IstanzaUnica::~IstanzaUnica() = default;

// Named from the SHA-1 of the canonical folder path, its first 16 hex digits, so relative and
// linked spellings of one folder share one lock. For a folder that does not exist the canonical
// path is empty, and the absolute path is hashed instead.
QString IstanzaUnica::FileBlocco(const QString& cartellaProgramma) {
    const QString assoluta = QFileInfo(cartellaProgramma).absoluteFilePath();
    const QString canonica = QFileInfo(assoluta).canonicalFilePath();
    const QByteArray impronta =
        QCryptographicHash::hash((canonica.isEmpty() ? assoluta : canonica).toUtf8(), QCryptographicHash::Sha1).toHex();
    QString cartella = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    // Falls back to the temporary folder when the runtime folder is unset or is not a folder.
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir()) cartella = QDir::tempPath();
    return cartella + "/supervisore-" + QString::fromLatin1(impronta.left(16)) + ".lock";
}

bool IstanzaUnica::Acquisisci(const QString& cartellaProgramma) {
    // Gives up any lock held before, so a failed attempt leaves none held.
    blocco_.reset();
    auto blocco = std::make_unique<QLockFile>(FileBlocco(cartellaProgramma));
    blocco->setStaleLockTime(0);  // only a lock left by a dead process is stale
    // A single attempt with no waiting.
    if (!blocco->tryLock(0)) return false;
    blocco_ = std::move(blocco);
    return true;
}

QStringList CartelleProgramma() {
    // Only the last name of the configured picture folder counts: "/opt/app/Icons/" gives "Icons"
    // as the seventh folder; with none configured, "Pulsanti".
    QString pulsanti = UltimoNome(PercorsiProgramma().CartellaPulsanti);
    if (pulsanti.isEmpty()) pulsanti = "Pulsanti";
    return {"Events", "Orders", "Recording", "Ricette", "CSV", "XML", pulsanti};
}

QStringList FileSequenze() { return NomiFileSequenza(); }

CaricatoriRichiesti CaricatoriPredefiniti() {
    // The order follows the struct's fields, which is also the order CaricaSequenza calls them in.
    return {[] { return AzzeraAllarmi(true); }, [] { return CaricaStrumenti(); },
            [] { return CaricaProgrammatori(); }, [] { return CaricaParametriRicettaStrumenti(); }};
}

void ImpostaCaricatoriRichiesti(const CaricatoriRichiesti& c) { Caricatori() = c; }

void ImpostaTerminaProgramma(std::function<void(int)> termina) { Termina() = std::move(termina); }

void TerminaProgramma(int codice) {
    // With a hook set, only the hook runs and the call may return; otherwise std::_Exit ends the
    // process at once, with no destructors or atexit handlers.
    if (Termina()) Termina()(codice);
    else std::_Exit(codice);
}

bool CaricaSplash() {
    // The lock comes first, so a second copy stops before any settings are read.
    if (!Avvio().istanza.Acquisisci(CartellaProgramma())) return false;
    LeggiImpostazioniInternazionali();
    Inizializza();
    frmSplash& splash = FrmSplash();
    splash.lblProductName.setCaption(TitoloProgramma());
    splash.lblVersion.setCaption(TestoVersione(VERSIONE_MAGGIORE, VERSIONE_MINORE, VERSIONE_REVISIONE));
    // Both the key press and the timer lead to the same handler; its Caricata flag keeps the load
    // to a single run.
    splash.AlTastoPremuto = MostraFinestraPrincipale;
    splash.Timer1.AlTick = MostraFinestraPrincipale;
    return true;
}

void MostraFinestraPrincipale() {
    // The timer is stopped first, so a later tick cannot start the handler again.
    FrmSplash().Timer1.setEnabled(false);
    MDI_Form& mdi = mdiForm();
    if (mdi.Caricata) {
        mdi.Show();
        return;
    }
    // Caricata is set before the load, so a call made while events run during the load only shows
    // the window.
    mdi.Caricata = true;
    CaricaFinestraPrincipale();
}

bool CaricaFinestraPrincipale() {
    try {
        // Catches Fatale and any other exception a step throws.
        CaricaSequenza();
        return true;
    } catch (...) {
        // A failed required step or any run-time error of a step.
    }
    // Returns false only if a replaced termination returns.
    ArrestoFatale();
    return false;
}

void ArrestoFatale() {
    if (!Avvio().splashChiusa) ChiudiSplash();
    MsgBox(Stringa(1608) + "\r" + Stringa(1609), Msg::Critico, Stringa(1610));
    TerminaProgramma(1);
}
