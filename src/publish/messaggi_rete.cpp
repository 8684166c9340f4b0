#include "publish/messaggi_rete.h"

#include <QProcess>

#include "config/ini.h"
#include "platform/codepage.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/pompa.h"
#include "platform/processi.h"
#include "platform/puntatore.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "settings/strumenti.h"
#include "views/giornale.h"

namespace {

// The class of the network messages' journal lines ("11").
constexpr int CLASSE_MESSAGGI_RETE = 28;
// The statuses of a NET SEND that the result texts tell apart.
constexpr int NETSEND_INVIATO = 0;
constexpr int NETSEND_ACCESSO_NEGATO = 5;
constexpr int NETSEND_NON_SUPPORTATO = 50;
constexpr int NETSEND_PARAMETRI_ERRATI = 87;
constexpr int NETSEND_ERRORE_RETE = 2136;
constexpr int NETSEND_NOME_NON_TROVATO = 2273;
constexpr int NETSEND_ERRORE_PROGRAMMA = -1;
// The waits of the TCP send.
constexpr int PASSO_TCP_MS = 100;
constexpr int SGUARDI_CONNESSIONE_TCP = 3;
// Looks at the bytes going out and at the end of the connection.
constexpr int SGUARDI_CHIUSURA_TCP = 30;

struct StatoMessaggiRete {
    bool tcpInCorso = false;
};

void GiornaleMessaggio(const QString& esito) {
    const QString testa = TestaSistema(CLASSE_MESSAGGI_RETE);
    RegistraEvento(testa, testa, QStringLiteral(": ") + esito);
}

void SvuotaMessaggio() {
    Strumenti& st = strumenti();
    st.Txt_NetSend.setText(QString());
    st.Refresh();
}

// The status of one NET SEND through the site's program.
int StatoNetSend(const QString& destinatario, const QString& messaggio) {
    const QString programma = LeggiIni("External Programs", "NetSend", QString()).trimmed();
    QStringList parti = QProcess::splitCommand(programma);
    if (parti.isEmpty()) return NETSEND_NON_SUPPORTATO;
    if (destinatario.isEmpty() || messaggio.isEmpty()) return NETSEND_PARAMETRI_ERRATI;
    const QString eseguibile = PercorsoLocale(parti.takeFirst());
    const int uscita = EseguiProgramma(eseguibile, parti << destinatario << messaggio, ATTESA_PROGRAMMA_NETSEND_MS);
    return uscita == 0 ? NETSEND_INVIATO : NETSEND_ERRORE_PROGRAMMA;
}

// The port of the page: a whole number 1 to 65535, or 0.
int PortaTcp(const QString& testo) {
    bool ok = false;
    const int porta = testo.trimmed().toInt(&ok);
    return ok && porta >= 1 && porta <= 65535 ? porta : 0;
}

// Lets the events in and sleeps until fatto() holds, at most sguardi looks.
template <typename F>
bool AttendiTcp(int sguardi, F fatto) {
    for (int i = 0; i < sguardi; ++i) {
        DoEvents();
        if (fatto()) return true;
        Dormi(PASSO_TCP_MS);
    }
    DoEvents();
    return fatto();
}

// One TCP send; true when every byte went out and the connection ended.
bool InviaTcp(Winsock& w, const QString& destinatario, int porta, const QString& messaggio) {
    w.Protocol = Winsock::sckTCPProtocol;
    w.RemoteHost = destinatario;
    w.RemotePort = porta;
    w.Connect();
    DoEvents();
    Dormi(PASSO_TCP_MS);
    DoEvents();
    bool consegnato = false;
    for (int sguardo = 0; sguardo < SGUARDI_CONNESSIONE_TCP; ++sguardo) {
        DoEvents();
        if (w.State() == Winsock::sckConnected) {
            consegnato = w.SendData(ACp1252(messaggio));
            break;
        }
        Dormi(PASSO_TCP_MS);
    }
    if (consegnato) consegnato = AttendiTcp(SGUARDI_CHIUSURA_TCP, [&w] { return w.BytesToWrite() == 0; });
    DoEvents();
    w.Close();
    if (consegnato) {
        consegnato = AttendiTcp(SGUARDI_CHIUSURA_TCP, [&w] { return w.State() == Winsock::sckClosed; });
    }
    if (w.State() != Winsock::sckClosed) w.Abort();
    DoEvents();
    return consegnato;
}

}  // namespace

void ElencaComputer() {
    Strumenti& st = strumenti();
    {
        const Clessidra clessidra;
        st.Lst_NetSend.Clear();
        st.Lst_NetSend.AddItem("< " + Stringa(2493) + " >");
        st.Lab_NetSend.setCaption(QString());
    }
    // No computer can be listed here: the box tells it, the list keeps its first row.
    MsgBox(Stringa(2479) + " (" + QString::number(NETSEND_NON_SUPPORTATO) + ")", Msg::Critico, Stringa(2485));
    st.Lst_NetSend.setListIndex(-1);
    st.Refresh();
}

void InviaMessaggio() {
    Strumenti& st = strumenti();
    if (st.Opt_Invio(0).Value() == 1) InviaNetSend();
    if (st.Opt_Invio(1).Value() == 1) InviaMessaggioTcp();
}

void InviaNetSend() {
    Strumenti& st = strumenti();
    const QString destinatario = st.Lab_NetSend.Caption();
    const QString messaggio = st.Txt_NetSend.Text();
    const int stato = StatoNetSend(destinatario, messaggio);
    QString esito;
    switch (stato) {
    case NETSEND_INVIATO: esito = StringaCon(2486, messaggio); break;
    case NETSEND_NOME_NON_TROVATO: esito = StringaCon(2487, destinatario); break;
    case NETSEND_ERRORE_RETE: esito = Stringa(2488); break;
    case NETSEND_ACCESSO_NEGATO: esito = Stringa(2489); break;
    case NETSEND_PARAMETRI_ERRATI: esito = Stringa(2490); break;
    case NETSEND_NON_SUPPORTATO: esito = Stringa(2491); break;
    default: esito = Stringa(2492); break;
    }
    SvuotaMessaggio();
    GiornaleMessaggio(esito);
}

void InviaMessaggioTcp() {
    Strumenti& st = strumenti();
    const QString messaggio = st.Txt_NetSend.Text();
    StatoMessaggiRete& stato = stazione().Parte<StatoMessaggiRete>();
    bool inviato = false;
    const int porta = PortaTcp(st.TxT_PortaTelnet.Text());
    // A second send while one waits for its connection is not sent: the one
    // client serves the first.
    if (porta != 0 && !stato.tcpInCorso) {
        stato.tcpInCorso = true;
        st.Winsock.Error = SegnalaErroreInvio;
        inviato = InviaTcp(st.Winsock, st.Lab_NetSend.Caption(), porta, messaggio);
        stato.tcpInCorso = false;
    }
    SvuotaMessaggio();
    GiornaleMessaggio(inviato ? StringaCon(2486, messaggio) : Stringa(2492));
}

void SegnalaErroreInvio(int numero, const QString& descrizione) {
    GiornaleMessaggio(StringaCon(2499, QString::number(numero), descrizione.isEmpty() ? QStringLiteral("---") : descrizione));
}
