#pragma once
// The printout of the real-time chart: one landscape A4 page with a centred
// title and the date, the chart and at its right a framed legend of the
// listed tracks with a stroke of each track's colour and width; a second page
// with a picture of the window when StampaForm is on. The chart on screen
// never changes: the print colours are an AspettoGrafico of its own.
class QDateTime;
class QPrinter;
class QPainter;
class QRectF;
class QString;

// The chart's "Stampa": the printer dialog, then the printout. A cancelled or
// failing dialog, or a printer that cannot start, prints nothing.
void StampaGraficoTrendDialogo();
// The printout into a printer already chosen (set to A4 landscape, one copy,
// colour here). False when the printer could not start.
bool StampaGraficoTrend(QPrinter& stampante);
// A picture of the chart window as shown, as large as `area` (device pixels
// of the painter) allows, at its top and centred (the history report prints it too).
void DisegnaFinestraTrend(QPainter& pittore, const QRectF& area);
// The page's title at a moment: its heading, the station's date and the
// first five characters of its time format (hours and minutes).
QString TitoloStampaTrend(const QDateTime& adesso);
// Registers StampaGraficoTrendDialogo as the chart's "Stampa".
void InstallaStampaTrend();

// The layout of the page, millimetres from the printable area's top left.
struct ImpaginazioneTrend {
    double larghezzaArea = 0, altezzaArea = 0, margineSinistro = 0, margineAlto = 0, bordoDestro = 0;
};
// The area is the printable size, but at most 277.00390625 x 189.8853 mm,
// centred; an unreadable size (0 or less) gives that area with no margins.
ImpaginazioneTrend CalcolaImpaginazioneTrend(double larghezzaStampabile, double altezzaStampabile);
