// Opening ten recorded days on the history chart, beside a raw read of the
// same bytes in the same run.
//
// Ten day files of one record a second with twelve tracks (864,000 records,
// 48 MB) are written to a temporary recording folder; then, three times:
//  - open: the period load of the ten files (file mode) until the chart has
//    been drawn once at its design size (817 x 337) by the paint routine;
//  - raw: the same ten files read whole into memory;
// and the best of each is printed on one line with their ratio
// (open-to-drawn / raw). Target: a ratio of at most 3, printed with whether
// it is met (on full days: the smoke run's short days leave the raw read
// too small to judge by). Exits non-zero when the chart did not hold every
// point or was not drawn, or the ratio is not a number; a target missed is
// printed, not failed.
//
//   QT_QPA_PLATFORM=offscreen bench_storico [--smoke]
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "fumo.h"
#include "config/inizializza.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "history/storico.h"
#include "platform/dialoghi.h"
#include "platform/finestre/grafico_trend_qt.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "run/lettura_tracce.h"
#include "settings/file_tracce.h"

namespace {
using Orologio = std::chrono::steady_clock;
double Ms(Orologio::time_point da) { return std::chrono::duration<double, std::milli>(Orologio::now() - da).count(); }
}  // namespace

int main(int argc, char** argv) {
    const bool fumo = ModoFumo(argc, argv);
    SchermoFuoriSchermo();
    QApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    Stazione stazione;
    QTemporaryDir cartella;
    ImpostaCartellaProgramma(cartella.path());
    ImpostaPercorsiProgramma();
    ImpostaDialoghi(std::make_unique<DialoghiScriptati>());

    const int giorni = 10, tracce = 12;
    const int record = fumo ? 2000 : 86400;
    QStringList etichette;
    for (int t = 0; t < tracce; ++t) etichette << QStringLiteral("Zona %1").arg(t + 1);
    QStringList file;
    frmApriStorico& dialogo = FrmApriStorico();
    for (int g = 0; g < giorni; ++g) {
        const QDate giorno = QDate(2024, 3, 1).addDays(g);
        QByteArray b = CodificaIntestazione(etichette);
        b.reserve(b.size() + record * (8 + 4 * tracce));
        const double inizio = DataOle(QDateTime(giorno, QTime(0, 0)));
        std::vector<float> v(tracce);
        for (int r = 0; r < record; ++r) {
            for (int t = 0; t < tracce; ++t) v[size_t(t)] = float(600 + 100 * t + 50 * std::sin(r / 3000.0 + t));
            b += CodificaCampione(inizio + r / 86400.0, v, tracce);
        }
        const QString percorso = PercorsiProgramma().CartellaRegistrazioni + NomeGiorno(giorno) + ".trk";
        QDir().mkpath(PercorsiProgramma().CartellaRegistrazioni);
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(percorso));
            return 1;
        }
        file << percorso;
        dialogo.fFileList.AddItem(NomeGiorno(giorno) + ".trk");
        dialogo.fFileList.setSelected(g, true);
    }

    Storico& s = storico();
    QImage immagine(Storico::LARGHEZZA_GRAFICO, Storico::ALTEZZA_GRAFICO, QImage::Format_ARGB32_Premultiplied);
    // A picture of one colour no chart uses: the paint drew when it differs.
    QImage vuota(immagine.size(), immagine.format());
    vuota.fill(0xff010203);
    bool disegnato = true;
    double migliorApertura = 1e300, migliorGrezzo = 1e300;
    qint64 punti = 0, byte = 0;
    for (int giro = 0; giro < 3; ++giro) {
        immagine = vuota.copy();
        auto t0 = Orologio::now();
        {
            RilascioLetturaTracce rilascio;
            if (!dialogo.ApriStorico(0)) {
                std::fprintf(stderr, "the period load was refused\n");
                return 1;
            }
        }
        QPainter p(&immagine);
        DisegnaGrafico(p, s.grfGrafico, QRectF(0, 0, immagine.width(), immagine.height()));
        p.end();
        migliorApertura = std::min(migliorApertura, Ms(t0));
        disegnato = disegnato && immagine != vuota;
        punti = s.grfGrafico.Punti(0) * s.grfGrafico.VarNum();

        t0 = Orologio::now();
        byte = 0;
        for (const QString& percorso : file) {
            QFile f(percorso);
            if (!f.open(QIODevice::ReadOnly)) return 1;
            byte += f.readAll().size();
        }
        migliorGrezzo = std::min(migliorGrezzo, Ms(t0));
    }
    Misure misure;
    misure.Quanti("points on the chart", punti, qint64(giorni) * record * tracce);
    misure.Vero("the chart drawn", disegnato);
    misure.Quanti("bytes read raw", byte);
    misure.Valore("ratio open-to-drawn / raw", migliorApertura / migliorGrezzo);
    if (!misure.Misurato()) {
        std::fprintf(stderr, "could not measure: %lld points, %lld bytes\n", static_cast<long long>(punti),
                     static_cast<long long>(byte));
        return misure.Esito();
    }
    const double rapporto = migliorApertura / migliorGrezzo;
    std::printf("history open of %d days x %d records x %d tracks (%lld bytes): open-to-drawn %.1f ms, raw %.1f ms, ratio %.2f\n",
                giorni, record, tracce, static_cast<long long>(byte), migliorApertura, migliorGrezzo, rapporto);
    if (fumo)
        std::printf("target: ratio <= 3 on full days (not judged on the smoke run's short days)\n");
    else
        std::printf("target: ratio <= 3: %s\n", rapporto <= 3 ? "met" : "MISSED");
    return 0;
}
