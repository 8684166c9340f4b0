// Keys typed while a user's command runs land where the same keys typed once
// it has finished land. The operator clicks the toolbar's "Utenti" on the
// progress view and types the login at once, all of it waiting while the
// station is busy: the click's command hides the progress view (whose
// Deactivate yields to the event loop) and shows the login, and only then
// are the keys handled, in the login's boxes. None of them reaches a button
// of the progress view (Space on its Stop, which Tab reaches from the
// diagram, would command the plant). The keys and the click go through the
// X server as the operator's do; the same keys typed after the login has
// shown are the model.
#include <QApplication>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <ostream>

#include "avvio/finestre/banco_stazione.h"
#include "comune/incolla.h"
#include "comune/input_x.h"
#include "comune/main_test.h"
#include "platform/stringhe.h"
#include "shell/mdi_form.h"
#include "users/file_utenti.h"
#include "views/finestre/finestra_progressivo.h"
#include "views/form_progressivo.h"

namespace input_durante_i_comandi_test {
namespace {

// What the operator sees of the login, and what reached the plant.
struct Stato {
    QString nome, password;  // the login's boxes
    QString tastiera;        // the widget that has the keyboard
    int livello = 0;
    QString utente;             // the status bar's user panel
    int comandiImpianto = 0;    // progress view buttons that command the plant
    QStringList messaggi;
    bool operator==(const Stato&) const = default;
};

void PrintTo(const Stato& s, std::ostream* os) {
    *os << "name \"" << s.nome.toStdString() << "\", password \"" << s.password.toStdString() << "\", keyboard in "
        << s.tastiera.toStdString() << ", level " << s.livello << ", \"" << s.utente.toStdString() << "\", "
        << s.comandiImpianto << " plant commands, messages [" << s.messaggi.join(" | ").toStdString() << "]";
}

// The station on the sample in Italian, with a user whose name holds a
// blank (Mario Rossi, password "pw 1", level 20), the Operatore logged in and
// the progress view shown, the keyboard in its first diagram. The progress
// view's calls that reach the plant are counted.
class InputDuranteIComandi : public BancoStazione {
protected:
    void SetUp() override {
        ImpostaLingua(Lingua::Italiano);
        LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
        Avvia({"No"}, [this] {
            QFile utenti(cartella_.percorso(NOME_FILE_UTENTI));
            ASSERT_TRUE(utenti.open(QIODevice::Append));
            utenti.write(RecordUtente("Mario Rossi", "pw 1", 20, ChiavePasswordFile()));
        });
        Principale().activateWindow();
        ASSERT_TRUE(Attendi([this] { return QGuiApplication::focusWindow() == Principale().windowHandle(); }));
        auto& servizi = formProgressivo().ServiziSelezione;
        servizi.TriploRemoto = [this, remoto = servizi.TriploRemoto](int n) {
            ++comandiImpianto_;
            if (remoto) remoto(n);
        };
        servizi.Attivazione = [this](int, int, int) {
            ++comandiImpianto_;
            return false;
        };
        login_ = Principale().findChild<FinestraLogin*>();
        ASSERT_NE(login_, nullptr);
        ASSERT_TRUE(ConOperatoreSulProgressivo());
    }

    // The Operatore logged in, the progress view shown with the keyboard in
    // its first diagram; nothing counted.
    ::testing::AssertionResult ConOperatoreSulProgressivo() {
        if (FrmLogin().Visible()) Premi("Utenti");
        Accedi("Operatore", "forno10");
        if (LivelloUtente() != 10) return ::testing::AssertionFailure() << "the Operatore did not log in";
        Premi("Progressivo");
        auto* progressivo = Principale().findChild<FinestraProgressivo*>();
        if (!progressivo || !Attendi([progressivo] { return progressivo->Diagramma(0)->hasFocus(); }))
            return ::testing::AssertionFailure() << "the progress view never had the keyboard";
        comandiImpianto_ = 0;
        dialoghi_->mostrati.clear();
        return ::testing::AssertionSuccess();
    }

    // A widget as the state names it: the login's boxes by their names in the model.
    QString Nome(const QWidget* w) const {
        if (!w) return QStringLiteral("none");
        if (w == login_->Casella(FrmLogin().txtUserName)) return QStringLiteral("txtUserName");
        if (w == login_->Casella(FrmLogin().txtPassword)) return QStringLiteral("txtPassword");
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }

    Stato Leggi() const {
        Stato s;
        s.nome = login_->Casella(FrmLogin().txtUserName)->text();
        s.password = login_->Casella(FrmLogin().txtPassword)->text();
        s.tastiera = Nome(QApplication::focusWidget());
        s.livello = LivelloUtente();
        s.utente = mdiForm().StatusBar.Panels(1).Text;
        s.comandiImpianto = comandiImpianto_;
        for (const auto& m : dialoghi_->mostrati) s.messaggi << m.testo;
        return s;
    }

    // "Utenti" clicked, and once the login has the keyboard, `tasti` typed.
    Stato DigitatiDopo(const QString& tasti) {
        Premi("Utenti");
        QLineEdit* nome = login_->Casella(FrmLogin().txtUserName);
        EXPECT_TRUE(Attendi([nome] { return nome->hasFocus(); })) << "the login never had the keyboard";
        DigitaTasti(nome, tasti);
        Gira();
        return Leggi();
    }

    FinestraLogin* login_ = nullptr;
    int comandiImpianto_ = 0;
};

// The name with its blank, Tab to the password, the password with its blank
// (not confirmed: the Operatore stays logged in); and a login ended by "$",
// the key that moves on and confirms (the boxes emptied as the login closes).
TEST_F(InputDuranteIComandi, KeysTypedAfterAClickLandWhereTheyLandOnceItsCommandHasFinished) {
    const struct {
        QString tasti;
        QString nome, password;
        int livello;
    } casi[] = {{"Mario Rossi\tpw 1", "Mario Rossi", "pw 1", 10}, {"Responsabile$resp30$", "", "", 30}};
    for (const auto& c : casi) {
        SCOPED_TRACE(Visto(c.tasti));
        const Stato atteso = DigitatiDopo(c.tasti);
        ASSERT_EQ(atteso.nome, c.nome) << "typed after the command";
        ASSERT_EQ(atteso.password, c.password) << "typed after the command";
        ASSERT_EQ(atteso.livello, c.livello) << "typed after the command";
        ASSERT_EQ(atteso.comandiImpianto, 0) << "typed after the command";
        ASSERT_TRUE(ConOperatoreSulProgressivo());
        InputX input;
        ASSERT_TRUE(input.Connesso());
        input.Click(PulsanteBarra("Utenti"));
        input.Digita(&Principale(), c.tasti);
        ASSERT_TRUE(input.Consegna());
        EXPECT_TRUE(Diventa([this] { return Leggi(); }, atteso)) << "typed ahead";
        ASSERT_TRUE(ConOperatoreSulProgressivo());
    }
}

}  // namespace
}  // namespace input_durante_i_comandi_test
