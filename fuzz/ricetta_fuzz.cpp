// The recipe file reader on a file of any bytes. Read whole, it gives the
// recipe the model of the layout reads; written by the codec, then read
// again, it gives the same recipe and the same bytes from the second writing
// (the first loses the blanks at a value's ends that only quotes gave).
// Opened in the editor of plant 1 it loads when the model takes it, and is
// refused with the editor's message otherwise; a file that loads, saved and opened again, gives
// the same recipe and the same bytes from the second save. The file opened is
// never changed.
#include <QDir>

#include "comune/ambiente.h"
#include "comune/modello_ricetta.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "recipes/file_ricetta.h"
#include "recipes/frm_programmer.h"
#include "run/stato.h"
#include "units/caricatori_unita.h"

namespace {
// Plant 1: a programmer with an output, three kinds of event and two recipe
// parameters, an instrument with one.
const QByteArray IMPIANTO =
    "[Impianti]\r\nIMPIANTO_0=SI\r\nIMPIANTO_1=SI\r\n"
    "[Programmatore 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nZONA=Forno\r\nInitScale=0\r\nFullScale=1200\r\n"
    "OUT1_REG=5\r\nEVENT_01=1\r\nEVENT_02=2\r\nEVENT_03=5\r\nRICETTA=2\r\nRic_01=SP1:WRW,100,1\r\n"
    "Ric_02=Rampa:WRW,101,0\r\n"
    "[Strumento 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nZONA=Zona A\r\nRICETTA=1\r\nRic_01=T1:WRW,10,0\r\n";

QByteArray Codec(const QString& percorso) {
    FileRicetta f;
    PROPRIETA(f.Apri(percorso));
    return ComponiFileRicetta(f.TuttaLaRicetta());
}

void Rispondi(std::initializer_list<QString> risposte) {
    auto d = std::make_unique<DialoghiScriptati>();
    d->risposte = QStringList(risposte);
    ImpostaDialoghi(std::move(d));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (static_cast<qint64>(n) > DIMENSIONE_MASSIMA_RICETTA) return 0;
    Ambiente ambiente;
    const QByteArray byte = Byte(dati, n);
    ambiente.scrivi("Ricette/r.prj", byte);
    const QString file = ambiente.percorso("Ricette/r.prj");

    // The codec: read as the model reads, written, read again.
    DatiRicetta letta;
    {
        FileRicetta f;
        PROPRIETA(f.Apri(file));
        letta = f.TuttaLaRicetta();
    }
    PROPRIETA(letta == RicettaModello(ModelloProfilo(byte), letta));
    ambiente.scrivi("Ricette/codec.prj", ComponiFileRicetta(letta));
    const QByteArray scritto = Codec(ambiente.percorso("Ricette/codec.prj"));
    ambiente.scrivi("Ricette/codec2.prj", scritto);
    PROPRIETA(Codec(ambiente.percorso("Ricette/codec2.prj")) == scritto);

    // The editor.
    ambiente.scrivi(NOME_FILE_CONFIGURAZIONE, IMPIANTO);
    LivelloUtente() = 30;
    FrmProgrammer().Carica();
    PROPRIETA(CaricaParametriRicettaStrumenti());
    Rispondi({"Ok"});
    MenuNuovaR_Click(1);
    Rispondi({"Si", "Ok"});
    const auto riapri = [&](const char* nome) {
        Rispondi({"Ok"});
        MenuNuovaR_Click(1);
        Rispondi({"Si", "Ok"});
        PROPRIETA(CaricaFileRicetta("1", ambiente.percorso(nome)));
    };
    const bool caricata = CaricaFileRicetta("1", file);
    PROPRIETA(caricata == CaricabileModello(letta));
    if (caricata) {
        Rispondi({"Ok"});
        PROPRIETA(SalvaFileRicetta("1", ambiente.percorso("Ricette/a.prj")));
        riapri("Ricette/a.prj");
        const QByteArray modello = ComponiFileRicetta(RicettaDaEditor("1"));
        Rispondi({"Ok"});
        PROPRIETA(SalvaFileRicetta("1", ambiente.percorso("Ricette/b.prj")));
        PROPRIETA(ambiente.leggi("Ricette/b.prj") == modello);
        riapri("Ricette/b.prj");
        PROPRIETA(ComponiFileRicetta(RicettaDaEditor("1")) == modello);
    }
    PROPRIETA(ambiente.leggi("Ricette/r.prj") == byte);
    return 0;
}
