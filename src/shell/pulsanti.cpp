#include "shell/pulsanti.h"
#include "platform/stazione.h"

#include <QFileInfo>

#include "config/inizializza.h"
#include "platform/stringhe.h"

const QStringList NomiPulsantiPrincipali = {
    "Punto_Verde",     "Punto_Rosso",     "Punto_Grigio", "Quadrato_Verde", "Quadrato_Rosso",
    "Quadrato_Grigio", "Quadrato_Bianco", "Quadrato_Blu", "Utenti_ON",      "Utenti_OFF",
    "Start_ON",        "Start_OFF",       "Stop_ON",      "Stop_OFF",       "Orologio"};

frmDisegnaPulsanti::frmDisegnaPulsanti(QObject* genitore) : ModelloFinestra(genitore) { pb.Dimensiona(NUMERO_CASELLE); }

frmDisegnaPulsanti& FrmDisegnaPulsanti() { return stazione().Parte<frmDisegnaPulsanti>(); }

void DisegnaPulsantiPrincipali() {
    frmDisegnaPulsanti& d = FrmDisegnaPulsanti();
    for (int i = 0; i < NomiPulsantiPrincipali.size(); ++i) {
        const QString file = PercorsiProgramma().CartellaPulsanti + NomiPulsantiPrincipali[i] + ".bmp";
        d.pb(i).Picture = QFileInfo::exists(file) ? file : QString();
    }
}

Frm_AttesaProg::Frm_AttesaProg(QObject* genitore) : ModelloFinestra(genitore) { Label1.setCaption(Stringa(1100)); }

Frm_AttesaProg& frmAttesaProg() { return stazione().Parte<Frm_AttesaProg>(); }

frmSplash::frmSplash(QObject* genitore) : ModelloFinestra(genitore) { Timer1.setInterval(10); }

frmSplash& FrmSplash() { return stazione().Parte<frmSplash>(); }
