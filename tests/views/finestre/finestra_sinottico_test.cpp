// The synoptic view's view on the sample plant: the units' panels on the plant
// picture, their values, alarm marks and off-line signs, and the journal.
#include <QListWidget>

#include "banco_finestre.h"

#include "control/comandi.h"
#include "views/finestre/finestra_sinottico.h"

namespace {
class VistaSinottico : public BancoFinestre {};
}  // namespace

TEST_F(VistaSinottico, InSimulazioneDopoQualchePassata) {
    AvviaCampione(true);
    FinestraSinottico vista;
    EseguiComando(NomiComandi().ComandoSinottico);
    Passate(3);
    GiraIlCiclo();
    ASSERT_TRUE(vista.isVisible());
    const QString pv = formSinottico().PV(0).Caption();
    ASSERT_FALSE(pv.isEmpty());
    EXPECT_EQ(Visibili(EtichetteCon(&vista, pv)), 2);  // a simulated unit's rows share one raw value: PV and SP
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "Zona 1")), 1);
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "OFF-LINE")), 0);
    EXPECT_EQ(vista.Giornale()->count(), formSinottico().Lst_Eventi.ListCount());
    Foto(&vista, "sinottico_simulazione");
}

TEST_F(VistaSinottico, UnUnitaSilenziosaFinoAllaRimozione) {
    CampioneConUnitaSilenziosa(2);
    FinestraSinottico vista;
    EseguiComando(NomiComandi().ComandoSinottico);
    Passate(2);
    GiraIlCiclo();
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "850,3")), 1);
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "OFF-LINE")), 1);
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "----")), 2);  // unit 2's process value and set point
    // Two failed reads, the removal's two lines, and the activation of the
    // sample's event bit that is on.
    ASSERT_EQ(formSinottico().Lst_Eventi.ListCount(), 5);
    EXPECT_EQ(vista.Giornale()->count(), 5);
    EXPECT_EQ(vista.Giornale()->item(4)->text(), formSinottico().Lst_Eventi.List(4));
    EXPECT_EQ(vista.Giornale()->currentRow(), 4);
    Foto(&vista, "sinottico_unita_rimossa");
}
