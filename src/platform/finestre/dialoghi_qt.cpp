#include "platform/finestre/dialoghi_qt.h"

#include "platform/fine_riga.h"
#include "platform/finestre/colori.h"
#include "platform/stringhe.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTranslator>
#include <QWindow>

#include <algorithm>

namespace {
QWidget* Proprietario() { return QApplication::activeWindow(); }

// Keeps a dialog in front of every window: the flag is set on its native
// window when it is shown, since some dialogs rebuild their flags on the way.
class PrimoPiano : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->windowHandle())
                w->windowHandle()->setFlags(w->windowHandle()->flags() | Qt::WindowStaysOnTopHint);
        return false;
    }
};

template <typename D>
void InPrimoPiano(D& d) {
    d.setWindowModality(Qt::ApplicationModal);
    d.installEventFilter(new PrimoPiano(&d));
}

// The window manager's frame around the station's windows: the height of its
// title bar and its borders' width on both sides together, as it frames the
// windows of the station already shown (the main window, while a box opens).
// Qt reads the frame from the window manager (_NET_FRAME_EXTENTS); above a
// window lie the bar and a border as wide as those of the sides. While it
// frames no window (the first box of the start-up, or no window manager), a
// bar twice as high as a line of the desktop's face. A maximised window shows
// no side borders, so a box's are reckoned at least a quarter of the bar on
// each side: the common themes' borders are thinner.
struct CorniceGestore {
    int barra = 0;
    int lati = 0;
};
CorniceGestore CorniceDelGestore() {
    CorniceGestore c;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->windowHandle()) continue;
        const QMargins m = w->windowHandle()->frameMargins();
        c.barra = std::max(c.barra, m.top() - m.left());
        c.lati = std::max(c.lati, m.left() + m.right());
    }
    if (c.barra <= 0) c.barra = 2 * QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).height();
    c.lati = std::max(c.lati, c.barra / 2);
    return c;
}

// The width a box needs for the window manager to show its title whole. The
// window manager draws the title in a face of its own theme, which no program
// can ask it for (nor whether it cut the title), beside an icon and its
// buttons; the station's own face says nothing of it. What can be known is
// its title bar's height, and a bar keeps room above and below its text: in
// the common themes the title's line fills at most three quarters of the bar
// (openbox's 19-pixel bar holds a 13-pixel line; other desktops' bars keep
// more room). So the title is measured in the sans-serif face the themes
// name, as the desktop's font configuration gives it to them, bold as titles
// are drawn, at the largest size whose line fits in three quarters of the
// bar, with two characters to spare; the bar's icon and its three buttons,
// none wider than the bar is high, and the room between them take five times
// the bar's height. Measured so, a title the window manager draws in a
// smaller or narrower face, or with fewer buttons, has room to spare, never
// too little.
int LarghezzaPerTitolo(const QString& titolo, const CorniceGestore& cornice) {
    QFont faccia(QStringLiteral("Sans"));
    faccia.setStyleHint(QFont::SansSerif);
    faccia.setBold(true);
    int pixel = 6;
    for (; pixel < cornice.barra; ++pixel) {
        faccia.setPixelSize(pixel + 1);
        if (4 * QFontMetrics(faccia).height() > 3 * cornice.barra) break;
    }
    faccia.setPixelSize(pixel);
    const QFontMetrics fm(faccia);
    return fm.horizontalAdvance(titolo) + 2 * fm.averageCharWidth() + 5 * cornice.barra;
}

// The free area of the screen a box shows on.
QRect AreaLibera(const QWidget& box) {
    const QScreen* schermo = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    return schermo->availableGeometry();
}

// The widest a box may be: its frame within the free area of the screen it
// shows on.
int LarghezzaMassima(const QWidget& box, const CorniceGestore& cornice) {
    return AreaLibera(box).width() - cornice.lati;
}

// The width a box takes for its title, no wider than it may be.
int LarghezzaBox(const QWidget& box) {
    const CorniceGestore cornice = CorniceDelGestore();
    return std::min(LarghezzaPerTitolo(box.windowTitle(), cornice), LarghezzaMassima(box, cornice));
}

// An input box as wide as its title needs. The box keeps the size of its
// layout, built on the way: its text box is widened to give it that width.
void LargoPerIlTitolo(QInputDialog& d) {
    const int larghezza = LarghezzaBox(d);
    auto* casella = d.findChild<QLineEdit*>();
    if (larghezza <= d.sizeHint().width() || !casella || !d.layout()) return;
    const QMargins m = d.layout()->contentsMargins();
    casella->setMinimumWidth(larghezza - m.left() - m.right());
}

// A place where a line may break, drawn as nothing.
constexpr char16_t SPAZIO_NULLO = u'\u200B';

// A plain text as a label wrapping it at a width shows it whole: each piece
// of it that the lines may not break (a word, a path without blanks) and that
// is wider than the width, blanks at its end left out, gets a place to break
// between each two of its characters, so that its lines end where they must.
// Every other piece stays as it was: its lines break between words.
QString SpezzabileA(const QString& testo, const QFontMetricsF& fm, qreal larghezza) {
    QString spezzabile;
    QTextBoundaryFinder righe(QTextBoundaryFinder::Line, testo);
    qsizetype inizio = 0;
    for (qsizetype fine = righe.toNextBoundary(); fine > 0; inizio = fine, fine = righe.toNextBoundary()) {
        const QString pezzo = testo.mid(inizio, fine - inizio);
        qsizetype parola = pezzo.size();
        while (parola > 0 && pezzo[parola - 1].isSpace()) --parola;
        if (fm.horizontalAdvance(pezzo.left(parola)) <= larghezza) {
            spezzabile += pezzo;
            continue;
        }
        // Between characters as the user sees them, never inside one.
        QTextBoundaryFinder caratteri(QTextBoundaryFinder::Grapheme, pezzo.left(parola));
        qsizetype da = 0;
        for (qsizetype a = caratteri.toNextBoundary(); a > 0; da = a, a = caratteri.toNextBoundary()) {
            if (da > 0) spezzabile += QChar(SPAZIO_NULLO);
            spezzabile += pezzo.mid(da, a - da);
        }
        spezzabile += pezzo.mid(da);
    }
    return spezzabile + testo.mid(inizio);
}

// The width a label draws its text in: within its frame, margin and indent.
int LarghezzaTesto(const QLabel& l) {
    return l.contentsRect().width() - 2 * l.margin() - std::max(0, l.indent());
}

// A message box. It sizes itself as it shows, and again as its layout asks,
// to the least width of its layout, so the width its title needs goes into
// the layout, as an empty row under the others. Qt's own rule for its title
// would widen it to the whole free area, its frame past the screen: past the
// widest it may be, its text wraps in a narrower box, its frame centred in
// the free area. Qt widens it again at each layout request (one follows the
// wrapping), so the place is reckoned from the free area each time, never
// from where the box was: a shift from there would add up.
//
// A word of the text wider than the narrowed box's text (a long path) would
// run past the box and the screen, its end never drawn: it breaks where its
// line must end. The text the box shows gets the places to break; the text
// given stays the text of the message, as the user copies it from the box.
//
// Its text is plain: a message shows a name or a path as written, "<" and
// all, never as markup.
class BoxMessaggio : public QMessageBox {
public:
    explicit BoxMessaggio(QWidget* genitore) : QMessageBox(genitore) { setTextFormat(Qt::PlainText); }

    // Once its texts, icon and buttons are set.
    void LargoPerIlTitolo() {
        for (QLabel* l : findChildren<QLabel*>())
            if (!testo_ && l->text() == text()) {
                testo_ = l;
                originale_ = l->text();
            }
        auto* griglia = qobject_cast<QGridLayout*>(layout());
        if (!griglia) return;
        const QMargins m = griglia->contentsMargins();
        griglia->addItem(new QSpacerItem(LarghezzaBox(*this) - m.left() - m.right(), 0, QSizePolicy::Fixed,
                                         QSizePolicy::Minimum),
                         griglia->rowCount(), 0, 1, griglia->columnCount());
    }

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        NelloSchermo();
    }
    bool event(QEvent* e) override {
        const bool gestito = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest && isVisible()) NelloSchermo();
        return gestito;
    }

private:
    void NelloSchermo() {
        const int massima = LarghezzaMassima(*this, CorniceDelGestore());
        // Once its text has places to break, Qt's rule makes the box as
        // narrow as its shortest pieces allow: it keeps the width its text
        // was broken for.
        if ((width() <= massima && !spezzato_) || !layout()) return;
        for (QLabel* l : findChildren<QLabel*>()) l->setWordWrap(true);
        Stringi(massima);
        if (testo_) {
            const QString spezzabile = SpezzabileA(originale_, QFontMetricsF(testo_->font()), LarghezzaTesto(*testo_));
            if (spezzabile != testo_->text()) {
                testo_->setText(spezzabile);
                if (!spezzato_ && spezzabile != originale_)
                    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &BoxMessaggio::Ripulisci);
                spezzato_ = spezzabile != originale_;
                Stringi(massima);
            }
        }
        // Centred in the free area, the frame's sides (no wider than reckoned)
        // fit on either side. The place is the box's own (setGeometry), not
        // its frame's (move): Qt takes a frame's place for the window's own
        // while the window manager has not yet told it the frame.
        const QRect libero = AreaLibera(*this);
        setGeometry(QRect(QPoint(libero.x() + (libero.width() - massima) / 2, geometry().y()), size()));
    }

    // The box at a width, as high as its layout needs there; its labels laid out.
    void Stringi(int larghezza) {
        const int altezza = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(larghezza)
                                                          : layout()->totalMinimumSize().height();
        setFixedSize(larghezza, altezza);
        layout()->activate();
    }

    // What the user copies from the text shown, the text as given holds: the
    // places to break the box put in are left out.
    void Ripulisci(QClipboard::Mode modo) {
        QClipboard* appunti = QGuiApplication::clipboard();
        const bool nostro = modo == QClipboard::Clipboard ? appunti->ownsClipboard()
                            : modo == QClipboard::Selection ? appunti->ownsSelection()
                                                            : false;
        if (!nostro || originale_.contains(QChar(SPAZIO_NULLO))) return;
        QString copiato = appunti->text(modo);
        if (copiato.contains(QChar(SPAZIO_NULLO))) appunti->setText(copiato.remove(QChar(SPAZIO_NULLO)), modo);
    }

    // The label that shows the message's text, and the text as given.
    QLabel* testo_ = nullptr;
    QString originale_;
    bool spezzato_ = false;
};

// "desc\0pattern\0desc\0pattern\0\0" to Qt's "desc (pattern);;desc (pattern)".
QString FiltroQt(const QString& filtro, int attivo, QString& selezionato) {
    const QStringList parti = filtro.split(QChar(0));
    QStringList filtri;
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        if (parti[i].isEmpty()) break;
        QString pattern = parti[i + 1];
        pattern.replace(';', ' ');
        filtri << parti[i] + " (" + pattern + ")";
    }
    if (attivo >= 1 && attivo <= filtri.size()) selezionato = filtri[attivo - 1];
    return filtri.join(";;");
}
}  // namespace

int DialoghiQt::Messaggio(const QString& testo, int stile, const QString& titolo) {
    BoxMessaggio box(Proprietario());
    box.setWindowTitle(titolo);
    box.setText(testo);
    switch (stile & 0x70) {
        case Msg::Critico: box.setIcon(QMessageBox::Critical); break;
        case Msg::Domanda: box.setIcon(QMessageBox::Question); break;
        case Msg::Esclamazione: box.setIcon(QMessageBox::Warning); break;
        case Msg::Informazione: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    QList<QPair<QMessageBox::StandardButton, int>> pulsanti;
    switch (stile & 0x7) {
        case Msg::OkAnnulla: pulsanti = {{QMessageBox::Ok, Msg::Ok}, {QMessageBox::Cancel, Msg::Annulla}}; break;
        case Msg::InterrompiRiprovaIgnora:
            pulsanti = {{QMessageBox::Abort, Msg::Interrompi}, {QMessageBox::Retry, Msg::Riprova}, {QMessageBox::Ignore, Msg::Ignora}};
            break;
        case Msg::SiNoAnnulla:
            pulsanti = {{QMessageBox::Yes, Msg::Si}, {QMessageBox::No, Msg::No}, {QMessageBox::Cancel, Msg::Annulla}};
            break;
        case Msg::SiNo: pulsanti = {{QMessageBox::Yes, Msg::Si}, {QMessageBox::No, Msg::No}}; break;
        case Msg::RiprovaAnnulla: pulsanti = {{QMessageBox::Retry, Msg::Riprova}, {QMessageBox::Cancel, Msg::Annulla}}; break;
        default: pulsanti = {{QMessageBox::Ok, Msg::Ok}}; break;
    }
    QMessageBox::StandardButtons insieme;
    for (const auto& p : pulsanti) insieme |= p.first;
    box.setStandardButtons(insieme);
    const int predefinito = (stile & Msg::TerzoPredefinito) ? 2 : (stile & Msg::SecondoPredefinito) ? 1 : 0;
    if (predefinito < pulsanti.size()) box.setDefaultButton(pulsanti[predefinito].first);
    box.LargoPerIlTitolo();
    InPrimoPiano(box);
    box.raise();
    box.activateWindow();
    const int scelto = box.exec();
    for (const auto& p : pulsanti)
        if (p.first == scelto) return p.second;
    return RispostaChiusura(stile);
}

std::optional<QString> DialoghiQt::Input(const QString& richiesta, const QString& titolo, const QString& predefinito,
                                         bool mascherato) {
    QInputDialog d(Proprietario());
    InPrimoPiano(d);
    d.setWindowTitle(titolo);
    // A prompt of several lines (parted by CR, as a message's are, or by any
    // other line end) shows each on a line of its own: the box's label breaks
    // a line only at LF. It is plain text, a name or a unit in it drawn as
    // written.
    d.setLabelText(Righe(richiesta).join(u'\n'));
    for (QLabel* l : d.findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
    d.setTextValue(predefinito);
    d.setTextEchoMode(mascherato ? QLineEdit::Password : QLineEdit::Normal);
    // Its prompt may name nothing ("New value :"): the title says what is asked.
    LargoPerIlTitolo(d);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.textValue();
}

RispostaFile DialoghiQt::File(const RichiestaFile& r) {
    QString selezionato;
    const QString filtri = FiltroQt(r.filtro, r.filtroAttivo, selezionato);
    QFileDialog d(Proprietario(), r.titolo, r.cartellaIniziale, filtri);
    InPrimoPiano(d);
    d.setAcceptMode(r.salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!selezionato.isEmpty()) d.selectNameFilter(selezionato);
    if (!r.estensionePredefinita.isEmpty()) d.setDefaultSuffix(r.estensionePredefinita);
    if (!r.fileProposto.isEmpty()) d.selectFile(r.fileProposto);
    if (r.salva) {
        d.setFileMode(QFileDialog::AnyFile);
    } else {
        d.setFileMode(r.selezioneMultipla ? QFileDialog::ExistingFiles
                      : r.fileDeveEsistere ? QFileDialog::ExistingFile
                                           : QFileDialog::AnyFile);
    }
    d.setOption(QFileDialog::DontConfirmOverwrite, !r.chiediSovrascrittura);
    d.setOption(QFileDialog::ReadOnly, false);
    RispostaFile risposta;
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) {
        risposta.confermato = true;
        risposta.file = d.selectedFiles().join(' ');
    }
    return risposta;
}

std::optional<quint32> DialoghiQt::Colore(quint32 iniziale, const QString& titolo) {
    // A colour of the system's palette opens on the colour it shows.
    const QColor c0 = ColoreModello(iniziale);
    QColorDialog d(c0, Proprietario());
    if (!titolo.isEmpty()) d.setWindowTitle(titolo);
    InPrimoPiano(d);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    const QColor c = d.selectedColor();
    return static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) |
           (static_cast<quint32>(c.blue()) << 16);
}

std::optional<SceltaStampante> DialoghiQt::Stampante(const QString& titolo) {
    QPrinter stampante;
    QPrintDialog d(&stampante, Proprietario());
    if (!titolo.isEmpty()) d.setWindowTitle(titolo);
    InPrimoPiano(d);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    SceltaStampante scelta;
    if (stampante.outputFormat() == QPrinter::PdfFormat) scelta.filePdf = stampante.outputFileName();
    else scelta.stampante = stampante.printerName();
    return scelta;
}

QString DialoghiQt::Cartella(const QString& istruzione) {
    QFileDialog d(Proprietario(), istruzione);
    InPrimoPiano(d);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly, true);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
    return d.selectedFiles().first();
}

void DialoghiQt::About(const QString& titolo, const QString& testo) {
    // As Qt's own "about" box: the program's icon, the text and OK.
    BoxMessaggio box(Proprietario());
    box.setWindowTitle(titolo);
    box.setText(testo);
    box.setStandardButtons(QMessageBox::Ok);
    const QIcon icona = box.windowIcon();
    box.setIconPixmap(icona.pixmap(icona.actualSize(QSize(64, 64))));
    box.LargoPerIlTitolo();
    box.exec();
}

bool InstallaTraduzioniQt() {
    static QTranslator* installata = nullptr;
    if (installata) {
        QCoreApplication::removeTranslator(installata);
        delete installata;
        installata = nullptr;
    }
    if (LinguaCorrente() != Lingua::Italiano) return false;
    auto traduzione = std::make_unique<QTranslator>();
    if (!traduzione->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installata = traduzione.release();
    return QCoreApplication::installTranslator(installata);
}
