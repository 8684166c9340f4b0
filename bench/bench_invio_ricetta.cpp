// A whole recipe send with its read-back check against the simulated plant
// paced as a real line of 9600 baud, 8E1: a recipe of 50 segments (the smoke
// run: 5) with break and timer events, 40 programmer parameters and the
// parameters of two instruments, sent over a stored program of 5 segments;
// every pause of the send and the check at 100 ms (the check's own 200 ms
// after each group of the program block).
//
// Printed per send: the exchanges; the wall time; the wire time of the
// recorded frames (bytes x 11 / 9600 plus the two gaps of 3.5 characters of
// each exchange); the pauses the send and the check make; and, as the last
// field of the final row "all", wall / (wire + pauses), whose target is 1.05
// at most. Exits non-zero when the send did not succeed or measured nothing
// (no exchange, a ratio that is not a number).
//
//   bench_invio_ricetta [--smoke] [sends, default 3]
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "fumo.h"
#include "bus/comunicazione.h"
#include "bus/programmatore.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "peer_pty.h"
#include "recipes/codifica_ricetta.h"
#include "recipes/frm_programmer.h"
#include "recipes/invio_ricetta.h"
#include "recipes/parametri_ricetta.h"
#include "run/stato.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "settings/traffico_ricetta.h"
#include "comune/tabella_unita.h"

namespace {

using Orologio = std::chrono::steady_clock;
constexpr double CARATTERE = 11.0 / 9600.0;  // seconds

double TempoSulFilo(const std::vector<std::string>& scambi) {
    double caratteri = 0;
    for (const std::string& s : scambi) {
        const auto barra = s.find('|');
        auto byte = [](const std::string& hex) { return hex.empty() ? 0.0 : static_cast<double>((hex.size() + 1) / 3); };
        caratteri += byte(s.substr(0, barra)) + byte(s.substr(barra + 1)) + 2 * 3.5;
    }
    return caratteri * CARATTERE;
}

void Parametro(int d, int p, int registro, int fcLettura, int fcScrittura, int decimali) {
    const auto dd = static_cast<size_t>(d);
    const auto pp = static_cast<size_t>(p);
    ParRicettaNumero()[dd] = static_cast<int16_t>(p);
    ParRicettaRegistro()[dd][pp] = static_cast<int16_t>(registro);
    ParRicettaFcLettura()[dd][pp] = static_cast<int16_t>(fcLettura);
    ParRicettaFcScrittura()[dd][pp] = static_cast<int16_t>(fcScrittura);
    ParRicettaDecimali()[dd][pp] = static_cast<int16_t>(decimali);
}

// The recipe: program 5 of `segmenti` segments alternating ramps and soaks in
// hours and minutes, break events 1 and 2 on alternate segments, event 3 a
// timer with five times.
void Ricetta(int segmenti) {
    frmProgrammer& f = FrmProgrammer();
    f.MenuImpianto_Click(1);
    f.AbilitaEditor(true);
    f.Cmb_NumeroPrg.setListIndex(4);
    f.Cmb_Spezzate.setListIndex(segmenti - 1);
    f.Chk_EnEV(0).setValue(1);
    f.Chk_EnEV(1).setValue(1);
    f.Chk_EnEV(2).setValue(1);
    const char* tempi[] = {"00:10", "00:20", "00:30", "01:00", "02:00"};
    for (int n = 1; n <= 5; ++n) f.Txt_EvTimer(n)(2).setText(tempi[n - 1]);
    for (int i = 0; i < segmenti; ++i) f.txtSP(i).setText(QString::number(100 + 10 * (i / 2)) + ".0");
    for (int i = 0; i < segmenti; ++i) {
        f.txtSP_LostFocus(i);
        f.txtTime(i).setText(QString("%1:%2").arg(i % 24, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')));
        f.txtPID(i).setText(QString::number(i % 6));
        f.txtTrkg(i).setText(QString::number(i % 11));
        f.Check(1 + i % 2)(i).setValue(1);
    }
    for (int p = 1; p <= MAX_PARAMETRI_PROGRAMMATORE; ++p) {
        Parametro(0, p, 300 + p, 3, 6, 1);
        pannelliRicetta().Txt_ValAltriP(p - 1).setText(QString::number(p) + ".5");
    }
    for (int n = 1; n <= 2; ++n) {
        f.Frm_AltroStrumento(n - 1).Tag = "1";
        for (int p = 1; p <= MAX_PARAMETRI_STRUMENTO; ++p) {
            Parametro(n, p, 200 + p, 3, 6, 0);
            pannelliRicetta().Txt_ValAltriS(n)(p - 1).setText(QString::number(p * n));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool fumo = ModoFumo(argc, argv);
    QCoreApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    const int invii = argc > 1 ? std::atoi(argv[1]) : fumo ? 1 : 3;
    const int segmenti = fumo ? 5 : 50;
    Stazione stazione;

    QTemporaryDir casa;
    QFile ini(casa.filePath("Supervisore.INI"));
    if (!casa.isValid() || !ini.open(QIODevice::WriteOnly) ||
        ini.write("[Programmatore 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nInitScale=0\r\nFullScale=1200\r\nDecimals=1\r\n"
                  "OUT1_REG=5\r\nEVENT_01=1\r\nEVENT_02=1\r\nEVENT_03=2\r\n") < 0) {
        std::fprintf(stderr, "the configuration cannot be written\n");
        return 1;
    }
    ini.close();
    ImpostaCartellaProgramma(casa.path());

    std::string righe = "unita 10 ero-programmatore codice=1041 remoto=0\nricetta 10 5 segmenti=5\n"
                        "unita 1 ero-regolatore remoto=0\nunita 2 ero-regolatore remoto=0\n";
    for (int p = 1; p <= MAX_PARAMETRI_PROGRAMMATORE; ++p) righe += "h 10 " + std::to_string(300 + p) + " 0\n";
    for (int p = 1; p <= MAX_PARAMETRI_STRUMENTO; ++p)
        righe += "h 1 " + std::to_string(200 + p) + " 0\nh 2 " + std::to_string(200 + p) + " 0\n";
    QFile descrizione(casa.filePath("impianto.txt"));
    if (!descrizione.open(QIODevice::WriteOnly) || descrizione.write(righe.c_str()) < 0) {
        std::fprintf(stderr, "the plant description cannot be written\n");
        return 1;
    }
    descrizione.close();
    PeerPty impianto;
    if (!impianto.Avvia(PEERS_BIN_DIR "/impianto_simulato",
                        {"--impianto", casa.filePath("impianto.txt").toStdString(), "--cadenza", "9600", "--bit", "11"})) {
        std::fprintf(stderr, "impianto_simulato: %s\n", impianto.Errore().c_str());
        return 1;
    }
    setenv("SUPERVISORE_COM1", impianto.NomeStazione().c_str(), 1);
    if (!ImpostaPorta("1", "9600,E,8,1") || !ApriPorta(true)) {
        std::fprintf(stderr, "the line does not open\n");
        return 1;
    }

    auto dialoghi = std::make_unique<DialoghiScriptati>();
    auto* mostrati = dialoghi.get();
    ImpostaDialoghi(std::move(dialoghi));
    // The pauses of the send and the check, each slept in full.
    double pause = 0;
    ImpostaDormi([&pause](int ms) {
        pause += ms / 1000.0;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });

    RigaUnitaTabella("10", "0", "41", "90");
    RigaUnitaTabella("1", "0", "12", "1");
    RigaUnitaTabella("2", "0", "12", "2");
    Strumenti& st = strumenti();
    Scegli(st.Cmb_TimeOut1, "300");
    Scegli(st.Cmb_Tentativi1, "3");
    Scegli(st.Cmb_TimeOut_Ricetta, "500");
    Scegli(st.Cmb_Tentativi_Ricetta, "3");
    Scegli(st.Cmb_TempoDelSeg, "100");
    Scegli(st.Cmb_TempoInsSeg, "100");
    RipristinaParametriLinea();
    FrmProgrammer().Carica();
    Ricetta(segmenti);
    RemotoCorrente() = {0, 5, 1};  // the programmer's remote coil (the plant menu made its own current)
    RicettaCodificata codificata;
    QString motivo;
    if (!CodificaRicetta(FrmProgrammer(), pannelliRicetta(), 1, true, codificata, &motivo)) {
        std::fprintf(stderr, "the recipe does not encode: %s\n", motivo.toLocal8Bit().constData());
        return 1;
    }

    std::printf("recipe of %d segments, 40 programmer and 2 x 10 instrument parameters, over a stored program of 5 "
                "segments; line 9600,E,8,1 paced by the simulated plant; pauses 100 ms\n", segmenti);
    std::printf("%-6s %9s %10s %10s %10s %8s\n", "send", "exchanges", "wall ms", "wire ms", "pauses ms", "ratio");
    Misure misure;
    double paretiTot = 0, filoTot = 0, pauseTot = 0;
    int scambiTot = 0;
    for (int n = 1; n <= invii; ++n) {
        // Each send finds the previous one's program stored: the question is answered Yes.
        mostrati->risposte = {"Si"};
        mostrati->mostrati.clear();
        impianto.Comando("ricetta 10 5 segmenti=5");
        impianto.Comando("azzera");
        pause = 0;
        bool esito = false;
        const auto t0 = Orologio::now();
        const EsitoInvio e = InviaRicettaImpianto(1, 1, 10, esito);
        const double parete = std::chrono::duration<double>(Orologio::now() - t0).count();
        std::vector<std::string> scambi;
        impianto.Comando("scambi", &scambi);
        if (e != EsitoInvio::Inviata) {
            std::fflush(stdout);
            for (size_t i = scambi.size() > 4 ? scambi.size() - 4 : 0; i < scambi.size(); ++i)
                std::fprintf(stderr, "  %s\n", scambi[i].c_str());
            std::fprintf(stderr, "send %d did not succeed%s%s\n", n, mostrati->mostrati.isEmpty() ? "" : ": ",
                         mostrati->mostrati.isEmpty() ? "" : mostrati->mostrati.last().testo.toLocal8Bit().constData());
            return 1;
        }
        const double filo = TempoSulFilo(scambi);
        std::printf("%-6d %9zu %10.1f %10.1f %10.1f %8.3f\n", n, scambi.size(), parete * 1e3, filo * 1e3, pause * 1e3,
                    parete / (filo + pause));
        misure.Quanti("exchanges of a send", static_cast<long long>(scambi.size()));
        misure.Valore("a send's ratio, wall / (wire + pauses)", parete / (filo + pause));
        paretiTot += parete;
        filoTot += filo;
        pauseTot += pause;
        scambiTot += static_cast<int>(scambi.size());
    }
    std::printf("%-6s %9d %10.1f %10.1f %10.1f %8.3f\n", "all", scambiTot, paretiTot * 1e3, filoTot * 1e3, pauseTot * 1e3,
                paretiTot / (filoTot + pauseTot));
    ApriPorta(false);
    const double rapporto = paretiTot / (filoTot + pauseTot);
    if (fumo)
        std::printf("target: ratio <= 1.05 on 50 segments (not judged on the smoke run's short recipe)\n");
    else
        std::printf("target: ratio <= 1.05: %s\n", rapporto <= 1.05 ? "met" : "MISSED");
    misure.Quanti("sends", invii);
    misure.Valore("all sends' ratio, wall / (wire + pauses)", paretiTot / (filoTot + pauseTot));
    return misure.Esito();
}
