#pragma once
// A bench for the bus tests: a Modbus peer on a pseudo-terminal, port 1 of the
// station pointing at it and opened. Every test has a station of its own, so
// the bus settings a test changes go with it.
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "comune/tempi_bus.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "../peers/peer_pty.h"
#include "comune/richieste.h"
#include "bus/bus.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/pompa.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"

class BancoBus : public ::testing::Test {
protected:
    void TearDown() override {
        ApriPorta(false);
        peer.Ferma();
        unsetenv("SUPERVISORE_COM1");
    }

    // Starts a peer program of tests/peers with the description given (written
    // to a file passed as --impianto) and opens port 1 on it.
    void Avvia(const char* programma, const std::string& descrizione, std::vector<std::string> argomenti = {}) {
        ASSERT_TRUE(file.open());
        file.write(descrizione.data(), static_cast<qint64>(descrizione.size()));
        file.flush();
        argomenti.push_back("--impianto");
        argomenti.push_back(file.fileName().toStdString());
        ASSERT_TRUE(peer.Avvia(std::string(PEERS_BIN_DIR) + "/" + programma, argomenti)) << peer.Errore();
        setenv("SUPERVISORE_COM1", peer.NomeStazione().c_str(), 1);
        ASSERT_TRUE(ImpostaPorta("1", "9600,N,8,1"));
        ASSERT_TRUE(ApriPorta(true));
        ImpostaTimeOut(ATTESA_RISPOSTA_MS);
    }
    void AvviaImpianto(const std::string& descrizione) { Avvia("impianto_simulato", descrizione); }

    void Comando(const std::string& c) { ASSERT_TRUE(peer.Comando(c)) << peer.Errore(); }
    // The requests the plant received since the last call (hex, one per request).
    std::vector<std::string> Traffico() {
        std::vector<std::string> righe;
        EXPECT_TRUE(peer.Comando("traffico", &righe)) << peer.Errore();
        EXPECT_TRUE(peer.Comando("azzera")) << peer.Errore();
        return righe;
    }
    std::string Leggi(const std::string& tabella, int indirizzo, int numero) {
        std::vector<std::string> righe;
        EXPECT_TRUE(peer.Comando("leggi " + tabella + " " + std::to_string(indirizzo) + " " + std::to_string(numero), &righe))
            << peer.Errore();
        return righe.empty() ? std::string() : righe.front();
    }
    // Only failures are expected: keep their time-outs short.
    void AttesaBreve(int tentativi) {
        ImpostaTimeOut(ATTESA_SILENZIO_MS);
        ImpostaTentativi(tentativi);
    }
    // A silent unit among units that must answer: the time-out is long
    // enough for their replies on a busy machine.
    void AttesaUnitaMuta(int tentativi) {
        ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
        ImpostaTentativi(tentativi);
    }
    DialoghiScriptati& Dialoghi() {
        auto d = std::make_unique<DialoghiScriptati>();
        auto* p = d.get();
        ImpostaDialoghi(std::move(d));
        return *p;
    }

    CartellaTemp cartella;  // the program folder of the test (the settings write their keys there)
    PeerPty peer;
    QTemporaryFile file;
};
