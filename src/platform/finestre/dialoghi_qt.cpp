#include "platform/finestre/dialoghi_qt.h"

#include "platform/finestre/colori.h"
#include "platform/stringhe.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QTranslator>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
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

// The width a box needs for the window manager to show its title whole: the
// title in the title bar's face, bold as most window managers draw titles
// (never narrower than plain), with the room the bar keeps beside it for its
// icon, its buttons and its margins, as the style lays out a title bar of a
// window of the same kind; and a margin of two characters, as a window
// manager's bar is its own.
int LarghezzaPerTitolo(const QWidget& w, const QString& titolo) {
    QFont font = QApplication::font("QMdiSubWindowTitle");
    font.setBold(true);
    const QFontMetrics fm(font);
    QStyleOptionTitleBar o;
    o.initFrom(&w);
    o.text = titolo;
    o.titleBarFlags = w.windowFlags();
    // The hints a window of its kind takes when shown, unless it chose its own.
    if (!(o.titleBarFlags & Qt::CustomizeWindowHint))
        o.titleBarFlags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    o.subControls = QStyle::SC_All;
    o.rect = QRect(0, 0, 10000, w.style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, &w));
    const QRect testo = w.style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, &w);
    return fm.horizontalAdvance(titolo) + o.rect.width() - testo.width() + 2 * fm.averageCharWidth();
}

// An input box as wide as its title needs, within the free area of the
// screen it shows on. The box keeps the size of its layout, built on the way:
// its text box is widened to give it that width.
void LargoPerIlTitolo(QInputDialog& d) {
    const QScreen* schermo = d.screen() ? d.screen() : QGuiApplication::primaryScreen();
    const int larghezza = std::min(LarghezzaPerTitolo(d, d.windowTitle()), schermo->availableGeometry().width());
    auto* casella = d.findChild<QLineEdit*>();
    if (larghezza <= d.sizeHint().width() || !casella || !d.layout()) return;
    const QMargins m = d.layout()->contentsMargins();
    casella->setMinimumWidth(larghezza - m.left() - m.right());
}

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
    QMessageBox box(Proprietario());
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
    d.setLabelText(richiesta);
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
    QMessageBox::about(Proprietario(), titolo, testo);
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
