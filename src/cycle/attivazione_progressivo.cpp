#include "cycle/attivazione_progressivo.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "bus/parametri.h"
#include "bus/programmatore.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/stringhe.h"
#include "recipes/frm_programmer.h"
#include "recipes/parametri_ricetta.h"
#include "run/stato.h"
#include "settings/scambio.h"
#include "settings/traffico_ricetta.h"
#include "views/form_progressivo.h"

namespace {

constexpr int REGISTRO_SELEZIONE = 600;  // program select, echoed
constexpr int REGISTRO_SEGMENTI = 601;   // segments of the selected program, 0 not stored
constexpr int MAX_SEGMENTI = 50;

// A failure of some step: the unit being handled is released on the way out.
struct Fallimento {};

int16_t NumeroColonna(const QString& testo) {
    int16_t v = 0;
    if (!ArrotondaInt16(Val(testo), v)) throw Fallimento{};
    return v;
}

// Writes one parameter after switching its unit to remote; the echo is
// compared for write codes 5 and 6.
void ScriviParametroRicetta(const QString& testo, const RigaRicetta& riga, int indirizzo,
                            const std::function<bool()>& remoto) {
    int32_t valore = 0;
    if (!ValoreParametroRicetta(testo, riga.decimali, riga.fcScrittura, valore)) throw Fallimento{};
    if (!remoto()) throw Fallimento{};
    const int32_t eco = ScriviParametro(riga.fcScrittura, riga.registro, valore, indirizzo);
    if ((riga.fcScrittura == 5 || riga.fcScrittura == 6) && eco != valore) throw Fallimento{};
}

}  // namespace

bool AttivaProgrammaDaProgressivo(int numeroImpianto, int indirizzo, int numeroProgramma) {
    // A recipe transfer holds the serial line: refused without a word.
    if (StatoEsecuzione().TrasferimentoRicettaInCorso) return false;
    FormProgressivo& f = formProgressivo();
    const QString numero = QString::number(numeroProgramma);
    const auto messaggio = [&](int id) {
        MsgBox(StringaCon(id, numero, f.Lab_QualeImpianto.Caption()), Msg::Esclamazione, f.Caption());
    };
    // The unit released on a failure: the programmer, then each instrument in turn.
    std::function<void()> rilascio = [indirizzo] { RilasciaRemoto(indirizzo); };
    std::optional<TrafficoRicetta> traffico;
    try {
        // The plant's own programmer list, read before anything is sent.
        std::vector<RigaRicetta> parametri;
        if (!LeggiParametriProgrammatore(numeroImpianto, parametri)) throw Fallimento{};
        if (LeggiStatoProgrammatore(numeroImpianto, indirizzo, false) != STATO_EDIT) throw Fallimento{};
        traffico.emplace();
        if (!ImpostaRemoto(indirizzo)) throw Fallimento{};
        if (ScriviParametro(6, REGISTRO_SELEZIONE, numeroProgramma, indirizzo) != numeroProgramma) throw Fallimento{};
        const ValoreLetto letto = LeggiParametro(3, REGISTRO_SEGMENTI, indirizzo);
        int16_t segmenti = 0;
        if (!letto.Valido() || letto.eTesto || !ArrotondaInt16(letto.numero, segmenti) || segmenti < 0 ||
            segmenti > MAX_SEGMENTI)
            throw Fallimento{};
        if (segmenti == 0) {
            messaggio(2516);
            throw Fallimento{};
        }
        if (ScriviParametro(6, RegistroProgrammatore::Attivazione, numeroProgramma, indirizzo) != numeroProgramma)
            throw Fallimento{};
        if (!ImpostaRemoto(indirizzo)) throw Fallimento{};
        PannelliRicetta& pr = pannelliRicetta();
        for (size_t p = 0; p < parametri.size(); ++p)
            ScriviParametroRicetta(pr.Txt_ValAltriP(static_cast<int>(p)).Text(), parametri[p], indirizzo,
                                   [indirizzo] { return ImpostaRemoto(indirizzo); });
        if (!RilasciaRemoto(indirizzo)) throw Fallimento{};

        // The instruments of the plant, in the order of the unit table.
        Scambio& sc = scambio();
        const int righe = sc.Lst_Remoto(UNI_UNITA).ListCount();
        for (int r = 0; r < righe; ++r) {
            const int16_t n = NumeroColonna(sc.Lst_Remoto(UNI_UNITA).List(r));
            if (n < 1 || n > 8) continue;
            if (Val(FrmProgrammer().Frm_AltroStrumento(n - 1).Tag) != numeroImpianto) continue;
            const int16_t slave = NumeroColonna(sc.Lst_Remoto(UNI_INDIRIZZO).List(r));
            const int16_t registro = NumeroColonna(sc.Lst_Remoto(UNI_REMOTO).List(r));
            const int16_t fcScrittura = NumeroColonna(sc.Lst_Remoto(UNI_FC_SCRITTURA).List(r));
            const int16_t fcLettura = NumeroColonna(sc.Lst_Remoto(UNI_FC_LETTURA).List(r));
            rilascio = [=] { RilasciaRemotoParametri(slave, registro, fcLettura, fcScrittura); };
            const auto d = static_cast<size_t>(n);
            const int conta = std::min<int>(ParRicettaNumero()[d], MAX_PARAMETRI_STRUMENTO);
            for (int p = 1; p <= conta; ++p) {
                RigaRicetta riga;
                riga.registro = ParRicettaRegistro()[d][static_cast<size_t>(p)];
                riga.fcScrittura = ParRicettaFcScrittura()[d][static_cast<size_t>(p)];
                riga.decimali = ParRicettaDecimali()[d][static_cast<size_t>(p)];
                ScriviParametroRicetta(pr.Txt_ValAltriS(n)(p - 1).Text(), riga, slave, [=] {
                    return ImpostaRemotoParametri(slave, registro, fcLettura, fcScrittura);
                });
            }
            if (!RilasciaRemotoParametri(slave, registro, fcLettura, fcScrittura)) throw Fallimento{};
        }
        return true;  // the line's settings come back with `traffico`
    } catch (...) {
    }
    // The unit being handled is released once, with the settings in force;
    // then the line's settings come back.
    rilascio();
    if (traffico) traffico.reset();
    else RipristinaParametriLinea();
    messaggio(2517);
    return false;
}
