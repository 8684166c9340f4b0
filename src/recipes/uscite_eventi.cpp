/*
 * Reads a programmer's event or output configuration over the bus, but only once the unit reports
 * the edit state. It builds one text line per event or output and shows them together in one
 * information box. If the operator answers yes to message 1899, the collected keys are written
 * into the programmer's section of the configuration file in one load-write-save pass, and each
 * key is then read back to confirm it. A failed read, an unknown analog range or a failed store
 * ends in a critical box and false.
 */
#include "recipes/uscite_eventi.h"

#include <array>
#include <utility>
#include <vector>

#include "bus/parametri.h"
#include "bus/programmatore.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/profilo.h"
#include "platform/stringhe.h"
#include "recipes/frm_programmer.h"
#include "recipes/linea_ricetta.h"

namespace {

// A read value of -32768 gets its own line (message 1894 or 1898) instead of a function text, and
// an event with it is stored as 0.
constexpr int NON_PREVISTO = -32768;
// Events 1..4 and 10..19 with their registers.
constexpr std::array<std::pair<int, int>, 14> EVENTI = {{{1, 2406}, {2, 2408}, {3, 2410}, {4, 2412},
    {10, 2430}, {11, 2432}, {12, 2434}, {13, 2436}, {14, 2438}, {15, 2440}, {16, 2442}, {17, 2444},
    {18, 2446}, {19, 2448}}};
// Read in this order: functions of outputs 1..4, output 5 function and range,
// output 6 function and range.
constexpr std::array<int, 8> REGISTRI_USCITE = {2100, 2101, 2102, 2103, 2106, 2107, 2111, 2112};

int MessaggioConfigurazione(const QString& testo, int stile, const QString& titolo) {
    return dialoghi().Messaggio(testo, stile | Msg::PrimoPiano, titolo);
}
QString TitoloConfigurazione() { return FrmProgrammer().Caption(); }

// Pads to two digits: 7 gives "07", 15 stays "15".
QString DueCifreConfigurazione(int n) { return QString::number(n).rightJustified(2, '0'); }

}  // namespace

// Event codes map onto consecutive strings: code 0 gives 1871, code 13 gives 1884.
QString TestoFunzioneEvento(int codice) { return codice >= 0 && codice <= 13 ? Stringa(1871 + codice) : QString(); }

// Code 3 gives 1887 on outputs 1-4 and 1889 on the analog ones (1886 + 3); code 4 gives 1888 or
// 1890.
QString TestoFunzioneUscita(int codice, bool analogica) {
    if (codice == 0) return Stringa(1871);
    if (codice == 1 || codice == 2) return Stringa(1884 + codice);
    if (codice == 3 || codice == 4) return Stringa((analogica ? 1886 : 1884) + codice);
    return QString();
}

// The empty optional lets the caller reject an unknown range instead of printing nothing for it.
std::optional<QString> TestoGammaAnalogica(int gamma) {
    if (gamma == 0) return " " + Stringa(1891);
    if (gamma == 1) return " " + Stringa(1892);
    return std::nullopt;
}

bool VerificaImpostazioniUsciteEventi(const QString& numeroProgrammatore, int16_t eventi, int indirizzo) {
    LineaPresaRicetta linea;
    double numero = 0;
    NumeroStretto(numeroProgrammatore, numero);
    // Only STATO_EDIT goes on; 0, 2, negative and any other state each get their own critical
    // message.
    const int stato = LeggiStatoProgrammatore(static_cast<int>(numero), indirizzo, false);
    switch (stato) {
    case STATO_EDIT: break;
    case 0: MessaggioConfigurazione(Stringa(1820), Msg::Critico, TitoloConfigurazione()); return false;
    case 2: MessaggioConfigurazione(Stringa(1821), Msg::Critico, TitoloConfigurazione()); return false;
    default:
        MessaggioConfigurazione(Stringa(stato < 0 ? 1823 : 1822), Msg::Critico, TitoloConfigurazione());
        return false;
    }
    auto errore = [] {
        MessaggioConfigurazione(Stringa(1901), Msg::Critico, TitoloConfigurazione());
        return false;
    };
    // Function-3 read of one register; on an invalid reply it returns false and leaves valore as
    // it was.
    auto leggi = [indirizzo](int registro, int& valore) {
        const ValoreLetto v = LeggiParametro(3, registro, indirizzo);
        if (!v.Valido()) return false;
        valore = static_cast<int>(v.numero);
        return true;
    };

    QString testo, titolo;
    std::vector<std::pair<QString, QString>> chiavi;
    if (eventi == -1) {
        titolo = Stringa(1893);
        // Indexed by event number; slots 5..9 have no register and stay -1, so they print no line.
        std::array<int, 20> valori;
        valori.fill(-1);
        for (const auto& [evento, registro] : EVENTI)
            if (!leggi(registro, valori[static_cast<size_t>(evento)])) return errore();
        for (int e = 1; e <= 19; ++e) {
            int& v = valori[static_cast<size_t>(e)];
            // A value outside 0..13 that is not -32768 prints no line but is stored as read.
            if (v >= 0 && v <= 13) {
                testo += StringaCon(1895, DueCifreConfigurazione(e)) + " " + TestoFunzioneEvento(v) + "\r";
            } else if (v == NON_PREVISTO) {
                testo += StringaCon(1894, DueCifreConfigurazione(e)) + "\r";
                v = 0;
            }
        }
        // Keys are written only for the 14 events with registers, for example EVENT_01 and
        // EVENT_10.
        for (const auto& [evento, registro] : EVENTI)
            chiavi.emplace_back("EVENT_" + DueCifreConfigurazione(evento), QString::number(valori[static_cast<size_t>(evento)]));
    } else {
        titolo = Stringa(1896);
        std::array<int, REGISTRI_USCITE.size()> letti{};
        for (size_t i = 0; i < REGISTRI_USCITE.size(); ++i)
            if (!leggi(REGISTRI_USCITE[i], letti[i])) return errore();
        // Output o's function and, for the analog outputs 5 and 6, its range.
        const std::array<int, 7> funzioni = {0, letti[0], letti[1], letti[2], letti[3], letti[4], letti[6]};
        const std::array<int, 7> gamme = {0, 0, 0, 0, 0, letti[5], letti[7]};
        for (int o = 1; o <= 6; ++o) {
            const int f = funzioni[static_cast<size_t>(o)];
            const bool analogica = o >= 5;
            if (f == NON_PREVISTO) {
                testo += StringaCon(1898, DueCifreConfigurazione(o)) + "\r";
            } else if (f >= 0 && f <= 4) {
                QString riga = StringaCon(1897, DueCifreConfigurazione(o)) + " " + TestoFunzioneUscita(f, analogica);
                // For example, output 5 with function 3 and range 1 gives 1889 followed by " " and
                // 1892. Any range other than 0 or 1 aborts with 1901 before anything is shown.
                if (analogica && f >= 3) {
                    const std::optional<QString> gamma = TestoGammaAnalogica(gamme[static_cast<size_t>(o)]);
                    if (!gamma) return errore();
                    riga += *gamma;
                }
                testo += riga + "\r";
            }
            // Every output gets a key, even one that printed no line; only function 1 gives "SI".
            chiavi.emplace_back("OUT" + QString::number(o) + "_REG", f == 1 ? "SI" : "NO");
        }
    }

    MessaggioConfigurazione(testo, Msg::Informazione, titolo);
    // Any answer but yes returns true with nothing stored.
    if (MessaggioConfigurazione(Stringa(1899), Msg::SiNo | Msg::Domanda, TitoloConfigurazione()) != Msg::Si) return true;

    // Every key in one rewrite, then read back from the file.
    const QString sezione = "Programmatore " + numeroProgrammatore;
    const QString percorso = PercorsoConfigurazione();
    DocumentoProfilo doc;
    bool salvato = doc.Carica(percorso);
    // The && chain skips every step after the first failure.
    for (const auto& [chiave, valore] : chiavi) salvato = salvato && doc.Scrivi(sezione, chiave, valore);
    salvato = salvato && doc.Salva(percorso);
    // The read-back compares each key with the value written, so a save that left the file
    // unchanged still counts as a failure.
    for (const auto& [chiave, valore] : chiavi)
        salvato = salvato && LeggiProfilo(percorso, sezione, chiave, QString()) == valore;
    if (!salvato) {
        MessaggioConfigurazione(StringaCon(2971, percorso), Msg::Critico, TitoloConfigurazione());
        return false;
    }
    MessaggioConfigurazione(Stringa(1900), Msg::Informazione, TitoloConfigurazione());
    return true;
}
