#pragma once
// The charts' options on a real configuration file: a program folder of its
// own, the real-time chart loaded by its own loaders, every track slot with a
// channel (a test takes one away with Senzacanale), scripted colour answers.
#include <QString>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "config/ini.h"
#include "history/storico.h"
#include "platform/dialoghi.h"
#include "settings/scambio.h"
#include "shell/mdi_form.h"
#include "trend/opz_trend.h"
#include "trend/opzioni_trend.h"
#include "trend/trend.h"

class BancoOpzioni : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        for (int i = 0; i < 12; ++i) Canale(i, QStringLiteral("Canale %1").arg(i + 1));
    }
    void TearDown() override { ImpostaDialoghi(nullptr); }

    // The configuration file holds exactly this text.
    void Ini(const QByteArray& testo) { cartella_.scrivi("Supervisore.INI", testo); }
    QString Chiave(const QString& sezione, const QString& chiave) { return LeggiIni(sezione, chiave, "<assente>"); }
    // A track slot with a channel, or without one.
    static void Canale(int i, const QString& etichetta) {
        scambio().LabEtichetta(i).setCaption(etichetta);
        scambio().LabEtichetta(i).Tag = "-1";
    }
    static void SenzaCanale(int i) {
        scambio().LabEtichetta(i).setCaption(QString());
        scambio().LabEtichetta(i).Tag = "0";
    }
    // The real-time chart as start-up leaves it.
    static void CaricaTrend() {
        CaricaOpzioniTrend();
        CaricaTracceTrend();
    }
    // The history window as its load leaves it.
    static void CaricaStorico() {
        CaricaOpzioniStorico();
        CaricaTracceStorico();
        ApplicaTracceStorico();
    }
    static frmOpzTrend& Apri(const char* modo) {
        if (QLatin1String(modo) == QLatin1String("Trend"))
            MostraOpzioniGrafico(QString::fromLatin1(modo), trend().grfGrafico);
        else
            ApriOpzioniStorico();
        return FrmOpzTrend();
    }

    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
};
