#pragma once
// The live views on the sample plant: started as the program starts (in
// simulation or against the simulated plant), the views made, passes run with
// the event loop turning in their yields; a check waits for what it checks
// (Attendi, Diventa). With SUPERVISORE_FOTO naming a folder, Foto() also saves
// each view's picture there.
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "../../cycle/banco_impianto.h"
#include "comune/attesa.h"

class BancoFinestre : public BancoImpianto {
protected:
    void SetUp() override {
        BancoImpianto::SetUp();
        ImpostaPompa([this] {
            ++cedimenti;
            QCoreApplication::processEvents();
        });
    }
    // One turn of the loop: the merged redraws done, before a picture.
    static void GiraIlCiclo() { QCoreApplication::processEvents(); }
    // The sample plant with one unit silent: two failed reads take it out of
    // control; each silent read is waited out once.
    void CampioneConUnitaSilenziosa(int indirizzo) {
        AvviaCampione();
        ContatoriComunicazione().MaxErrori = 2;
        ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
        ImpostaTentativi(1);
        Comando("guasto " + std::to_string(indirizzo) + " silenzio");
    }

    // The labels of a widget showing this text.
    static QList<QLabel*> EtichetteCon(QWidget* w, const QString& testo) {
        QList<QLabel*> trovate;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == testo) trovate << l;
        return trovate;
    }
    // How many of these labels are shown.
    static int Visibili(const QList<QLabel*>& etichette) {
        int n = 0;
        for (QLabel* l : etichette)
            if (l->isVisible()) ++n;
        return n;
    }
    static void Foto(QWidget* w, const QString& nome) {
        const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
        if (!cartella.isEmpty()) w->grab().save(cartella + "/" + nome + ".png");
    }
};
