#include "settings/strumenti.h"

#include "config/contatori_comunicazione.h"
#include "config/ini.h"
#include "control/stato.h"
#include "platform/stringhe.h"
#include "settings/impostazioni_seriale.h"
#include "settings/tasto_remoto.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

Strumenti::Strumenti(QObject* genitore) : ModelloFinestra(genitore) {
    Chk_Strumenti.Dimensiona(NUMERO_STRUMENTI);
    Chk_Programmatore.Dimensiona(NUMERO_PROGRAMMATORI);
    Chk_AttivaAutomatico.Dimensiona(NUMERO_PROGRAMMATORI);
    Opt_Com1.Dimensiona(10);
    Opt_Baud1.Dimensiona(5);
    Opt_Parita1.Dimensiona(3);
    Opt_Bit1.Dimensiona(2);
    Opt_Stop1.Dimensiona(2);
    Opt_ModoAvvio.Dimensiona(4);
    tmrDataRecording.setInterval(3000);

    for (int i = 0; i < NUMERO_STRUMENTI; ++i) Chk_Strumenti(i).Click = [this, i] { CambioStrumento(i); };
    for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i) Chk_Programmatore(i).Click = [this, i] { CambioProgrammatore(i); };
    // These two always run, also while the settings are being loaded: the
    // routines they call write nothing then.
    Chk_MantieniRemoto1.Click = [this] { ImpostaMantieniRemoto(Chk_MantieniRemoto1.Value() == 1 ? -1 : 0); };
    Chk_TastoRemLoc.Click = [this] {
        MostraTastoRemoto = Chk_TastoRemLoc.Value() == 1;
        ImpostaTastoRemoto();
    };
}

bool Strumenti::SelezionaOpzione(Matrice<CasellaSpunta>& opzioni, int i, int numero) {
    if (i < 0 || i >= numero) return false;
    for (int k = 0; k < numero; ++k)
        if (k != i) opzioni(k).setValue(0);
    opzioni(i).setValue(1);
    return true;
}

void Strumenti::InizializzaComunicazione() {
    TimeOutLinea = 300;
    TentativiLinea = 5;
    if (Linea.InizializzaComunicazione) Linea.InizializzaComunicazione();
}

bool Strumenti::ImpostaPorta(int porta, const QString& impostazioni) {
    if (Linea.ImpostaPorta && !Linea.ImpostaPorta(porta, impostazioni)) return false;
    PortaLinea = porta;
    ImpostazioniLinea = impostazioni;
    return true;
}

bool Strumenti::ImpostaTimeOut(int millisecondi) {
    if (Linea.ImpostaTimeOut && !Linea.ImpostaTimeOut(millisecondi)) return false;
    TimeOutLinea = millisecondi;
    return true;
}

bool Strumenti::ImpostaTentativi(int tentativi) {
    if (Linea.ImpostaTentativi && !Linea.ImpostaTentativi(tentativi)) return false;
    TentativiLinea = tentativi;
    return true;
}

void Strumenti::ApplicaIntervalloLettura(int millisecondi) {
    IntervalloTimerLettura = millisecondi;
    if (Principale.IntervalloTimerLettura) Principale.IntervalloTimerLettura(millisecondi);
}

void Strumenti::ApplicaIntervalloRemoto(int millisecondi) {
    IntervalloTimerRemoto = millisecondi;
    if (Principale.IntervalloTimerRemoto) Principale.IntervalloTimerRemoto(millisecondi);
}

void Strumenti::ApplicaIntervalloAvvioProgrammatore(int millisecondi) {
    IntervalloTimerAvvioProgrammatore = millisecondi;
    if (Principale.IntervalloTimerAvvioProgrammatore) Principale.IntervalloTimerAvvioProgrammatore(millisecondi);
}

void Strumenti::ApplicaCaptionTastoRemoto(const QString& caption) {
    CaptionTastoRemoto = caption;
    if (Principale.CaptionTastoRemoto) Principale.CaptionTastoRemoto(caption);
}

void Strumenti::ApplicaVisibilitaTastoRemoto(bool visibile) {
    TastoRemotoVisibile = visibile;
    if (Principale.VisibilitaTastoRemoto) Principale.VisibilitaTastoRemoto(visibile);
}

void Strumenti::ApplicaVisibilitaPulsanteAttesa(bool visibile) {
    PulsanteAttesaVisibile = visibile;
    if (Principale.VisibilitaPulsanteAttesa) Principale.VisibilitaPulsanteAttesa(visibile);
}

void Strumenti::PreparaUnitaTempo() {
    if (cbTempo.ListCount() >= 2) return;
    cbTempo.Clear();
    cbTempo.AddItem(Stringa(216));
    cbTempo.AddItem(Stringa(217));
}

void Strumenti::Carica() {
    if (Caricata) return;
    Caricata = true;
    PreparaUnitaTempo();
    CaricaImpostazioniSeriale();
}

// A change of an instrument's supervision box: journal line for the operator's
// own change, off-line signs, lamps, error count, and the Tag cleared.
void Strumenti::CambioStrumento(int i) {
    CasellaSpunta& box = Chk_Strumenti(i);
    const bool spuntata = box.Value() == 1;
    if (box.Tag.isEmpty() && GiornaleSupervisione) GiornaleSupervisione(true, i, spuntata);
    Analitico& an = analitico();
    an.LabOffLine(i).Visible = !spuntata;
    const bool attiva = StatoEsecuzione.SupervisioneAttiva;
    an.AllarmeR(i + 1).Visible = false;
    an.AllarmeV(i + 1).Visible = attiva && spuntata;
    an.AllarmeG(i + 1).Visible = !attiva || !spuntata;
    formSinottico().Img_OffLine(i).Visible = !spuntata;
    ContatoriComunicazione.ErroriStrumento[i] = 0;
    box.Tag.clear();
}

void Strumenti::CambioProgrammatore(int i) {
    CasellaSpunta& box = Chk_Programmatore(i);
    const bool spuntata = box.Value() == 1;
    if (box.Tag.isEmpty() && GiornaleSupervisione) GiornaleSupervisione(false, i, spuntata);
    Analitico& an = analitico();
    an.LabOffLineP(i).Visible = !spuntata;
    const bool attiva = StatoEsecuzione.SupervisioneAttiva;
    an.AllarmeRZona(i + 1).Visible = false;
    an.AllarmeVZona(i + 1).Visible = attiva && spuntata;
    an.AllarmeGZona(i + 1).Visible = !attiva || !spuntata;
    formSinottico().Img_OffLineP(i).Visible = !spuntata;
    ContatoriComunicazione.ErroriProgrammatore[i + 1] = 0;
    box.Tag.clear();
}

Strumenti& strumenti() {
    static Strumenti* s = new Strumenti();
    return *s;
}
