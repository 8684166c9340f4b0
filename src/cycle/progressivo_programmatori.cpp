#include "cycle/progressivo_programmatori.h"

#include "bus/parametri.h"
#include "bus/programmatore.h"
#include "config/pagine_abilitate.h"
#include "run/stato.h"
#include "cycle/servizi_passata.h"
#include "platform/numeri.h"
#include "platform/pompa.h"
#include "recipes/frm_programmer.h"
#include "settings/strumenti.h"
#include "views/form_progressivo.h"
#include "cycle/progressivo.h"
#include "cycle/attivazione_progressivo.h"
#include "units/configurazione_programmatore.h"

namespace {
constexpr int PROGRAMMATORI_CON_DIAGRAMMA = 3;
constexpr int32_t LETTURA_FALLITA = 99999;

// The programmer is polled while it is in supervision, the progress page is
// enabled, its plant is configured and supervision runs. Looked at again for
// every programmer, so a Stop taken at a yield hides the ones still to come.
bool DaInterrogare(int k) {
    return strumenti().Chk_Programmatore(k - 1).Value() == 1 && PagineAbilitate().PaginaProgressivoAbilitata &&
           FrmProgrammer().MenuImpianto_(k).Visible && !StatoEsecuzione().SupervisioneFerma;
}

// A register of programmer k as a whole number; LETTURA_FALLITA when no valid
// reply came. The address is looked up for every read.
int32_t Registro(int k, int registro) {
    const ValoreLetto v = LeggiParametro(3, registro, IndirizzoProgrammatore(k));
    int32_t n = LETTURA_FALLITA;
    if (!v.Valido() || !ArrotondaInt32(v.numero, n)) return LETTURA_FALLITA;
    return n;
}

// The letter of the state display: "C" controller, "R" edit, "V" a program
// under way (2 to 8), "G" anything else, a failed read included.
QString LetteraStato(int32_t stato) {
    if (stato == 0) return QStringLiteral("C");
    if (stato == 1) return QStringLiteral("R");
    if (stato >= 2 && stato <= 8) return QStringLiteral("V");
    return QStringLiteral("G");
}

void NascondiAvanzamento(int d) {
    MostraAvanzamento(d, -1, 0);
    MostraTipoSegmento(d, -1);
}

void Interroga(int k) {
    const int d = k - 1;
    FormProgressivo& f = formProgressivo();
    // The program label is the memory of the recipe drawn: a different number
    // reloads it. An idle programmer's label reads "---" (0), so its recipe is
    // read again at every poll while register 91 is not 0. A failed read names
    // no program and loads nothing.
    const int32_t programma = Registro(k, 91);
    if (programma != LETTURA_FALLITA && Val(f.LabPrgAttivo(d).Caption()) != programma)
        CaricaRicettaAttiva(d, programma);
    const int32_t stato = Registro(k, 89);
    MostraStatoProgrammatore(k, LetteraStato(stato), stato);
    DoEvents();
    if (stato < 2 || stato > 8) {
        NascondiAvanzamento(d);
        return;
    }
    if (f.Pic_Diagramma(d).Tag == QLatin1String("1")) {
        const int32_t segmento = Registro(k, 92);
        const int32_t residuo = Registro(k, 95);
        // The segment is passed counted from 0; one that does not fit (a
        // failed read among them) leaves the cursor where it was.
        int16_t daZero = 0;
        if (segmento != LETTURA_FALLITA && ArrotondaInt16(static_cast<double>(segmento) - 1, daZero))
            MostraAvanzamento(d, daZero, residuo);
    }
    MostraTipoSegmento(d, Registro(k, 93));
}
}  // namespace

void AggiornaProgressivoProgrammatori() {
    if (StatoEsecuzione().TrasferimentoRicettaInCorso) return;  // the line is a recipe transfer's
    for (int k = 1; k <= PROGRAMMATORI_CON_DIAGRAMMA; ++k) {
        if (DaInterrogare(k)) Interroga(k);
        else NascondiAvanzamento(k - 1);
        DoEvents();
    }
}

void CollegaProgressivo() {
    ServiziPassata().AggiornaProgressivo = AggiornaProgressivoProgrammatori;
    auto& servizi = formProgressivo().ServiziSelezione;
    servizi.TriploRemoto = [](int n) {
        if (n < 1 || n > 9) return;
        const ConfigurazioneProgrammatoreDati& c = ConfigurazioneProgrammatore()[static_cast<size_t>(n)];
        RemotoCorrente() = {c.RegRemotoProgrammatore, c.FcScritturaRemotoProgrammatore, c.FcLetturaRemotoProgrammatore};
    };
    servizi.ListaRicette = ElencaRicetteImpianto;
    servizi.DiagrammaRicetta = [](int impianto, const QString& file) {
        return CaricaRicettaProgressivo(QString::number(impianto), file);
    };
    servizi.Attivazione = AttivaProgrammaDaProgressivo;
}
