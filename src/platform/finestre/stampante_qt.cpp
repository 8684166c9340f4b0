/*
 * Builds a QPrinter from the printer dialog's choice and wraps it as the program's Printer,
 * drawing through a QPainter with every length in millimetres. The millimetre-to-pixel scale comes
 * from the printer's resolution: it is read at construction and again once Avvia has applied the
 * settings and opened the painter. Drawing calls do nothing before a successful Avvia or after
 * EndDoc, while TextWidth, TextHeight and the page sizes measure on the QPrinter at any time.
 * InstallaStampanteQt registers the factory, so every choice yields a StampanteQt.
 */
#include "platform/finestre/stampante_qt.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "platform/dialoghi.h"
#include "platform/finestre/colori.h"

namespace {
constexpr int RISOLUZIONE_PDF = 600;
}  // namespace

// An inch is 25.4 mm: at 600 dpi this gives 600 / 25.4 ≈ 23.62 device pixels per millimetre.
ScalaStampa ScalaDi(const QPrinter& stampante) { return ScalaStampa{stampante.resolution() / 25.4}; }

void TestoStampa(QPainter& p, const ScalaStampa& s, double x, double y, const QString& testo) {
    // The metrics are taken on the painter's own device, so the ascent is in that device's pixels;
    // adding it to y puts the baseline below the point, making (x, y) the text's top left corner.
    const QFontMetricsF m(p.font(), p.device());
    p.drawText(QPointF(s.px(x), s.px(y) + m.ascent()), testo);
}

std::unique_ptr<QPrinter> StampanteDaScelta(const SceltaStampante& scelta) {
    auto stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A PDF file name wins over a printer name; with neither, the QPrinter keeps the system's
    // default printer.
    if (!scelta.filePdf.isEmpty()) {
        stampante->setOutputFormat(QPrinter::PdfFormat);
        stampante->setResolution(RISOLUZIONE_PDF);
        stampante->setOutputFileName(scelta.filePdf);
    } else if (!scelta.stampante.isEmpty()) {
        stampante->setPrinterName(scelta.stampante);
    }
    return stampante;
}

QString NomeStampante(const QPrinter& stampante) {
    if (stampante.outputFormat() == QPrinter::PdfFormat) return stampante.outputFileName();
    return stampante.printerName();
}

StampanteQt::StampanteQt(std::unique_ptr<QPrinter> stampante) : stampante_(std::move(stampante)) {
    // The scale is known before Avvia, so text can be measured before printing starts.
    scala_ = ScalaDi(*stampante_);
}

StampanteQt::~StampanteQt() {
    // A painter still active at destruction is ended here, which finishes the job even without
    // EndDoc.
    if (pittore_ && pittore_->isActive()) pittore_->end();
}

bool StampanteQt::Avvia() {
    // The settings go on before begin, since they shape the page the painter opens on. Only
    // ColorMode 1 prints grey, only Orientation 2 is landscape, and only PaperSize 9 sets A4; any
    // other PaperSize keeps the printer's page size.
    stampante_->setCopyCount(Copies);
    stampante_->setColorMode(ColorMode == 1 ? QPrinter::GrayScale : QPrinter::Color);
    stampante_->setPageOrientation(Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (PaperSize == 9) stampante_->setPageSize(QPageSize(QPageSize::A4));
    pittore_ = std::make_unique<QPainter>();
    // On failure the painter is dropped, so every later drawing call returns at once.
    if (!pittore_->begin(stampante_.get())) {
        pittore_.reset();
        return false;
    }
    scala_ = ScalaDi(*stampante_);
    pittore_->setBackgroundMode(Qt::TransparentMode);
    return true;
}

QString StampanteQt::Nome() const { return NomeStampante(*stampante_); }

double StampanteQt::ScaleWidth() const {
    // The paint rect is the printable area, the same frame the drawing coordinates start from.
    return stampante_->pageLayout().paintRect(QPageLayout::Millimeter).width();
}

double StampanteQt::ScaleHeight() const {
    return stampante_->pageLayout().paintRect(QPageLayout::Millimeter).height();
}

QFont StampanteQt::FontCorrente() const {
    QFont f(FontName);
    // A size of zero or less becomes 1 point, as QFont takes only positive sizes.
    f.setPointSizeF(FontSize > 0 ? FontSize : 1);
    f.setBold(FontBold);
    f.setItalic(FontItalic);
    f.setStrikeOut(FontStrikethru);
    f.setUnderline(FontUnderline);
    return f;
}

double StampanteQt::TextWidth(const QString& testo) const {
    // Measured on the printer's device, so the advance is in its pixels and is scaled back: 236 px
    // at 600 dpi is about 10 mm.
    const QFontMetricsF m(FontCorrente(), stampante_.get());
    return scala_.mm(m.horizontalAdvance(testo));
}

// The text is not looked at: the height is the font's line height.
double StampanteQt::TextHeight(const QString&) const {
    const QFontMetricsF m(FontCorrente(), stampante_.get());
    return scala_.mm(m.height());
}

void StampanteQt::DisegnaTesto(double x, double y, const QString& testo) {
    if (!pittore_) return;
    pittore_->setFont(FontCorrente());
    pittore_->setPen(ColoreModello(ForeColor));
    // With FontTransparent off, the text is painted over its background.
    pittore_->setBackgroundMode(FontTransparent ? Qt::TransparentMode : Qt::OpaqueMode);
    TestoStampa(*pittore_, scala_, x, y, testo);
}

void StampanteQt::Line(double x1, double y1, double x2, double y2, quint32 colore) {
    if (!pittore_) return;
    // The pen is at least one device pixel wide: a DrawWidth of 0 or less draws with 1.
    pittore_->setPen(QPen(ColoreModello(colore), std::max(1, DrawWidth)));
    pittore_->drawLine(QPointF(scala_.px(x1), scala_.px(y1)), QPointF(scala_.px(x2), scala_.px(y2)));
}

void StampanteQt::Disegno(double x, double y, double larghezza, double altezza, const Dipinto& dipinto) {
    if (!pittore_ || !dipinto || larghezza <= 0 || altezza <= 0) return;
    const QRectF area(scala_.px(x), scala_.px(y), scala_.px(larghezza), scala_.px(altezza));
    // Saved, clipped and restored so the callback cannot paint outside its area and none of its
    // painter settings outlast it.
    pittore_->save();
    pittore_->setClipRect(area);
    dipinto(*pittore_, area);
    pittore_->restore();
}

void StampanteQt::NewPage() {
    if (pittore_) stampante_->newPage();
}

void StampanteQt::EndDoc() {
    if (pittore_ && pittore_->isActive()) pittore_->end();
    // Resetting the painter makes later drawing calls no-ops, and a second EndDoc harmless.
    pittore_.reset();
}

void InstallaStampanteQt() {
    ImpostaCreazioneStampante([](const SceltaStampante& scelta) -> std::unique_ptr<Printer> {
        return std::make_unique<StampanteQt>(StampanteDaScelta(scelta));
    });
}
