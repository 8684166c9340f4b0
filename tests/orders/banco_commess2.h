#pragma once
// What the two-step order tests share: the job-order bench, order mode 2, a
// configuration file holding [COMMESSA 2], an open-orders file, the window
// loaded and prepared as its refresh does it, and reads of the list files.
#include <QFileInfo>

#include <unistd.h>

#include "banco_commesse.h"
#include "config/ini.h"
#include "orders/commess2.h"
#include "orders/commesse.h"
#include "orders/elenchi_fasi.h"
#include "orders/file_fase.h"

class BancoCommess2 : public BancoCommesse {
protected:
    void SetUp() override {
        BancoCommesse::SetUp();
        ModoCommesse() = 2;
        QDir().mkpath(cartella_.percorso("CSV"));
        // No server copy unless a test asks for one: "Server" empty.
        cartella_.scrivi("Supervisore.INI", "[COMMESSA 2]\r\nServer=\r\nLunghezza=1\r\nNota1=0\r\nNota2=0\r\n"
                                            "MacchinaB=1\r\nMacchinaR=2\r\nArchivioComm=0\r\n");
        cartella_.scrivi("Ordini.txt", "AB1234 prima nota\r\nCD5678 seconda\r\n");
        c.ComandoPagina = [this](const QString& comando) { comandi_ << comando; };
        c.Carica();
    }
    // The page prepared as the refresh button does it.
    void Prepara() { c.Cmd_Aggiorna_Click(); }
    void Impostazione(const QString& chiave, const QString& valore) { ScriviIni("COMMESSA 2", chiave, valore); }

    // Selects an entry by its text, as the operator's click does.
    void Scegli(Elenco& lista, const QString& voce) {
        for (int i = 0; i < lista.ListCount(); ++i)
            if (lista.List(i) == voce) return lista.setListIndex(i);
        FAIL() << "not listed: " << voce.toStdString();
    }
    // The phase list files' contents as the lists say they must be.
    void FileUgualiAgliElenchi() {
        const std::pair<const char*, Elenco*> file[] = {{"Elenco_Bon.lst", &c.Lst_Bonifica},
                                                        {"Elenco_Par.lst", &c.Lst_Parcheggio},
                                                        {"Elenco_Rin.lst", &c.Lst_Rinvenimento},
                                                        {"Elenco_End.lst", &c.Lst_Chiuso}};
        for (const auto& [nome, lista] : file) {
            const bool attive = lista == &c.Lst_Bonifica || lista == &c.Lst_Rinvenimento;
            QByteArray atteso = attive ? "[COMMESSE ATTIVE]\r\n" : "[COMMESSE CHIUSE]\r\n";
            for (const QString& v : lista->Voci()) atteso += v.toUtf8() + "\r\n";
            EXPECT_EQ(cartella_.leggi(nome), atteso) << nome;
        }
    }
    void FileElenco(const char* nome, const QByteArray& righe, bool attive) {
        cartella_.scrivi(nome, QByteArray(attive ? "[COMMESSE ATTIVE]\r\n" : "[COMMESSE CHIUSE]\r\n") + righe);
    }
    QByteArray Fase(const QString& nome) const { return cartella_.leggi("Orders/" + nome); }
    // A folder in the place of the temporary file that a rewrite of the phase
    // file goes through: the rewrite fails, as root too.
    void BloccaRiscritturaFase(const QString& nome) {
        ASSERT_TRUE(QDir().mkpath(cartella_.percorso(QString("Orders/.%1.%2.tmp/occupato").arg(nome).arg(::getpid()))));
    }
    bool EsisteFase(const QString& nome) const { return QFileInfo::exists(cartella_.percorso("Orders/" + nome)); }
    // A phase file as a start writes it, with the keys to change.
    void ScriviFase(const QString& nome, const QByteArray& fine, int contatore) {
        cartella_.scrivi("Orders/" + nome, "[DATI PRINCIPALI]\r\nCommessa=" + nome.toUtf8() +
                                               "\r\nCliente=N/A\r\nMIC=0\r\nInizio commessa=01-03-26 06:00:00\r\nMFC=0\r\n"
                                               "Fine commessa=" + fine + "\r\n\r\n[NOTE]\r\nRw0_0=" +
                                               QByteArray::number(contatore) + "\r\n\r\n[TRACCE]\r\nTk-1=Pl1\r\n");
    }

    Commess2& c = commess2();
};
