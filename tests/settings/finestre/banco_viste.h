#pragma once
// The sample plant started in simulation, with the settings window's and the
// exchange window's views made before start-up as the program makes them; a
// check waits for what it checks (Attendi, Diventa).
#include <QApplication>
#include <QGroupBox>
#include <QPixmap>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "users/livello.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "settings/finestre/finestra_scambio.h"
#include "settings/finestre/finestra_strumenti.h"
#include "shell/avvio.h"


// A few turns of the loop: the merged redraws done, before a picture.
inline void GiraIlCiclo() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

class VisteImpostazioni : public ::testing::Test {
protected:
    void SetUp() override {
        CopiaCartella(SAMPLE_DIR, cartella_.percorso());
        auto d = std::make_unique<DialoghiScriptati>();
        d->risposte = {"No"};
        ImpostaDialoghi(std::move(d));
        ImpostaTerminaProgramma([](int) { FAIL() << "fatal stop"; });
        strumentiVista_ = std::make_unique<FinestraStrumenti>();
        scambioVista_ = std::make_unique<FinestraScambio>();
        ASSERT_TRUE(CaricaSplash());
        ASSERT_TRUE(CaricaFinestraPrincipale());
        GiraIlCiclo();
    }
    void TearDown() override {
        scambioVista_.reset();
        strumentiVista_.reset();
        ImpostaTerminaProgramma({});
    }
    static void Livello(int livello) {
        LivelloUtente() = static_cast<int16_t>(livello);
        ApplicaLivelloUtente();
    }
    template <typename W>
    static W* Con(QWidget* radice, const QString& testo) {
        for (W* w : radice->findChildren<W*>())
            if (w->text() == testo) return w;
        return nullptr;
    }
    static QGroupBox* Riquadro(QWidget* radice, const QString& titolo) {
        for (QGroupBox* g : radice->findChildren<QGroupBox*>())
            if (g->title() == titolo) return g;
        return nullptr;
    }
    // A picture for a person to look at, saved only where SUPERVISORE_FOTO names a folder.
    static void Foto(QWidget* w, const QString& nome) {
        const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
        if (!cartella.isEmpty()) w->grab().save(cartella + "/" + nome + ".png");
    }
    // Every tab of a window drawn in turn, each a picture named after the
    // window and the level, saved as Foto saves.
    static void Fotografa(QWidget* finestra, QTabWidget* schede, const QString& nome, int livello) {
        finestra->resize(1024, 720);
        const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
        for (int t = 0; t < schede->count(); ++t) {
            schede->setCurrentIndex(t);
            GiraIlCiclo();
            const QPixmap foto = finestra->grab();
            if (!cartella.isEmpty())
                foto.save(cartella + QString("/supervisore-%1-livello%2-scheda%3.png").arg(nome).arg(livello).arg(t));
        }
    }

    CartellaTemp cartella_;
    std::unique_ptr<FinestraStrumenti> strumentiVista_;
    std::unique_ptr<FinestraScambio> scambioVista_;
};

