/*
 * Recognises the units before supervision starts. Riconosci walks the unit table and asks each
 * checked ERO or DATEXEL unit for its code, retrying with 100 ms pauses. A unit that gives no
 * answer, or whose code differs, is unchecked and journalled, which sets the result to 0. The
 * operator then chooses whether to start anyway. ImpostaRiconoscimento can store a replacement
 * that RiconosciStrumenti runs instead of this walk.
 */
#include "control/riconoscimento.h"

#include "bus/codici.h"
#include "bus/comunicazione.h"
#include "views/giornale.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/puntatore.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "settings/impostazioni_seriale.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"

#include <stdexcept>

namespace {
// The station's slot for the replacement recognition; while it is empty, the station's own
// recognition runs.
struct ModuloRiconoscimento {
    std::function<int()> sostituto;
};

constexpr int NESSUNA_IDENTITA = 99;  // the last two digits of a read that got no answer

// A whole number of a configured column; a text that is none stops the recognition.
int32_t Intero(const QString& testo) {
    // A configured code such as "41.5" or "abc" throws here; RiconosciStrumenti catches it, shows
    // message 616 and returns 0 for the whole run.
    double v = 0;
    int32_t intero = 0;
    if (!NumeroStretto(testo.trimmed(), v) || !ArrotondaInt32(v, intero) || v != intero)
        throw std::runtime_error("codice non numerico");
    return intero;
}

void Riga(const QString& testa, const QString& testo, bool seleziona = false) {
    RegistraEvento(testa, testa, testo, seleziona);
}

// esito stays -1 while every asked unit answers with its configured code; the first unit removed
// sets it to 0.
int Riconosci() {
    int esito = -1;
    Riga(TestaSistema(8), Stringa(608), true);
    Scambio& s = scambio();
    Strumenti& st = strumenti();
    for (int r = 0; r < s.NumeroRigheUnita(); ++r) {
        const QString linea = s.Lst_Remoto(UNI_SERIALE).List(r).trimmed();
        if (Val(linea) == 1 && st.Chk_InUso1.Value() == 0) continue;
        const int unita = static_cast<int>(Val(s.Lst_Remoto(UNI_UNITA).List(r)));
        CasellaSpunta* casella = st.CasellaUnita(unita);
        if (!casella || casella->Value() == 0) continue;
        const QString costruttore = s.Lst_Remoto(UNI_COSTRUTTORE).List(r).trimmed().toUpper();
        const int indirizzo = static_cast<int>(Val(s.Lst_Remoto(UNI_INDIRIZZO).List(r)));
        int32_t risposta = NESSUNA_IDENTITA;
        if (costruttore == QLatin1String("ERO") || costruttore == QLatin1String("DATEXEL")) {
            const bool ero = costruttore == QLatin1String("ERO");
            // The tries are attempts of one read: a try takes the late reply
            // of an earlier one, and no reply of theirs is taken for the
            // requests that follow.
            const SerieTentativi serie;
            for (int tentativo = 1; tentativo <= TentativiRiconoscimento(); ++tentativo) {
                risposta = ero ? LeggiCodice121A(indirizzo) : LeggiCodice6(indirizzo);
                if (risposta != NESSUNA_IDENTITA) break;
                Dormi(100);  // blocking: nothing else runs during the recognition
            }
            // For DATEXEL, any answer stands in for the configured code, so the comparison below
            // always matches and only silence removes the unit.
            if (!ero && risposta != NESSUNA_IDENTITA) risposta = Intero(s.Lst_Remoto(UNI_CODICE).List(r));
        } else {
            continue;  // another maker stays in supervision unasked
        }
        // Unchecks the unit as an automatic change and journals the cause under class 9 or 11,
        // then writes a line that the unit left supervision.
        auto rimuovi = [&](int classe, const QString& testo) {
            st.ImpostaUnita(*casella, 0, OrigineCambioUnita::Automatica);
            Riga(TestaUnita(unita + 100, '0', classe), testo);
            Riga(TestaUnita(unita + 100, '0', 10), StringaCon(610, QString::number(unita)), true);
            esito = 0;
        };
        if (risposta == NESSUNA_IDENTITA) {
            rimuovi(9, StringaCon(609, QString::number(unita), QString::number(indirizzo)));
        } else if (Intero(s.Lst_Remoto(UNI_CODICE).List(r)) != risposta) {
            rimuovi(11, StringaCon(611, QString::number(unita), QString::number(indirizzo)));
        }
    }
    if (esito == -1) {
        Riga(TestaSistema(13), Stringa(612), true);
        return -1;
    }
    Riga(TestaSistema(13), Stringa(613), true);
    // Yes starts supervision without the removed units (-1); No stops the start (0).
    const int scelta = MsgBox(Stringa(614) + "\r" + Stringa(615), Msg::SiNo | Msg::Critico, Stringa(607));
    return scelta == Msg::Si ? -1 : 0;
}
}  // namespace

int RiconosciStrumenti() {
    const auto& sostituto = stazione().Parte<ModuloRiconoscimento>().sostituto;
    if (sostituto) return sostituto();
    Clessidra clessidra;
    try {
        return Riconosci();
    } catch (const std::exception&) {
        MsgBox(Stringa(616), Msg::Critico, Stringa(607));
        return 0;
    }
}

void ImpostaRiconoscimento(std::function<int()> riconoscimento) {
    stazione().Parte<ModuloRiconoscimento>().sostituto = std::move(riconoscimento);
}
