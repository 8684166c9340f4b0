// A whole shift driven through the real windows with mouse and key events, on
// the sample plant in real mode against the simulated plant on a
// pseudo-terminal: what the operator sees (texts, boxes, journal lines) and what the
// plant saw (frames). The operator's slips come in along the way: a wrong
// password, a letter in a numeric box, the plant falling silent and coming
// back, a recipe sent while the programmer runs, Stop pressed during a send.
#include <QAbstractItemModel>
#include <QGroupBox>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "../../peers/peer_pty.h"
#include "banco_stazione.h"
#include "bus/bus.h"
#include "history/finestre/finestra_apri_storico.h"
#include "run/stato.h"
#include "settings/file_tracce.h"
#include "users/finestre/finestra_login.h"
#include "users/frm_login.h"
#include "views/finestre/finestra_sinottico.h"

namespace turno_test {
namespace {
namespace {
class Turno : public BancoStazione {
protected:
    void SetUp() override {
        QFile f(QStringLiteral(FIXTURES_DIR) + "/impianto_sample.txt");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString file = cartella_.percorso("impianto.txt");
        QFile s(file);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // The programmer stores the programs of the sample's recipes of plant 1.
        QByteArray descrizione = f.readAll();
        ASSERT_TRUE(descrizione.contains("unita 10 ero-programmatore codice=41 remoto=1\n"));
        descrizione.replace("unita 10 ero-programmatore codice=41 remoto=1\n",
                            "unita 10 ero-programmatore codice=41 remoto=1 programmi=3:3,4:5,5:3\n");
        s.write(descrizione);
        s.close();
        ASSERT_TRUE(impianto_.Avvia(std::string(PEERS_BIN_DIR) + "/impianto_simulato", {"--impianto", file.toStdString()}))
            << impianto_.Errore();
        setenv("SUPERVISORE_COM1", impianto_.NomeStazione().c_str(), 1);
    }
    void TearDown() override {
        BancoStazione::TearDown();
        ApriPorta(false);
        impianto_.Ferma();
        unsetenv("SUPERVISORE_COM1");
    }

    void Plant(const std::string& c) { ASSERT_TRUE(impianto_.Comando(c)) << impianto_.Errore(); }
    // The requests the plant received since the last call (hex).
    std::vector<std::string> Traffico() {
        std::vector<std::string> righe;
        EXPECT_TRUE(impianto_.Comando("traffico", &righe)) << impianto_.Errore();
        EXPECT_TRUE(impianto_.Comando("azzera")) << impianto_.Errore();
        return righe;
    }
    int Registro(const std::string& tabella, int indirizzo, int numero) {
        std::vector<std::string> righe;
        EXPECT_TRUE(impianto_.Comando("leggi " + tabella + " " + std::to_string(indirizzo) + " " + std::to_string(numero), &righe));
        return righe.empty() ? -1 : std::stoi(righe.front());
    }

    void Clicca(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        Gira();
    }
    // The page shown in the MDI area.
    QWidget* Pagina() {
        QMdiSubWindow* s = Principale().AreaPagine()->activeSubWindow();
        return s && s->isVisible() ? s->widget() : nullptr;
    }
    template <typename W>
    W* Con(const QString& testo) {
        for (W* w : Principale().findChildren<W*>())
            if (w->text() == testo && w->isVisible()) return w;
        return nullptr;
    }
    QStringList Stato() {
        QStringList t;
        for (QLabel* l : Principale().statusBar()->findChildren<QLabel*>()) t << l->text();
        return t;
    }
    // Waits for a status bar panel showing this text.
    bool InStato(const QString& testo) {
        return Attendi([&] { return Stato().contains(testo); });
    }
    // Waits for a journal line holding this text.
    bool AttendiNelGiornale(const QString& testo) {
        return Attendi([&] { return NelGiornale(testo); });
    }
    QStringList Giornale() {
        QStringList righe;
        auto* lista = Principale().findChild<QListView*>("Lst_Eventi");
        if (!lista) return righe;
        for (int r = 0; r < lista->model()->rowCount(); ++r) righe << lista->model()->index(r, 0).data().toString();
        return righe;
    }
    bool NelGiornale(const QString& testo) {
        for (const QString& r : Giornale())
            if (r.contains(testo)) return true;
        return false;
    }
    QStringList Box() {
        QStringList b;
        for (const auto& m : dialoghi_->mostrati) b << m.tipo + "|" + m.testo;
        return b;
    }
    // An item of the shown page's menu bar chosen with the mouse: the bar's
    // menu at `indice`, then each submenu by its caption, then the item.
    void Scegli(int indice, const QStringList& voci) {
        auto* barra = Pagina() ? Pagina()->findChild<QMenuBar*>() : nullptr;
        ASSERT_NE(barra, nullptr);
        QAction* a = barra->actions().value(indice);
        ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << indice;
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->actionGeometry(a).center());
        Gira();
        QMenu* menu = a->menu();
        for (const QString& voce : voci) {
            // A submenu opens a moment after the click on its item.
            ASSERT_TRUE(Attendi([menu] { return menu->isVisible(); })) << voce.toStdString();
            QAction* v = nullptr;
            for (QAction* x : menu->actions())
                if (x->text().remove('&') == voce) v = x;
            ASSERT_TRUE(v && v->isVisible() && v->isEnabled()) << voce.toStdString();
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(v).center());
            Gira();
            menu = v->menu();
        }
    }
    // A box of the recipe grid: row `riga` (from 0), column 0 the segment
    // number, 1 the set point, 2 the duration, 3 the PID group, 4 tracking.
    QLineEdit* CasellaSpezzata(int riga, int colonna) {
        for (QLineEdit* numero : Pagina()->findChildren<QLineEdit*>()) {
            if (!numero->isReadOnly() || !numero->isVisible() || numero->text().toInt() != riga + 1) continue;
            QList<QLineEdit*> fila;
            for (QLineEdit* e : numero->parentWidget()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
                if (e->y() == numero->y()) fila << e;
            std::sort(fila.begin(), fila.end(), [](QLineEdit* a, QLineEdit* b) { return a->x() < b->x(); });
            return fila.value(colonna);
        }
        return nullptr;
    }
    // A frame of the shown page, visible, by its caption.
    QGroupBox* Cornice(const QString& titolo) {
        if (!Pagina()) return nullptr;
        for (QGroupBox* g : Pagina()->findChildren<QGroupBox*>())
            if (g->title() == titolo && g->isVisible()) return g;
        return nullptr;
    }

    PeerPty impianto_;
};
}  // namespace

TEST_F(Turno, DallAccessoAllaFine) {
    // A quick line: a pass a second, a unit out after two failed reads, a record a second.
    Avvia({"Si"}, [this] {
        QFile f(cartella_.percorso("Supervisore.INI"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray ini = f.readAll();
        f.close();
        ini.replace("Loop Misura=2000", "Loop Misura=1000");
        ini.replace("Massimo numero errori=5", "Massimo numero errori=2").replace("SplTime=10", "SplTime=1");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini);
    });
    EXPECT_TRUE(InStato("Utente non inserito (Solo visualizzazione)")) << Stato().join('|').toStdString();
    EXPECT_TRUE(InStato("Supervisore fermo"));

    // A wrong password: the journal's line, and the level stays 0.
    Accedi("Service", "sbagliata");
    EXPECT_TRUE(AttendiNelGiornale(": Login utente non inserito")) << Giornale().join('\n').toStdString();
    EXPECT_EQ(LivelloUtente(), 0);
    EXPECT_TRUE(Stato().contains("Utente non inserito (Solo visualizzazione)"));
    // The service user.
    Accedi("Service", "Tr4ck9x");
    EXPECT_TRUE(InStato("Utente: Service (Service)")) << Stato().join('|').toStdString();

    // A look at the chart and the alarm texts before the start.
    Premi("Trend");
    Premi("Allarmi");

    // Start: the units are read over the line and their values shown.
    Traffico();
    dialoghi_->mostrati.clear();
    dialoghi_->risposte = {};
    Premi("Start");
    ASSERT_TRUE(Attendi([] { return StatoEsecuzione().SupervisioneAttiva; })) << Box().join("\n").toStdString();
    EXPECT_TRUE(InStato("Supervisore in funzione")) << Stato().join('|').toStdString();
    EXPECT_TRUE(AttendiNelGiornale("Termine riconoscimento strumenti")) << Giornale().join('\n').toStdString();
    Premi("Analitico");
    if (!Attendi([this] { return Con<QLabel>("850,3") != nullptr; })) {
        QStringList t;
        for (QLabel* l : Pagina()->findChildren<QLabel*>()) if (l->isVisible()) t << l->text();
        FAIL() << "no value of zone 1 on the analytic page: " << t.join('|').toStdString() << Giornale().join('\n').toStdString();
    }
    // A value shows as soon as its row is read, the pass going on beside the
    // operator: a whole pass read every unit (and acquired every parameter).
    ASSERT_TRUE(AttendiUnaPassata());
    std::set<int> indirizzi;
    for (const std::string& t : Traffico()) indirizzi.insert(std::stoi(t.substr(0, 2), nullptr, 16));
    EXPECT_EQ(indirizzi, (std::set<int>{1, 2, 3, 4, 10}));

    // A parameter change: double-click on zone 1's set point, the input box.
    QLabel* nome = nullptr;
    for (QLabel* l : Pagina()->findChildren<QLabel*>())
        if (l->text() == "Set point" && l->isVisible() && (!nome || l->x() + l->mapTo(Pagina(), QPoint()).x() < nome->mapTo(Pagina(), QPoint()).x())) nome = l;
    ASSERT_NE(nome, nullptr);
    dialoghi_->mostrati.clear();
    dialoghi_->risposte = {"86x"};
    QTest::mouseDClick(nome, Qt::LeftButton);
    // A letter in the number: refused, nothing written (the line has a while to show a write).
    EXPECT_TRUE(Diventa([this] { return Box(); }, QStringList({"InputBox|Nuovo valore :"})));
    Gira(300);
    EXPECT_EQ(Registro("h", 1, 5), 8600);
    dialoghi_->mostrati.clear();
    dialoghi_->risposte = {"865", "Si", "Ok"};
    QTest::mouseDClick(nome, Qt::LeftButton);
    EXPECT_TRUE(Attendi([this] { return Registro("h", 1, 5) == 8650; })) << Registro("h", 1, 5);
    EXPECT_TRUE(AttendiNelGiornale("Modificato parametro Set point strumento 1 (Valore precendente: 860,0 / Valore attuale: 865,0)"))
        << Giornale().join('\n').toStdString();

    // The chart while the plant runs: the trend page alone in front (no page
    // shown before comes back with it), its legend showing the tracks.
    Premi("Trend");
    EXPECT_TRUE(Attendi([this] { return Con<QLabel>("Temperatura zona 1") != nullptr; }));
    // A while of passes with the chart in front, then no other page shown.
    Gira(1500);
    int visibili = 0;
    for (QMdiSubWindow* s : Principale().AreaPagine()->subWindowList()) visibili += s->isVisible();
    EXPECT_EQ(visibili, 1);

    // An alarm raised by the plant, acknowledged on the synoptic page.
    Premi("Sinottico");
    Plant("c 1 10 1");
    EXPECT_TRUE(AttendiNelGiornale("Attivazione allarme: Sovratemperatura zona 1 (Strumento 1)"))
        << Giornale().join('\n').toStdString();
    Clicca(Con<QPushButton>("Ripristina Allarmi"));
    EXPECT_TRUE(AttendiNelGiornale("Eseguito ripristino allarmi")) << Giornale().join('\n').toStdString();
    Plant("c 1 10 0");

    // The plant falls silent, then answers again: the serial line reset takes the units back.
    Plant("guasto 1 silenzio");
    EXPECT_TRUE(AttendiNelGiornale("Strumento 1 fuori controllo")) << Giornale().join('\n').toStdString();
    EXPECT_TRUE(AttendiNelGiornale("Errore di comunicazione con lo strumento 1 (indirizzo seriale 1 / Parametro Temperatura)"));
    Plant("guasto 1 nessuno");
    Clicca(Con<QPushButton>("Ripristina Seriale"));
    EXPECT_TRUE(AttendiNelGiornale("Eseguito reset linea seriale")) << Giornale().join('\n').toStdString();
    Traffico();
    EXPECT_TRUE(Attendi([this] {
        for (const std::string& t : Traffico())
            if (t.rfind("01 03", 0) == 0) return true;
        return false;
    }));

    // A recipe from its file to the programmer, with supervision stopped (the
    // plant menus work only then): opened, a segment's set point typed in the
    // grid, saved, sent and read back.
    Premi("Stop");
    ASSERT_TRUE(Attendi([] { return !StatoEsecuzione().SupervisioneAttiva; }));
    Premi("Ricette");
    const QString ricetta = cartella_.percorso("Ricette/Rinvenimento 550.prj");
    dialoghi_->mostrati.clear();
    dialoghi_->risposte = {ricetta, "Ok"};
    Scegli(1, {"Ricetta", "Apri (da file)..."});
    EXPECT_TRUE(Diventa([this] { return Box(); }, QStringList({"File|", "MsgBox|La ricetta è stata caricata."})));
    auto* schedeRicetta = Pagina()->findChild<QTabWidget*>();
    ASSERT_NE(schedeRicetta, nullptr);
    QTest::mouseClick(schedeRicetta->tabBar(), Qt::LeftButton, Qt::NoModifier, schedeRicetta->tabBar()->tabRect(3).center());
    QLineEdit* sp = nullptr;
    ASSERT_TRUE(Attendi([&] { return (sp = CasellaSpezzata(0, 1)) != nullptr; }));
    EXPECT_TRUE(Diventa([sp] { return sp->text(); }, QString("550")));
    // The grid takes the focus, and Tab passes it on, in the active window:
    // the main window again, as the operator's click makes it, once the
    // menu's popup is gone (it may still hold the activation).
    Principale().activateWindow();
    ASSERT_TRUE(Attendi([this] { return QApplication::activeWindow() == &Principale(); }));
    QTest::mouseClick(sp, Qt::LeftButton);
    ASSERT_TRUE(Attendi([sp] { return sp->hasFocus(); }));
    QTest::keyClick(sp, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(sp, Qt::Key_Backspace);
    QTest::keyClicks(sp, "540");
    QTest::keyClick(sp, Qt::Key_Tab);
    EXPECT_TRUE(Diventa([sp] { return sp->text(); }, QString("540")));
    // Tab left the set point for the row's duration.
    EXPECT_TRUE(Attendi([this] { return QApplication::focusWidget() == CasellaSpezzata(0, 2); }));
    dialoghi_->mostrati.clear();
    dialoghi_->risposte = {ricetta, "Ok"};
    Scegli(1, {"Ricetta", "Salva su file..."});
    EXPECT_TRUE(Diventa([this] { return Box(); }, QStringList({"File|Rinvenimento 550", "MsgBox|La ricetta è stata salvata."})));
    {
        QFile f(ricetta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray testo = f.readAll();
        EXPECT_TRUE(testo.contains("[Segmento 01]\r\nSP_Finale=540\r\n")) << testo.toStdString();
    }

    // A send while the programmer runs: refused after reading its state,
    // nothing written but the remote switch, which goes back.
    Plant("h 10 89 2");
    Traffico();
    dialoghi_->mostrati.clear();
    dialoghi_->risposte = {"Ok", "Ok"};
    Scegli(1, {"Ricetta", "Invia (all'impianto)..."});
    EXPECT_TRUE(Diventa([this] { return Box(); },
                        QStringList({"MsgBox|Strumento in stato di RUN. Impossibile inviare le ricette.",
                                     "MsgBox|Attenzione: Errori durante l'invio della ricetta.\rInvio della ricetta non riuscito per questo motivo. "})));
    for (const std::string& t : Traffico()) EXPECT_TRUE(t.rfind("0A 06", 0) != 0 && t.rfind("0A 10", 0) != 0) << t;
    EXPECT_TRUE(Diventa([this] { return Registro("c", 10, 1); }, 0));
    Plant("h 10 89 1");

    // The send, with Stop pressed while the segments go over: the question of
    // the open recipe, then the send runs to its end and its check.
    bool premuto = false;
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, [this, &premuto] {
        if (premuto || !Cornice("Scrittura segmenti")) return;
        premuto = true;
        QToolButton* b = PulsanteBarra("Stop");
        EXPECT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    });
    stop.start(5);
    dialoghi_->mostrati.clear();
    dialoghi_->risposte = {"Si", "Si", "Ok"};
    Scegli(1, {"Ricetta", "Invia (all'impianto)..."});
    EXPECT_TRUE(Diventa([this] { return Box(); },
                        QStringList({"MsgBox|Attenzione: Il programma 3 è già presente nello strumento.\rSovrascriverlo?",
                                     "MsgBox|Attenzione: Chiudendo la finestra i dati a video non ancora salvati andranno perduti. Continuare ?",
                                     "MsgBox|Ricetta inviata correttamente."})));
    stop.stop();
    EXPECT_TRUE(premuto);
    EXPECT_TRUE(Attendi([schedeRicetta] { return schedeRicetta->isVisible(); }));
    EXPECT_FALSE(StatoEsecuzione().SupervisioneAttiva);
    // The plant saw program 3 selected, each segment's final set point
    // written after its selection (the typed one first), every one read back,
    // and the remote switch released.
    std::map<int, int> scritti;
    int segmento = 0, programma3 = 0, riletti = 0;
    for (const std::string& t : Traffico()) {
        const int valore = t.size() >= 17 ? std::stoi(t.substr(12, 2) + t.substr(15, 2), nullptr, 16) : -1;
        if (t.rfind("0A 06 02 58", 0) == 0) programma3 += valore == 3;
        if (t.rfind("0A 06 02 BC", 0) == 0) segmento = valore;
        if (t.rfind("0A 06 02 BF", 0) == 0) scritti[segmento] = valore;
        if (t.rfind("0A 03 02 BF", 0) == 0) ++riletti;
    }
    EXPECT_GE(programma3, 1);
    EXPECT_EQ(scritti[1], 540);
    EXPECT_EQ(scritti[2], 550);
    EXPECT_EQ(riletti, static_cast<int>(scritti.size()));
    EXPECT_TRUE(Diventa([this] { return Registro("c", 10, 1); }, 0));

    // Supervision again, from the progress view (the open recipe's question
    // first), where the program is activated.
    dialoghi_->mostrati.clear();
    dialoghi_->risposte = {"Si"};
    Premi("Progressivo");
    Premi("Start");
    ASSERT_TRUE(Attendi([] { return StatoEsecuzione().SupervisioneAttiva; })) << Box().join("\n").toStdString();
    // A program activated from the progress view: the selection frame, the
    // program of a recipe, the question; the programmer takes it.
    Clicca(Pagina()->findChild<QPushButton*>("Cmd_InviaProgramma0"));
    QPushButton* programma = nullptr;
    ASSERT_TRUE(Attendi([&] {
        for (QPushButton* b : Pagina()->findChildren<QPushButton*>())
            if (b->objectName().startsWith("Cmd_NumProg") && b->text() == "3" && b->isVisible()) programma = b;
        return programma != nullptr;
    }));
    EXPECT_TRUE(Attendi([programma] { return programma->isEnabled(); }));
    EXPECT_TRUE(Diventa([programma] { return programma->toolTip(); }, QString("Rinvenimento 550.prj")));
    dialoghi_->mostrati.clear();
    dialoghi_->risposte = {"Si", "Ok"};
    Clicca(programma);
    EXPECT_TRUE(AttendiNelGiornale("Attivata ricetta numero 3")) << Box().join('\n').toStdString() << Giornale().join('\n').toStdString();

    // The history of the day: the day's recordings and journal, opened from its file.
    Premi("Storico");
    QToolButton* periodo = nullptr;
    ASSERT_TRUE(Attendi([&] { return (periodo = Con<QToolButton>("Apri Periodo")) != nullptr; }));
    Clicca(periodo);
    FinestraApriStorico* apri = nullptr;
    ASSERT_TRUE(Attendi([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FinestraApriStorico*>(w); f && f->isVisible()) apri = f;
        return apri != nullptr;
    }));
    auto* schede = apri->findChild<QTabWidget*>();
    QTest::mouseClick(schede->tabBar(), Qt::LeftButton, Qt::NoModifier, schede->tabBar()->tabRect(1).center());
    QListWidget* giorni = nullptr;
    ASSERT_TRUE(Attendi([&] {
        for (QListWidget* l : apri->findChildren<QListWidget*>())
            if (l->isVisible()) giorni = l;
        return giorni != nullptr;
    }));
    const QString oggi = NomeFileTracce(QDate::currentDate());
    Attendi([&] { return giorni->findItems(oggi, Qt::MatchFixedString).size() == 1; });
    const auto trovati = giorni->findItems(oggi, Qt::MatchFixedString);
    QStringList voci;
    for (int r = 0; r < giorni->count(); ++r) voci << giorni->item(r)->text();
    ASSERT_EQ(trovati.size(), 1) << oggi.toStdString() << ": " << voci.join("|").toStdString();
    QTest::mouseClick(giorni->viewport(), Qt::LeftButton, Qt::NoModifier, giorni->visualItemRect(trovati[0]).center());
    QPushButton* aprila = nullptr;
    for (QPushButton* b : apri->findChildren<QPushButton*>())
        if (b->text() == "Apri" && b->isVisible()) aprila = b;
    ASSERT_NE(aprila, nullptr);
    Clicca(aprila);
    EXPECT_TRUE(Attendi([apri] { return !apri->isVisible(); }));
    QStringList storia;
    const auto righeStoria = [&] {
        storia.clear();
        for (QAbstractItemView* l : Pagina()->findChildren<QAbstractItemView*>())
            for (int r = 0; r < l->model()->rowCount(); ++r) storia << l->model()->index(r, 0).data().toString();
        return storia.filter("Login utente Service (Service)").size() == 1;
    };
    EXPECT_TRUE(Attendi(righeStoria)) << storia.join('\n').toStdString();
    // Its report printed to a PDF file through the printer dialog.
    const QString pdf = cartella_.percorso("storico.pdf");
    dialoghi_->mostrati.clear();
    dialoghi_->risposte = {pdf};
    Clicca(Con<QToolButton>("Stampa"));
    EXPECT_TRUE(Diventa([this] { return Box(); }, QStringList({"Stampante|"})));
    Attendi([&] { return QFile::exists(pdf); });
    QFile stampa(pdf);
    ASSERT_TRUE(stampa.open(QIODevice::ReadOnly)) << pdf.toStdString();
    const QByteArray documento = stampa.readAll();
    EXPECT_TRUE(documento.startsWith("%PDF"));
    EXPECT_GE(documento.count("/Type /Page\n"), 1) << documento.left(2000).toStdString();

    // The end of the shift: Stop, log out, end.
    Premi("Stop");
    ASSERT_TRUE(Attendi([] { return !StatoEsecuzione().SupervisioneAttiva; }));
    EXPECT_TRUE(InStato("Supervisore fermo"));
    Accedi("nessuno", "x");
    EXPECT_TRUE(Diventa([] { return static_cast<int>(LivelloUtente()); }, 0));
    EXPECT_TRUE(InStato("Utente non inserito (Solo visualizzazione)")) << Stato().join('|').toStdString();
    int fine = -1;
    ImpostaTerminaProgramma([&fine](int codice) { fine = codice; });
    QAction* esci = nullptr;
    for (QAction* m : Principale().menuBar()->actions())
        if (m->menu())
            for (QAction* a : m->menu()->actions())
                if (a->text() == "Fine Programma") esci = a;
    ASSERT_NE(esci, nullptr);
    esci->trigger();
    EXPECT_TRUE(Diventa([&fine] { return fine; }, 0));
}

// Every page once, then the live pages while the units run: each page shows
// alone in front, and no page shown before comes back with the chart.
TEST_F(Turno, OgniPaginaDavantiDaSola) {
    Avvia({"No"});
    Accedi("Service", "Tr4ck9x");
    const auto sola = [this](const char* pagina) {
        Premi(pagina);
        QStringList visibili;
        const auto unaSola = [&] {
            visibili.clear();
            for (QMdiSubWindow* s : Principale().AreaPagine()->subWindowList())
                if (s->isVisible()) visibili << s->windowTitle();
            return visibili.size() == 1;
        };
        EXPECT_TRUE(Attendi(unaSola)) << pagina << ": " << visibili.join('|').toStdString();
    };
    for (const char* pagina : {"Lotto", "Sinottico", "Analitico", "Progressivo", "Ricette", "Trend", "Storico", "Comms",
                               "Allarmi"})
        sola(pagina);
    dialoghi_->risposte = {"Si", "Si", "Ok"};
    Premi("Start");
    ASSERT_TRUE(AttendiUnaPassata());
    for (const char* pagina : {"Sinottico", "Analitico", "Progressivo", "Trend"}) sola(pagina);
    Premi("Stop");
}

}  // namespace
}  // namespace turno_test
