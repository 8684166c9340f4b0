#pragma once
// What the job-order tests share: a program folder with its order folder and
// plant list, the paths and command keys, locale separators, a fixed clock,
// scripted dialogs and a user of level 10.
#include <QDir>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "config/impostazioni_internazionali.h"
#include "config/inizializza.h"
#include "orders/commessa.h"
#include "orders/commesse_attive.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "run/stato.h"

class BancoCommesse : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaPercorsiProgramma();
        CaricaTestiFissi();
        QDir().mkpath(cartella_.percorso("Orders"));
        // Separators that differ from the box form's, so the two forms differ.
        ImpostazioniInternazionali() = {"HH:mm:ss", ":", "dd-MM-yy", "-", ";", ","};
        ImpostaOrologio([this] { return adesso_; });
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        cartella_.scrivi("ElencoImpianti.lst", "[IMPIANTI]\r\nPl0=Tutto\r\nPl1=Forno 1\r\nPl2=Forno 2\r\n");
        LivelloUtente() = 10;
        commessa().ComandoPagina = [this](const QString& c) { comandi_ << c; };
    }
    void TearDown() override { ImpostaOrologio({}); }

    // The list file's slots, from 0.
    void ListaAttive(const QStringList& slot) {
        QByteArray b = "[COMMESSE ATTIVE]\r\n";
        for (int i = 0; i < slot.size(); ++i)
            if (!slot[i].isNull()) b += "Comm" + QByteArray::number(i) + "=" + slot[i].toUtf8() + "\r\n";
        cartella_.scrivi("ElencoCommesse.lst", b);
    }
    void Ordine(const QString& nome, const QByteArray& principali) {
        cartella_.scrivi("Orders/" + nome, "[DATI PRINCIPALI]\r\nCommessa=" + nome.toUtf8() + "\r\n" + principali);
    }
    QByteArray LeggiOrdine(const QString& nome) const { return cartella_.leggi("Orders/" + nome); }
    QByteArray FileElenco() const { return cartella_.leggi("ElencoCommesse.lst"); }
    QStringList Righe(const Elenco& e) const {
        QStringList r;
        for (const QString& v : e.Voci()) r << v;
        return r;
    }
    // The texts of the boxes shown since the last call.
    QStringList Riquadri() {
        QStringList r;
        for (const auto& m : dialoghi_->mostrati) r << m.testo;
        dialoghi_->mostrati.clear();
        return r;
    }

    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
    QDateTime adesso_{QDate(2026, 3, 9), QTime(7, 5, 30)};
    QStringList comandi_;
};
