#include "control/sequenze.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <exception>

#include "bus/parametri.h"
#include "settings/file_comandi.h"
#include "views/giornale.h"
#include "cycle/servizi_passata.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "platform/suoni.h"
#include "publish/messaggi_rete.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"

namespace {

// The longest pause of a "#SLEEP:" line, as the editor's help line gives it.
constexpr double ATTESA_MASSIMA_SEQUENZA_MS = 60000;

// "#...": the keyword found first in the whole line decides; the line must
// then begin with it and its colon.
bool EseguiDirettiva(const QString& riga) {
    if (riga.contains(QLatin1String("SLEEP"))) {
        if (!riga.startsWith(QLatin1String("#SLEEP:"))) return false;
        const QString argomento = riga.mid(7);
        if (!Numerico(argomento)) return false;
        const double attesa = Valore(argomento);
        if (attesa < 0 || attesa > ATTESA_MASSIMA_SEQUENZA_MS) return false;
        Dormi(static_cast<int>(std::floor(attesa)));
        return true;
    }
    if (riga.contains(QLatin1String("NETMSG"))) {
        if (!riga.startsWith(QLatin1String("#NETMSG:"))) return false;
        Strumenti& st = strumenti();
        st.Txt_NetSend.setText(riga.mid(8));
        st.Refresh();
        InviaMessaggio();
        return true;  // sent or not, the sender journals it
    }
    if (riga.contains(QLatin1String("MSG"))) {
        if (!riga.startsWith(QLatin1String("#MSG")) || riga.size() < 6 || riga[5] != QLatin1Char(':')) return false;
        int icona = 0;
        if (riga[4] == QLatin1Char('1')) icona = Msg::Informazione;
        else if (riga[4] == QLatin1Char('2')) icona = Msg::Esclamazione;
        else return false;
        MsgBox(riga.mid(6), Msg::OkSolo | icona, Stringa(2471));
        return true;
    }
    if (riga.contains(QLatin1String("SND"))) {
        if (!riga.startsWith(QLatin1String("#SND:"))) return false;
        QString suono = riga.mid(5);
        // The sound stays in the program folder.
        if (!NomeNellaCartella(suono)) return false;
        if (!suono.contains(QLatin1String("wav"))) suono += QLatin1String(".wav");
        RiproduciSuono(PercorsoFileProgramma(suono));
        return true;
    }
    return false;
}

// "%slave,register,code:value": one coil (code 5) or one holding register
// (above 5 up to 6) of any slave.
bool EseguiScrittura(const QString& riga) {
    const QString resto = riga.mid(1);
    const qsizetype v1 = resto.indexOf(QLatin1Char(','));
    if (v1 < 0) return false;
    const qsizetype v2 = resto.indexOf(QLatin1Char(','), v1 + 1);
    if (v2 < 0) return false;
    const qsizetype dueP = resto.indexOf(QLatin1Char(':'), v2 + 1);
    if (dueP < 0) return false;
    const QString campi[] = {resto.left(v1), resto.mid(v1 + 1, v2 - v1 - 1), resto.mid(v2 + 1, dueP - v2 - 1),
                             resto.mid(dueP + 1)};
    for (const QString& c : campi)
        if (!Numerico(c)) return false;
    const double schiavo = Valore(campi[0]), registro = Valore(campi[1]), codice = Valore(campi[2]),
                 valore = Valore(campi[3]);
    if (schiavo < 1 || schiavo > 255 || registro < 0 || registro > 65535 || codice < 5 || codice > 6) return false;
    const int indirizzo = static_cast<int>(ArrotondaPari(schiavo));
    const int numero = static_cast<int>(ArrotondaPari(registro));
    constexpr int32_t NESSUNA = static_cast<int32_t>(NESSUNA_RISPOSTA);
    if (codice == 5) {
        if (valore == 0) return ScriviParametro(5, numero, 0, indirizzo) == 0;
        if (valore == 1 || valore == -256) {
            const int32_t eco = ScriviParametro(5, numero, -256, indirizzo);
            return eco != 0 && eco != NESSUNA;
        }
        return true;  // no coil state: nothing written
    }
    // A register takes a 16-bit word: -32768 to 65535, the upper half as its unsigned word.
    if (valore < -32768 || valore > 65535) return false;
    const int32_t scritto = static_cast<int32_t>(ArrotondaPari(valore));
    const int32_t eco = ScriviParametro(6, numero, scritto, indirizzo);
    if (eco == NESSUNA) return false;
    // The unit echoes the word as a signed number; a value with decimals was
    // written as its whole number and is not what the line asked for.
    return static_cast<uint16_t>(eco) == static_cast<uint16_t>(scritto) && valore == scritto;
}

}  // namespace

bool EseguiRigaSequenza(const QString& riga) {
    try {
        const QChar tipo = riga.isEmpty() ? QChar() : riga[0].toUpper();
        if (tipo == QLatin1Char('*')) return true;
        if (tipo == QLatin1Char('#')) return EseguiDirettiva(riga);
        if (tipo == QLatin1Char('%')) return EseguiScrittura(riga);
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool EseguiFileSequenza(const QString& lettera) {
    const QString numero = NumeroSequenza();
    if (numero.size() != 1 || numero[0] < QLatin1Char('1') || numero[0] > QLatin1Char('4')) return false;
    const QString file = PercorsoFileProgramma(numero + lettera + ".seq");
    if (!FileEsiste(file)) return false;
    QStringList righe;
    bool esito = LeggiRigheFile(file, righe);
    for (const QString& riga : righe) {
        if (!esito) break;
        esito = EseguiRigaSequenza(TogliSpazi(riga));
    }
    const bool vero = lettera == QLatin1String("V");
    const int messaggio = vero ? (esito ? 2472 : 2473) : (esito ? 2474 : 2475);
    const QString testa = TestaSistema(0);
    RegistraEvento(testa, testa, StringaCon(messaggio, numero));
    return esito;
}
