// The unit and programmer loaders on a configuration file of any bytes: the
// instrument loader accepts or refuses the file, in the stage and with the
// box the model of the unit sections gives (comune/modello_unita.h), and an
// accepted load flags the present instruments and makes their read rows, each
// column of each row the model's (the read function of its access code among
// them), and gives each row's value cell the write function of its code; the
// programmer loader then either builds its tables or ends in its error box;
// the configuration file is only read.
#include "comune/ambiente.h"
#include "comune/modello_unita.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "settings/scambio.h"
#include "units/caricatori_unita.h"
#include "views/analitico.h"

namespace {
// The read table's rows and their value cells, as the model has them.
void RigheComeModello(const std::vector<modello_unita::RigaAttesa>& attese) {
    PROPRIETA(scambio().NumeroRigheLettura() == static_cast<int>(attese.size()));
    for (int r = 0; r < scambio().NumeroRigheLettura() && r < static_cast<int>(attese.size()); ++r) {
        const RigaLettura riga = scambio().RigaLetturaN(r);
        const modello_unita::RigaAttesa& a = attese[static_cast<size_t>(r)];
        const QString colonne[COLONNE_LETTURA] = {a.fcLettura, a.registro,  a.indirizzo, a.nome,
                                                  a.traccia,   a.frequenza, a.strumento, a.indice,
                                                  a.sinottico, a.opzione1,  a.opzione2};
        for (int c = 0; c < COLONNE_LETTURA; ++c) PROPRIETA(riga.colonna[c] == colonne[c]);
        const int strumento = a.strumento.toInt(), indice = a.indice.toInt();
        PROPRIETA(analitico().LabValAnaliticoStrumento(strumento)(indice - 1).Tag == a.fcScrittura);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 256 * 1024) return 0;
    Ambiente ambiente;
    const QByteArray byte = Byte(dati, n);
    ambiente.scrivi(NOME_FILE_CONFIGURAZIONE, byte);
    const ModelloProfilo profilo(byte);
    const auto atteso = modello_unita::StrumentiModello(profilo);

    const bool strumenti = CaricaStrumenti();
    if (atteso) {
        using modello_unita::Verdetto;
        const auto& mostrati = static_cast<DialoghiScriptati&>(dialoghi()).mostrati;
        PROPRIETA(strumenti == (atteso->verdetto == Verdetto::Accettato));
        if (atteso->verdetto == Verdetto::Accettato) {
            PROPRIETA(mostrati.isEmpty());
            PROPRIETA(StrumentoPresente() == atteso->presenti);
            RigheComeModello(atteso->righe);
            PROPRIETA(TestoBit()[0] == profilo.Leggi("BIT", "0", "OFF").trimmed());
            PROPRIETA(TestoBit()[1] == profilo.Leggi("BIT", "1", "ON").trimmed());
        } else {
            PROPRIETA(mostrati.size() == 1);
            PROPRIETA(mostrati[0].titolo == "Lettura sequenza comunicazioni regolatori ed indicatori");
            PROPRIETA(mostrati[0].testo == (atteso->verdetto == Verdetto::RifiutatoSinottico
                                                ? "Errore 201: Errore durante la definizione del sinottico."
                                                : "Errore 202: Errore durante la definizione dei parametri da "
                                                  "monitorare."));
        }
    }
    if (strumenti && CaricaProgrammatori()) {
        CaricaParametriRicettaStrumenti();
        for (int16_t p = 0; p <= 9; ++p) CaricaParametriRicettaProgrammatore(p);
        PROPRIETA(ContaUnitaPresenti() >= 0 && ContaUnitaPresenti() <= 17);
    }
    PROPRIETA(ambiente.leggi(NOME_FILE_CONFIGURAZIONE) == byte);
    return 0;
}
