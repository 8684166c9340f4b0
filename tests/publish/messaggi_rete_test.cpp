// Network messages: TCP against a server of the test on 127.0.0.1, the NET
// SEND mode through a test program that records its arguments, and the
// journal line of every outcome.
#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "comune/giornale_schermo.h"
#include "config/ini.h"
#include "platform/pompa.h"
#include "publish/messaggi_rete.h"
#include "settings/strumenti.h"
#include "shell/pagine.h"

namespace messaggi_rete_test {
namespace {
namespace {

class MessaggiRete : public ::testing::Test {
protected:
    void SetUp() override {
        CaricaCodiciEvento();
        righe();  // the lines so far are not this test's
    }
    static void Modo(int modo) { Strumenti::SelezionaOpzione(strumenti().Opt_Invio, modo, 2); }
    static void Prepara(const QString& destinatario, const QString& porta, const QString& messaggio) {
        Strumenti& st = strumenti();
        st.Lab_NetSend.setCaption(destinatario);
        st.TxT_PortaTelnet.setText(porta);
        st.Txt_NetSend.setText(messaggio);
    }
    CartellaTemp cartella;
    RigheNuoveGiornale righe;
};

// The receiving end of the test: what each connection brought, and whether it ended.
class Ricevitore {
public:
    Ricevitore() {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                const int i = static_cast<int>(ricevuti.size());
                ricevuti << QByteArray();
                chiusi << false;
                QObject::connect(s, &QTcpSocket::readyRead, [this, s, i] { ricevuti[i] += s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, [this, s, i] {
                    ricevuti[i] += s->readAll();
                    chiusi[i] = true;
                });
            }
        });
    }
    QString Porta() const { return QString::number(server.serverPort()); }
    // Waits for n connections to have come, every one of them ended.
    bool Finite(qsizetype n) {
        return Attendi([this, n] { return ricevuti.size() >= n && !chiusi.contains(false); });
    }
    QTcpServer server;
    QList<QByteArray> ricevuti;
    QList<bool> chiusi;
};

TEST_F(MessaggiRete, TcpArrivaEsattoPoiLaConnessioneFinisce) {
    Ricevitore r;
    Modo(1);
    Prepara("127.0.0.1", " " + r.Porta() + " ", QString::fromUtf8("Forno è pronto € Ω <fine>"));
    InviaMessaggio();
    ASSERT_TRUE(r.Finite(1));
    ASSERT_EQ(r.ricevuti.size(), 1);
    EXPECT_EQ(r.ricevuti[0], "Forno \xe8 pronto \x80 ? <fine>");
    EXPECT_TRUE(r.chiusi[0]);
    EXPECT_EQ(righe(), QStringList({QString::fromUtf8("100011|: Messaggio < Forno è pronto € Ω <fine> > inviato correttamente")}));
    EXPECT_TRUE(strumenti().Txt_NetSend.Text().isEmpty());
    EXPECT_EQ(strumenti().Lab_NetSend.Caption(), "127.0.0.1");
}

// Nothing listens: the client's error, then "unexpected error".
TEST_F(MessaggiRete, TcpNessunoInAscolto) {
    QString porta;
    {
        Ricevitore r;
        porta = r.Porta();
    }
    Modo(1);
    Prepara("127.0.0.1", porta, "ciao");
    InviaMessaggio();
    const QStringList l = righe();
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].startsWith("100011|: Messaggio non inviato (Errore 10061 / Descrizione ")) << l[0].toStdString();
    EXPECT_EQ(l[1], "100011|: Messaggio non inviato (Errore inaspettato)");
    EXPECT_TRUE(strumenti().Txt_NetSend.Text().isEmpty());
}

// A port that is not a whole number 1 to 65535: not sent, no connection,
// even after a send that used a good port.
TEST_F(MessaggiRete, TcpPortaNonValidaNessunaConnessione) {
    Ricevitore r;
    Modo(1);
    Prepara("127.0.0.1", r.Porta(), "primo");
    InviaMessaggio();
    ASSERT_TRUE(r.Finite(1));
    ASSERT_EQ(r.ricevuti.size(), 1);
    righe();
    for (const QString& porta : {QString("abc"), QString(), QString("0"), QString("65536"), r.Porta() + ".5",
                                 r.Porta() + "x", QString("-") + r.Porta()}) {
        SCOPED_TRACE(porta.toStdString());
        Prepara("127.0.0.1", porta, "secondo");
        InviaMessaggio();
        EXPECT_EQ(righe(), QStringList({"100011|: Messaggio non inviato (Errore inaspettato)"}));
        EXPECT_TRUE(strumenti().Txt_NetSend.Text().isEmpty());
    }
    Gira();  // a while for a connection that must not come
    EXPECT_EQ(r.ricevuti.size(), 1);
}

// A send started while one waits is not sent; the first goes on.
TEST_F(MessaggiRete, TcpSecondoInvioDuranteLAttesa) {
    Ricevitore r;
    Modo(1);
    Prepara("127.0.0.1", r.Porta(), "primo");
    bool fatto = false;
    ImpostaPompa([&] {
        if (!fatto) {
            fatto = true;
            strumenti().Txt_NetSend.setText("secondo");
            InviaMessaggio();
        }
        QCoreApplication::processEvents();
    });
    InviaMessaggio();
    ImpostaPompa(nullptr);
    ASSERT_TRUE(r.Finite(1));
    EXPECT_EQ(righe(), QStringList({"100011|: Messaggio non inviato (Errore inaspettato)",
                                    "100011|: Messaggio < primo > inviato correttamente"}));
    ASSERT_EQ(r.ricevuti.size(), 1);
    EXPECT_EQ(r.ricevuti[0], "primo");
}

TEST_F(MessaggiRete, ErroreDelClientSenzaDescrizione) {
    strumenti().Txt_NetSend.setText("resta");
    SegnalaErroreInvio(10060, "");
    SegnalaErroreInvio(11001, "Host not found");
    EXPECT_EQ(righe(), QStringList({"100011|: Messaggio non inviato (Errore 10060 / Descrizione ---)",
                                    "100011|: Messaggio non inviato (Errore 11001 / Descrizione Host not found)"}));
    EXPECT_EQ(strumenti().Txt_NetSend.Text(), "resta");
}

TEST_F(MessaggiRete, NessunModoNienteInviato) {
    Strumenti& st = strumenti();
    st.Opt_Invio(0).setValue(0);
    st.Opt_Invio(1).setValue(0);
    Prepara("pc", "23", "testo");
    InviaMessaggio();
    EXPECT_TRUE(righe().isEmpty());
}

// --- NET SEND through the site's program ---

class MessaggiNetSend : public MessaggiRete {
protected:
    void SetUp() override {
        MessaggiRete::SetUp();
        // Records its arguments after the first, then exits with the first.
        cartella.scrivi("invia.sh",
                        "#!/bin/sh\nuscita=$1; shift\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out\"\n"
                        "[ \"$uscita\" = attendi ] && sleep 10\nexit $uscita\n");
        QFile::setPermissions(cartella.percorso("invia.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Modo(0);
    }
    QByteArray Argomenti() const { return cartella.leggi("invia.sh.out"); }
};

TEST_F(MessaggiNetSend, EsitoDelProgramma) {
    const struct {
        const char* uscita;
        const char* esito;
    } casi[] = {{"0", ": Messaggio < Forno \"A\"; rm -rf $(pwd) `id` & fine > inviato correttamente"},
                {"1", ": Messaggio non inviato (Errore inaspettato)"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.uscita);
        QFile::remove(cartella.percorso("invia.sh.out"));
        ScriviIni("External Programs", "NetSend", cartella.percorso("invia.sh") + " " + c.uscita + " -x");
        Prepara("PC-FORNO", "", "Forno \"A\"; rm -rf $(pwd) `id` & fine");
        InviaMessaggio();
        EXPECT_EQ(Argomenti(), "-x\nPC-FORNO\nForno \"A\"; rm -rf $(pwd) `id` & fine\n");
        EXPECT_EQ(righe(), QStringList({QString("100011|") + c.esito}));
        EXPECT_TRUE(strumenti().Txt_NetSend.Text().isEmpty());
    }
}

// No program: not supported; an empty recipient or message: invalid
// parameters, and nothing starts.
TEST_F(MessaggiNetSend, SenzaProgrammaOParametriVuoti) {
    Prepara("PC-FORNO", "", "ciao");
    InviaMessaggio();
    EXPECT_EQ(righe(), QStringList({"100011|: Messaggio non inviato (Invio non supportato)"}));
    ScriviIni("External Programs", "NetSend", cartella.percorso("invia.sh") + " 0");
    for (const auto& [destinatario, messaggio] : {std::pair<QString, QString>{"", "ciao"}, {"PC-FORNO", ""}}) {
        Prepara(destinatario, "", messaggio);
        InviaMessaggio();
        EXPECT_EQ(righe(), QStringList({"100011|: Messaggio non inviato (Parametri errati)"}));
    }
    EXPECT_FALSE(QFile::exists(cartella.percorso("invia.sh.out")));
    // A program that does not exist: not sent.
    ScriviIni("External Programs", "NetSend", cartella.percorso("manca.sh"));
    Prepara("PC-FORNO", "", "ciao");
    InviaMessaggio();
    EXPECT_EQ(righe(), QStringList({"100011|: Messaggio non inviato (Errore inaspettato)"}));
}

// A program that does not end within its time is ended: not sent.
TEST_F(MessaggiNetSend, ProgrammaCheNonFinisce) {
    ScriviIni("External Programs", "NetSend", cartella.percorso("invia.sh") + " attendi");
    Prepara("PC-FORNO", "", "ciao");
    InviaMessaggio();
    EXPECT_EQ(righe(), QStringList({"100011|: Messaggio non inviato (Errore inaspettato)"}));
    EXPECT_EQ(Argomenti(), "PC-FORNO\nciao\n");
}

}  // namespace

}  // namespace
}  // namespace messaggi_rete_test
