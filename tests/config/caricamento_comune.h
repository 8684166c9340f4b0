#pragma once
// A temporary program folder holding one of the loaders' plants, scripted
// dialogs, and short-hands for the tables.
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "comune/cartella_temp.h"
#include "config/ini.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "settings/scambio.h"

class Caricamento : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
    }

    // Copies a plant of tests/fixtures/caricatori as the configuration file.
    void Impianto(const QString& nome) {
        QFile f(QStringLiteral(FIXTURES_DIR) + "/caricatori/" + nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        cartella_.scrivi("Supervisore.INI", f.readAll());
    }
    static void Imposta(const QString& sezione, const QString& chiave, const QString& valore) {
        ASSERT_NE(ScriviIni(sezione, chiave, valore), 0);
    }
    QByteArray Configurazione() const { return cartella_.leggi("Supervisore.INI"); }

    // The boxes shown, as "title|text".
    QStringList Riquadri() const {
        QStringList r;
        for (const auto& m : dialoghi_->mostrati) r << m.titolo + "|" + m.testo;
        return r;
    }
    const QList<DialoghiScriptati::Mostrato>& Mostrati() const { return dialoghi_->mostrati; }

    static QStringList RigaLetturaTesti(int r) {
        const RigaLettura riga = scambio().RigaLetturaN(r);
        return QStringList(std::begin(riga.colonna), std::end(riga.colonna));
    }
    static QStringList RigaUnitaTesti(int r) {
        const RigaUnita riga = scambio().RigaUnitaN(r);
        return QStringList(std::begin(riga.colonna), std::end(riga.colonna));
    }
    // The whole read table, one line per row with columns joined by "|".
    static QStringList TabellaLettura() {
        QStringList t;
        for (int r = 0; r < scambio().NumeroRigheLettura(); ++r) t << RigaLetturaTesti(r).join("|");
        return t;
    }
    static QStringList TabellaUnita() {
        QStringList t;
        for (int r = 0; r < scambio().NumeroRigheUnita(); ++r) t << RigaUnitaTesti(r).join("|");
        return t;
    }
    // Every column of a table has the same number of items.
    static bool ColonneAllineate() {
        Scambio& s = scambio();
        for (int c = 1; c < COLONNE_LETTURA; ++c)
            if (s.Lst_Mbus(c).ListCount() != s.Lst_Mbus(0).ListCount()) return false;
        for (int c = 1; c < COLONNE_UNITA; ++c)
            if (s.Lst_Remoto(c).ListCount() != s.Lst_Remoto(0).ListCount()) return false;
        return true;
    }

    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
};

// One entry of a table of configuration changes.
struct Modifica {
    const char* sezione;
    const char* chiave;
    const char* valore;
};

inline std::ostream& operator<<(std::ostream& os, const Modifica& m) {
    return os << "[" << m.sezione << "] " << m.chiave << "=" << m.valore;
}
