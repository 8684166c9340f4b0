// The recipe editor's view during a send against the simulated plant: the
// monitor panel stands in place of the tabs while the segments go out, the
// tabs come back at the end. With SUPERVISORE_FOTO naming a folder, the panel
// in the segment step and the failure box are saved there.
#include "../../views/finestre/banco_finestre.h"

#include <QApplication>
#include <QGroupBox>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

#include "bus/programmatore.h"
#include "platform/finestre/dialoghi_qt.h"
#include "platform/stringhe.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "recipes/frm_programmer.h"
#include "recipes/invio_ricetta.h"
#include "settings/strumenti.h"
#include "settings/traffico_ricetta.h"
#include "../ricetta_prova.h"
#include "comune/tabella_unita.h"
#include "comune/tempi_bus.h"

namespace invio_ricetta_test {
namespace {
namespace {

// Fixture that builds the simulated plant and the open recipe that both tests send.
class VistaInvio : public BancoFinestre {
protected:
    // Both tests call this before building the view. It loads unit 10 as a programmer, opens a
    // two-segment recipe, keeps each wait on the line to ATTESA_RISPOSTA_MS with few retries, and
    // turns supervision off.
    void Prepara() {
        ImpostaLingua(Lingua::Inglese);
        cartella.scrivi("Supervisore.INI", INI_RICETTA);
        ApriSuImpianto("unita 10 ero-programmatore codice=1041 remoto=0\n");
        RigaUnita r;
        // The first column is the address and matches unit 10 on the simulated plant.
        const QString colonne[COLONNE_UNITA] = {"10", "0", "5", "M", "41", "ERO", "1", "90", "1"};
        for (int c = 0; c < COLONNE_UNITA; ++c) r.colonna[c] = colonne[c];
        scambio().AggiungiRigaUnita(r);
        FrmProgrammer().Carica();
        ApriRicettaProva({{"100.0", "01:30", "2", "", {1}}, {"100.0", "00:45", "", "3", {}}});
        RemotoCorrente() = {0, 5, 1};
        Strumenti& st = strumenti();
        Scegli(st.Cmb_TimeOut1, QString::number(ATTESA_RISPOSTA_MS));
        Scegli(st.Cmb_Tentativi1, "2");
        Scegli(st.Cmb_TimeOut_Ricetta, QString::number(ATTESA_RISPOSTA_MS));
        Scegli(st.Cmb_Tentativi_Ricetta, "1");
        Scegli(st.Cmb_TempoDelSeg, "100");
        Scegli(st.Cmb_TempoInsSeg, "100");
        RipristinaParametriLinea();
        StatoEsecuzione().SupervisioneAttiva = false;
    }
    // Finds the panel by the title the editor model gives the monitor frame. It returns nullptr
    // when no group box carries that caption.
    static QGroupBox* Pannello(QWidget* vista) {
        for (QGroupBox* g : vista->findChildren<QGroupBox*>())
            if (g->title() == FrmProgrammer().Frm_MonitorLettura.Caption) return g;
        return nullptr;
    }
};

}  // namespace

TEST_F(VistaInvio, MonitorPanelStandsInPlaceOfTheTabs) {
    Prepara();
    FinestraProgrammatore vista;
    vista.resize(900, 700);
    vista.show();
    GiraIlCiclo();
    bool visto = false;
    // The pump runs while the send blocks, so it has to process events itself for the view to
    // repaint. It checks only once, when the caption is Stringa(1816) and at least two segments
    // have gone out.
    ImpostaPompa([&] {
        QCoreApplication::processEvents();
        if (visto || FrmProgrammer().Frm_MonitorLettura.Caption != Stringa(1816)) return;
        if (FrmProgrammer().PBar_MonitorLettura.Value < 2) return;
        visto = true;
        QGroupBox* pannello = Pannello(&vista);
        ASSERT_NE(pannello, nullptr);
        EXPECT_TRUE(pannello->isVisible());
        EXPECT_FALSE(vista.Schede()->isVisible());
        // The panel's bar mirrors the model's progress value.
        EXPECT_EQ(pannello->findChild<QProgressBar*>()->value(), FrmProgrammer().PBar_MonitorLettura.Value);
        Foto(&vista, "invio_segmenti");
    });
    bool esito = false;
    EXPECT_EQ(InviaRicettaImpianto(1, 1, 10, esito), EsitoInvio::Inviata);
    EXPECT_TRUE(visto);
    // The tabs and the panel are waited on after the send returns, not asserted at once, because
    // the view catches up through the event loop.
    EXPECT_TRUE(Attendi([&] { return vista.Schede()->isVisible(); }));
    EXPECT_TRUE(Attendi([&] {
        QGroupBox* pannello = Pannello(&vista);
        return pannello == nullptr || !pannello->isVisible();
    }));
}

// The failure box over the editor (only with SUPERVISORE_FOTO set: it shows the real box).
TEST_F(VistaInvio, FotoDelMessaggioDiFallimento) {
    const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
    if (cartella.isEmpty()) GTEST_SKIP() << "SUPERVISORE_FOTO not set";
    Prepara();
    // Injects a fault on unit 10 so that the send ends as Fallita and shows its failure box.
    Comando("guasto 10 eco reg=704 da=2");
    FinestraProgrammatore vista;
    vista.resize(900, 700);
    vista.show();
    GiraIlCiclo();
    // Real Qt dialogs, so the failure box is an actual modal QMessageBox the timer can find.
    ImpostaDialoghi(std::make_unique<DialoghiQt>());
    bool fotografato = false;
    // The send blocks inside the box's event loop, so only a timer can act on it. Every 50 ms it
    // checks the active modal widget. Once that is the failure box, it paints the box over the
    // view, centred across and a third of the way down: a 400×150 box on 900×700 lands at (250,
    // 183). It then saves the picture and closes the box so that InviaRicettaImpianto can return.
    QTimer controllo;
    QObject::connect(&controllo, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->text().startsWith(Stringa(1828))) return;
        QPixmap foto = vista.grab();
        QPainter p(&foto);
        p.drawPixmap((foto.width() - box->width()) / 2, (foto.height() - box->height()) / 3, box->grab());
        p.end();
        foto.save(cartella + "/invio_fallito.png");
        fotografato = true;
        box->close();
    });
    controllo.start(50);
    bool esito = true;
    EXPECT_EQ(InviaRicettaImpianto(1, 1, 10, esito), EsitoInvio::Fallita);
    EXPECT_TRUE(fotografato);
}

}  // namespace
}  // namespace invio_ricetta_test
