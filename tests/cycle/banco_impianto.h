#pragma once
// The reading pass against the simulated plant on a pseudo-terminal: either a
// read table built row by row with a plant described by the test, or the
// sample plant started as the program starts it (its configuration copied
// into the test's program folder, port 1 pointing at the plant of
// tests/fixtures/impianto_sample.txt).
#include <QFile>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../peers/peer_pty.h"
#include "banco_passata.h"
#include "bus/bus.h"
#include "comune/richieste.h"
#include "comune/tempi_bus.h"
#include "shell/avvio.h"

class BancoImpianto : public BancoPassata {
protected:
    void TearDown() override {
        ApriPorta(false);
        impianto.Ferma();
        unsetenv("SUPERVISORE_COM1");
    }

    // Starts the plant with the lines given (the file's format) and points port 1 at it.
    void AvviaImpianto(const std::string& descrizione) {
        const QString file = cartella.percorso("impianto.txt");
        cartella.scrivi("impianto.txt", QByteArray::fromStdString(descrizione));
        ASSERT_TRUE(impianto.Avvia(std::string(PEERS_BIN_DIR) + "/impianto_simulato", {"--impianto", file.toStdString()}))
            << impianto.Errore();
        setenv("SUPERVISORE_COM1", impianto.NomeStazione().c_str(), 1);
    }
    // The plant of a hand-built table: port 1 opened at 9600,E,8,1, every reply awaited.
    void ApriSuImpianto(const std::string& descrizione) {
        AvviaImpianto(descrizione);
        ASSERT_TRUE(ImpostaPorta("1", "9600,E,8,1"));
        ASSERT_TRUE(ApriPorta(true));
        ImpostaTimeOut(ATTESA_RISPOSTA_MS);
        ImpostaTentativi(1);
    }

    // The sample plant: start-up in this process, answering "Si" (communicate)
    // or "No" (simulate) to its question, then supervision running.
    void AvviaCampione(bool simulazione = false) {
        if (!simulazione) {
            QFile f(QStringLiteral(FIXTURES_DIR) + "/impianto_sample.txt");
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            AvviaImpianto(f.readAll().toStdString());
        }
        CopiaCartella(SAMPLE_DIR, cartella.percorso());
        if (PrimaDellAvvio) PrimaDellAvvio();
        dialoghi->risposte = {simulazione ? "No" : "Si"};
        ImpostaCaricatoriRichiesti(CaricatoriPredefiniti());
        ImpostaTerminaProgramma([](int codice) { FAIL() << "start-up ended with " << codice; });
        ASSERT_TRUE(CaricaSplash());
        ASSERT_TRUE(CaricaFinestraPrincipale());
        ASSERT_EQ(dialoghi->mostrati.size(), 1) << dialoghi->mostrati.last().testo.toStdString();
        // Start-up waited the sample's own time-out, whose attempts take a late
        // reply; from here every reply is awaited.
        ImpostaTimeOut(ATTESA_RISPOSTA_MS);
        auto& s = StatoEsecuzione();
        s.SupervisioneAttiva = true;
        s.SupervisioneFerma = false;
        s.StatoSupervisione = 1;
        LivelloUtente() = 30;
        ContatoriComunicazione().ContatoreCicli = -1;
        SvuotaGiornale();
        cedimenti = 0;
    }

    // Runs on the copied sample before the program starts on it (a key to change).
    std::function<void()> PrimaDellAvvio;

    void Comando(const std::string& c) { ASSERT_TRUE(impianto.Comando(c)) << impianto.Errore(); }
    // The requests the plant received since the last call (hex, one per request).
    std::vector<std::string> Traffico() {
        std::vector<std::string> righe;
        EXPECT_TRUE(impianto.Comando("traffico", &righe)) << impianto.Errore();
        EXPECT_TRUE(impianto.Comando("azzera")) << impianto.Errore();
        return righe;
    }
    // The slave addresses of those requests.
    std::vector<int> Indirizzi() {
        std::vector<int> a;
        for (const std::string& t : Traffico()) a.push_back(std::stoi(t.substr(0, 2), nullptr, 16));
        return a;
    }

    PeerPty impianto;
};
