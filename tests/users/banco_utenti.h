#pragma once
// What the user tests share: a program folder with an events folder, the
// fixed texts and event classes, the key table, scripted dialogs, a fixed
// clock, and a user file written through the station's own append.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "comune/cartella_temp.h"
#include "comune/giornale_schermo.h"
#include "config/impostazioni_internazionali.h"
#include "config/inizializza.h"
#include "views/giornale.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "shell/pagine.h"
#include "users/file_utenti.h"
#include "users/frm_login.h"

// The permission bits of a file (-1: none).
inline int ModoFile(const QString& percorso) {
    struct stat s {};
    return ::stat(QFile::encodeName(percorso).constData(), &s) == 0 ? static_cast<int>(s.st_mode & 0777) : -1;
}

class BancoUtenti : public ::testing::Test {
protected:
    void SetUp() override {
        CaricaTestiFissi();
        CaricaCodiciEvento();
        CaricaChiavePassword();
        ImpostazioniInternazionali() = {"HH:mm:ss", ":", "dd/MM/yy", "/", ";", ","};
        PercorsiProgramma().CartellaEventi = "Events";
        QDir().mkpath(cartella_.percorso("Events"));
        ImpostaOrologio([] { return QDateTime(QDate(2026, 3, 9), QTime(7, 5, 30)); });
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        FrmLogin().ComandoPagina = [this] { ++comandiPagina_; };
    }
    // The day file of the fixed clock.
    QByteArray FileGiornale() const { return cartella_.leggi("Events/260309.EVN"); }
    QByteArray FileUtenti() const { return cartella_.leggi(NOME_FILE_UTENTI); }
    void Utente(const QString& nome, const QString& password, int livello) {
        ASSERT_TRUE(AccodaUtente(nome, password, livello));
    }
    // The texts of the boxes shown since the last call.
    QStringList Riquadri() {
        QStringList r;
        for (const auto& m : dialoghi_->mostrati) r << m.testo;
        dialoghi_->mostrati.clear();
        return r;
    }
    // The window shown by its page command, at a level.
    void Attiva(int livello) {
        LivelloUtente() = static_cast<int16_t>(livello);
        frmLogin& f = FrmLogin();
        if (f.Visible()) f.Hide();
        f.Show();
    }

    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
    int comandiPagina_ = 0;
};
