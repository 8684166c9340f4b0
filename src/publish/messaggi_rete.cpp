#include "publish/messaggi_rete.h"

#include "views/giornale.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "settings/strumenti.h"

namespace {
// The error number of a service the system does not offer.
constexpr int SERVIZIO_NON_DISPONIBILE = 50;
}  // namespace

void ElencaComputer() {
    Strumenti& st = strumenti();
    st.Lst_NetSend.Clear();
    st.Lst_NetSend.AddItem("< " + Stringa(2493) + " >");
    st.Lab_NetSend.setCaption(QString());
    // No computer can be listed here: the box tells why, the list keeps its first row.
    MsgBox(Stringa(2479) + " (" + QString::number(SERVIZIO_NON_DISPONIBILE) + ")", Msg::Critico, Stringa(2485));
    st.Lst_NetSend.setListIndex(-1);
}

void InviaMessaggio() {
    Strumenti& st = strumenti();
    const QString testa = TestaSistema(0);
    RegistraEvento(testa, testa, StringaCon(2492, st.Lab_NetSend.Caption()));
    st.Txt_NetSend.setText(QString());
}

void SegnalaErroreInvio(int numero, const QString& descrizione) {
    const QString testa = TestaSistema(0);
    RegistraEvento(testa, testa,
                   StringaCon(2499, QString::number(numero), descrizione.isEmpty() ? QStringLiteral("---") : descrizione));
}
