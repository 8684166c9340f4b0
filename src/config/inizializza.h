#pragma once
// The program-wide values filled once at start-up by the global initialisation:
// the paths under the program folder, the command keys and fixed texts of the
// string table, the channel count, the enabled plants and the order mode.
#include <QString>

#include <array>
#include <cstdint>

struct PercorsiProgrammaDati {
    QString CartellaRegistrazioni;      // program folder + "/Recording/"
    QString CartellaOrdini;             // program folder + "/Orders/"
    QString CartellaCSV;                // program folder + "/CSV/"
    QString FileElencoImpianti;         // program folder + "/ElencoImpianti.lst"
    QString FileElencoCommesse;         // program folder + "/ElencoCommesse.lst"
    QString CartellaPulsanti;           // program folder + "/Pulsanti/"
    QString CartellaEventi;             // [LISTA EVENTI] "Cartella", trimmed (start-up)
    QString FileSetEsternoPredefinito;  // program folder + "/Auto.txt" (start-up)
    QString FileSetEsterno;             // [Ciclo Ricetta] "SetPath" (settings loader)
};
PercorsiProgrammaDati& PercorsiProgramma();

// The command keys that the toolbar passes to EseguiComando.
struct NomiComandiDati {
    QString ComandoAmministrazione = QStringLiteral("AMMINISTRAZIONE");
    QString ComandoUtenti;
    QString ComandoLotto;
    QString ComandoSinottico;
    QString ComandoAnalitico;
    QString ComandoProgressivo;
    QString ComandoRicette;
    QString ComandoTrend;
    QString ComandoStorico;
    QString ComandoComms;
    QString ComandoAllarmi;
    QString ComandoStart;
    QString ComandoStop;
    QString ComandoAttesa;
};
NomiComandiDati& NomiComandi();

struct TestiFissiDati {
    std::array<QString, 5> NomiLivelli;  // levels 0, 10, 20, 30, 50
    QString TitoloModificaUtenti;
    QString MessaggioNonPrevisto;
    QString SuonoNonPrevisto;
    QString PrefissoNonPrevisto;
    QString TestoSupervisoreFermo;
    QString TestoSupervisoreInFunzione;
};
TestiFissiDati& TestiFissi();

// The name of a user level (0, 10, 20, 30, 50); empty for any other number.
QString NomeLivello(int livello);

int16_t& NumeroTracce();    // channels counted in [Canali]
int16_t& NumeroImpianti();  // enabled plants with a name; at least 1
std::array<QString, 7>& NomiImpianti();  // 0 "Tutto", then the enabled plants
// The chart printout and the history report also print the window itself
// ([Print] "Form"; the administration's channel page sets it again).
bool& StampaForm();
int16_t& ModoCommesse();    // 1 classic job orders, 2 two-step job orders
// The order mode that a [Pages] "TipoCommessa" value gives: its number plus 1
// when that is 1 or 2, else 1 (classic).
int16_t ModoCommesseDa(const QString& tipoCommessa);

inline constexpr const char* NOME_FILE_ELENCO_IMPIANTI = "ElencoImpianti.lst";
inline constexpr const char* NOME_FILE_ORDINI = "Ordini.txt";

// The whole global initialisation, in its order.
void Inizializza();
// Copies the program folder's ".bmp" pictures into CartellaPulsanti when missing there.
void CopiaPulsanti();
// Creates "Ordini.txt" in the program folder when it is missing.
void CreaFileOrdini();
// Sets the paths of PercorsiProgramma that the initialisation owns.
void ImpostaPercorsiProgramma();
// Loads NomiComandi and TestiFissi from the string table (current language).
void CaricaTestiFissi();
