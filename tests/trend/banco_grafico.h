#pragma once
// The window of one of the two charts that share their limit boxes, the
// real-time and the history chart, for the tests of those boxes: loaded from
// a configuration with one track on the chart, and shown.
#include <QWidget>

#include <memory>

#include "comune/cartella_temp.h"
#include "config/inizializza.h"
#include "history/finestre/finestra_storico.h"
#include "history/storico.h"
#include "platform/dialoghi.h"
#include "trend/finestre/finestra_trend.h"
#include "trend/trend.h"

struct FinestraGraficoProva {
    std::unique_ptr<QWidget> finestra;
    VistaGrafico* vista = nullptr;
};

// The history chart's window with `delloStorico`, else the real-time chart's,
// over the program folder `cartella`, with scripted dialogs.
inline FinestraGraficoProva ApriFinestraGrafico(CartellaTemp& cartella, bool delloStorico) {
    ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
    ImpostaPercorsiProgramma();
    cartella.scrivi("Supervisore.INI", "[Form TREND]\r\nTrackEnable0=1\r\n");
    FinestraGraficoProva f;
    if (delloStorico) {
        auto v = std::make_unique<VistaStorico>();
        f.vista = v.get();
        f.finestra = std::move(v);
        storico().Carica();
    } else {
        auto v = std::make_unique<FinestraTrend>();
        f.vista = v.get();
        f.finestra = std::move(v);
        trend().Carica();
    }
    f.finestra->resize(1000, 680);
    f.finestra->show();
    return f;
}
