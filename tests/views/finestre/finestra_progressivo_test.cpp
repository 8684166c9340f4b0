// The progress view's view on the sample plant with programmer 1 running a
// program: the state tiles, the program, the segment and the time left in it,
// the segment type.
#include <QDir>

#include "banco_finestre.h"

#include "control/comandi.h"
#include "recipes/impianti_ricette.h"
#include "views/finestre/finestra_progressivo.h"
#include "views/form_progressivo.h"

namespace {
class VistaProgressivo : public BancoFinestre {};
}  // namespace

TEST_F(VistaProgressivo, ProgrammatoreUnoInCorso) {
    AvviaCampione();
    // Program 4 of plant 1: its recipe file keeps the number less one.
    QDir().mkpath(cartella.percorso("Ricette1"));
    cartella.scrivi("Ricette1/Tempra.prj", "[Impianto]\r\nNumero=1\r\n[Programma]\r\nNumero=3\r\n");
    PercorsoRicette()[1] = cartella.percorso("Ricette1");
    Comando("programma 10 4 durate=600,1200,600 tipi=1,0,2 passo=60");
    FinestraProgressivo vista;
    EseguiComando(NomiComandi().ComandoProgressivo);
    UnaPassata();
    GiraIlCiclo();
    ASSERT_TRUE(vista.isVisible());
    // The first row's poll drew the recipe; each of the 19 rows' polls moved
    // the program 60 seconds on: the last one found 1080 seconds done, 480 of
    // them in segment 2.
    EXPECT_EQ(formProgressivo().Lin_Prog(0).Segmento, 1);
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "RUN")), 1);
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "STOP")), 0);
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "UNKN")), 2);  // plants 2 and 3: never polled
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "SOAK")), 1);
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "SEG")), 2);
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "4")), 1);
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "0:12:00")), 1);
    // Plants 2 and 3: program, segment and time left.
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "---")), 6);
    Foto(&vista, "progressivo");
}
