// The recipe editor's view on the sample plant: the plant menus raise their
// Click as they open, the tabs follow the model both ways, the grid walks
// row by row, each kind of text box takes the keys typed into it, the
// headers and the legend button act on the model. With
// SUPERVISORE_FOTO naming a folder, each tab's picture is saved there.
#include "../../views/finestre/banco_finestre.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

#include "config/ini.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "platform/finestre/dialoghi_qt.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "recipes/file_ricetta.h"
#include "recipes/frm_programmer.h"
#include "bus/parametri.h"
#include "bus/programmatore.h"
#include "run/stato.h"
#include "recipes/parametri_ricetta.h"
#include "units/caricatori_unita.h"
#include "platform/stringhe.h"
#include "platform/numeri.h"

namespace finestra_programmatore_test {
namespace {
namespace {
class VistaRicette : public BancoFinestre {
protected:
    static QMenu* MenuDi(QWidget* vista, const QString& titolo) {
        for (QMenu* m : vista->findChildren<QMenu*>())
            if (m->title() == titolo) return m;
        return nullptr;
    }
    // The recipe page shown through its command, its view drawn once.
    static void Mostra(FinestraProgrammatore& vista) {
        EseguiComando(NomiComandi().ComandoRicette);
        vista.resize(760, 700);
        vista.show();
        GiraIlCiclo();
    }
};
}  // namespace

TEST_F(VistaRicette, NewRecipeOfPlant1OnEveryTab) {
    AvviaCampione(true);
    frmProgrammer& ed = FrmProgrammer();
    FinestraProgrammatore vista;
    Mostra(vista);

    // The plant menu named by the configuration raises its Click as it opens.
    QMenu* impianto = nullptr;
    ASSERT_TRUE(Attendi([&] { return (impianto = MenuDi(&vista, "Forno di rinvenimento")) != nullptr; }));
    emit impianto->aboutToShow();
    EXPECT_EQ(ed.SSTab1.Tag, "1");
    EXPECT_EQ(ed.UnitaMisura, QString("°C"));
    // What the New command of plant 1 leaves: the editor open, every tab offered.
    ed.AbilitaEditor(true);
    for (int s = 0; s < 6; ++s) ed.SSTab1.setTabVisible(s, true);
    ed.Chk_EnEV(0).setValue(1);
    ed.Chk_EnEV(2).setValue(1);
    ed.Cmb_Spezzate.setListIndex(3);
    const char* sp[] = {"600", "600", "900", "900"};
    for (int r = 0; r < 4; ++r) ed.txtSP(r).setText(sp[r]);
    ed.Check1(1).setValue(1);
    GiraIlCiclo();

    // The operator's tab choice reaches the model and runs its Click.
    QTabWidget* schede = vista.Schede();
    emit schede->tabBar()->tabBarClicked(3);
    EXPECT_EQ(ed.SSTab1.Tab, 3);
    EXPECT_TRUE(ed.MenuGrafico.Visible);
    EXPECT_TRUE(Diventa([schede] { return schede->currentIndex(); }, 3));

    // The legend: hidden until its button shows it, at its fixed places.
    QGroupBox* legenda = nullptr;
    for (QGroupBox* g : vista.findChildren<QGroupBox*>())
        if (g->title() == "Legenda") legenda = g;
    ASSERT_NE(legenda, nullptr);
    EXPECT_FALSE(legenda->isVisible());
    for (QPushButton* p : vista.findChildren<QPushButton*>())
        if (p->text() == "..." && p->parentWidget() == schede->widget(3)) p->click();
    EXPECT_TRUE(Attendi([legenda] { return legenda->isVisible(); }));
    EXPECT_TRUE(Diventa([legenda] { return legenda->size(); }, QSize(5190 / 15, 3370 / 15)));

    // A click on an enabled event's header underlines it.
    for (QLabel* l : EtichetteCon(&vista, "1"))
        if (l->parentWidget() && l->parentWidget()->parentWidget() == schede->widget(3))
        {
            QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(l, &premuto);
        }
    EXPECT_TRUE(Attendi([&ed] { return bool(ed.Lab_Spez(5).FontUnderline); }));

    // The keyboard walks the grid row by row.
    QLineEdit* sp1 = nullptr;
    for (QLineEdit* t : vista.findChildren<QLineEdit*>())
        if (t->text() == "600" && !sp1) sp1 = t;
    ASSERT_NE(sp1, nullptr);
    QWidget* dopo = sp1->nextInFocusChain();
    for (int i = 0; i < 4 && dopo; ++i) dopo = dopo->nextInFocusChain();  // duration, PID, tracking, event 1
    ASSERT_NE(dopo, nullptr);
    EXPECT_NE(qobject_cast<QCheckBox*>(dopo), nullptr);

    ed.MenuDefaultPos_Click();
    const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
    for (int s = 0; s < 6; ++s) {
        ed.SSTab1.setTab(s);
        GiraIlCiclo();
        if (!cartella.isEmpty()) vista.grab().save(cartella + QString("/ricette_scheda_%1.png").arg(s));
    }
}

// The sample plant's recipe of plant 1 is what the writer writes: made in the
// editor and saved through the Save command, then opened through Open. With
// SUPERVISORE_FOTO set, the editor after the Open and after New for plant 0.
TEST_F(VistaRicette, SampleRecipeSavedAndOpened) {
    AvviaCampione(true);
    frmProgrammer& ed = FrmProgrammer();
    PannelliRicetta& pr = pannelliRicetta();
    FinestraProgrammatore vista;
    Mostra(vista);
    dialoghi->risposte.clear();
    MenuNuovaR_Click(1);
    ed.Txt_NomeProgramma.setText("Rinvenimento 550");
    ed.Cmb_NumeroPrg.setListIndex(2);
    ed.Cmb_Spezzate.setListIndex(3);
    ed.Chk_EnEV(0).setValue(1);
    ed.Chk_EnEV(2).setValue(1);
    ed.Txt_EvTimer1(2).setText("00:05");
    ed.Txt_EvTimer2(2).setText("00:10");
    ed.Cmb_Controllo.setListIndex(1);
    ed.Lab_SetPointFinale.setCaption("80");
    ed.Cmb_PID_Finale.setListIndex(1);
    ed.Txt_NotePG.setText("Carico massimo 800 kg\r\nAprire la porta sotto i 100 \xc2\xb0" "C");
    const char* sp[] = {"550", "550", "300", "300"};
    const char* durata[] = {"02:00", "03:00", "01:00", "00:30"};
    for (int i = 0; i < 4; ++i) {
        ed.txtSP(i).setText(sp[i]);
        ed.txtTime(i).setText(durata[i]);
        ed.txtPID(i).setText("1");
        ed.txtTrkg(i).setText("0");
        ed.TipoSegmento[static_cast<size_t>(i)] = static_cast<int16_t>(i % 2 == 0 ? 1 : 2);
        ed.TipoTempo[static_cast<size_t>(i)] = 1;
    }
    ed.Check1(0).setValue(1);
    ed.Check1(1).setValue(1);
    for (int j = 0; j < 10; ++j)
        if (pr.Txt_ValAltriS3(j).Visible) pr.Txt_ValAltriS3(j).setText("10");
    for (int j = 0; j < 10; ++j)
        if (pr.Txt_ValAltriS4(j).Visible) pr.Txt_ValAltriS4(j).setText("20");
    const QString file = cartella.percorso("Ricette/Rinvenimento 550.prj");
    dialoghi->risposte = QStringList{cartella.percorso("Ricette/Rinvenimento 550"), "Ok"};
    dialoghi->mostrati.clear();
    MenuSalva_Click(1);
    ASSERT_EQ(dialoghi->mostrati.size(), 2) << dialoghi->mostrati.last().testo.toStdString();
    EXPECT_EQ(dialoghi->mostrati[1].testo, "La ricetta è stata salvata.");
    if (!qEnvironmentVariable("SUPERVISORE_FOTO").isEmpty())
        QFile::copy(file, qEnvironmentVariable("SUPERVISORE_FOTO") + "/Rinvenimento 550.prj");
    QFile scritto(file), campione(QString(SAMPLE_DIR) + "/Ricette/Rinvenimento 550.prj");
    ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
    ASSERT_TRUE(campione.open(QIODevice::ReadOnly));
    EXPECT_EQ(scritto.readAll(), campione.readAll());

    MenuNuovaR_Click(1);
    dialoghi->risposte = QStringList{file, "Ok"};
    MenuApri_Click(1);
    EXPECT_EQ(ed.Txt_NomeProgramma.Text(), "Rinvenimento 550");
    EXPECT_EQ(ed.txtSP(3).Text(), "300");
    for (int s : {0, 3}) {
        ed.SSTab1.setTab(s);
        GiraIlCiclo();
        Foto(&vista, QString("ricetta_aperta_%1").arg(s));
    }
    MenuNuovaR_Click(0);
    ed.SSTab1.setTab(5);
    EXPECT_TRUE(Attendi([&] { return !vista.findChild<QTabWidget*>()->isTabVisible(3); }));
    Foto(&vista, "ricetta_nuova_impianto_0");
    ed.SSTab1.setTab(0);
    GiraIlCiclo();
    Foto(&vista, "ricetta_nuova_impianto_0_scheda_0");
}

// The boxes and captions of the programmer's and the units' other parameters
// show what the code sets in them, with nothing else of the editor changing,
// as every control of the editor does.
TEST_F(VistaRicette, TheOtherParametersShowWhatTheCodeSets) {
    AvviaCampione(true);
    PannelliRicetta& pr = pannelliRicetta();
    EseguiComando(NomiComandi().ComandoRicette);
    struct Caso {
        const char* nome;
        Etichetta& modello;
        bool casella;  // a box's text, else a caption
        QString valore;
    };
    const Caso casi[] = {{"programmer's parameter", pr.Txt_ValAltriP(0), true, "12,5"},
                         {"unit 3's parameter", pr.Txt_ValAltriS3(0), true, "-25"},
                         {"programmer's parameter's caption", pr.LabAltriP(0), false, "Pressione"}};
    // Each shown first with a mark of its own, to find it by.
    const auto marca = [](int k) { return "#" + QString::number(k); };
    for (int k = 0; k < 3; ++k)
        casi[k].casella ? casi[k].modello.setText(marca(k)) : casi[k].modello.setCaption(marca(k));
    FinestraProgrammatore vista;
    vista.resize(760, 700);
    vista.show();
    GiraIlCiclo();
    std::vector<std::function<QString()>> mostrato;
    for (int k = 0; k < 3; ++k) {
        QWidget* w = nullptr;
        for (QLineEdit* t : vista.findChildren<QLineEdit*>())
            if (casi[k].casella && t->text() == marca(k)) w = t;
        for (QLabel* l : vista.findChildren<QLabel*>())
            if (!casi[k].casella && l->text() == marca(k)) w = l;
        ASSERT_NE(w, nullptr) << casi[k].nome;
        if (auto* t = qobject_cast<QLineEdit*>(w)) mostrato.push_back([t] { return t->text(); });
        else mostrato.push_back([l = static_cast<QLabel*>(w)] { return l->text(); });
    }
    for (const Caso& c : casi) c.casella ? c.modello.setText(c.valore) : c.modello.setCaption(c.valore);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(Diventa(mostrato[k], casi[k].valore)) << casi[k].nome;
}

namespace {
// A key typed into a widget as the keyboard sends it.
void Tasto(QWidget* w, int tasto, const QString& testo = QString()) {
    QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &premuto);
}
void Scrivi(QWidget* w, const QString& testo) {
    for (QChar c : testo) Tasto(w, c.unicode() == ':' ? Qt::Key_Colon : Qt::Key_A, QString(c));
}
}  // namespace

TEST_F(VistaRicette, TypedKeysGoThroughTheEditorsInputRules) {
    AvviaCampione(true);
    frmProgrammer& ed = FrmProgrammer();
    FinestraProgrammatore vista;
    Mostra(vista);
    ed.MenuImpianto_Click(1);
    ed.AbilitaEditor(true);
    for (int s = 0; s < 6; ++s) ed.SSTab1.setTabVisible(s, true);
    ed.Cmb_Spezzate.setListIndex(2);
    frmProgrammer::SelezionaOpzione(ed.Opt_TipoRampa, 3, 0);
    frmProgrammer::SelezionaOpzione(ed.Opt_TipoStasi, 2, 1);
    ed.SSTab1.setTab(3);
    GiraIlCiclo();
    // The boxes of the first row, told apart by texts of their own.
    ed.txtSP(0).setText("#sp");
    ed.txtTime(0).setText("#t");
    QLineEdit *sp = nullptr, *tempo = nullptr;
    ASSERT_TRUE(Attendi([&] {
        for (QLineEdit* t : vista.findChildren<QLineEdit*>()) {
            if (t->text() == "#sp") sp = t;
            if (t->text() == "#t") tempo = t;
        }
        return sp && tempo;
    }));
    ed.txtSP(0).setText("");
    ed.txtTime(0).setText("");
    ASSERT_TRUE(Attendi([&] { return sp->text().isEmpty() && tempo->text().isEmpty(); }));
    sp->setFocus();
    Scrivi(sp, "1x300");
    EXPECT_EQ(ed.txtSP(0).Text(), "1300");
    EXPECT_EQ(sp->text(), "1300");
    Tasto(sp, Qt::Key_Return);
    // Left: the set point held within the scale, the row a ramp in hours and minutes.
    EXPECT_TRUE(Diventa([sp] { return sp->text(); }, FormattaValore(ed.FondoScala, ed.DecimaliProgrammatore)));
    EXPECT_TRUE(Diventa([sp] { return sp->toolTip(); }, Stringa(1766)));
    EXPECT_TRUE(Attendi([&ed] { return ed.Fuoco == &ed.txtTime(0); }));
    Scrivi(tempo, ":");
    EXPECT_EQ(tempo->text(), "00:");
    EXPECT_EQ(tempo->cursorPosition(), 3);
    Scrivi(tempo, "75");
    Tasto(tempo, Qt::Key_Return);
    EXPECT_TRUE(Diventa([tempo] { return tempo->text(); }, QString("00:59")));
    EXPECT_TRUE(Diventa([tempo] { return tempo->toolTip(); }, Stringa(1768)));

    // Pictures of the grid, the timer grid, the parameters and the plant-4 box.
    const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
    ed.txtSP(1).setText("1200");
    ed.txtSP_LostFocus(1);
    ed.txtSP(2).setText("300");
    ed.txtSP_LostFocus(2);
    ed.txtTime(1).setText("30");
    ed.txtTime_LostFocus(1);
    GiraIlCiclo();
    if (!cartella.isEmpty()) vista.grab().save(cartella + "/ingresso_griglia.png");
    for (int k = 0; k < NUMERO_EVENTI; ++k)
        if (ed.TipoEvento[k] == 2) {
            ed.Chk_EnEV(k).setValue(1);
            ed.Txt_EvTimer1(k).setText("7");
            ed.Txt_EvTimer1_LostFocus(k);
            ed.Txt_EvTimer2_LostFocus(k);
        }
    ed.SSTab1.setTab(1);
    GiraIlCiclo();
    if (!cartella.isEmpty()) vista.grab().save(cartella + "/ingresso_timer.png");
    ed.SSTab1.setTab(4);
    CaricaParametriRicettaProgrammatore(int16_t(1));
    for (int i = 0; i < 3; ++i) pannelliRicetta().Txt_ValAltriP(i).setText(QString::number(12.5 * (i + 1)));
    FormattaAltriParametri();
    GiraIlCiclo();
    if (!cartella.isEmpty()) vista.grab().save(cartella + "/ingresso_parametri.png");
    ed.AzioneImpianto4 = 7;
    ed.MostraSelezioneProgrammatore();
    GiraIlCiclo();
    if (!cartella.isEmpty()) vista.grab().save(cartella + "/ingresso_impianto4.png");
}

// Each kind of the editor's text boxes takes the keys typed into it: the box
// clicked as the user clicks it holds the keyboard, the keys go where the
// keyboard is, and the box's member of the model takes what the box's key
// rules leave of them (a key they refuse among the others).
TEST_F(VistaRicette, EachKindOfBoxTakesTheKeysTypedIntoIt) {
    // A recipe parameter for plant 1's programmer and for one of its instruments.
    PrimaDellAvvio = [] {
        for (const char* sezione : {"Programmatore 1", "Strumento 3"}) {
            ScriviIni(sezione, "RICETTA", "1");
            ScriviIni(sezione, "Ric_01", "Soglia:WRW,200,1");
        }
    };
    AvviaCampione(true);
    frmProgrammer& ed = FrmProgrammer();
    PannelliRicetta& pr = pannelliRicetta();
    FinestraProgrammatore vista;
    Mostra(vista);
    ed.MenuImpianto_Click(1);
    dialoghi->risposte.clear();
    MenuNuovaR_Click(1);
    for (int s = 0; s < 6; ++s) ed.SSTab1.setTabVisible(s, true);
    // Four segments in hours and minutes, rows 1 to 3 with their set points
    // (row 0's is typed); a timer event ticked.
    ed.Cmb_Spezzate.setListIndex(3);
    frmProgrammer::SelezionaOpzione(ed.Opt_TipoRampa, 3, 0);
    frmProgrammer::SelezionaOpzione(ed.Opt_TipoStasi, 2, 0);
    for (int r = 1; r < 4; ++r) {
        ed.txtSP(r).setText(QString::number(500 + 100 * r));
        ed.txtSP_LostFocus(r);
    }
    const auto timer = std::find(ed.TipoEvento.begin(), ed.TipoEvento.end(), 2);
    ASSERT_NE(timer, ed.TipoEvento.end()) << "the sample's programmer has no timer event";
    const int evento = static_cast<int>(timer - ed.TipoEvento.begin());
    ed.Chk_EnEV(evento).setValue(1);
    GiraIlCiclo();

    const struct {
        const char* casella;
        int scheda;
        Etichetta& modello;
        QString digitato, preso;
    } casi[] = {
        {"program name", 0, ed.Txt_NomeProgramma, "Tempra 7", "Tempra 7"},
        {"notes", 0, ed.Txt_NotePG, "Carico 800 kg", "Carico 800 kg"},
        {"event timer", 1, ed.Txt_EvTimer1(evento), "0x1:30", "01:30"},
        {"segment set point", 3, ed.txtSP(0), "5x50", "550"},
        {"segment duration", 3, ed.txtTime(1), "1:3x0", "01:30"},
        {"segment PID group", 3, ed.txtPID(2), "73", "3"},
        {"segment tracking group", 3, ed.txtTrkg(3), "1a2", "12"},
        {"programmer's parameter", 4, pr.Txt_ValAltriP(0), "1,2,5", "1,25"},
        {"instrument's parameter", 5, pr.Txt_ValAltriS3(0), "-2x5", "-25"},
    };
    // Each box found by a text of its own put in its member, then emptied.
    const auto testo = [](QWidget* w) {
        auto* riga = qobject_cast<QLineEdit*>(w);
        return riga ? riga->text() : qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    };
    const auto mostrata = [&](const QString& segno) -> QWidget* {
        QList<QWidget*> caselle;
        for (QLineEdit* t : vista.findChildren<QLineEdit*>()) caselle << t;
        for (QPlainTextEdit* t : vista.findChildren<QPlainTextEdit*>()) caselle << t;
        for (QWidget* w : caselle)
            if (testo(w) == segno) return w;
        return nullptr;
    };
    vista.activateWindow();
    ASSERT_TRUE(Attendi([&vista] { return QApplication::activeWindow() == &vista; }));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.casella);
        const QString segno = QStringLiteral("#") + c.casella;
        QWidget* casella = nullptr;
        // The parameter panels' boxes are no window's own: the view shows
        // them again when the editor redraws, asked here.
        c.modello.setText(segno);
        vista.Aggiorna();
        ASSERT_TRUE(Attendi([&] { return (casella = mostrata(segno)) != nullptr; }));
        c.modello.setText(QString());
        vista.Aggiorna();
        ed.SSTab1.setTab(c.scheda);
        ASSERT_TRUE(Attendi([&] { return testo(casella).isEmpty() && casella->isVisible() && casella->isEnabled(); }));
        // Clicked in its middle (a text area's page, where the text is).
        const QPoint centro = casella->rect().center();
        QWidget* sotto = casella->childAt(centro);
        if (!sotto) sotto = casella;
        QTest::mouseClick(sotto, Qt::LeftButton, {}, sotto->mapFrom(casella, centro));
        ASSERT_TRUE(Attendi([casella] { return QApplication::focusWidget() == casella; }));
        // The keys reach the model as each is sent.
        QTest::keyClicks(QApplication::focusWidget(), c.digitato);
        EXPECT_EQ(c.modello.Text(), c.preso);
    }
}

// The two start options of a new recipe take both the operator's click, as
// options do, and the graph-start gesture (Shift and the right button) of a
// user of level 30: the click on the typed set point opens that set point's
// box, the gesture on either option the graph's.
TEST_F(VistaRicette, TheStartOptionsTakeTheClickAndTheGraphStartGesture) {
    AvviaCampione(true);
    frmProgrammer& ed = FrmProgrammer();
    FinestraProgrammatore vista;
    Mostra(vista);
    ed.MenuImpianto_Click(1);
    MenuNuovaR_Click(1);
    ed.SSTab1.setTab(2);
    GiraIlCiclo();
    QRadioButton* opzioni[2] = {};
    for (QRadioButton* r : vista.findChildren<QRadioButton*>())
        if (r->text() == Stringa(1751)) opzioni[0] = r;
    ASSERT_NE(opzioni[0], nullptr);
    for (QRadioButton* r : opzioni[0]->parentWidget()->findChildren<QRadioButton*>())
        if (r != opzioni[0]) opzioni[1] = r;
    ASSERT_NE(opzioni[1], nullptr);
    ASSERT_TRUE(Attendi([&] { return opzioni[1]->isVisible() && opzioni[1]->isEnabled(); }));
    const struct {
        const char* nome;
        int opzione;
        Qt::MouseButton pulsante;
        Qt::KeyboardModifiers tasti;
        int titolo;
    } casi[] = {{"click on the typed set point", 1, Qt::LeftButton, Qt::NoModifier, 1791},
                {"gesture on the measured value", 0, Qt::RightButton, Qt::ShiftModifier, 2578},
                {"gesture on the typed set point", 1, Qt::RightButton, Qt::ShiftModifier, 2578}};
    for (const auto& c : casi) {
        dialoghi->mostrati.clear();
        dialoghi->risposte = QStringList{"<ANNULLA>"};
        QRadioButton* r = opzioni[c.opzione];
        // On the option's mark, where a click always selects it.
        QTest::mouseClick(r, c.pulsante, c.tasti, QPoint(6, r->height() / 2));
        ASSERT_TRUE(Attendi([this] { return !dialoghi->mostrati.isEmpty(); })) << c.nome;
        EXPECT_EQ(dialoghi->mostrati[0].titolo, Stringa(c.titolo)) << c.nome;
        // The cancelled set point leaves the measured value chosen.
        EXPECT_EQ(ed.Opt_SPInit(0).Value(), 1) << c.nome;
    }
}

// The recipe status scan from plant 1's menu on the sample plant: the monitor
// panel with "Annulla" while it runs, a click on it taken at a read's yield,
// then the result panel with its two linked lists. With SUPERVISORE_FOTO set,
// the panel mid-scan and the result panel.
TEST_F(VistaRicette, ScanStoppedWithAnnullaShowsItsResultPanel) {
    AvviaCampione();
    Comando("unita 10 ero-programmatore codice=41 remoto=1 programmi=1:5,3:12 memoria=197");
    StatoEsecuzione().SupervisioneAttiva = false;
    // Program 3 is the one selected on the unit.
    RemotoCorrente() = {1, 5, 1};
    ASSERT_TRUE(ImpostaRemoto(10));
    ASSERT_EQ(ScriviParametro(6, 600, 3, 10), 3);
    ASSERT_TRUE(RilasciaRemoto(10));
    frmProgrammer& ed = FrmProgrammer();
    FinestraProgrammatore vista;
    Mostra(vista);
    ed.MenuImpianto_Click(1);

    // The monitor panel's button, the one "Annulla" shown while the scan runs.
    QPushButton* annulla = nullptr;
    bool cliccato = false;
    ImpostaPompa([&] {
        QCoreApplication::processEvents();
        if (cliccato || ed.Lst_VerificaProgrammi(0).ListCount() != 20) return;
        for (QPushButton* p : vista.findChildren<QPushButton*>())
            if (p->text() == "Annulla" && p->isVisible()) annulla = p;
        ASSERT_NE(annulla, nullptr);
        Foto(&vista, "scansione_in_corso");
        annulla->click();
        cliccato = true;
    });
    dialoghi->risposte = {"Si"};
    ed.MenuVerificaProgrammi_Click(1);
    ASSERT_TRUE(cliccato);
    EXPECT_TRUE(Attendi([annulla] { return !annulla->isVisible(); }));
    EXPECT_EQ(dialoghi->mostrati.last().testo, Stringa(1866) + "\r" + Stringa(1867));

    QList<QListWidget*> liste;
    const auto visibili = [&] {
        liste.clear();
        for (QListWidget* l : vista.findChildren<QListWidget*>())
            if (l->isVisible()) liste << l;
        return liste.size() == 2;
    };
    ASSERT_TRUE(Attendi(visibili)) << liste.size();
    EXPECT_TRUE(Diventa([&] { return liste[0]->count(); }, 21));
    EXPECT_TRUE(Diventa([&] { return liste[1]->item(2)->text(); }, StringaCon(1861, "12")));
    // A row chosen in one list is chosen in the other.
    liste[1]->setCurrentRow(2);
    EXPECT_TRUE(Diventa([&] { return liste[0]->currentRow(); }, 2));
    EXPECT_TRUE(Diventa([&ed] { return ed.Lab_PRSegDisp(0).Caption(); }, Stringa(1865)));
    EXPECT_TRUE(Diventa([&ed] { return ed.Lab_PRSegDisp(1).Caption(); }, QString("180")));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "180")); }, 1));
    Foto(&vista, "scansione_risultato");
    std::vector<std::string> remoto;
    ASSERT_TRUE(impianto.Comando("leggi c 10 1", &remoto));
    EXPECT_EQ(remoto, std::vector<std::string>{"0"});
}

// The event configuration of the sample plant's programmer in the station's
// own message box; answered No, the configuration file stays as it was.
// With SUPERVISORE_FOTO set, the box's picture.
TEST_F(VistaRicette, EventConfigurationInItsMessageBox) {
    AvviaCampione();
    for (const char* riga : {"h 10 2406 1", "h 10 2408 2", "h 10 2410 -32768", "h 10 2412 0", "h 10 2430 3",
                             "h 10 2432 4", "h 10 2434 13"})
        Comando(riga);
    for (int r = 2436; r <= 2448; r += 2) Comando("h 10 " + std::to_string(r) + " 0");
    StatoEsecuzione().SupervisioneAttiva = false;
    const QByteArray prima = cartella.leggi("Supervisore.INI");
    ImpostaDialoghi(std::make_unique<DialoghiQt>());
    QString testo;
    int scatole = 0;
    // The answers' calls die with this test's locals, should a box never show.
    QObject contesto;
    std::function<void()> rispondi = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, &contesto, rispondi);
            return;
        }
        if (++scatole == 1) {
            testo = box->text();
            Foto(box, "configurazione_eventi");
            box->button(QMessageBox::Ok)->click();
            QTimer::singleShot(10, &contesto, rispondi);
        } else {
            box->button(QMessageBox::No)->click();
        }
    };
    QTimer::singleShot(10, &contesto, rispondi);
    FrmProgrammer().MenuVerificaEventi_Click(1);
    EXPECT_EQ(scatole, 2);
    EXPECT_TRUE(testo.startsWith(StringaCon(1895, "01") + " " + Stringa(1872)));
    EXPECT_TRUE(testo.contains(StringaCon(1894, "03")));
    EXPECT_EQ(cartella.leggi("Supervisore.INI"), prima);
}

// A recipe stored in the sample plant's programmer imported from plant 1's
// menu: the editor shows it on every tab. With SUPERVISORE_FOTO set, each
// tab's picture.
TEST_F(VistaRicette, ImportedRecipeOnEveryTab) {
    AvviaCampione();
    Comando("ricetta 10 5 segmenti=4 602=0 603=0 604=1 606=1 618=250 619=2 620=1 621=1 623=300 624=2");
    StatoEsecuzione().SupervisioneAttiva = false;
    frmProgrammer& ed = FrmProgrammer();
    FinestraProgrammatore vista;
    Mostra(vista);
    ed.MenuImpianto_Click(1);
    dialoghi->risposte = {"5", "Ok"};
    ed.MenuLeggi_Click(1);
    EXPECT_EQ(dialoghi->mostrati.last().testo, Stringa(1837));
    EXPECT_EQ(ed.Cmb_Spezzate.ListIndex(), 3);
    EXPECT_EQ(ed.Cmb_NumeroPrg.ListIndex(), 4);
    EXPECT_TRUE(Attendi([&] { return vista.Schede()->isVisible(); }));
    for (int s = 0; s < 6; ++s) {
        ed.SSTab1.setTab(s);
        GiraIlCiclo();
        Foto(&vista, QString("importata_scheda_%1").arg(s));
    }
}

// The zones of the configuration on the editor's captions: each unit's
// parameter frame takes its zone in capitals, the programmer's frame and the
// plant-4 programmer choice the programmer's zone. An "&" in a zone is drawn
// as written: Qt gets it doubled and makes no shortcut of it.
TEST_F(VistaRicette, ZonesWithAnAmpersandOnFramesAndProgrammerChoice) {
    PrimaDellAvvio = [] {
        ScriviIni("Strumento 1", "ZONA", "Tempra & 2");
        ScriviIni("Programmatore 1", "ZONA", "Prog. & tempra");
    };
    AvviaCampione(true);
    StatoEsecuzione().SupervisioneAttiva = false;
    frmProgrammer& ed = FrmProgrammer();
    FinestraProgrammatore vista;
    Mostra(vista);
    // The units' frames as start-up loaded them; a new recipe of plant 1
    // loads its programmer's frame.
    QStringList cornici, opzioni;
    for (QGroupBox* g : vista.findChildren<QGroupBox*>()) {
        cornici << g->title();
        if (g->title().startsWith("TEMPRA")) Foto(g, "zona_con_e_commerciale");
    }
    ed.MenuImpianto_Click(1);
    MenuNuovaR_Click(1);
    ed.SSTab1.setTab(4);
    const QStringList dallAvvio = cornici;
    const auto raccogli = [&] {
        cornici = dallAvvio;
        opzioni.clear();
        for (QGroupBox* g : vista.findChildren<QGroupBox*>()) cornici << g->title();
        for (QRadioButton* r : vista.findChildren<QRadioButton*>()) opzioni << r->text();
    };
    const struct {
        const char* dove;
        const QStringList& testi;
        QString perQt;  // what Qt must hold to draw the zone as written
    } casi[] = {
        {"the unit's parameter frame", cornici, "TEMPRA && 2"},
        {"the programmer's parameter frame", cornici, "PROG. && TEMPRA"},
        {"the plant-4 programmer choice", opzioni, "Prog. && tempra"},
    };
    Attendi([&] {
        raccogli();
        for (const auto& c : casi)
            if (!c.testi.contains(c.perQt)) return false;
        return true;
    });
    for (const auto& c : casi)
        EXPECT_TRUE(c.testi.contains(c.perQt)) << c.dove << ": " << c.testi.join(" | ").toStdString();
    Foto(&vista, "programmatore_con_e_commerciale");
}

}  // namespace
}  // namespace finestra_programmatore_test
