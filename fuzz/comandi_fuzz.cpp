// The external setting file and the command-sequence files on any bytes, on
// a plant of one programmer and one instrument with recipe parameters and a
// recipe, the units simulated. The rest of the input, cut at NUL bytes: the
// setting file, then the eight sequence files "1V.seq" to "4F.seq". The
// setting file runs (again while it leaves work for the next pass), then the
// sequences of both outcomes; every line is also taken apart by the readers
// the editor uses. A sequence file is only read, never changed.
#include <QDir>
#include <QFileInfo>

#include "comune/ambiente.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "control/sequenze.h"
#include "control/set_esterno.h"
#include "run/stato.h"
#include "bus/comunicazione.h"
#include "settings/file_comandi.h"
#include "settings/impostazioni_seriale.h"
#include "shell/mdi_form.h"
#include "units/caricatori_unita.h"

namespace {
const QByteArray IMPIANTO =
    "[Programmatore 1]\r\nPRESENTE=SI\r\nSTATUS=RR,89,2,3\r\nSERIALE=1\r\nDEVICE=ERO,DM4,42\r\nADDRESS=1\r\n"
    "REMOTE=WW,100\r\nPARAMETERS=2\r\nZONA=Forno\r\nIMPIANTO=0\r\nRICETTA=2\r\nRic_01=SET POINT:WRW,1,1,1\r\n"
    "Ric_02=TEMPO:WRW,2,1,0\r\n1=PV:WR,1,1,1,0\r\n2=SP:WRW,2,1,0,0\r\n"
    "[Strumento 1]\r\nPRESENTE=SI\r\nSERIALE=1\r\nDEVICE=ERO,TLK38,41\r\nADDRESS=5\r\nPARAMETERS=2\r\n"
    "ZONA=Zona 1\r\nIMPIANTO=0\r\nRICETTA=1\r\nRic_01=SP:WRW,5,1,1\r\n1=Temperatura:WRW,100,1,1,0\r\n"
    "2=Allarme:BR,10,1,-3,1\r\n";
const QByteArray RICETTA =
    "[Impianto]\r\nNumero=0\r\n[Programma]\r\nNumero=4\r\n[Programmatore]\r\nParametro_01=850,5\r\n"
    "Parametro_02=30\r\n[Strumento 1]\r\nParametro_01=12\r\n";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 64 * 1024) return 0;
    Ambiente ambiente;
    ambiente.scrivi(NOME_FILE_CONFIGURAZIONE, IMPIANTO);
    ambiente.scrivi("Ricette/tempra.prj", RICETTA);
    ImpostaPercorsiProgramma();
    ModoSimulazione() = true;
    // Whatever still goes to the line (the port is closed) gives up at once.
    PROPRIETA(ImpostaTimeOut(0) && ImpostaTentativi(1));
    if (!CaricaStrumenti() || !CaricaProgrammatori()) PROPRIETA(!"the harness's plant loads");
    PercorsiProgramma().FileSetEsterno = ambiente.percorso("Auto.txt");
    SetEsternoAttivo() = true;
    EsitoSetEsterno() = true;
    NumeroSequenza() = "1";

    const QList<QByteArray> parti = Byte(dati, n).split('\0');
    const QStringList sequenze = NomiFileSequenza();
    ambiente.scrivi("Auto.txt", parti[0]);
    for (int i = 0; i < sequenze.size() && i + 1 < parti.size(); ++i) ambiente.scrivi(sequenze[i], parti[i + 1]);
    QList<QByteArray> prima;
    for (const QString& s : sequenze) prima << ambiente.leggi(s);

    for (const QByteArray& parte : parti)
        for (const QString& riga : RigheDiTesto(parte)) {
            (void)LeggiNumeroSequenza(riga);
            (void)TogliSpazi(riga);
            (void)NomeNellaCartella(riga);
        }

    for (int passata = 0; passata < 3; ++passata) {
        if (!CopiaSetEsternoInAttesa() && !QFileInfo::exists(PercorsoSetEsterno())) break;
        const int esito = EseguiFileSetEsterno();
        PROPRIETA(esito >= 0 && esito <= 2);
        (void)EseguiFileSequenza(esito == 1 ? "V" : "F");
    }
    NumeroSequenza() = "2";
    (void)EseguiFileSequenza("V");
    (void)EseguiFileSequenza("F");

    for (int i = 0; i < sequenze.size(); ++i) PROPRIETA(ambiente.leggi(sequenze[i]) == prima[i]);
    return 0;
}
