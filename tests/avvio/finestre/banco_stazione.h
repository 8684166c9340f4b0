#pragma once
// The station with every one of its windows, made as the program makes them,
// on a copy of the sample plant in the test's program folder; message boxes
// and input boxes answered from the test's list.
#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "comune/main_test.h"
#include "platform/dialoghi.h"
#include "run/contatori.h"
#include "run/stato.h"
#include "shell/avvio.h"
#include "shell/finestre/finestra_principale.h"
#include "shell/finestre/finestre_stazione.h"
#include "users/finestre/finestra_login.h"
#include "users/frm_login.h"

// A desktop case: the station's language and the size asked of its main
// window (it keeps its least size).
struct LinguaEFinestra {
    Lingua lingua;
    QSize finestra;
};
inline std::ostream& operator<<(std::ostream& os, const LinguaEFinestra& c) {
    return os << (c.lingua == Lingua::Italiano ? "Italiano_" : "Inglese_") << c.finestra.width() << "x"
              << c.finestra.height();
}
// Both languages, the main window as large as drawn and on a 1024 x 768 screen.
inline QString NomeCaso(const LinguaEFinestra& c) {
    std::ostringstream nome;
    nome << c;
    return QString::fromStdString(nome.str());
}
inline auto OgniLinguaEFinestra() {
    return ::testing::Values(LinguaEFinestra{Lingua::Italiano, QSize(1280, 860)},
                             LinguaEFinestra{Lingua::Inglese, QSize(1280, 860)},
                             LinguaEFinestra{Lingua::Italiano, QSize(1024, 768)},
                             LinguaEFinestra{Lingua::Inglese, QSize(1024, 768)});
}

class BancoStazione : public ::testing::Test {
protected:
    void TearDown() override {
        finestre_.reset();
        ImpostaTerminaProgramma({});
        if (caratterePrima_) QApplication::setFont(*caratterePrima_);
    }

    // The station's own face, as the program installs it, for this test.
    void CarattereDellaStazione() {
        if (!caratterePrima_) caratterePrima_ = QApplication::font();
        InstallaCarattere();
    }

    // Start-up on the sample up to the idle main window; risposte answer the
    // boxes from the first one on (the start-up question first).
    void Avvia(const QStringList& risposte, const std::function<void()>& primaDellAvvio = {}) {
        CopiaCartella(SAMPLE_DIR, cartella_.percorso());
        if (primaDellAvvio) primaDellAvvio();
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        dialoghi_->risposte = risposte;
        ImpostaDialoghi(std::move(d));
        ImpostaTerminaProgramma([](int codice) { FAIL() << "the program ended with " << codice; });
        ImpostaCaricatoriRichiesti(CaricatoriPredefiniti());
        ASSERT_TRUE(CaricaSplash());
        finestre_ = std::make_unique<FinestreStazione>();
        ASSERT_TRUE(CaricaFinestraPrincipale());
        Principale().resize(1280, 860);
        Gira();
    }

    FinestraPrincipale& Principale() { return finestre_->Principale(); }

    // Start-up in the case's language, with the station's face and the main
    // window at the case's size, up to the service user logged in;
    // primaDellAvvio changes the plant's copy before the start.
    void AvviaDaService(const LinguaEFinestra& c, const std::function<void()>& primaDellAvvio = {}) {
        LinguaDelTest(c.lingua);
        CarattereDellaStazione();
        Avvia({"No"}, primaDellAvvio);
        Principale().resize(c.finestra);
        Accedi("Service", "Tr4ck9x", c.lingua == Lingua::Italiano ? "Utenti" : "Users");
    }

    // The main window as the operator sees it, saved as <nome>.png only where
    // SUPERVISORE_FOTO names a folder.
    void FotoPrincipale(const QString& nome) {
        const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
        if (!cartella.isEmpty()) Principale().grab().save(cartella + "/" + nome + ".png");
    }

    // The main toolbar's button of a caption.
    QToolButton* PulsanteBarra(const QString& testo) {
        auto* barra = Principale().findChild<QToolBar*>();
        for (QAction* a : barra->actions())
            if (a->text() == testo) return qobject_cast<QToolButton*>(barra->widgetForAction(a));
        return nullptr;
    }
    // The main window's menu entry of a caption, shown in its menu; null when none is.
    QAction* VoceDelMenu(const QString& testo) {
        for (QAction* menu : Principale().menuBar()->actions())
            if (menu->menu())
                for (QAction* a : menu->menu()->actions())
                    if (a->text() == testo && a->isVisible()) return a;
        return nullptr;
    }
    // The main toolbar's button of a caption pressed with the mouse.
    void Premi(const QString& testo) {
        QToolButton* b = PulsanteBarra(testo);
        ASSERT_NE(b, nullptr) << testo.toStdString();
        ASSERT_TRUE(b->isEnabled()) << testo.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        Gira();
    }
    // Logs in on the users page (its toolbar button `utenti`), typing the name and the password.
    void Accedi(const QString& nome, const QString& password, const QString& utenti = QStringLiteral("Utenti")) {
        Premi(utenti);
        auto* login = Principale().findChild<FinestraLogin*>();
        ASSERT_NE(login, nullptr);
        QLineEdit* n = login->Casella(FrmLogin().txtUserName);
        QLineEdit* p = login->Casella(FrmLogin().txtPassword);
        ASSERT_TRUE(Attendi([n] { return n->isVisible(); }));
        QTest::mouseClick(n, Qt::LeftButton);
        n->selectAll();
        QTest::keyClicks(n, nome);
        QTest::mouseClick(p, Qt::LeftButton);
        QTest::keyClicks(p, password);
        QTest::keyClick(p, Qt::Key_Return);
        Gira();
    }

    // Waits for supervision running with a whole reading pass done (the
    // second one started): the units read, the live pages showing values.
    static bool AttendiUnaPassata() {
        return Attendi([] { return StatoEsecuzione().SupervisioneAttiva && ContatoriComunicazione().ContatoreCicli >= 1; });
    }

    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
    std::unique_ptr<FinestreStazione> finestre_;

private:
    std::optional<QFont> caratterePrima_;
};
