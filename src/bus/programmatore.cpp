/*
 * Drives the programmer units over the bus. Their address, code and maker come from the unit-table
 * row numbered 89 plus the programmer's number, and each command is framed by putting the unit in
 * remote mode and releasing it afterwards. The remote register and its function codes come from
 * the station's RemotoCorrenteDati part; both remote helpers read the register and write only when
 * it holds the other state. The dialog title and the recipe redraw are callbacks stored in
 * ImpostazioniBus and do nothing when absent. In simulation, the remote helpers and the state read
 * answer after 50 ms with no traffic.
 */
#include "bus/programmatore.h"

#include "bus/codici.h"
#include "bus/parametri.h"
#include "bus/comunicazione.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "platform/stazione.h"

// This station part supplies the register and function codes that ImpostaRemoto and RilasciaRemoto
// pass on.
RemotoCorrenteDati& RemotoCorrente() { return stazione().Parte<RemotoCorrenteDati>(); }

namespace {

QString Titolo() {
    const auto& titolo = ImpostazioniBus().TitoloRicette;
    return titolo ? titolo() : QString();
}
void Ridisegna() {
    if (const auto& ridisegna = ImpostazioniBus().RidisegnoRicette) ridisegna();
}

// Index comando 0 to 6 gives the value written to the state register; 4 is never written.
constexpr int VALORI_COMANDO[] = {1, 2, 3, 5, 6, 7, 8};
// State n (0 to 8) shows string TESTI_STATO[n]; TestoStatoProgrammatore falls back to 1803.
constexpr int TESTI_STATO[] = {1801, 1719, 1720, 1721, 1802, 1722, 1723, 1724, 1725};

// A column of the programmer's row in the unit table; empty without a row.
QString CampoProgrammatore(int numeroProgrammatore, ImpostazioniBusDati::Campo campo) {
    // Programmer 1 looks up unit "90" and programmer 9 looks up unit "98"; any other number has no
    // row.
    if (numeroProgrammatore < 1 || numeroProgrammatore > 9) return QString();
    const auto& cerca = ImpostazioniBus().CampoUnita;
    return cerca ? cerca(QString::number(89 + numeroProgrammatore), campo) : QString();
}

int16_t NumeroCampo(int numeroProgrammatore, ImpostazioniBusDati::Campo campo) {
    double v = 0;
    int16_t intero = 0;
    // The result is -1 for an empty field, for text NumeroStretto rejects, or for a value
    // ArrotondaInt16 cannot hold.
    if (!NumeroStretto(CampoProgrammatore(numeroProgrammatore, campo), v) || !ArrotondaInt16(v, intero)) return -1;
    return intero;
}

// The remote register as a whole number: 0, 1, or -1 for anything else.
int StatoRemoto(int indirizzo, int registro, int fcLettura) {
    // A text read (fcLettura 0 or below) or 99999 is not Valido, so both give -1.
    const ValoreLetto v = LeggiParametro(fcLettura, registro, indirizzo);
    if (!v.Valido()) return -1;
    if (v.numero == 0) return 0;
    if (v.numero == 1) return 1;
    return -1;
}

bool MantieniRemoto() {
    const auto& mantieni = ImpostazioniBus().MantieniRemoto;
    return mantieni && mantieni();
}

}  // namespace

// Stored for Titolo and Ridisegna; an empty function leaves the title empty and skips the redraw.
void ImpostaFinestraRicette(std::function<QString()> titolo, std::function<void()> ridisegna) {
    ImpostazioniBus().TitoloRicette = std::move(titolo);
    ImpostazioniBus().RidisegnoRicette = std::move(ridisegna);
}

int16_t IndirizzoProgrammatore(int numeroProgrammatore) { return NumeroCampo(numeroProgrammatore, ImpostazioniBusDati::Campo::Indirizzo); }
int16_t CodiceProgrammatore(int numeroProgrammatore) { return NumeroCampo(numeroProgrammatore, ImpostazioniBusDati::Campo::Codice); }

int16_t TipoCostruttoreProgrammatore(int numeroProgrammatore) {
    // Surrounding blanks and case are ignored, so " ero " matches; any other maker gives -1.
    return CampoProgrammatore(numeroProgrammatore, ImpostazioniBusDati::Campo::Costruttore).trimmed().toUpper() == QLatin1String("ERO")
               ? COSTRUTTORE_ERO
               : -1;
}

bool ImpostaRemotoParametri(int indirizzo, int registro, int fcLettura, int fcScrittura) {
    if (ModoSimulazione()) {
        Dormi(50);
        return true;
    }
    if (registro < 0) return true;  // a unit without remote register
    switch (StatoRemoto(indirizzo, registro, fcLettura)) {
    // -256 is encoded as 0xFF00 and decodes back as -256, so success means the unit echoed exactly
    // that word. A register already at 1 is left unwritten.
    case 0: return ScriviParametro(fcScrittura, registro, -256, indirizzo) == -256;
    case 1: return true;
    // An unreadable register, or a value other than 0 or 1, fails without a write.
    default: return false;
    }
}

bool RilasciaRemotoParametri(int indirizzo, int registro, int fcLettura, int fcScrittura) {
    if (ModoSimulazione()) {
        Dormi(50);
        return true;
    }
    // With keep-remote on, the unit stays remote and nothing is read or written.
    if (registro < 0 || MantieniRemoto()) return true;
    switch (StatoRemoto(indirizzo, registro, fcLettura)) {
    case 0: return true;
    case 1: return ScriviParametro(fcScrittura, registro, 0, indirizzo) == 0;
    default: return false;
    }
}

bool ImpostaRemoto(int indirizzo) {
    return ImpostaRemotoParametri(indirizzo, RemotoCorrente().RegRemoto, RemotoCorrente().FcLetturaRemoto,
                                  RemotoCorrente().FcScritturaRemoto);
}

bool RilasciaRemoto(int indirizzo) {
    return RilasciaRemotoParametri(indirizzo, RemotoCorrente().RegRemoto, RemotoCorrente().FcLetturaRemoto,
                                   RemotoCorrente().FcScritturaRemoto);
}

// For example, comando 3 writes 5; a comando outside 0 to 6 gives -1.
int ValoreComandoStato(int comando) { return comando >= 0 && comando <= 6 ? VALORI_COMANDO[comando] : -1; }

QString TestoStatoProgrammatore(int stato) { return Stringa(stato >= 0 && stato <= 8 ? TESTI_STATO[stato] : 1803); }

bool CambiaStatoProgrammatore(int indirizzo, int comando, bool silenzioso) {
    const int valore = ValoreComandoStato(comando);
    bool riuscito = false;
    if (valore >= 0) {
        // If ImpostaRemoto fails, the && skips the write, so nothing is sent to the state
        // register.
        riuscito = ImpostaRemoto(indirizzo) && ScriviParametro(6, RegistroProgrammatore::Stato, valore, indirizzo) == valore;
        // Back to local mode on success and on failure alike.
        RilasciaRemoto(indirizzo);
    }
    // An invalid comando also shows the failure message, since riuscito stays false.
    if (!silenzioso) {
        if (riuscito) MsgBox(Stringa(1799), Msg::Informazione, Titolo());
        else MsgBox(Stringa(1800), Msg::Critico, Titolo());
    }
    return riuscito;
}

int16_t LeggiStatoProgrammatore(int numeroProgrammatore, int indirizzo, bool mostra) {
    if (ModoSimulazione()) {
        Dormi(50);
        return STATO_EDIT;
    }
    // -100 means no configured code or maker; it also stays -100 when remote mode fails or the
    // state read is not a number from 0 to 8.
    int16_t esito = -100;
    const int16_t codice = CodiceProgrammatore(numeroProgrammatore);
    const int16_t tipo = TipoCostruttoreProgrammatore(numeroProgrammatore);
    if (codice == -1 || tipo == -1) {
        esito = -100;
    } else if (LeggiCodice120(indirizzo) != tipo) {
        esito = -120;
    } else if (LeggiCodice121A(indirizzo) != codice) {
        esito = -121;
    } else {
        // The unit is the programmer configured: only now is anything written to it.
        if (ImpostaRemoto(indirizzo)) {
            const ValoreLetto v = LeggiParametro(3, RegistroProgrammatore::Stato, indirizzo);
            if (v.Valido() && v.numero >= 0 && v.numero <= 8) {
                esito = static_cast<int16_t>(v.numero);
                if (mostra)
                    dialoghi().Messaggio(Stringa(1804) + " " + TestoStatoProgrammatore(esito), Msg::Informazione, Titolo());
            }
        }
        RilasciaRemoto(indirizzo);
    }
    // The redraw runs on every path outside simulation.
    Ridisegna();
    return esito;
}

bool AttivaRicettaProgrammatore(int numeroProgrammatore, int indirizzo, int numeroRicetta) {
    const QString numero = QString::number(numeroRicetta);
    // LeggiStatoProgrammatore has already set and released remote mode once; remote mode is set
    // again below for the write.
    if (LeggiStatoProgrammatore(numeroProgrammatore, indirizzo, false) != STATO_EDIT) {
        MsgBox(Stringa(1805), Msg::Critico, Titolo());
        // True here and after a declined question means the command ended without a bus failure;
        // only a failed remote switch or a missing echo gives false.
        return true;
    }
    if (MsgBox(StringaCon(1806, numero), Msg::Domanda | Msg::SiNo, Titolo()) != Msg::Si) return true;
    if (ImpostaRemoto(indirizzo)) {
        const int32_t eco = ScriviParametro(6, RegistroProgrammatore::Attivazione, numeroRicetta, indirizzo);
        if (eco != static_cast<int32_t>(NESSUNA_RISPOSTA)) {
            // An echo that differs from numeroRicetta still returns true, after the critical
            // message.
            if (eco == numeroRicetta) MsgBox(StringaCon(1807, numero), Msg::Informazione, Titolo());
            else MsgBox(StringaCon(1808, numero), Msg::Critico, Titolo());
            Ridisegna();
            RilasciaRemoto(indirizzo);
            return true;
        }
    }
    // This is reached when remote mode could not be set or the write got no echo after every
    // attempt.
    RilasciaRemoto(indirizzo);
    MsgBox(Stringa(1809), Msg::Critico, Titolo());
    Ridisegna();
    return false;
}
