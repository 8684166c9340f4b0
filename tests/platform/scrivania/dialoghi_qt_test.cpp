// The station's boxes under a window manager (openbox, with the desktop's
// default theme) on a desktop of 1024 x 768 pixels, the station's own face
// installed as at start-up: the window manager draws each box's title in a
// face of its own theme, beside its icon and buttons, and cuts a title its
// bar has no room for ("Modifica parame...ento 1 (Zona 1)"). The title must
// show whole: what the window manager draws in the box's title bar is read
// back from the X server and compared with the same title as it draws it in a
// window wide enough for any of them. A title wider than the screen cannot
// show whole; its box stays wholly on the screen's free area, as every box
// does, the first box of the start-up too (no window framed yet to measure
// the frame on). An input box's own controls are walked for texts cut (see
// avvio/finestre/testi_interi.h).
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "avvio/finestre/testi_interi.h"
#include "comune/attesa.h"
#include "comune/cliente_x.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "platform/dialoghi.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/stringhe.h"
#include "shell/finestre/finestre_stazione.h"

namespace dialoghi_qt_test {
namespace {
namespace {

// The X server as another client sees it: the frames the window manager puts
// around the station's windows, and what it draws in them.
class ServerGestito : public ClienteX {
public:
    // The window the window manager says has the focus.
    xcb_window_t Attiva() {
        const std::vector<uint32_t> a = Valori(Radice(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
        return a.empty() ? 0 : a[0];
    }

    // The frame around a window: its ancestor that is a child of the root, on
    // the screen; the window itself while it is not framed.
    xcb_window_t Cornice(xcb_window_t finestra) {
        for (;;) {
            const xcb_window_t genitore = Genitore(finestra);
            if (genitore == 0 || genitore == Radice()) return finestra;
            finestra = genitore;
        }
    }
    QRect Posto(xcb_window_t finestra) {
        xcb_get_geometry_reply_t* r =
            xcb_get_geometry_reply(connessione_, xcb_get_geometry(connessione_, finestra), nullptr);
        if (!r) return {};
        const int bordo = r->border_width;
        const QRect posto(r->x, r->y, r->width + 2 * bordo, r->height + 2 * bordo);
        std::free(r);
        return posto;
    }

    // What the window manager draws as the window's title: the widest window
    // it shows in the frame's title bar, its label. The title bar is the
    // widest window it shows above the client window; its borders and the
    // grips along its edges are thin lines, left out. A title bar drawn in
    // one piece is its own label. 0 while the window is not framed.
    xcb_window_t Etichetta(xcb_window_t finestra) {
        const xcb_window_t cornice = Cornice(finestra);
        if (cornice == finestra) return 0;
        xcb_window_t contiene = finestra;
        while (Genitore(contiene) != cornice) contiene = Genitore(contiene);
        const int cima = Posto(contiene).y();
        xcb_window_t barra = 0;
        int larga = 0;
        for (xcb_window_t f : Figli(cornice)) {
            const QRect p = Posto(f);
            if (f == contiene || !Visibile(f) || p.bottom() >= cima || p.height() < 4 || p.width() <= larga) continue;
            barra = f;
            larga = p.width();
        }
        if (!barra) return 0;
        xcb_window_t etichetta = barra;
        const int alta = Posto(barra).height();
        larga = 0;
        for (xcb_window_t f : Figli(barra)) {
            const QRect p = Posto(f);
            const int w = p.width();
            if (Visibile(f) && 2 * p.height() >= alta && w > larga) {
                etichetta = f;
                larga = w;
            }
        }
        return etichetta;
    }

    // The pixels of a window as the screen shows them.
    QImage Pixel(xcb_window_t finestra) {
        const QRect p = Posto(finestra);
        if (p.isEmpty()) return {};
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            connessione_,
            xcb_get_image(connessione_, XCB_IMAGE_FORMAT_Z_PIXMAP, finestra, 0, 0, static_cast<uint16_t>(p.width()),
                          static_cast<uint16_t>(p.height()), ~0u),
            nullptr);
        QImage immagine;
        if (r && r->depth == 24 && xcb_get_image_data_length(r) == p.width() * p.height() * 4)
            immagine = QImage(xcb_get_image_data(r), p.width(), p.height(), QImage::Format_RGB32).copy();
        std::free(r);
        return immagine;
    }

private:
    xcb_window_t Genitore(xcb_window_t finestra) {
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(connessione_, xcb_query_tree(connessione_, finestra), nullptr);
        const xcb_window_t genitore = r ? r->parent : 0;
        std::free(r);
        return genitore;
    }
    std::vector<xcb_window_t> Figli(xcb_window_t finestra) {
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(connessione_, xcb_query_tree(connessione_, finestra), nullptr);
        std::vector<xcb_window_t> figli;
        if (r) figli.assign(xcb_query_tree_children(r), xcb_query_tree_children(r) + xcb_query_tree_children_length(r));
        std::free(r);
        return figli;
    }
    // Shown, and drawn in (not an input-only window).
    bool Visibile(xcb_window_t finestra) {
        xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(
            connessione_, xcb_get_window_attributes(connessione_, finestra), nullptr);
        const bool visibile =
            r && r->map_state == XCB_MAP_STATE_VIEWABLE && r->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
        std::free(r);
        return visibile;
    }
};

// The background of each row of a label, where the label is mostly empty:
// the colour most of the row has (title bars are shaded from top to bottom).
std::vector<QRgb> Sfondo(const QImage& etichetta) {
    std::vector<QRgb> sfondo;
    for (int y = 0; y < etichetta.height(); ++y) {
        std::map<QRgb, int> colori;
        for (int x = 0; x < etichetta.width(); ++x) ++colori[etichetta.pixel(x, y)];
        sfondo.push_back(std::max_element(colori.begin(), colori.end(), [](const auto& a, const auto& b) {
                             return a.second < b.second;
                         })->first);
    }
    return sfondo;
}

// The text drawn on a label: its pixels that differ from the background of
// their row, cut to the box that holds them, the background left clear. The
// same text drawn the same way gives the same picture wherever the label
// places it; a text cut short gives another, narrower one.
QImage Testo(const QImage& etichetta, const std::vector<QRgb>& sfondo) {
    if (etichetta.isNull() || sfondo.size() != static_cast<size_t>(etichetta.height())) return {};
    QImage testo(etichetta.size(), QImage::Format_ARGB32);
    testo.fill(0);
    QRect scritto;
    for (int y = 0; y < etichetta.height(); ++y)
        for (int x = 0; x < etichetta.width(); ++x)
            if (etichetta.pixel(x, y) != sfondo[static_cast<size_t>(y)]) {
                testo.setPixel(x, y, etichetta.pixel(x, y) | 0xff000000u);
                scritto |= QRect(x, y, 1, 1);
            }
    return scritto.isEmpty() ? QImage() : testo.copy(scritto);
}

// The X window of a window: its native window's (a widget's own id may be
// left from a native window made again on the way).
xcb_window_t Id(const QWidget& w) { return static_cast<xcb_window_t>(w.windowHandle()->winId()); }

enum class Box { Input, Messaggio, About };

struct CasoTitolo {
    std::string nome;
    Lingua lingua;
    Box box;
    // Made once the case's language is in force, from the station's own texts.
    std::function<QString()> titolo, testo;
    int stile;
    // false: a title wider than the screen, which cannot show whole.
    bool intero;
    // The box opens with no window of the station shown, as the first box of
    // the start-up does: no frame of the window manager's to measure yet.
    bool primo = false;
};
std::ostream& operator<<(std::ostream& os, const CasoTitolo& c) { return os << c.nome; }

// The display under openbox, the station's face and a language installed, and
// the station's main window maximised under the boxes.
class SottoGestore : public ::testing::Test {
protected:
    void Prepara(Lingua lingua) {
        ASSERT_TRUE(x_.Connesso());
        ASSERT_FALSE(x_.GestoreAttivo()) << "another window manager runs on the test's display";
        // Openbox, with its own files in the test's folder and the desktop's
        // configuration and theme.
        const QString casa = CartellaDelTest() + "/openbox";
        QDir().mkpath(casa);
        x_.DimenticaElenco();
        AvviaOpenbox(gestore_, casa);
        ASSERT_TRUE(gestore_.waitForStarted()) << "openbox did not start (is the openbox package installed?)";
        ASSERT_TRUE(Attendi([this] { return x_.GestoreAttivo() && x_.ElencaFinestre(); }))
            << "openbox never took the display";
        // The station's face and language, as start-up installs them.
        carattere_ = QApplication::font();
        InstallaCarattere();
        LinguaDelTest(lingua);
        InstallaTraduzioniQt();
        // The station's main window, maximised under its boxes.
        principale_.setWindowTitle(QStringLiteral("Supervisore"));
        principale_.showMaximized();
        // A window shown while the window manager starts may be left
        // unmapped: it is shown again until the window manager frames it.
        int giri = 0;
        ASSERT_TRUE(Attendi([this, &giri] {
            if (x_.Attiva() == Id(principale_)) return true;
            if (++giri % 25 == 0 && x_.Cornice(Id(principale_)) == Id(principale_)) {
                principale_.hide();
                principale_.showMaximized();
            }
            return false;
        })) << "the window manager never gave the main window the focus";
    }

    void TearDown() override {
        principale_.close();
        QApplication::setFont(carattere_);
        ImpostaLingua(Lingua::Italiano);
        InstallaTraduzioniQt();
        gestore_.terminate();
        gestore_.waitForFinished(ATTESA_MASSIMA_MS);
        // The next test finds a display without a window manager.
        Attendi([this] { return !x_.GestoreAttivo(); });
    }

    // The title drawn in a window's title bar once the window has the focus
    // (a title bar out of focus is drawn in other colours) and the window
    // manager has drawn it: the same picture three times running, or the
    // picture expected. The background of the bar's rows is the one read in
    // the wide window, if any: a box's label may be full of text.
    QImage TitoloDisegnato(xcb_window_t finestra, const QImage& atteso = {}) {
        QImage ultimo;
        int uguali = 0;
        Attendi([&] {
            if (x_.Attiva() != finestra) return false;
            const QImage etichetta = x_.Pixel(x_.Etichetta(finestra));
            const QImage testo = Testo(etichetta, sfondo_.empty() ? Sfondo(etichetta) : sfondo_);
            uguali = !testo.isNull() && testo == ultimo ? uguali + 1 : 0;
            ultimo = testo;
            return (!atteso.isNull() && testo == atteso) || uguali >= 2;
        });
        return ultimo;
    }

    // The title as the window manager draws it whole: in a window nearly as
    // wide as the screen.
    QImage TitoloIntero(const QString& titolo) {
        QWidget largo;
        largo.setWindowTitle(titolo);
        largo.resize(QGuiApplication::primaryScreen()->availableGeometry().width() - 40, 60);
        largo.show();
        const QImage intero = TitoloDisegnato(Id(largo));
        sfondo_ = Sfondo(x_.Pixel(x_.Etichetta(Id(largo))));
        return intero;
    }

    // `leggi` called once with the modal box, as soon as it is up and shown
    // (the box itself is opened after this, and blocks until it is closed);
    // never once the test is over: the timer goes with the fixture.
    void AllaComparsa(std::function<void(QWidget*)> leggi) {
        auto* t = new QTimer(&principale_);
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [t, leggi = std::move(leggi)] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
            t->stop();
            t->deleteLater();
            leggi(box);
        });
        t->start();
    }

    ServerGestito x_;
    QProcess gestore_;
    QFont carattere_;
    QWidget principale_;
    std::vector<QRgb> sfondo_;
};

class DialoghiSottoGestore : public SottoGestore, public ::testing::WithParamInterface<CasoTitolo> {
protected:
    void SetUp() override { Prepara(GetParam().lingua); }
};

TEST_P(DialoghiSottoGestore, TheWindowManagerDrawsTheBoxsTitleWholeAndTheBoxIsOnTheScreen) {
    const CasoTitolo& c = GetParam();
    const QString titolo = c.titolo();
    const QRect libero = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(libero.size(), QSize(1024, 768));
    QImage intero;
    if (c.intero) {
        intero = TitoloIntero(titolo);
        ASSERT_FALSE(intero.isNull()) << "no title drawn in a wide window";
    }
    if (c.primo) principale_.hide();
    QImage disegnato;
    QRect cornice;
    int etichetta = 0;
    QStringList reperti;
    bool visto = false;
    // Read once the box is up, then cancelled.
    AllaComparsa([&](QWidget* box) {
        visto = true;
        disegnato = TitoloDisegnato(Id(*box), intero);
        cornice = x_.Posto(x_.Cornice(Id(*box)));
        etichetta = x_.Posto(x_.Etichetta(Id(*box))).width();
        // A message box's text of several lines is read by the walk as one line.
        if (c.box == Box::Input) Cammina(box, box->rect(), QString::fromStdString(c.nome), reperti);
        box->close();
    });
    DialoghiQt d;
    switch (c.box) {
        case Box::Input: d.Input(c.testo(), titolo, QStringLiteral("100"), false); break;
        case Box::Messaggio: d.Messaggio(c.testo(), c.stile, titolo); break;
        case Box::About: d.About(titolo, c.testo()); break;
    }
    ASSERT_TRUE(visto) << "no box came up";
    ASSERT_FALSE(disegnato.isNull()) << "the window manager drew no title on the box";
    EXPECT_TRUE(libero.contains(cornice)) << "the box's frame " << Rettangolo(cornice).toStdString()
                                          << " is past the screen's free area " << Rettangolo(libero).toStdString();
    if (c.intero) {
        EXPECT_TRUE(disegnato == intero) << "the title drawn on the box is " << disegnato.width()
                                         << " px wide in a label of " << etichetta << " px (frame "
                                         << Rettangolo(cornice).toStdString() << "), whole it is " << intero.width()
                                         << " px wide";
    }
    EXPECT_TRUE(reperti.isEmpty()) << reperti.join('\n').toStdString();
}

// The title a parameter's change asks with (control/modifica_parametro.cpp):
// "Change parameter <parameter> - Instrument <n> (<unit's caption>)".
QString TitoloParametro(const QString& parametro) {
    return Stringa(639) + " " + parametro + " - " + Stringa(625) + " 1 (Zona 1)";
}
// The message editor's boxes on the alarm page (views/frm_allarmi.cpp).
QString TitoloMessaggi() { return Stringa(1001); }
QString DomandaSuono() { return Stringa(1003) + "\r" + Stringa(1004) + "\r" + Stringa(1005); }

CasoTitolo Parametro(const std::string& nome, Lingua lingua) {
    return {nome, lingua, Box::Input, [] { return TitoloParametro(QStringLiteral("Set point")); },
            [] { return Stringa(646); }, 0, true};
}
CasoTitolo Ricetta(const std::string& nome, Lingua lingua) {
    // A recipe's file, loaded (recipes/file_ricetta.cpp).
    return {nome,          lingua, Box::Messaggio, [] { return Stringa(1700); }, [] { return Stringa(1917); },
            Msg::OkSolo | Msg::Informazione, true};
}
CasoTitolo TestoMessaggio(const std::string& nome, Lingua lingua) {
    return {nome, lingua, Box::Input, TitoloMessaggi, [] { return Stringa(1002); }, 0, true};
}
CasoTitolo SuonoMessaggio(const std::string& nome, Lingua lingua) {
    return {nome, lingua, Box::Messaggio, TitoloMessaggi, DomandaSuono, Msg::SiNoAnnulla | Msg::Informazione, true};
}
// A message box whose title is wider than the screen.
CasoTitolo MessaggioPiuLargo(const std::string& nome, bool primo) {
    return {nome,  Lingua::Inglese, Box::Messaggio, [] { return Stringa(1700) + " " + QString(100, 'W'); },
            [] { return Stringa(1917); }, Msg::OkSolo | Msg::Informazione, false, primo};
}

INSTANTIATE_TEST_SUITE_P(
    Titoli, DialoghiSottoGestore,
    ::testing::Values(Parametro("ParametroInglese", Lingua::Inglese), Parametro("ParametroItaliano", Lingua::Italiano),
                      Ricetta("RicettaInglese", Lingua::Inglese), Ricetta("RicettaItaliano", Lingua::Italiano),
                      TestoMessaggio("TestoMessaggioInglese", Lingua::Inglese),
                      TestoMessaggio("TestoMessaggioItaliano", Lingua::Italiano),
                      SuonoMessaggio("SuonoMessaggioInglese", Lingua::Inglese),
                      SuonoMessaggio("SuonoMessaggioItaliano", Lingua::Italiano),
                      CasoTitolo{"About", Lingua::Inglese, Box::About, [] { return Stringa(1700); },
                                 [] { return Stringa(1917); }, 0, true},
                      CasoTitolo{"InputPiuLargoDelloSchermo", Lingua::Italiano, Box::Input,
                                 [] { return TitoloParametro(QString(100, 'W')); }, [] { return Stringa(646); }, 0,
                                 false},
                      MessaggioPiuLargo("MessaggioPiuLargoDelloSchermo", false),
                      MessaggioPiuLargo("PrimoMessaggioPiuLargoDelloSchermo", true)),
    NomiCasi());

// A message's text as its box lays it out on the screen. The label draws its
// text wrapped at the width it gives it, as a text layout breaks it into
// lines where the text allows a break; a word wider than a line runs past the
// line's end, and whatever is past the label is never drawn. Every character
// of the message must be drawn, within the label and the screen; a line may
// end inside a word only where the word is wider than any box on the screen
// could show on one line.
struct CasoTesto {
    std::string nome;
    Lingua lingua;
    std::function<QString()> testo;
    // The word of the text too wide for the screen; empty: every word fits.
    QString lunga;
};
std::ostream& operator<<(std::ostream& os, const CasoTesto& c) { return os << c.nome; }

class TestiSottoGestore : public SottoGestore, public ::testing::WithParamInterface<CasoTesto> {
protected:
    void SetUp() override { Prepara(GetParam().lingua); }
};

// Where the label draws its text: within its frame and margin.
QRect PostoTesto(const QLabel& l) {
    return l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
}

// The characters a text draws: all but the invisible format marks (zero-width
// spaces and joiners, direction marks).
QString Disegnati(const QString& testo) {
    QString d;
    for (const QChar c : testo)
        if (c.category() != QChar::Other_Format) d += c;
    return d;
}

// The lines of a text wrapped at a width in a face, as a word-wrapped plain
// label lays them out: where each starts among the characters drawn, the
// widest line and the height of them all.
struct Righe {
    std::vector<qsizetype> inizi;
    qreal larga = 0;
    qreal alta = 0;
};
Righe Impagina(QString testo, const QFont& faccia, int larghezza) {
    testo.replace(u'\n', QChar::LineSeparator);
    QTextLayout impaginato(testo, faccia);
    QTextOption opzione;
    opzione.setWrapMode(QTextOption::WordWrap);
    impaginato.setTextOption(opzione);
    Righe r;
    impaginato.beginLayout();
    for (QTextLine riga = impaginato.createLine(); riga.isValid(); riga = impaginato.createLine()) {
        riga.setLineWidth(larghezza);
        riga.setPosition(QPointF(0, r.alta));
        r.alta += riga.height();
        r.larga = std::max(r.larga, riga.naturalTextWidth());
        r.inizi.push_back(Disegnati(testo.left(riga.textStart())).size());
    }
    impaginato.endLayout();
    return r;
}

TEST_P(TestiSottoGestore, EveryCharacterOfTheMessageIsDrawnWithinItsLabelAndTheScreen) {
    const CasoTesto& c = GetParam();
    const QString testo = c.testo();
    const QRect libero = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(libero.size(), QSize(1024, 768));
    bool visto = false;
    QString mostrato, etichette, copiato;
    QFont faccia;
    QRect posto, globale;
    AllaComparsa([&](QWidget* b) {
        visto = true;
        // Framed by the window manager, where Qt knows it is, its layout done.
        Attendi([&] { return x_.Cornice(Id(*b)) != Id(*b) && b->frameGeometry() == x_.Posto(x_.Cornice(Id(*b))); });
        QCoreApplication::sendPostedEvents(b, QEvent::LayoutRequest);
        const QLabel* l = nullptr;
        for (const QLabel* e : b->findChildren<QLabel*>()) {
            etichette += " \"" + e->text() + "\"";
            if (Disegnati(e->text()) == testo) l = e;
        }
        if (!l) {
            b->close();
            return;
        }
        mostrato = l->text();
        faccia = l->font();
        posto = PostoTesto(*l);
        globale = QRect(l->mapToGlobal(posto.topLeft()), posto.size());
        // The text selected with the mouse, from its first line's start to
        // its last line's end, goes to the selection as the message has it.
        {
            const QPoint da = l->mapTo(b, posto.topLeft() + QPoint(1, 2));
            const QPoint a = l->mapTo(b, posto.bottomRight() - QPoint(1, 2));
            QGuiApplication::clipboard()->clear(QClipboard::Selection);
            QTest::mousePress(b->windowHandle(), Qt::LeftButton, {}, da);
            QTest::mouseMove(b->windowHandle(), (da + a) / 2);
            QTest::mouseMove(b->windowHandle(), a);
            QTest::mouseRelease(b->windowHandle(), Qt::LeftButton, {}, a);
            Attendi([&] { return !QGuiApplication::clipboard()->text(QClipboard::Selection).isEmpty(); });
            copiato = QGuiApplication::clipboard()->text(QClipboard::Selection);
        }
        b->close();
    });
    DialoghiQt().Messaggio(testo, Msg::Esclamazione | Msg::PrimoPiano, QStringLiteral("Definizione Ricette"));
    ASSERT_TRUE(visto) << "no box came up";
    ASSERT_FALSE(mostrato.isNull()) << "no label of the box shows the message; they show" << etichette.toStdString();
    EXPECT_TRUE(libero.contains(globale)) << "the label's text lies at " << Rettangolo(globale).toStdString()
                                          << ", past the screen's free area " << Rettangolo(libero).toStdString();
    if (!c.lunga.isEmpty()) {
        ASSERT_GT(QFontMetricsF(faccia).horizontalAdvance(c.lunga), libero.width()) << "the long word fits the screen";
    }
    const Righe righe = Impagina(mostrato, faccia, posto.width());
    EXPECT_LE(righe.larga, posto.width()) << "a line of the message runs past its label's " << posto.width()
                                          << " px: " << testo.toStdString();
    EXPECT_LE(righe.alta, posto.height()) << "the message's lines are taller than its label";
    // A line starts inside a word only within the word too wide for the screen.
    const qsizetype lunga = c.lunga.isEmpty() ? -1 : testo.indexOf(c.lunga);
    for (const qsizetype i : righe.inizi) {
        if (i == 0 || testo[i - 1].isSpace() || testo[i].isSpace()) continue;
        EXPECT_TRUE(lunga >= 0 && i > lunga && i < lunga + c.lunga.size())
            << "a line breaks the word at \"" << testo.left(i).toStdString() << "|" << testo.mid(i).toStdString()
            << "\"";
    }
    if (c.lunga.isEmpty()) {
        EXPECT_GE(righe.inizi.size(), 2u) << "the message was to wrap, between words";
    }
    EXPECT_FALSE(copiato.isEmpty()) << "nothing of the message was selected";
    EXPECT_TRUE(Disegnati(copiato) == copiato && testo.contains(copiato))
        << "selected in the box: \"" << copiato.toStdString() << "\" (" << copiato.size() << " characters)";
}

// A recipe's file named in a message (string 1918): a path of 174 characters
// with no blank in it, wider than the screen, the program's number and the
// extension at its end; and a path of words, each of which fits.
QString PercorsoLungo() {
    QString p = QStringLiteral("C:\\Supervisore\\Ricette\\");
    while (p.size() < 174) p += QStringLiteral("TEMPRA_BONIFICA_ACCIAIO_42CrMo4_");
    p.truncate(174 - 15);
    return p + QStringLiteral("_Programma7.prj");
}
QString PercorsoDiParole() {
    return QStringLiteral("C:\\Supervisore\\Ricette\\Tempra e rinvenimento acciaio 42CrMo4 forno 3 programma 7.prj");
}
CasoTesto FileLungo(const std::string& nome, Lingua lingua) {
    return {nome, lingua, [] { return StringaCon(1918, PercorsoLungo()); }, PercorsoLungo()};
}

INSTANTIATE_TEST_SUITE_P(
    Testi, TestiSottoGestore,
    ::testing::Values(FileLungo("FileLungoItaliano", Lingua::Italiano), FileLungo("FileLungoInglese", Lingua::Inglese),
                      CasoTesto{"FileDiParole", Lingua::Italiano,
                                [] { return StringaCon(1918, PercorsoDiParole()); }, {}}),
    NomiCasi());

}  // namespace

}  // namespace
}  // namespace dialoghi_qt_test
