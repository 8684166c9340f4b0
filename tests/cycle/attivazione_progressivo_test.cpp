// The activation of a stored program from the progress view against the
// simulated plant: the exact requests for a whole activation (programmer in
// Edit, register and coil parameters, one instrument of the plant, another
// plant's instrument untouched), every failing step with what it leaves
// written and released, and the bus settings after every call.
#include <QByteArray>

#include <string>
#include <vector>

#include "banco_impianto.h"

#include "bus/comunicazione.h"
#include "bus/programmatore.h"
#include "comune/nomi_casi.h"
#include "cycle/attivazione_progressivo.h"
#include "recipes/frm_programmer.h"
#include "recipes/parametri_ricetta.h"
#include "settings/strumenti.h"
#include "settings/traffico_ricetta.h"
#include "views/form_progressivo.h"
#include "comune/tabella_unita.h"

namespace attivazione_progressivo_test {
namespace {
namespace {

// Programmer 1 at 10 (remote coil 0, programs 7 with 12 segments, 8 with
// none stored behind it, 9 with 55), programmer 2 at 11, instrument 1 of
// plant 1 at 1, instrument 2 of plant 2 at 2.
const std::string IMPIANTO =
    "unita 10 ero-programmatore codice=1041 remoto=0 programmi=7:12,8:0,9:55,6\n"
    "h 10 300 0\nc 10 7 0\n"
    "unita 11 ero-programmatore codice=1042 remoto=0 programmi=7:3\n"
    "unita 1 ero-regolatore remoto=0\nh 1 200 0\nc 1 5 0\n"
    "unita 2 ero-regolatore remoto=0\nh 2 200 0\n";

// The requests of the programmer's state check at address a (identity, remote, state, release).
std::vector<std::string> ControlloStato(int a) {
    return {Frame(a, 3, 120, 1), Frame(a, 3, 121, 1), Frame(a, 1, 0, 1), Frame(a, 5, 0, 0xFF00),
            Frame(a, 3, 89, 1),  Frame(a, 1, 0, 1),   Frame(a, 5, 0, 0)};
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// A remote switch of a unit in local mode (coil c): read, then switch on.
std::vector<std::string> InRemoto(int a, int c) { return {Frame(a, 1, c, 1), Frame(a, 5, c, 0xFF00)}; }
std::vector<std::string> GiaRemoto(int a, int c) { return {Frame(a, 1, c, 1)}; }
std::vector<std::string> InLocale(int a, int c) { return {Frame(a, 1, c, 1), Frame(a, 5, c, 0)}; }

class Attivazione : public BancoImpianto {
protected:
    void Prepara(const std::string& righe = "", const QByteArray& ini = INI) {
        cartella.scrivi("Supervisore.INI", ini);
        ApriSuImpianto(IMPIANTO + righe);
        RigaUnitaTabella("2", "0", "12", "2");   // plant 2: listed first, never touched
        RigaUnitaTabella("10", "0", "41", "90");
        RigaUnitaTabella("11", "0", "42", "91");
        RigaUnitaTabella("1", "0", "12", "1");
        FrmProgrammer().Frm_AltroStrumento(0).Tag = "1";
        FrmProgrammer().Frm_AltroStrumento(1).Tag = "2";
        // Instrument 1: register 200 with one decimal, coil 5; instrument 2: register 200.
        ParRicettaNumero()[1] = 2;
        ParRicettaRegistro()[1][1] = 200, ParRicettaFcScrittura()[1][1] = 6, ParRicettaDecimali()[1][1] = 1;
        ParRicettaRegistro()[1][2] = 5, ParRicettaFcScrittura()[1][2] = 5, ParRicettaDecimali()[1][2] = 0;
        ParRicettaNumero()[2] = 1;
        ParRicettaRegistro()[2][1] = 200, ParRicettaFcScrittura()[2][1] = 6;
        PannelliRicetta& pr = pannelliRicetta();
        pr.Txt_ValAltriP(0).setText("12.5");
        pr.Txt_ValAltriP(1).setText("1");
        pr.Txt_ValAltriS(1)(0).setText("30,25");
        pr.Txt_ValAltriS(1)(1).setText("0");
        pr.Txt_ValAltriS(2)(0).setText("5");
        RemotoCorrente() = {0, 5, 1};
        formProgressivo().Lab_QualeImpianto.setCaption("Forno A");
        formProgressivo().setCaption("Progressivo Impianto");
        // The line's and the recipe's settings differ, so a check sees which are in force.
        Strumenti& st = strumenti();
        Scegli(st.Cmb_TimeOut1, QString::number(ATTESA_RISPOSTA_MS));
        Scegli(st.Cmb_Tentativi1, "2");
        Scegli(st.Cmb_TimeOut_Ricetta, QString::number(2 * ATTESA_RISPOSTA_MS));
        Scegli(st.Cmb_Tentativi_Ricetta, "3");
        RipristinaParametriLinea();
        // The attempts in force at every yield (each read yields).
        AlCedimento = [this](int) { tentativi.push_back(ComunicazioneMBus().TentativiComunicazione); };
        Traffico();
    }
    // The call; afterwards the line's settings are on the bus again.
    bool Attiva(int programma = 7, int indirizzo = 10) {
        const bool esito = AttivaProgrammaDaProgressivo(1, indirizzo, programma);
        EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 2);
        EXPECT_NEAR(ComunicazioneMBus().TimeOutComunicazione, ATTESA_RISPOSTA_MS / 1000.0, 1e-6);
        return esito;
    }
    std::vector<QString> Messaggi() const {
        std::vector<QString> m;
        for (const auto& d : dialoghi->mostrati) {
            EXPECT_EQ(d.titolo, "Progressivo Impianto");
            EXPECT_EQ(d.stile & 0xF0, Msg::Esclamazione);
            m.push_back(d.testo.left(d.testo.indexOf(' ', 13)));
        }
        return m;
    }
    std::string Leggi(const std::string& cosa) {
        std::vector<std::string> r;
        EXPECT_TRUE(impianto.Comando("leggi " + cosa, &r)) << impianto.Errore();
        return r.empty() ? std::string() : r.front();
    }

    static inline const QByteArray INI =
        "[Programmatore 1]\r\nPRESENTE=SI\r\nRICETTA=2\r\nRic_01=SET:WW,300,1\r\nRic_02=ABIL:BW,7,0\r\n"
        "[Programmatore 2]\r\nPRESENTE=SI\r\nRICETTA=1\r\nRic_01=X:WW,301,0\r\n";
    std::vector<int> tentativi;
};

// The programmer's part of a whole activation of program 7.
std::vector<std::string> Programma7() {
    return ControlloStato(10) + InRemoto(10, 0) +
           std::vector<std::string>{Frame(10, 6, 600, 7), Frame(10, 3, 601, 1), Frame(10, 6, 90, 7)} +
           GiaRemoto(10, 0) + GiaRemoto(10, 0) + std::vector<std::string>{Frame(10, 6, 300, 125)} + GiaRemoto(10, 0) +
           std::vector<std::string>{Frame(10, 5, 7, 0xFF00)} + InLocale(10, 0);
}

TEST_F(Attivazione, TuttaLAttivazione) {
    Prepara();
    EXPECT_TRUE(Attiva());
    const auto atteso = Programma7() + InRemoto(1, 0) + std::vector<std::string>{Frame(1, 6, 200, 302)} +
                        GiaRemoto(1, 0) + std::vector<std::string>{Frame(1, 5, 5, 0)} + InLocale(1, 0);
    EXPECT_EQ(Traffico(), atteso);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    EXPECT_EQ(Leggi("h 10 91"), "7");
    EXPECT_EQ(Leggi("h 10 300"), "125");
    EXPECT_EQ(Leggi("c 10 7"), "1");
    EXPECT_EQ(Leggi("h 1 200"), "302");
    EXPECT_EQ(Leggi("c 10 0"), "0");
    EXPECT_EQ(Leggi("c 1 0"), "0");
    // The recipe settings held from the remote switch on, the state check ran on the line's.
    ASSERT_FALSE(tentativi.empty());
    EXPECT_EQ(tentativi.front(), 2);
    EXPECT_EQ(tentativi.back(), 3);
    // Device 0 and the editor's panel stay as they were.
    EXPECT_EQ(ParRicettaNumero()[0], 0);
}

// --- The failing steps and the edge cases ---

using Richieste = std::vector<std::string>;
struct CasoAttivazione {
    std::string nome;
    std::string righe;                    // plant lines after the plant's own
    std::function<void()> prepara;        // after the fixture's preparation
    int programma;
    bool esito;
    std::vector<QString> messaggi;        // the messages' ids, by their first words
    Richieste traffico;                   // exact requests; empty: `nessunaScrittura` decides
    std::vector<std::pair<std::string, std::string>> registri;  // what the plant holds afterwards
};
std::ostream& operator<<(std::ostream& os, const CasoAttivazione& c) { return os << c.nome; }

const QString M2516 = "Attenzione: Il programma", M2517 = "Attenzione: Si sono";
// The program the simulated programmer has selected when it starts: a
// failure before the selection leaves it there.
const std::string SELEZIONE_INIZIALE = "1";
const Richieste NIENTE;
Richieste R(std::initializer_list<std::string> r) { return r; }
// The programmer's part up to the activation of program n (selection, count, register 90).
Richieste FinoA90(int n) {
    return ControlloStato(10) + InRemoto(10, 0) + R({Frame(10, 6, 600, n), Frame(10, 3, 601, 1), Frame(10, 6, 90, n)});
}

class CasiAttivazione : public Attivazione, public ::testing::WithParamInterface<CasoAttivazione> {};

TEST_P(CasiAttivazione, FallimentiECasiLimite) {
    const CasoAttivazione& c = GetParam();
    Prepara(c.righe);
    if (c.prepara) c.prepara();
    Traffico();
    EXPECT_EQ(Attiva(c.programma), c.esito);
    const Richieste t = Traffico();
    if (!c.traffico.empty()) {
        EXPECT_EQ(t, c.traffico);
    }
    std::vector<QString> m;
    for (const auto& d : dialoghi->mostrati) {
        EXPECT_EQ(d.titolo, "Progressivo Impianto");
        EXPECT_EQ(d.stile & 0xF0, Msg::Esclamazione);
        m.push_back(d.testo.startsWith(M2516) ? "2516" : d.testo.startsWith(M2517) ? "2517" : d.testo);
    }
    EXPECT_EQ(m, c.messaggi);
    for (const auto& [cosa, valore] : c.registri) EXPECT_EQ(Leggi(cosa), valore) << cosa;
}

INSTANTIATE_TEST_SUITE_P(
    Attivazione, CasiAttivazione,
    ::testing::Values(
        // Step 2: another state; the failure path's release finds the programmer local.
        CasoAttivazione{"stato run", "h 10 89 2\n", {}, 7, false, {"2517"},
                        ControlloStato(10) + R({Frame(10, 1, 0, 1)}), {{"h 10 600", SELEZIONE_INIZIALE}, {"h 10 91", "0"}}},
        CasoAttivazione{"non identificato", "h 10 121 1099\n", {}, 7, false, {"2517"},
                        R({Frame(10, 3, 120, 1), Frame(10, 3, 121, 1), Frame(10, 1, 0, 1)}), {{"h 10 600", SELEZIONE_INIZIALE}}},
        // Steps 5 to 8.
        CasoAttivazione{"601 zero", "", {}, 8, false, {"2516", "2517"},
                        ControlloStato(10) + InRemoto(10, 0) + R({Frame(10, 6, 600, 8), Frame(10, 3, 601, 1)}) +
                            InLocale(10, 0), {{"h 10 600", "8"}, {"h 10 91", "0"}, {"c 10 0", "0"}}},
        CasoAttivazione{"601 oltre 50", "", {}, 9, false, {"2517"},
                        ControlloStato(10) + InRemoto(10, 0) + R({Frame(10, 6, 600, 9), Frame(10, 3, 601, 1)}) +
                            InLocale(10, 0), {{"h 10 91", "0"}}},
        CasoAttivazione{"eco 600", "guasto 10 eco fc=6 reg=600\n", {}, 7, false, {"2517"},
                        ControlloStato(10) + InRemoto(10, 0) + R({Frame(10, 6, 600, 7)}) + InLocale(10, 0),
                        {{"h 10 91", "0"}}},
        CasoAttivazione{"eco 90", "guasto 10 eco fc=6 reg=90\n", {}, 7, false, {"2517"}, FinoA90(7) + InLocale(10, 0),
                        {{"c 10 0", "0"}}},
        // Step 10: boxes that do not encode fail before their write.
        CasoAttivazione{"casella vuota", "", [] { pannelliRicetta().Txt_ValAltriP(0).setText(""); }, 7, false,
                        {"2517"}, FinoA90(7) + GiaRemoto(10, 0) + InLocale(10, 0), {{"h 10 91", "7"}, {"h 10 300", "0"}}},
        CasoAttivazione{"casella fuori scala", "", [] { pannelliRicetta().Txt_ValAltriP(0).setText("3276.8"); }, 7,
                        false, {"2517"}, FinoA90(7) + GiaRemoto(10, 0) + InLocale(10, 0), {{"h 10 300", "0"}}},
        CasoAttivazione{"bobina 2", "", [] { pannelliRicetta().Txt_ValAltriP(1).setText("2"); }, 7, false, {"2517"},
                        FinoA90(7) + GiaRemoto(10, 0) + GiaRemoto(10, 0) + R({Frame(10, 6, 300, 125)}) +
                            InLocale(10, 0), {{"h 10 300", "125"}, {"c 10 7", "0"}}},
        CasoAttivazione{"eco bobina", "guasto 10 eco fc=5 reg=7\n", {}, 7, false, {"2517"}, {},
                        {{"h 10 300", "125"}, {"c 10 0", "0"}}},
        // Step 13: the instrument being handled is released.
        CasoAttivazione{"eco strumento", "guasto 1 eco fc=6 reg=200\n", {}, 7, false, {"2517"},
                        Programma7() + InRemoto(1, 0) + R({Frame(1, 6, 200, 302)}) + InLocale(1, 0),
                        {{"c 1 0", "0"}, {"c 10 0", "0"}}},
        CasoAttivazione{"strumento senza parametri", "", [] { ParRicettaNumero()[1] = 0; }, 7, true, {},
                        Programma7() + R({Frame(1, 1, 0, 1)}), {}},
        CasoAttivazione{"strumento senza remoto", "",
                        [] {
                            scambio().Lst_Remoto(UNI_REMOTO).setList(3, "-1");
                        },
                        7, true, {}, Programma7() + R({Frame(1, 6, 200, 302), Frame(1, 5, 5, 0)}), {}},
        CasoAttivazione{"mantieni remoto", "", [] { strumenti().Chk_MantieniRemoto1.setValue(1); }, 7, true, {}, {},
                        {{"c 10 0", "1"}, {"c 1 0", "1"}, {"h 1 200", "302"}}},
        // A closed port: every exchange fails, each waited out.
        CasoAttivazione{"simulazione", "",
                        [] {
                            ModoSimulazione() = true;
                            ApriPorta(false);
                            Scegli(strumenti().Cmb_TimeOut_Ricetta, QString::number(ATTESA_SILENZIO_MS));
                        },
                        7, false, {"2517"}, {}, {{"h 10 600", SELEZIONE_INIZIALE}}}),
    NomiCasi());

// The programmer's own list is read at each call: no list, only the activation;
// a list that cannot be read fails before anything is written.
TEST_F(Attivazione, ListaDelProgrammatore) {
    Prepara("", "[Programmatore 1]\r\nPRESENTE=SI\r\nRICETTA=0\r\n");
    ParRicettaNumero()[1] = 0;
    EXPECT_TRUE(Attiva());
    EXPECT_EQ(Traffico(), FinoA90(7) + GiaRemoto(10, 0) + InLocale(10, 0) + R({Frame(1, 1, 0, 1)}));
    cartella.scrivi("Supervisore.INI", "[Programmatore 1]\r\nPRESENTE=SI\r\nRICETTA=1\r\nRic_01=SET:WR,300,0\r\n");
    EXPECT_FALSE(Attiva());
    EXPECT_EQ(Traffico(), R({Frame(10, 1, 0, 1)}));
    // Device 0 (the editor's) is never used nor changed.
    ParRicettaNumero()[0] = 1;
    ParRicettaRegistro()[0][1] = 301;
    cartella.scrivi("Supervisore.INI", INI);
    Comando("h 10 301 0");
    EXPECT_TRUE(Attiva());
    EXPECT_EQ(Leggi("h 10 301"), "0");
    EXPECT_EQ(ParRicettaNumero()[0], 1);
}

// The silent register 601 is asked the recipe attempts' times, with the recipe settings.
TEST_F(Attivazione, Registro601MutoConITentativiDellaRicetta) {
    Prepara("guasto 10 silenzio reg=601\n");
    // Each of the three attempts is waited out.
    Scegli(strumenti().Cmb_TimeOut_Ricetta, QString::number(ATTESA_UNITA_MUTA_MS));
    EXPECT_FALSE(Attiva());
    int letture = 0;
    for (const auto& t : Traffico()) letture += t == Frame(10, 3, 601, 1);
    EXPECT_EQ(letture, 3);
    EXPECT_EQ(Leggi("h 10 91"), "0");
    EXPECT_EQ(Leggi("c 10 0"), "0");
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_TRUE(dialoghi->mostrati[0].testo.startsWith(M2517));
}

// An absent programmer (address -1): nothing is written, message 2517 alone.
TEST_F(Attivazione, ProgrammatoreAssente) {
    Prepara();
    EXPECT_FALSE(Attiva(7, -1));
    for (const auto& t : Traffico()) EXPECT_TRUE(t.substr(3, 2) != "05" && t.substr(3, 2) != "06") << t;
    EXPECT_EQ(Leggi("h 10 600"), SELEZIONE_INIZIALE);
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_TRUE(dialoghi->mostrati[0].testo.startsWith(M2517));
}

}  // namespace

}  // namespace
}  // namespace attivazione_progressivo_test
