/*
 * Connects the windows' events to the command dispatcher, to the history and export functions, and
 * to the analytic table's actions. It does this by storing lambdas and function pointers in the
 * windows' handler members. Nothing runs during the wiring; each handler runs later, when its
 * event fires. Calling it again replaces the handlers instead of adding new ones.
 */
#include "control/collegamenti.h"

#include "config/inizializza.h"
#include "control/comandi.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "history/esporta_storico.h"
#include "history/storico.h"
#include "control/modifica_parametro.h"
#include "control/programmi_analitico.h"
#include "cycle/allarmi.h"
#include "platform/numeri.h"
#include "orders/commess2.h"
#include "orders/commessa.h"
#include "views/analitico.h"

void CollegaAnalitico() {
    Analitico& an = analitico();
    for (int i = 0; i < 9; ++i) {
        // i is captured by value, so each of the nine labels calls with its own index.
        an.LabAttivaPrg(i).Change = [i] { CambioAttivaPrg(i); };
        an.LabAttivaStato(i).Change = [i] { CambioAttivaStato(i); };
    }
    // The handler keeps a reference to the window's matrix itself, so it reads the cell's tag as
    // it is at the moment of the double-click.
    const auto celle = [](Matrice<Etichetta>& valori, int unita) {
        for (int k = 0; k < valori.Count(); ++k)
            valori(k).DblClick = [&valori, unita, k] {
                // A tag of 0, or a tag whose text is not a positive number, makes the double-click
                // do nothing.
                if (Val(valori(k).Tag) > 0) DoppioClickParametro(unita, k);
            };
    };
    for (int n = 1; n <= 8; ++n) celle(an.LabValAnaliticoStrumento(n), n);
    // Programmer zones carry unit numbers 90 to 98, the same numbering that channels use for
    // programmers.
    for (int n = 1; n <= 9; ++n) celle(an.LabValAnaliticoZona(n), 89 + n);
}

void CollegaStazione() {
    CollegaAnalitico();
    // The order window's close box, its exit button and the history page go
    // through the dispatcher.
    commessa().ComandoPagina = [](const QString& comando) { EseguiComando(comando); };
    commessa().StoricoOrdine = ApriStoricoCommessa;
    commessa().EsportazioneOrdine = EsportaCommessa;
    commess2().EsportazioneFase = EsportaCommessa;
    // The history flag is cleared first, so the toggle in the dispatcher shows the page even if
    // its flag was still set.
    FrmApriCommessa().MostraPaginaStorico = [] {
        const QString comando = NomiComandi().ComandoStorico;
        AzzeraFlagPagina(comando);
        EseguiComando(comando);
    };
    commess2().ComandoPagina = [](const QString& comando) { EseguiComando(comando); };
    CollegaRiammissione();
    ServiziStorico().ComandoPagina = [](const QString& comando) { EseguiComando(comando); };
}
