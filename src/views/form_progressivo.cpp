/*
 * Drives the plant progress page: each programmer's diagram, its Stop/Start/Hold buttons, the
 * instrument read-outs and the program selection frame. The constructor sizes every control array
 * and sets design values. Form_Load then overwrites them from the INI file and writes each
 * instrument's slot digit into the synoptic view's zone labels. Form_Activate reads those labels
 * back to hide read-outs. Selection runs Cmd_InviaProgramma_Click (open, list recipes),
 * Cmd_Altri_Click (page), Cmd_NumProg_Click (question, draw, activate) and Cmd_Annulla_Click
 * (close), sharing StatoEsecuzione().SelezioneProgrammaAperta with the polling code and the
 * ServiziSelezione callbacks set by higher layers.
 */
#include "views/form_progressivo.h"
#include "platform/stazione.h"

#include <QFileInfo>

#include <algorithm>

#include "bus/programmatore.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/pompa.h"
#include "platform/stringhe.h"
#include "platform/suoni.h"
#include "run/stato.h"
#include "views/form_sinottico.h"
#include "views/giornale.h"
#include "views/indicatori_progressivo.h"
#include "views/suoni.h"

namespace {
// The plant frames' background, taken by their diagrams at load.
constexpr quint32 SFONDO_CORNICE = 0xE0E0E0;

// The live values of an instrument slot (the zone name apart).
std::array<Etichetta*, 4> ValoriSlot(FormProgressivo& f, int s) {
    // Returns pointers to the same labels the accessors give, so a caller can set all four
    // together; s is zero-based (slot 1 is s = 0).
    return {&f.Lab_PVPr(s), &f.Lab_SPPr(s), &f.PVPr(s), &f.SPPr(s)};
}
}  // namespace

// Pads with the defaults and then cuts to length. "10" becomes "101111" and then "1011"; an empty
// string gives "1111"; "11110" gives "1111". A short entry therefore leaves the missing switches
// on.
QString ChiaviProgressivo(const QString& letto) { return (letto.trimmed() + QStringLiteral("1111")).left(4); }
// Same padding with zeros: "123" gives "12300000". Since no slot is numbered 0, a missing digit
// names no slot.
QString SlotProgressivo(const QString& letto) { return (letto.trimmed() + QStringLiteral("00000000")).left(8); }

// Every array is sized here before any element is indexed below; the per-frame arrays hold
// NUMERO_DIAGRAMMI elements and the instrument arrays hold NUMERO_SLOT.
FormProgressivo::FormProgressivo(QObject* genitore) : ModelloFinestra(genitore) {
    constexpr int K = NUMERO_DIAGRAMMI;
    for (auto* m : {&Lab_Funzione_P, &Lab_PV_P, &Lab_SP_P, &Lab_Seg_P, &PV_P, &SP_P, &Seg_P}) m->Dimensiona(K);
    for (auto* m : {&Lab_FunzionePr, &Lab_PVPr, &Lab_SPPr, &PVPr, &SPPr}) m->Dimensiona(NUMERO_SLOT);
    for (auto* m : {&Img_Run, &Img_Att, &Img_Stop, &Img_Ctrl, &Img_Hold, &Img_Hold_Off}) m->Dimensiona(K);
    for (auto* m : {&Img_rmp1, &Img_rmp2, &Img_rmp3}) m->Dimensiona(4);
    for (auto* m : {&Cmd_SSH_1, &Cmd_SSH_2, &Cmd_SSH_3}) m->Dimensiona(3);
    for (auto* m : {&Lab_Zero, &Lab_Span, &Lab_Tempo, &Lab_Percent, &LabPrgAttivo, &Lab_Nome, &Lab_NomePrg, &Lab_Note,
                    &Lab_NotePrg})
        m->Dimensiona(K);
    Frm_Prg.Dimensiona(K);
    Pic_Diagramma.Dimensiona(K);
    Lin_Prog.Dimensiona(K);
    Cmd_InviaProgramma.Dimensiona(K);
    for (auto* m : {&Line_temp, &Line_tempo, &Line_temp1_sx}) m->Dimensiona(K);
    Cmd_NumProg.Dimensiona(30);
    Cmd_Altri.Dimensiona(3);
    Lin_QualeImp.Dimensiona(4);

    // The design values: what shows before the load step runs.
    for (int k = 0; k < K; ++k) {
        // Placeholder caption only: Form_Load replaces it with the configured name or a
        // string-table name.
        Frm_Prg(k).Caption = "Impianto " + QString::number(k + 1);
        Frm_Prg(k).BackColor = SFONDO_CORNICE;
        Lab_Zero(k).setCaption(QStringLiteral("0"));
        Lab_Span(k).setCaption(QStringLiteral("1000"));
        Lab_Tempo(k).setCaption(QStringLiteral("00:00:00"));
        Lab_Percent(k).setCaption(QStringLiteral("0.0%"));
        LabPrgAttivo(k).setCaption(QStringLiteral("---"));
        Lab_Percent(k).Visible = false;
        Pic_Diagramma(k).BackColor = COLORE_BIANCO;
        // The segment lines in dark red, the cursor in blue.
        LineeDiagramma(k)(0).BorderColor = 0x0000A0;
        LineeDiagramma(k)(0).BorderWidth = 2;
        LineeDiagramma(k)(0).Y1 = -5000;
        LineeDiagramma(k)(0).Y2 = -5000;
        Lin_Prog(k).BorderColor = 0xC00000;
        Lin_Prog(k).BorderWidth = 2;
        // X is seconds from the program start, so X = -100 puts the cursor before the start, which
        // is the parked position in which Lab_Percent stays hidden.
        Lin_Prog(k).X1 = -100;
        Lin_Prog(k).X2 = -100;
        for (auto* m : {&Img_Run, &Img_Stop, &Img_Ctrl, &Img_Hold}) (*m)(k).Visible = false;
        for (int i = 0; i < 3; ++i) ImgTipoSegmento(k)(i).Visible = false;
    }
    Frm_Programmi.Visible = false;
    Frm_Programmi.Caption = QStringLiteral("Selezione Programmi");
    for (int i = 0; i < 30; ++i) Cmd_NumProg(i).Caption = QString::number(i + 1);
    // The page buttons' fixed captions.
    for (int k = 0; k < 3; ++k) Cmd_Altri(k).Caption = QString("%1 - %2").arg(30 * k + 1).arg(30 * k + 30);
    for (auto* l : {&Lst_PrgEsistenti, &Lst_Dura, &Lst_Fine, &Lst_TipoT}) l->Visible = false;

    // Shown (by its page command) is activated; hidden (another page shown) is deactivated.
    connect(this, &ModelloFinestra::VisibilitaCambiata, this, [this](bool visibile) {
        if (visibile) Form_Activate();
        else Form_Deactivate();
    });
    // The click handler writes the INI entry; during loading it returns early because
    // CaricamentoProgressivo is set.
    Chk_MostraMessaggi.Click = [this] { Chk_MostraMessaggi_Click(); };
}

MatriceDinamica<Linea>& FormProgressivo::LineeDiagramma(int k) {
    // Any k other than 1 or 2 (0, a negative or too large value) falls back to LinPrg1.
    // ImgTipoSegmento and Cmd_SSH below map the same way.
    return k == 1 ? LinPrg2 : k == 2 ? LinPrg3 : LinPrg1;
}

Matrice<Immagine>& FormProgressivo::ImgTipoSegmento(int diagramma) {
    return diagramma == 1 ? Img_rmp2 : diagramma == 2 ? Img_rmp3 : Img_rmp1;
}

Matrice<Pulsante>& FormProgressivo::Cmd_SSH(int k) { return k == 1 ? Cmd_SSH_2 : k == 2 ? Cmd_SSH_3 : Cmd_SSH_1; }

void FormProgressivo::Form_Load() {
    // This must stay true until the checkbox value has been set, or setValue would fire the click
    // and rewrite [Progressivo] "Msg" with the value just read.
    CaricamentoProgressivo = true;
    setCaption(Stringa(2501));
    SSTabP.setTabCaption(0, Caption());
    MostraStatoProgrammatore(-1, QStringLiteral("G"), 0);
    MostraTipoSegmento(-1, -1);
    StatoEsecuzione().SelezioneProgrammaAperta = false;

    QString nomi[NUMERO_DIAGRAMMI];
    bool presenti[NUMERO_DIAGRAMMI];
    for (int k = 0; k < NUMERO_DIAGRAMMI; ++k) {
        const QString n = QString::number(k + 1);
        nomi[k] = LeggiIni("Impianti", "NOME_IMPIANTO_" + n, QString()).trimmed();
        // An empty or blank NOME_IMPIANTO_n falls back to strings 2503, 2504 and 2505 for plants 1
        // to 3.
        if (nomi[k].isEmpty()) nomi[k] = Stringa(2503 + k);
        // A missing [Programmatore n] "Presente" counts as "NO", so that plant's frame is hidden.
        presenti[k] = FlagSi(LeggiIni("Programmatore " + n, "Presente", "NO"));
    }
    const QString msg = LeggiIni("Progressivo", "Msg", "1");

    Chk_MostraMessaggi.Caption = Stringa(2529);
    // Only "0" leaves the box unticked; its Click stays quiet while loading.
    Chk_MostraMessaggi.setValue(msg == QLatin1String("0") ? 0 : 1);

    for (int k = 0; k < NUMERO_DIAGRAMMI; ++k) {
        Frm_Prg(k).Caption = nomi[k];
        Frm_Prg(k).Visible = presenti[k];
    }

    for (int k = 0; k < NUMERO_DIAGRAMMI; ++k) {
        Cmd_InviaProgramma(k).Caption = Stringa(2506);
        Lab_Nome(k).setCaption(Stringa(2513));
        Lab_Note(k).setCaption(Stringa(2514));
        for (int j = 0; j < 3; ++j) Cmd_SSH(k)(j).Caption = Stringa(2524 + j);
    }
    Frm_Programmi.Caption = Stringa(2509);
    Cmd_Canc.Caption = Stringa(2527);
    Cmd_Annulla.Caption = Stringa(2528);

    // "Keys": Stop, Start, Hold of every frame, then "Seleziona Programma".
    const QString chiavi = ChiaviProgressivo(LeggiIni("Progressivo", "Keys", "1111"));
    // Each switch applies to the same button in all three frames. With "1011", Start (j = 1) is
    // disabled everywhere while Stop, Hold and selection stay enabled.
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < NUMERO_DIAGRAMMI; ++k) Cmd_SSH(k)(j).Enabled = chiavi.at(j) != QLatin1Char('0');
    SelezioneDaChiavi = chiavi.at(3) != QLatin1Char('0');
    for (int k = 0; k < NUMERO_DIAGRAMMI; ++k) Cmd_InviaProgramma(k).Enabled = SelezioneDaChiavi;

    // "Strumenti": instrument i's slot digit into its synoptic zone label;
    // a slot is shown when some instrument names it.
    const QString slot = SlotProgressivo(LeggiIni("Progressivo", "Strumenti", "00000000"));
    FormSinottico& si = formSinottico();
    for (int i = 1; i <= NUMERO_SLOT; ++i) {
        si.Lab_Funzione(i - 1).Tag = slot.mid(i - 1, 1);
        const bool mostrato = slot.contains(QString::number(i));
        Lab_FunzionePr(i - 1).Visible = mostrato;
        for (Etichetta* e : ValoriSlot(*this, i - 1)) e->Visible = mostrato;
    }

    // The diagrams take the frame colour set in the constructor, since nothing in loading changes
    // the frames' BackColor.
    for (int k = 0; k < NUMERO_DIAGRAMMI; ++k) Pic_Diagramma(k).BackColor = Frm_Prg(k).BackColor;
    for (int k = 0; k < NUMERO_DIAGRAMMI; ++k) Lab_Percent(k).Visible = false;
    for (int n = 1; n <= NUMERO_DIAGRAMMI; ++n) CreaLineeDiagramma(n, 0);
    for (int k = 0; k < NUMERO_DIAGRAMMI; ++k) {
        const QString sezione = "Programmatore " + QString::number(k + 1);
        Lab_Zero(k).setCaption(LeggiIni(sezione, "InitScale", "0").trimmed());
        // The scale bounds default to "0" and "1200" when the INI is silent, which replaces the
        // design "1000".
        Lab_Span(k).setCaption(LeggiIni(sezione, "FullScale", "1200").trimmed());
    }
    for (Elenco* l : {&Lst_PrgEsistenti, &Lst_Dura, &Lst_Fine, &Lst_TipoT}) l->Clear();
    CaricamentoProgressivo = false;
    Frm_Programmi.Visible = false;
    Fuoco = -1;
}

void FormProgressivo::Form_Activate() {
    // The message option is offered only from user level 30; lower levels keep whatever value is
    // stored.
    Chk_MostraMessaggi.Visible = LivelloUtente() >= 30;
    // In front of the other pages, maximised; never above other programs.
    WindowState = StatoFinestra::Massimizzata;
    FormSinottico& si = formSinottico();
    for (int i = 0; i < FormSinottico::NUMERO_STRUMENTI; ++i) {
        int16_t d = 0;
        // Tags that do not parse, or that fall outside 1..8 (such as "0"), are skipped. Tag "3"
        // maps to s = 2. The loop only ever hides: a read-out hidden here is not shown again by a
        // later activation.
        if (!ArrotondaInt16(Val(si.Lab_Funzione(i).Tag), d) || d < 1 || d > NUMERO_SLOT) continue;
        const int s = d - 1;
        if (!si.Lab_PV(i).Visible) Lab_PVPr(s).Visible = false;
        if (!si.Lab_SP(i).Visible) Lab_SPPr(s).Visible = false;
        if (!si.PV(i).Visible) PVPr(s).Visible = false;
        if (!si.SP(i).Visible) SPPr(s).Visible = false;
    }
    for (int z = 0; z < NUMERO_DIAGRAMMI; ++z) {
        const std::pair<Etichetta*, Etichetta*> coppie[] = {
            {&Lab_PV_P(z), &si.Lab_PV_P(z)}, {&Lab_SP_P(z), &si.Lab_SP_P(z)}, {&Lab_Seg_P(z), &si.Lab_Seg_P(z)},
            {&PV_P(z), &si.PV_P(z)},         {&SP_P(z), &si.SP_P(z)},         {&Seg_P(z), &si.Seg_P(z)}};
        for (const auto& [mia, sinottico] : coppie)
            if (!sinottico->Visible) mia->Visible = false;
    }
    // The focus goes to the first diagram set visible; inside a hidden frame
    // it cannot take it, and no other is tried.
    for (int k = 0; k < NUMERO_DIAGRAMMI; ++k) {
        if (!Pic_Diagramma(k).Visible) continue;
        if (Frm_Prg(k).Visible) Fuoco = k;
        break;
    }
    Refresh();
}

void FormProgressivo::Form_Resize(double larghezzaPrincipale, double altezzaPrincipale) {
    // Only the normal state is resized and centred. For example, a main area 19200 wide with Width
    // 15495 gives Left = (19200 - 15495) / 2 = 1852.5.
    if (WindowState == StatoFinestra::Normale) {
        // The least size, frame and all, is wider than a screen of 1024
        // pixels: it holds as far as the main window's client area does, so
        // that the window lies within it.
        const double larghezza = std::min(LARGHEZZA_MINIMA, larghezzaPrincipale);
        const double altezza = std::min(ALTEZZA_MINIMA, altezzaPrincipale);
        if (Width < larghezza) Width = larghezza;
        if (Height < altezza) Height = altezza;
        Top = (altezzaPrincipale - Height) / 2;
        Left = (larghezzaPrincipale - Width) / 2;
    }
    // The tab control and the selection frame are centred in every window state, using their fixed
    // design sizes.
    SSTabP_Top = (altezzaPrincipale - ALTEZZA_SCHEDE) / 2;
    SSTabP_Left = (larghezzaPrincipale - LARGHEZZA_SCHEDE) / 2;
    Frm_Programmi_Top = (altezzaPrincipale - ALTEZZA_PROGRAMMI) / 2;
    Frm_Programmi_Left = (larghezzaPrincipale - LARGHEZZA_PROGRAMMI) / 2;
}

// --- The program selection frame ---

int FormProgressivo::ImpiantoSelezione() const {
    // toInt yields 0 on an unreadable Tag, so an empty or foreign Tag also gives 0. Callers test
    // for 0 before indexing with p - 1.
    const int p = Frm_Programmi.Tag.toInt();
    return p >= 1 && p <= NUMERO_DIAGRAMMI ? p : 0;
}

void FormProgressivo::Cmd_InviaProgramma_Click(int i) {
    if (i < 0 || i >= NUMERO_DIAGRAMMI) return;
    // Below level 10 the frame does not open and the user gets message 1771.
    if (LivelloUtente() < 10) {
        MsgBox(Stringa(1771), Msg::Critico, Caption());
        Refresh();
        return;
    }
    if (ServiziSelezione.TriploRemoto) ServiziSelezione.TriploRemoto(i + 1);
    Frm_Programmi.Tag = QString::number(i + 1);
    // The frame keeps the list it opened with: a later scan for another
    // plant (the reading pass's) does not change its pages.
    Lst_PrgEsistenti.Clear();
    cartellaSelezione_ = ServiziSelezione.ListaRicette ? ServiziSelezione.ListaRicette(i + 1) : QString();
    ricetteSelezione_ = Lst_PrgEsistenti.Voci();
    // The frame always opens on the first page, "1 - 30".
    Cmd_Altri_Click(0);
    Lab_QualeImpianto.setCaption(Frm_Prg(i).Caption);
    SSTabP.Visible = false;
    Frm_Programmi.Visible = true;
    Fuoco = FUOCO_ANNULLA;
    Refresh();
}

// All 30 buttons are reset before the files are scanned, so no path or tooltip from the previous
// page or plant survives.
void FormProgressivo::Cmd_Altri_Click(int k) {
    if (k < 0 || k > 2) return;
    const int primo = 30 * k + 1, ultimo = primo + 29;
    for (int i = 0; i < 30; ++i) {
        Pulsante& b = Cmd_NumProg(i);
        b.Caption = QString::number(primo + i);
        b.Enabled = false;
        b.Tag.clear();
        b.ToolTipText = QString();
    }
    const QString impianto = Frm_Programmi.Tag;
    for (const QString& nome : ricetteSelezione_) {
        const QString percorso = UnisciPercorso(cartellaSelezione_, nome);
        // The file's plant must equal the Tag text exactly. A missing key reads "*" and never
        // matches a digit Tag.
        if (LeggiFileIni(percorso, "Impianto", "Numero", "*") != impianto) continue;
        int16_t programma = 0;
        if (!ArrotondaInt16(Val(LeggiFileIni(percorso, "Programma", "Numero", "*")), programma)) continue;
        // The file's number is zero-based. A file with Numero 34 gives n = 35; on page k = 1
        // (31..60) that enables button 35 - 31 = 4, whose caption is "35".
        const int n = programma + 1;
        if (n < primo || n > ultimo) continue;
        // A later file for the same number replaces an earlier one.
        Pulsante& b = Cmd_NumProg(n - primo);
        b.Enabled = true;
        b.Tag = percorso;
        b.ToolTipText = nome;
    }
    Refresh();
}

void FormProgressivo::Cmd_NumProg_Click(int i) {
    const int p = ImpiantoSelezione();
    // Refused while another number click is still running (the boxes and DoEvents below let events
    // in) or while a recipe transfer is in progress.
    if (i < 0 || i >= 30 || p == 0 || sceltaInCorso_ || StatoEsecuzione().TrasferimentoRicettaInCorso) return;
    sceltaInCorso_ = true;
    chiusuraRimandata_ = false;
    const QString numero = Cmd_NumProg(i).Caption;
    const QString file = Cmd_NumProg(i).Tag;
    const QString impianto = Lab_QualeImpianto.Caption();
    // From here no new pass, keep-remote tick or consent poll starts. A pass
    // already under way reads on to its end while the question stands (the
    // reading never waits on a box); the activation, once answered, has the
    // line to itself from its first exchange to its last.
    StatoEsecuzione().SelezioneProgrammaAperta = true;
    int risposta = Msg::Si;
    // With the message option off there is no question and the choice counts as Yes.
    if (Chk_MostraMessaggi.Value() != 0)
        risposta = MsgBox(StringaCon(2510, numero, impianto), Msg::SiNoAnnulla | Msg::Domanda, Caption());
    if (risposta == Msg::No) {
        // The frame stays open on its page, and polling runs again meanwhile.
        StatoEsecuzione().SelezioneProgrammaAperta = false;
        DoEvents();
    } else if (risposta != Msg::Si) {
        Cmd_Annulla_Click();
        DoEvents();
    } else {
        // The activation is attempted only after the recipe has been drawn; an unset callback
        // counts as a failure. The program number sent is the button caption, for example "35"
        // gives 35.
        bool riuscita = ServiziSelezione.DiagrammaRicetta && ServiziSelezione.DiagrammaRicetta(p, file);
        if (riuscita) {
            DoEvents();
            riuscita = ServiziSelezione.Attivazione &&
                       ServiziSelezione.Attivazione(p, IndirizzoProgrammatore(p), numero.toInt());
        }
        if (riuscita) {
            DoEvents();
            // Tag "1" marks the diagram as showing the active program's recipe; the failure branch
            // sets it to "0".
            Pic_Diagramma(p - 1).Tag = QStringLiteral("1");
            RegistraSelezione(StringaCon(2508, numero, impianto));
            DoEvents();
            Dormi(300);
            SuonoSelezione(QStringLiteral("Recipe OK"));
            Cmd_Annulla_Click();
            DoEvents();
        } else {
            Pic_Diagramma(p - 1).Tag = QStringLiteral("0");
            RegistraSelezione(StringaCon(2512, numero, impianto));
            DoEvents();
            SuonoSelezione(QStringLiteral("Recipe FAIL"));
            Cmd_Annulla_Click();
        }
    }
    sceltaInCorso_ = false;
    // A deactivation while the click was handled closes the frame now.
    if (chiusuraRimandata_) {
        chiusuraRimandata_ = false;
        Cmd_Annulla_Click();
    }
}

void FormProgressivo::RegistraSelezione(const QString& testo) {
    // The same header text is passed as both of the first two arguments to RegistraEvento.
    const QString testa = TestaSistema(28);
    RegistraEvento(testa, testa, ": " + testo);
}

// Nothing plays when sounds are off, when the INI key is blank, or when the named file, taken
// relative to the program folder, is not a regular file.
void FormProgressivo::SuonoSelezione(const QString& chiave) {
    if (!SuoniAbilitati()) return;
    const QString voce = LeggiIni("Progressivo", chiave, QString()).trimmed();
    if (voce.isEmpty()) return;
    const QString file = PercorsoLocale(UnisciPercorso(CartellaProgramma(), voce));
    if (QFileInfo(file).isFile()) RiproduciSuono(file);
}

void FormProgressivo::Cmd_Annulla_Click() {
    SSTabP.Visible = true;
    Frm_Programmi.Visible = false;
    Refresh();
    // The flag is cleared last, so polling resumes only after the frame is hidden and the tabs are
    // back.
    StatoEsecuzione().SelezioneProgrammaAperta = false;
}

void FormProgressivo::Cmd_Canc_Click() {
    const int p = ImpiantoSelezione();
    // With no valid plant in the Tag nothing is cleared; the frame still closes.
    if (p != 0) {
        CreaLineeDiagramma(p, -1);
        Pic_Diagramma(p - 1).Tag = QStringLiteral("0");
        Lab_NomePrg(p - 1).setCaption(QString());
        Lab_NotePrg(p - 1).setCaption(QString());
        Lab_Tempo(p - 1).setCaption(QStringLiteral("00:00:00"));
        Lab_Percent(p - 1).Visible = false;
    }
    Cmd_Annulla_Click();
}

void FormProgressivo::Chk_MostraMessaggi_Click() {
    // The INI entry is written only for clicks made by the user, not by setValue during loading.
    if (CaricamentoProgressivo) return;
    ScriviIni("Progressivo", "Msg", Chk_MostraMessaggi.Value() != 0 ? "1" : "0");
}

void FormProgressivo::Form_Deactivate() {
    // Deactivations that arrive before loading has finished are ignored.
    if (!Caricata) return;
    DoEvents();
    if (sceltaInCorso_) {
        chiusuraRimandata_ = true;
        return;
    }
    Cmd_Annulla_Click();
}

void FormProgressivo::Premuto(Pulsante& p, quint32 colore) {
    p.BackColor = colore;
    Refresh();
}

void FormProgressivo::Rilasciato(Pulsante& p) {
    p.BackColor = COLORE_FACCIA_SISTEMA;
    Refresh();
}

void FormProgressivo::Cmd_InviaProgramma_MouseDown(int i) {
    // Press feedback is shown only at the level that the click itself accepts (10 or more).
    if (i >= 0 && i < NUMERO_DIAGRAMMI && LivelloUtente() >= 10) Premuto(Cmd_InviaProgramma(i), COLORE_PREMUTO_INVIA);
}

void FormProgressivo::Cmd_InviaProgramma_MouseUp(int i) {
    if (i >= 0 && i < NUMERO_DIAGRAMMI && LivelloUtente() >= 10) Rilasciato(Cmd_InviaProgramma(i));
}

// --- Stop, Start, Hold ---

void FormProgressivo::ComandoImpianto(int n, int i) {
    // n is one-based (plant 1..3), unlike the zero-based k of the mouse handlers.
    if (n < 1 || n > NUMERO_DIAGRAMMI || i < 0 || i > 2) return;
    if (LivelloUtente() < 10) {
        MsgBox(Stringa(1771), Msg::Critico, Caption());
    } else {
        DoEvents();
        if (ServiziSelezione.TriploRemoto) ServiziSelezione.TriploRemoto(n);
        // The outcome shows at the next reading pass: nothing is reported here.
        CambiaStatoProgrammatore(IndirizzoProgrammatore(n), i, true);
    }
    // Focus moves to the tab control even when the command was refused.
    Fuoco = FUOCO_SCHEDE;
    Refresh();
}

void FormProgressivo::Cmd_SSH_MouseDown(int k, int i) {
    // k is the zero-based frame, and i selects the colour from COLORI_PREMUTO_SSH, so the guards
    // keep both indices in range.
    if (k < 0 || k >= NUMERO_DIAGRAMMI || i < 0 || i > 2 || LivelloUtente() < 10) return;
    DoEvents();
    Premuto(Cmd_SSH(k)(i), COLORI_PREMUTO_SSH[i]);
}

void FormProgressivo::Cmd_SSH_MouseUp(int k, int i) {
    if (k < 0 || k >= NUMERO_DIAGRAMMI || i < 0 || i > 2 || LivelloUtente() < 10) return;
    Rilasciato(Cmd_SSH(k)(i));
}

FormProgressivo& formProgressivo() { return stazione().Parte<FormProgressivo>(); }
