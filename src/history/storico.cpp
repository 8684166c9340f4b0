#include "history/storico.h"

#include "config/ini.h"
#include "config/inizializza.h"
#include "run/stato.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "trend/opz_trend.h"
#include "trend/opzioni_trend.h"

namespace {
struct ModuloStorico {
    bool ZoomStoricoAttivo = false;
    QMetaObject::Connection salvataggioOpzioni;
};

ModuloStorico& StatoStorico() { return stazione().Parte<ModuloStorico>(); }

int32_t NumeroStorico(const char* chiave, const char* predefinito) {
    return NumeroChiaveGrafico(
        LeggiIni(SEZIONE_STORICO, QString::fromLatin1(chiave), QString::fromLatin1(predefinito)));
}
}  // namespace

bool& ZoomStoricoAttivo() { return StatoStorico().ZoomStoricoAttivo; }

Storico::Storico(QObject* genitore) : ModelloFinestra(genitore) {
    tbStorico.Dimensiona(16);
    lblLeg.Dimensiona(NUMERO_TRACCE);
    lblVTrack.Dimensiona(NUMERO_TRACCE);
    for (int i = 0; i < NUMERO_TRACCE; ++i) lblLeg(i).Visible = false;
    pctLegenda.BackColor = 0;
    // The chart as designed: 12 lines, the scale -199.9 to 999.9, labels "0.0".
    grfGrafico.setVarNum(NUMERO_TRACCE);
    grfGrafico.TrackYMin = -199.9;
    grfGrafico.TrackYMax = 999.9;
    grfGrafico.TrackYDisplayMin = -199.9;
    grfGrafico.TrackYDisplayMax = 999.9;
    grfGrafico.TrackYLabelFormat = QStringLiteral("0.0");
}

void Storico::Form_Load() {
    setCaption(NomiComandi().ComandoStorico);
    tbStorico(15).Caption = Stringa(213);
    CaricaOpzioniStorico();
    CaricaTracceStorico();
    ApplicaTracceStorico();
    AggiornaLegendaStorico();
}

Storico& storico() { return stazione().Parte<Storico>(); }

void EseguiComandoStorico(const QString& comando) {
    if (comando == Stringa(213)) {
        if (LivelloUtente() < 20) return;
        ApriOpzioniStorico();
    }
}

void ApriOpzioniStorico() {
    Storico& st = storico();
    frmOpzTrend& dialogo = FrmOpzTrend();
    QObject::disconnect(StatoStorico().salvataggioOpzioni);
    StatoStorico().salvataggioOpzioni = QObject::connect(&dialogo, &frmOpzTrend::OpzioniStoricoSalvate, &st, [] {
        ApplicaTracceStorico();
        AggiornaLegendaStorico();
        FiltraEventi(-1);
    });
    MostraOpzioniGrafico(QStringLiteral("Storico"), st.grfGrafico, &st.lblLeg);
}

void CaricaOpzioniStorico() {
    GraficoTrend& g = storico().grfGrafico;
    CaricaChiaviGrafico(g, SEZIONE_STORICO);
    // A value beyond 16 bits is not a print option: the white background stays.
    const int32_t stampa = NumeroStorico("iOpzioniStampa", "1");
    if (stampa >= INT16_MIN && stampa <= INT16_MAX) OpzioneStampaStorico() = static_cast<int16_t>(stampa);
    for (int i = 0; i < 7; ++i) {
        const int32_t f = NumeroChiaveGrafico(LeggiIni(SEZIONE_STORICO, "FiltroEventi" + QString::number(i), "0"));
        FiltroEventi()[static_cast<size_t>(i)] = f >= INT16_MIN && f <= INT16_MAX ? static_cast<int16_t>(f) : 0;
    }
}

void CaricaTracceStorico() {
    for (size_t i = 0; i < 12; ++i) {
        const QString n = QString::number(i);
        const QString colore = LeggiIni(SEZIONE_STORICO, "TrackColor" + n, QStringLiteral("-1"));
        ColoreTracciaStorico()[i] = colore == QLatin1String("-1") ? ColoriTracciaPredefiniti[i] : NumeroChiaveGrafico(colore);
        SpessoreTracciaStorico()[i] = NumeroChiaveGrafico(LeggiIni(SEZIONE_STORICO, "TrackThick" + n, QStringLiteral("2")));
    }
}

void ApplicaTracceStorico() {
    GraficoTrend& g = storico().grfGrafico;
    for (int i = 0; i < g.VarNum() && i < Storico::NUMERO_TRACCE; ++i) {
        g.VarIndex = i;
        g.setVarLineColor(static_cast<quint32>(ColoreTracciaStorico()[static_cast<size_t>(i)]));
        g.setVarLineWidth(SpessoreTracciaStorico()[static_cast<size_t>(i)]);
    }
    g.Refresh();
}

void AggiornaLegendaStorico() {
    Storico& s = storico();
    GraficoTrend& g = s.grfGrafico;
    const quint32 sfondo = g.TrackBackColor;
    s.pctLegenda.BackColor = sfondo;
    for (int i = 0; i < Storico::NUMERO_TRACCE; ++i) {
        Etichetta& valore = s.lblVTrack(i);
        valore.BackColor = sfondo;
        // A box without a line shows its text in its background colour.
        valore.ForeColor = sfondo;
        if (i < g.VarNum()) {
            g.VarIndex = i;
            valore.ForeColor = g.VarLineColor();
            s.lblLeg(i).ForeColor = g.VarLineColor();
        }
    }
    s.Refresh();
}

void FiltraEventi(int16_t salva) {
    if (salva != 0) {
        frmOpzTrend& dialogo = FrmOpzTrend();
        for (int i = 0; i < 7; ++i) {
            const bool acceso = dialogo.chkFiltroEventi(i).Value() == 1;
            FiltroEventi()[static_cast<size_t>(i)] = acceso ? 1 : 0;
            ScriviIni(SEZIONE_STORICO, "FiltroEventi" + QString::number(i), acceso ? "1" : "0");
        }
    }
    // The filtered journal list is built by the history's event filter from
    // the categories that are on.
}
