// Pictures of every window of the station on the sample plant, for the
// screenshot page and the operator's guide: the program's own windows, made
// as the program makes them, run in simulation, each page, dialog and box
// shown in a fixed order and saved as one PNG.
//
//   fotografie PROGRAM-FOLDER OUTPUT-FOLDER
//
// The program folder is a copy of the sample (the run writes its journal
// there). The message boxes are answered from a script; each one shown is
// pictured too, as the operator would see it. The names of the pictures, in
// order, go to OUTPUT-FOLDER/elenco.txt as "file<TAB>title".
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <cstdio>

#include "config/inizializza.h"
#include "control/comandi.h"
#include "history/apri_storico.h"
#include "platform/dialoghi.h"
#include "platform/finestre/immagini.h"
#include "platform/stazione.h"
#include "recipes/file_ricetta.h"
#include "run/stato.h"
#include "shell/avvio.h"
#include "shell/finestre/finestra_principale.h"
#include "shell/finestre/finestre_stazione.h"
#include "shell/principale.h"
#include "shell/pulsanti.h"
#include "users/frm_login.h"

namespace {
QString uscita;
QFile elenco;
DialoghiScriptati* scriptati = nullptr;
int numero = 0;
int boxVisti = 0;

void Gira(int ms = 150) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    } while (t.elapsed() < ms);
}

void Salva(const QPixmap& foto, const QString& nome, const QString& titolo) {
    const QString file = QStringLiteral("%1-%2.png").arg(++numero, 2, 10, QChar('0')).arg(nome);
    foto.save(uscita + "/" + file);
    elenco.write((file + "\t" + titolo + "\n").toUtf8());
}

// The boxes shown since the last call, each drawn as a message box.
void FotoBox() {
    for (; boxVisti < scriptati->mostrati.size(); ++boxVisti) {
        const auto& m = scriptati->mostrati[boxVisti];
        if (m.tipo != "MsgBox" && m.tipo != "InputBox") continue;
        QMessageBox box;
        box.setWindowTitle(m.titolo);
        box.setText(QString(m.testo).replace('\r', '\n'));
        const int icona = m.stile & 0x70;
        box.setIcon(icona == Msg::Critico         ? QMessageBox::Critical
                    : icona == Msg::Domanda       ? QMessageBox::Question
                    : icona == Msg::Esclamazione  ? QMessageBox::Warning
                    : icona == Msg::Informazione  ? QMessageBox::Information
                                                  : QMessageBox::NoIcon);
        const int pulsanti = m.stile & 7;
        box.setStandardButtons(pulsanti == Msg::SiNo          ? QMessageBox::Yes | QMessageBox::No
                               : pulsanti == Msg::SiNoAnnulla ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                               : pulsanti == Msg::OkAnnulla   ? QMessageBox::Ok | QMessageBox::Cancel
                                                              : QMessageBox::Ok);
        box.show();
        Gira(50);
        Salva(box.grab(), "box", m.titolo + ": " + QString(m.testo).left(60));
        box.hide();
    }
}

// The main window, and every other top-level window shown in front of it.
void Foto(FinestraPrincipale& principale, const QString& nome, const QString& titolo) {
    Gira();
    Salva(principale.grab(), nome, titolo);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &principale && w->isVisible() && !qobject_cast<QMessageBox*>(w) && w->width() > 40)
            Salva(w->grab(), nome + "-" + w->metaObject()->className(), w->windowTitle());
    FotoBox();
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: fotografie CARTELLA-PROGRAMMA CARTELLA-FOTO\n");
        return 2;
    }
    qputenv("SUPERVISORE_HOME", argv[1]);
    uscita = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(uscita);
    elenco.setFileName(uscita + "/elenco.txt");
    if (!elenco.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;

    Stazione stazione;
    InstallaColoriPalette();
    InstallaCarattere();
    auto d = std::make_unique<DialoghiScriptati>();
    scriptati = d.get();
    scriptati->risposte = {"No"};  // simulate the units
    ImpostaDialoghi(std::move(d));
    ImpostaTerminaProgramma([](int codice) { std::exit(codice); });
    if (!CaricaSplash()) return 1;
    FinestreStazione finestre;
    FinestraPrincipale& principale = finestre.Principale();
    FrmSplash().Show();
    Gira();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != &principale) Salva(w->grab(), "avvio", w->windowTitle());
    FrmSplash().Hide();
    if (!CaricaFinestraPrincipale()) return 1;
    principale.resize(1280, 860);
    Foto(principale, "principale", "Main window at start-up");

    // The service user logs in: every page and command.
    const NomiComandiDati& c = NomiComandi();
    EseguiComando(c.ComandoUtenti);
    FrmLogin().txtUserName.setText("Service");
    FrmLogin().txtPassword.setText("Tr4ck9x");
    FrmLogin().cmdOK_Click();
    const std::pair<QString, const char*> pagine[] = {
        {c.ComandoUtenti, "utenti"},       {c.ComandoLotto, "commesse"},  {c.ComandoSinottico, "sinottico"},
        {c.ComandoAnalitico, "analitico"}, {c.ComandoProgressivo, "progressivo"}, {c.ComandoRicette, "ricette"},
        {c.ComandoTrend, "trend"},         {c.ComandoStorico, "storico"}, {c.ComandoComms, "comunicazioni"},
        {c.ComandoAllarmi, "allarmi"}};
    for (const auto& [comando, nome] : pagine) {
        EseguiComando(comando);
        Foto(principale, nome, comando);
    }

    // Supervision running on the simulated units: the live pages with values.
    scriptati->risposte = {"Si", "Si", "Ok"};
    EseguiComando(c.ComandoStart);
    Gira(5000);
    for (const QString& comando : {c.ComandoSinottico, c.ComandoAnalitico, c.ComandoProgressivo, c.ComandoTrend}) {
        EseguiComando(comando);
        Foto(principale, "in-corsa-" + comando.toLower(), comando + " (running)");
    }

    // The history of the sample's three days.
    EseguiComando(c.ComandoStorico);
    frmApriStorico& apri = FrmApriStorico();
    apri.Show();
    Foto(principale, "apri-storico", "Open history");
    const char* giorni[2][3] = {{"01", "12", "26"}, {"03", "12", "26"}};
    for (int q = 0; q < 2; ++q)
        for (int i = 0; i < 3; ++i) apri.Caselle(q)(i).setText(giorni[q][i]);
    apri.cmdTasti_Click(0);
    Foto(principale, "storico-giorni", "History of 1 to 3 December");

    EseguiComando(c.ComandoStop);
    Gira(500);
    // A recipe of plant 1 in the editor (supervision stopped: it can be changed).
    EseguiComando(c.ComandoRicette);
    scriptati->risposte = {QString::fromLocal8Bit(argv[1]) + "/Ricette/Tempra 860.prj", "Ok"};
    MenuApri_Click(1);
    Foto(principale, "ricetta", "Recipe editor: Tempra 860");

    // The configuration, from the File menu (service user, supervision stopped).
    EseguiComando(c.ComandoAmministrazione);
    Foto(principale, "amministrazione", "Amministrazione");
    MostraAbout();
    Foto(principale, "about", "About");
    return 0;
}
