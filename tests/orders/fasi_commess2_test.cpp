// The phase moves of the two-step window: every row of the transition table,
// a whole workflow with the list files and phase files checked after each
// move, typed orders and box numbers, and the export of a closed batch.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include "banco_commess2.h"
#include "comune/nomi_casi.h"
#include "platform/riscrittura.h"
#include "run/stato.h"

namespace fasi_commess2_test {
namespace {
namespace {

// Fixture for the phase buttons. Stato, Premi, ElencoDi and the snapshot helpers let one table
// drive every move.
class FasiCommess2 : public BancoCommess2 {
protected:
    // After the base setup the window is prepared again. The boxes shown so far are taken, so each
    // check sees only the boxes of its own steps.
    void SetUp() override {
        BancoCommess2::SetUp();
        Prepara();
        Riquadri();
    }
    // Every list's entries, one text: "cdf|bon|par|rin|end", entries joined by ",".
    QString Stato() {
        QStringList parti;
        for (const Elenco* l : {&c.Lst_CDF, &c.Lst_Bonifica, &c.Lst_Parcheggio, &c.Lst_Rinvenimento, &c.Lst_Chiuso})
            parti << Righe(*l).join(",");
        return parti.join("|");
    }
    // Runs the click handler named by `nome` on the window through a member pointer. A name not in
    // the table fails the current check.
    void Premi(const QString& nome) {
        const std::pair<const char*, void (Commess2::*)()> pulsanti[] = {
            {"ApriBonifica", &Commess2::Cmd_ApriBonifica_Click},
            {"AnnullaBonifica", &Commess2::Cmd_AnnullaBonifica_Click},
            {"ChiudiBonifica", &Commess2::Cmd_ChiudiBonifica_Click},
            {"AnnullaChiudiBonifica", &Commess2::Cmd_AnnullaChiudiBonifica_Click},
            {"ApriRinvenimento", &Commess2::Cmd_ApriRinvenimento_Click},
            {"AnnullaRinvenimento", &Commess2::Cmd_AnnullaRinvenimento_Click},
            {"ChiudiCommessa", &Commess2::Cmd_ChiudiCommessa_Click},
            {"AnnullaChiudiCommessa", &Commess2::Cmd_AnnullaChiudiCommessa_Click}};
        for (const auto& [n, f] : pulsanti)
            if (nome == n) return (c.*f)();
        FAIL() << nome.toStdString();
    }
    // One batch in each phase list, two open orders.
    void ElenchiDiProva() {
        FileElenco("Elenco_Bon.lst", "B_00\r\n", true);
        FileElenco("Elenco_Par.lst", "P_00\r\n", false);
        FileElenco("Elenco_Rin.lst", "R_00\r\n", true);
        FileElenco("Elenco_End.lst", "E_00\r\n", false);
        cartella_.scrivi("Ordini.txt", "AB1234\r\nP\r\n");
        Impostazione("Lunghezza", "0");
    }
    // A list by the short name the tables use ("CDF", "Bon", "Par", "Rin", "End"); null for another.
    Elenco* ElencoDi(const QString& nome) {
        const std::pair<const char*, Elenco*> elenchi[] = {{"CDF", &c.Lst_CDF},
                                                           {"Bon", &c.Lst_Bonifica},
                                                           {"Par", &c.Lst_Parcheggio},
                                                           {"Rin", &c.Lst_Rinvenimento},
                                                           {"End", &c.Lst_Chiuso}};
        for (const auto& [n, l] : elenchi)
            if (nome == n) return l;
        return nullptr;
    }
    // A button pressed on the entry `voce` of `elenco` that must move nothing:
    // the lists, the list files and every file of the order folder stay as
    // they were, and the last box is 2971 naming `file`.
    void PremiSenzaSpostare(const QString& pulsante, const QString& elenco, const QString& voce,
                            const QStringList& risposte, const QString& file) {
        const QString stato = Stato();
        const QList<QByteArray> elenchi = FileElenchi();
        const QMap<QString, QByteArray> ordini = FileOrdini();
        Scegli(*ElencoDi(elenco), voce);
        // Takes the boxes shown so far, so the last box read after the click is the click's own.
        Riquadri();
        dialoghi_->risposte = risposte;
        // Ten minutes on, so any end stamp the click wrote would differ from stamps already
        // stored.
        adesso_ = adesso_.addSecs(600);
        Premi(pulsante);
        EXPECT_EQ(Stato(), stato);
        EXPECT_EQ(FileElenchi(), elenchi);
        EXPECT_EQ(FileOrdini(), ordini);
        const QStringList riquadri = Riquadri();
        ASSERT_FALSE(riquadri.isEmpty());
        EXPECT_EQ(riquadri.last(),
                  "Attenzione: non è stato possibile salvare il file " + file + ". Il file precedente è rimasto invariato.");
    }
    // The bytes of the four list files.
    QList<QByteArray> FileElenchi() const {
        QList<QByteArray> byte;
        for (const char* f : {"Elenco_Bon.lst", "Elenco_Par.lst", "Elenco_Rin.lst", "Elenco_End.lst"}) byte << cartella_.leggi(f);
        return byte;
    }
    // Every file of the order folder, its subfolders included, with its bytes.
    QMap<QString, QByteArray> FileOrdini() const {
        QMap<QString, QByteArray> file;
        QDirIterator i(cartella_.percorso("Orders"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (i.hasNext()) {
            const QString p = i.next();
            file[p] = cartella_.leggi(QDir(cartella_.percorso()).relativeFilePath(p));
        }
        return file;
    }
};

// One row of the transition table: the lists and phase files before, the
// selection, the box settings, the answers; the lists, messages and files after.
struct CasoTransizione {
    // Case name for gtest output.
    const char* nome;
    // A name known to Premi.
    const char* pulsante;
    const char* elenco;        // the list whose entry is selected ("" none)
    // The entry selected in `elenco`.
    QString voce;
    bool cassone;              // "UsaCassone" ticked, box field "07"
    bool cassoneVuoto;         // ... and empty
    bool elimina;              // "EliminaCDF" ticked
    QStringList fasiPrima;     // phase files before: "name|end|counter"
    // The answers given to the boxes, in the order they are asked.
    QStringList risposte;
    QString statoDopo;         // Stato() after
    QStringList messaggi;      // boxes shown (first words)
    QStringList fasiDopo;      // "name|end|counter" of the files after; "name|-" missing
    bool selezioneTenuta;      // the selection stays (no reset)
};
std::ostream& operator<<(std::ostream& os, const CasoTransizione& c) { return os << c.nome; }

class Transizioni : public FasiCommess2, public ::testing::WithParamInterface<CasoTransizione> {};

// Each row writes its phase files, sets the ticks and the box field, selects, answers and clicks.
// It then checks the lists, the first three words of every box, each phase file's end and counter,
// whether the selection was kept and that the list files match the lists.
TEST_P(Transizioni, MoveTheBatchAndItsFiles) {
    const CasoTransizione& k = GetParam();
    ElenchiDiProva();
    for (const QString& f : k.fasiPrima) {
        const QStringList p = f.split('|');
        // Name, stored end ("" none) and run counter.
        ScriviFase(p[0], p[1].toUtf8(), p[2].toInt());
    }
    c.Chk_UsaCassone.setValue(k.cassone ? 1 : 0);
    c.Chk_Elimina_CDF.setValue(k.elimina ? 1 : 0);
    // The ticks are set before Prepara, so the reload sees them.
    Prepara();
    // The number is typed after Prepara, since ticking UsaCassone empties the box field.
    if (k.cassone && !k.cassoneVuoto) c.txt_cassone.setText("07");
    Elenco* lista = ElencoDi(k.elenco);
    if (lista) Scegli(*lista, k.voce);
    Riquadri();
    dialoghi_->risposte = k.risposte;
    // With the clock's start at 07:05:30, ten minutes give 07:15:30, the moment T that an end
    // written by this click carries.
    adesso_ = adesso_.addSecs(600);
    Premi(k.pulsante);
    EXPECT_EQ(Stato(), k.statoDopo);
    QStringList inizi;
    // Example: "La commessa AB1234 ..." gives "La commessa AB1234".
    for (const QString& m : Riquadri()) inizi << m.section(' ', 0, 2);
    EXPECT_EQ(inizi, k.messaggi);
    for (const QString& f : k.fasiDopo) {
        const QStringList p = f.split('|');
        const QString percorso = cartella_.percorso("Orders/" + p[0]);
        // "-" means the file must be absent.
        if (p[1] == "-") {
            EXPECT_FALSE(QFileInfo::exists(percorso)) << p[0].toStdString();
            continue;
        }
        // The end key and the run counter Rw0_0; "?" is returned only when the key is absent.
        EXPECT_EQ(LeggiChiaveFile("DATI PRINCIPALI", "Fine commessa", "?", percorso), p[1]) << p[0].toStdString();
        EXPECT_EQ(LeggiChiaveFile("NOTE", "Rw0_0", "?", percorso), p[2]) << p[0].toStdString();
    }
    // A null list counts as not kept.
    EXPECT_EQ(lista && lista->ListIndex() >= 0, k.selezioneTenuta);
    FileUgualiAgliElenchi();
}

// The clock after the ten-minute step.
const QString T = "09-03-26 07:15:30";  // the moment of the click
// Older than T, so a kept end can be told from a new one.
const QString E = "02-03-26 06:00:00";  // an end already stored

// Examples: "apri" makes AB1234_00_B.cms with no end and counter 0 (box "00"). "annulla_si"
// deletes B_00's file and lists order B among the open orders. "chiudi" stamps T and raises the
// counter to 1. "riapri_ripeti" saves the ended file as P_00_(1)_B.cms, numbered by its counter,
// and clears the end. "riapri_dimentica" resets the counter to 0 and makes no copy.
INSTANTIATE_TEST_SUITE_P(
    Righe, Transizioni,
    ::testing::Values(
        // Start of hardening.
        CasoTransizione{"apri_cassone_vuoto", "ApriBonifica", "", "", true, true, false, {}, {}, "AB1234,P|B_00|P_00|R_00|E_00",
                        {"Inserire un numero"}, {}, false},
        CasoTransizione{"apri_senza_scelta", "ApriBonifica", "", "", false, false, false, {}, {}, "AB1234,P|B_00|P_00|R_00|E_00", {}, {}, false},
        CasoTransizione{"apri_cassone_usato", "ApriBonifica", "CDF", "AB1234", true, false, false, {"AB1234_07_R.cms||1"}, {},
                        "AB1234,P|B_00|P_00|R_00|E_00", {"La commessa AB1234"}, {"AB1234_07_B.cms|-"}, false},
        CasoTransizione{"apri_sovrascrivi_no", "ApriBonifica", "CDF", "AB1234", false, false, false, {"AB1234_00_B.cms|" + E + "|2"},
                        {"No"}, "AB1234,P|B_00|P_00|R_00|E_00", {"Attenzione: La commessa"}, {"AB1234_00_B.cms|" + E + "|2"}, false},
        CasoTransizione{"apri", "ApriBonifica", "CDF", "AB1234", false, false, false, {}, {}, "AB1234,P|AB1234_00,B_00|P_00|R_00|E_00",
                        {}, {"AB1234_00_B.cms||0"}, false},
        CasoTransizione{"apri_elimina_cassone", "ApriBonifica", "CDF", "AB1234", true, false, true, {}, {},
                        "|AB1234_07,B_00|P_00|R_00|E_00", {}, {"AB1234_07_B.cms||0"}, false},
        // Undo of a start of hardening.
        CasoTransizione{"annulla_senza_scelta", "AnnullaBonifica", "", "", false, false, false, {}, {}, "AB1234,P|B_00|P_00|R_00|E_00", {}, {}, false},
        CasoTransizione{"annulla_contatore", "AnnullaBonifica", "Bon", "B_00", false, false, false, {"B_00_B.cms||1"}, {},
                        "AB1234,P|B_00|P_00|R_00|E_00", {"L'operazione non può"}, {"B_00_B.cms||1"}, false},
        CasoTransizione{"annulla_no", "AnnullaBonifica", "Bon", "B_00", false, false, false, {"B_00_B.cms||0"}, {"No"},
                        "AB1234,P|B_00|P_00|R_00|E_00", {"Ripetere la bonifica"}, {"B_00_B.cms||0"}, true},
        CasoTransizione{"annulla_si", "AnnullaBonifica", "Bon", "B_00", false, false, false, {"B_00_B.cms||0"}, {"Si"},
                        "AB1234,B,P||P_00|R_00|E_00", {"Ripetere la bonifica"}, {"B_00_B.cms|-"}, false},
        // A missing file: its deletion says so, the batch moves back all the same.
        CasoTransizione{"annulla_file_mancante", "AnnullaBonifica", "Bon", "B_00", false, false, false, {}, {"Si"},
                        "AB1234,B,P||P_00|R_00|E_00", {"Ripetere la bonifica", "Errore occorso durante"}, {}, false},
        // End of hardening.
        CasoTransizione{"chiudi_senza_scelta", "ChiudiBonifica", "", "", false, false, false, {}, {}, "AB1234,P|B_00|P_00|R_00|E_00", {}, {}, false},
        CasoTransizione{"chiudi_file_mancante", "ChiudiBonifica", "Bon", "B_00", false, false, false, {}, {},
                        "AB1234,P|B_00|P_00|R_00|E_00", {"Attenzione: Manca il"}, {}, false},
        CasoTransizione{"chiudi", "ChiudiBonifica", "Bon", "B_00", false, false, false, {"B_00_B.cms||0"}, {},
                        "AB1234,P||B_00,P_00|R_00|E_00", {}, {"B_00_B.cms|" + T + "|1"}, false},
        CasoTransizione{"chiudi_tiene_fine", "ChiudiBonifica", "Bon", "B_00", false, false, false, {"B_00_B.cms|" + E + "|1"}, {"No"},
                        "AB1234,P||B_00,P_00|R_00|E_00", {"Attenzione: La commessa"}, {"B_00_B.cms|" + E + "|1"}, false},
        // Undo of an end of hardening.
        CasoTransizione{"riapri_annulla", "AnnullaChiudiBonifica", "Par", "P_00", false, false, false, {"P_00_B.cms|" + E + "|1"},
                        {"Annulla"}, "AB1234,P|B_00|P_00|R_00|E_00", {"Ripetere la bonifica"}, {"P_00_B.cms|" + E + "|1"}, false},
        CasoTransizione{"riapri_ripeti", "AnnullaChiudiBonifica", "Par", "P_00", false, false, false, {"P_00_B.cms|" + E + "|1"},
                        {"Si"}, "AB1234,P|B_00,P_00||R_00|E_00", {"Ripetere la bonifica"},
                        {"P_00_B.cms||1", "P_00_(1)_B.cms|" + E + "|1"}, false},
        CasoTransizione{"riapri_dimentica", "AnnullaChiudiBonifica", "Par", "P_00", false, false, false, {"P_00_B.cms|" + E + "|1"},
                        {"No"}, "AB1234,P|B_00,P_00||R_00|E_00", {"Ripetere la bonifica"}, {"P_00_B.cms||0", "P_00_(1)_B.cms|-"}, false},
        // Start of tempering.
        CasoTransizione{"rinv_senza_scelta", "ApriRinvenimento", "", "", false, false, false, {}, {}, "AB1234,P|B_00|P_00|R_00|E_00", {}, {}, false},
        CasoTransizione{"rinv_annulla", "ApriRinvenimento", "Par", "P_00", false, false, false, {}, {"Annulla"},
                        "AB1234,P|B_00|P_00|R_00|E_00", {"Il test con"}, {"P_00_R.cms|-"}, false},
        CasoTransizione{"rinv_durometro_no", "ApriRinvenimento", "Par", "P_00", false, false, false, {}, {"No"},
                        "AB1234,P|B_00|P_00|R_00|E_00", {"Il test con", "Attenzione. Non è"}, {"P_00_R.cms|-"}, false},
        CasoTransizione{"rinv_sovrascrivi_no", "ApriRinvenimento", "Par", "P_00", false, false, false, {"P_00_R.cms|" + E + "|1"},
                        {"Si", "No"}, "AB1234,P|B_00|P_00|R_00|E_00", {"Il test con", "Attenzione: La commessa"},
                        {"P_00_R.cms|" + E + "|1"}, false},
        CasoTransizione{"rinv", "ApriRinvenimento", "Par", "P_00", false, false, false, {}, {"Si"}, "AB1234,P|B_00||P_00,R_00|E_00",
                        {"Il test con"}, {"P_00_R.cms||0"}, false},
        // Undo of a start of tempering.
        CasoTransizione{"annulla_rinv_contatore", "AnnullaRinvenimento", "Rin", "R_00", false, false, false, {"R_00_R.cms||2"}, {},
                        "AB1234,P|B_00|P_00|R_00|E_00", {"L'operazione non può"}, {"R_00_R.cms||2"}, false},
        CasoTransizione{"annulla_rinv_no", "AnnullaRinvenimento", "Rin", "R_00", false, false, false, {"R_00_R.cms||0"}, {"No"},
                        "AB1234,P|B_00|P_00|R_00|E_00", {"Annullare il rinvenimento"}, {"R_00_R.cms||0"}, true},
        CasoTransizione{"annulla_rinv_si", "AnnullaRinvenimento", "Rin", "R_00", false, false, false, {"R_00_R.cms||0"}, {"Si"},
                        "AB1234,P|B_00|P_00,R_00||E_00", {"Annullare il rinvenimento"}, {"R_00_R.cms|-"}, false},
        // End of tempering and its undo.
        CasoTransizione{"chiudi_rinv", "ChiudiCommessa", "Rin", "R_00", false, false, false, {"R_00_R.cms||0"}, {},
                        "AB1234,P|B_00|P_00||E_00,R_00", {}, {"R_00_R.cms|" + T + "|1"}, false},
        CasoTransizione{"riapri_rinv_ripeti", "AnnullaChiudiCommessa", "End", "E_00", false, false, false, {"E_00_R.cms|" + E + "|2"},
                        {"Si"}, "AB1234,P|B_00|P_00|E_00,R_00|", {"Ripetere il rinvenimento"},
                        {"E_00_R.cms||2", "E_00_(2)_R.cms|" + E + "|2"}, false},
        CasoTransizione{"riapri_rinv_annulla", "AnnullaChiudiCommessa", "End", "E_00", false, false, false, {"E_00_R.cms|" + E + "|1"},
                        {"Annulla"}, "AB1234,P|B_00|P_00|R_00|E_00", {"Ripetere il rinvenimento"}, {"E_00_R.cms|" + E + "|1"}, false}),
    NomiCasi());

// An end or an undone end whose phase file cannot be rewritten moves nothing:
// the lists and their files stay as they were, every file of the order folder
// too (a redo's numbered copy is taken back, one that stood there before keeps
// its bytes), and box 2971 names the file.
struct CasoFaseNonScritta {
    // Case name for gtest output.
    const char* nome;
    // A name known to Premi.
    const char* pulsante;
    // Short name of the list holding the batch.
    const char* elenco;
    // The batch selected.
    QString voce;
    QString file;  // the phase file, ended when its batch is past the phase
    // Answers: "No" forgets the run, "Si" redoes it.
    QStringList risposte;
    QString copiaPrima = {};  // a numbered copy already in the folder
};
std::ostream& operator<<(std::ostream& os, const CasoFaseNonScritta& c) { return os << c.nome; }

class FaseNonScritta : public FasiCommess2, public ::testing::WithParamInterface<CasoFaseNonScritta> {};

// The phase file is written with counter 1 and then made impossible to rewrite. The click must
// leave the lists, the list files and every file under Orders unchanged, and show box 2971 naming
// the phase file.
TEST_P(FaseNonScritta, MovesNothing) {
    const CasoFaseNonScritta& k = GetParam();
    ElenchiDiProva();
    // Batches in Par or End have ended their phase, so their file carries end E.
    const bool chiusa = QString(k.elenco) == "Par" || QString(k.elenco) == "End";
    ScriviFase(k.file, chiusa ? E.toUtf8() : QByteArray(), 1);
    Prepara();
    // Content unlike any phase file, so a copy made over it would change its bytes.
    if (!k.copiaPrima.isEmpty()) cartella_.scrivi("Orders/" + k.copiaPrima, "[DATI PRINCIPALI]\r\nCommessa=prima\r\n");
    ASSERT_TRUE(EsisteFase(k.file));
    // Only the phase file is blocked; a numbered copy could still be written.
    BloccaRiscritturaFase(k.file);
    PremiSenzaSpostare(k.pulsante, k.elenco, k.voce, k.risposte, k.file);
}

// Every end and undone-end button, with forget ("No"), redo ("Si") and redo over a copy already
// present.
INSTANTIATE_TEST_SUITE_P(
    Pulsanti, FaseNonScritta,
    ::testing::Values(CasoFaseNonScritta{"chiudi_bonifica", "ChiudiBonifica", "Bon", "B_00", "B_00_B.cms", {}},
                      CasoFaseNonScritta{"dimentica_bonifica", "AnnullaChiudiBonifica", "Par", "P_00", "P_00_B.cms", {"No"}},
                      CasoFaseNonScritta{"ripeti_bonifica", "AnnullaChiudiBonifica", "Par", "P_00", "P_00_B.cms", {"Si"}},
                      CasoFaseNonScritta{"ripeti_bonifica_copia_presente", "AnnullaChiudiBonifica", "Par", "P_00",
                                         "P_00_B.cms", {"Si"}, "P_00_(1)_B.cms"},
                      CasoFaseNonScritta{"chiudi_rinvenimento", "ChiudiCommessa", "Rin", "R_00", "R_00_R.cms", {}},
                      CasoFaseNonScritta{"dimentica_rinvenimento", "AnnullaChiudiCommessa", "End", "E_00", "E_00_R.cms", {"No"}},
                      CasoFaseNonScritta{"ripeti_rinvenimento", "AnnullaChiudiCommessa", "End", "E_00", "E_00_R.cms", {"Si"}},
                      CasoFaseNonScritta{"ripeti_rinvenimento_copia_presente", "AnnullaChiudiCommessa", "End", "E_00",
                                         "E_00_R.cms", {"Si"}, "E_00_(1)_R.cms"}),
    NomiCasi());

// A redo whose numbered copy cannot be written reopens nothing: the ended run
// would be kept nowhere. Box 2971 names the copy, the batch stays, every file
// of the order folder and the list files keep their bytes; with the obstacle
// gone the same redo goes through.
struct CasoCopiaNonScritta {
    // Case name for gtest output.
    const char* nome;
    // A name known to Premi.
    const char* pulsante;
    // Short name of the list holding the ended batch.
    const char* elenco;
    // The batch selected.
    QString voce;
    QString file;  // the ended phase file
    // The stored run counter; the copy takes its number, so 3 gives P_00_(3)_B.cms.
    int contatore;
    QString copia;      // the numbered copy the redo makes
    QString statoDopo;  // the lists after the redo that goes through
};
std::ostream& operator<<(std::ostream& os, const CasoCopiaNonScritta& c) { return os << c.nome; }

class CopiaNonScritta : public FasiCommess2, public ::testing::WithParamInterface<CasoCopiaNonScritta> {};

// The first redo must fail because the copy cannot be written, and must change nothing. Once the
// obstacle is removed the same redo must move the batch back, copy the ended file byte for byte,
// clear the end and keep the counter.
TEST_P(CopiaNonScritta, ReopensNothingUntilTheCopyCanBeWritten) {
    const CasoCopiaNonScritta& k = GetParam();
    ElenchiDiProva();
    // Ended at E with the case's counter.
    ScriviFase(k.file, E.toUtf8(), k.contatore);
    // The ended bytes the copy must carry later.
    const QByteArray finita = Fase(k.file);
    // A folder under the copy's name: it cannot be replaced by a file, as root too.
    cartella_.scrivi("Orders/" + k.copia + "/dentro.txt", "occupato");
    // Prepara after writing, so the lists see the files.
    Prepara();
    // "Si" asks for the redo.
    PremiSenzaSpostare(k.pulsante, k.elenco, k.voce, {"Si"}, k.copia);

    ASSERT_TRUE(QDir(cartella_.percorso("Orders/" + k.copia)).removeRecursively());
    // The failed click may have dropped the selection, so the batch is selected again.
    Scegli(*ElencoDi(k.elenco), k.voce);
    dialoghi_->risposte = {"Si"};
    Premi(k.pulsante);
    EXPECT_EQ(Stato(), k.statoDopo);
    FileUgualiAgliElenchi();
    // The copy is the ended run, unchanged.
    EXPECT_EQ(Fase(k.copia), finita);
    const QString percorso = cartella_.percorso("Orders/" + k.file);
    EXPECT_EQ(LeggiChiaveFile("DATI PRINCIPALI", "Fine commessa", "?", percorso), "");
    // A redo keeps the counter; only forgetting resets it to 0.
    EXPECT_EQ(LeggiChiaveFile("NOTE", "Rw0_0", "?", percorso), QString::number(k.contatore));
}

// Counters 1 and 3 in both phases show the copy number follows the counter.
INSTANTIATE_TEST_SUITE_P(
    Ripetizioni, CopiaNonScritta,
    ::testing::Values(CasoCopiaNonScritta{"bonifica_prima", "AnnullaChiudiBonifica", "Par", "P_00", "P_00_B.cms", 1,
                                          "P_00_(1)_B.cms", "AB1234,P|B_00,P_00||R_00|E_00"},
                      CasoCopiaNonScritta{"bonifica_terza", "AnnullaChiudiBonifica", "Par", "P_00", "P_00_B.cms", 3,
                                          "P_00_(3)_B.cms", "AB1234,P|B_00,P_00||R_00|E_00"},
                      CasoCopiaNonScritta{"rinvenimento_prima", "AnnullaChiudiCommessa", "End", "E_00", "E_00_R.cms", 1,
                                          "E_00_(1)_R.cms", "AB1234,P|B_00|P_00|E_00,R_00|"},
                      CasoCopiaNonScritta{"rinvenimento_terza", "AnnullaChiudiCommessa", "End", "E_00", "E_00_R.cms", 3,
                                          "E_00_(3)_R.cms", "AB1234,P|B_00|P_00|E_00,R_00|"}),
    NomiCasi());

// One batch through the whole workflow: start with a box number, end, redo, undo refused, end
// again, tempering, close and export. After each move the lists, list files and phase files are
// checked.
TEST_F(FasiCommess2, AWholeWorkflowKeepsTheListFilesAndThePhaseFiles) {
    Impostazione("UsaCassone", "1");
    Impostazione("EliminaCDF", "1");
    Impostazione("Nota1", "1");  // notes from position 6
    Prepara();
    // The bench's order file holds two open orders.
    EXPECT_EQ(Righe(c.Lst_CDF), QStringList({"AB1234", "CD5678"}));
    c.txt_cassone.setText("07");
    // Selecting the order shows its note from position 6.
    Scegli(c.Lst_CDF, "AB1234");
    EXPECT_EQ(c.Lab_NoteComm.Caption(), "prima nota");
    // With EliminaCDF ticked the order leaves Lst_CDF as its batch starts.
    c.Cmd_ApriBonifica_Click();
    EXPECT_EQ(Stato(), "CD5678|AB1234_07|||");
    FileUgualiAgliElenchi();
    // The start carries the clock at this point (07:05:30), an empty end, run counter 0 and trace
    // Pl1.
    EXPECT_EQ(Fase("AB1234_07_B.cms"),
              "[DATI PRINCIPALI]\r\nCommessa=AB1234_07_B.cms\r\nCliente=N/A\r\nMIC=0\r\nInizio commessa=09-03-26 07:05:30\r\n"
              "MFC=0\r\nFine commessa=\r\n\r\n[NOTE]\r\nRw0_0=0\r\n\r\n[TRACCE]\r\nTk-1=Pl1\r\n");
    // Reloaded with "EliminaCDF": the order stays out of the open orders.
    Prepara();
    EXPECT_EQ(Stato(), "CD5678|AB1234_07|||");
    // Typed again, it is no longer an open order.
    c.txt_cassone.setText("07");
    // Lower case with a trailing space.
    c.Txt_Commessa.setText("ab1234 ");
    // Enter is swallowed (0 returned).
    EXPECT_EQ(c.Txt_Commessa_KeyPress(13), 0);
    EXPECT_EQ(c.Lst_CDF.ListIndex(), -1);  // no longer open
    // An hour later, so the end differs from the start.
    adesso_ = adesso_.addSecs(3600);
    Scegli(c.Lst_Bonifica, "AB1234_07");
    c.Cmd_ChiudiBonifica_Click();
    EXPECT_EQ(Stato(), "CD5678||AB1234_07||");
    FileUgualiAgliElenchi();
    // Ending a run raises the counter from 0 to 1.
    EXPECT_EQ(ContatoreFase(FASE_BONIFICA, "AB1234_07"), 1);
    // Redone: the copy of run 1, then the start can no longer be undone.
    Scegli(c.Lst_Parcheggio, "AB1234_07");
    dialoghi_->risposte = {"Si"};
    // "Si" redoes it: the batch returns to Bon and run 1 is kept as its numbered copy.
    c.Cmd_AnnullaChiudiBonifica_Click();
    EXPECT_EQ(Stato(), "CD5678|AB1234_07|||");
    EXPECT_TRUE(EsisteFase("AB1234_07_(1)_B.cms"));
    Scegli(c.Lst_Bonifica, "AB1234_07");
    // The counter is no longer 0, so undoing the start is refused and nothing moves.
    c.Cmd_AnnullaBonifica_Click();
    EXPECT_EQ(Stato(), "CD5678|AB1234_07|||");
    Scegli(c.Lst_Bonifica, "AB1234_07");
    c.Cmd_ChiudiBonifica_Click();
    // The second end brings the counter to 2.
    EXPECT_EQ(ContatoreFase(FASE_BONIFICA, "AB1234_07"), 2);
    Scegli(c.Lst_Parcheggio, "AB1234_07");
    // After two ends the label reports one redo, in bold.
    EXPECT_EQ(c.Lab_CommEvidenziata.Caption(), "Commessa: AB1234 - Cassone 07 [Bonifiche rifatte = 1]");
    EXPECT_TRUE(c.Lab_CommEvidenziata.FontBold);
    dialoghi_->risposte = {"Si"};
    // "Si" answers the hardness-test question.
    c.Cmd_ApriRinvenimento_Click();
    EXPECT_EQ(Stato(), "CD5678|||AB1234_07|");
    // The tempering file gets trace Pl2.
    EXPECT_TRUE(Fase("AB1234_07_R.cms").endsWith("[TRACCE]\r\nTk-1=Pl2\r\n"));
    Scegli(c.Lst_Rinvenimento, "AB1234_07");
    c.Cmd_ChiudiCommessa_Click();
    EXPECT_EQ(Stato(), "CD5678||||AB1234_07");
    FileUgualiAgliElenchi();
    Riquadri();
    // Export: every phase file, the batch leaves the closed list.
    QStringList esportati;
    // The hook records each file with its export target. It checks that the readers' flag is set
    // and the window disabled while each file is exported.
    c.EsportazioneFase = [&](const QString& nome) {
        esportati << nome + ">" + FileEsportazione();
        EXPECT_TRUE(StatoEsecuzione().LetturaTracceInCorso);
        EXPECT_FALSE(c.Enabled);
        return true;
    };
    Scegli(c.Lst_Chiuso, "AB1234_07");
    dialoghi_->risposte = {"Si"};
    c.Cmd_Esporta_Click();
    const QString csv = PercorsiProgramma().CartellaCSV;
    // Each phase file of the batch, copy included, in this order, with its export named after it
    // with a ".CSV" ending.
    EXPECT_EQ(esportati, QStringList({"AB1234_07_(1)_B.cms>" + csv + "AB1234_07_(1)_B.CSV", "AB1234_07_B.cms>" + csv + "AB1234_07_B.CSV",
                                      "AB1234_07_R.cms>" + csv + "AB1234_07_R.CSV"}));
    // The question is the only box; the text has two spaces before the name.
    EXPECT_EQ(Riquadri(), QStringList({"Archiviare la commessa  AB1234_07 ed esportare i dati in formato CSV ?"}));
    // The archived batch leaves the closed list.
    EXPECT_EQ(Stato(), "CD5678||||");
    FileUgualiAgliElenchi();
    // Both the flag and the window are back as they were.
    EXPECT_FALSE(StatoEsecuzione().LetturaTracceInCorso);
    EXPECT_TRUE(c.Enabled);
    // Export leaves the phase files in place.
    EXPECT_TRUE(EsisteFase("AB1234_07_B.cms"));
}

// A batch already in Bon, with its file, is opened again and answered "Si": Bon still holds it
// once.
TEST_F(FasiCommess2, ABatchIsNeverListedTwice) {
    ScriviFase("AB1234_00_B.cms", "", 0);
    FileElenco("Elenco_Bon.lst", "AB1234_00\r\n", true);
    Prepara();
    Scegli(c.Lst_CDF, "AB1234");
    dialoghi_->risposte = {"Si"};
    c.Cmd_ApriBonifica_Click();
    EXPECT_EQ(Righe(c.Lst_Bonifica), QStringList({"AB1234_00"}));
    FileUgualiAgliElenchi();
}

// "../X" gives no plain file name. The start shows one box, writes no phase file inside or outside
// Orders and moves nothing.
TEST_F(FasiCommess2, AnOrderWhoseNameMakesNoFileNameIsRefused) {
    cartella_.scrivi("Ordini.txt", "../X\r\n");
    Impostazione("Lunghezza", "0");
    Prepara();
    Riquadri();
    Scegli(c.Lst_CDF, "../X");
    c.Cmd_ApriBonifica_Click();
    EXPECT_EQ(Riquadri().size(), 1);
    EXPECT_TRUE(QDir(cartella_.percorso("Orders")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("X_00_B.cms")));
    EXPECT_EQ(Stato(), "../X||||");
}

// After the Par file fails to load, ending a batch shows the load message again. Nothing moves,
// the counter stays 0 and the bad file keeps its bytes.
TEST_F(FasiCommess2, AfterAFailedLoadNoMoveChangesAnything) {
    cartella_.scrivi("Elenco_Par.lst", "[ALTRO]\r\n");
    ScriviFase("B_00_B.cms", "", 0);
    FileElenco("Elenco_Bon.lst", "B_00\r\n", true);
    Prepara();
    EXPECT_EQ(Riquadri(), QStringList({"Errore occorso durante la lettura delle commesse in fase di chiusura bonifica."}));
    Scegli(c.Lst_Bonifica, "B_00");
    c.Cmd_ChiudiBonifica_Click();
    EXPECT_EQ(Riquadri(), QStringList({"Errore occorso durante la lettura delle commesse in fase di chiusura bonifica."}));
    EXPECT_EQ(Righe(c.Lst_Bonifica), QStringList({"B_00"}));
    EXPECT_EQ(ContatoreFase(FASE_BONIFICA, "B_00"), 0);
    EXPECT_EQ(cartella_.leggi("Elenco_Par.lst"), "[ALTRO]\r\n");
}

// A folder with content stands where the phase file was, so deleting it fails and the batch stays
// in Bon. A missing file, by contrast, lets the batch move back.
TEST_F(FasiCommess2, UndoingAStartWhoseFileCannotGoKeepsTheBatch) {
    ScriviFase("B_00_B.cms", "", 0);
    FileElenco("Elenco_Bon.lst", "B_00\r\n", true);
    Prepara();
    // A folder can't be taken for the file: the deletion fails.
    QFile::remove(cartella_.percorso("Orders/B_00_B.cms"));
    QDir().mkpath(cartella_.percorso("Orders/B_00_B.cms/x"));
    Scegli(c.Lst_Bonifica, "B_00");
    dialoghi_->risposte = {"Si"};
    c.Cmd_AnnullaBonifica_Click();
    EXPECT_EQ(Riquadri(), QStringList({"Ripetere la bonifica della commessa B_00 ?",
                                       "Errore occorso durante la eliminazione del file B_00_B.cms"}));
    EXPECT_EQ(Stato(), "AB1234,CD5678|B_00|||");
}

// ---------------------------------------------------------------------------
// Typed orders and box numbers.

TEST_F(FasiCommess2, EnterInTheOrderBoxSelectsTheOrderAndWithAutoEnterSendsIt) {
    // AutoEnter off: Enter only selects.
    Impostazione("AutoEnter", "0");
    Prepara();
    c.Txt_Commessa.setText("  cd5678 ");
    // Keys other than Enter pass through unchanged.
    EXPECT_EQ(c.Txt_Commessa_KeyPress('x'), 'x');
    EXPECT_EQ(c.Txt_Commessa_KeyPress(13), 0);
    // Trimmed and upper-cased, the typed text selects CD5678; the field is emptied and the label
    // names it.
    EXPECT_EQ(Commess2::Voce(c.Lst_CDF), "CD5678");
    EXPECT_TRUE(c.Txt_Commessa.Text().isEmpty());
    EXPECT_EQ(c.Lab_CommEvidenziata.Caption(), "Commessa: CD5678");
    // A name not in the list leaves nothing selected.
    c.Txt_Commessa.setText("nessuna");
    c.Txt_Commessa_KeyPress(13);
    EXPECT_EQ(c.Lst_CDF.ListIndex(), -1);
    // AutoEnter on: Enter also starts hardening. AB1234 stays in Lst_CDF because EliminaCDF is not
    // ticked, and the box field shows "00", disabled.
    c.Chk_AutoEnter.setValue(1);
    c.Txt_Commessa.setText("ab1234");
    c.Txt_Commessa_KeyPress(13);
    EXPECT_EQ(Stato(), "AB1234,CD5678|AB1234_00|||");
    EXPECT_EQ(c.txt_cassone.Text(), "00");
    EXPECT_FALSE(c.txt_cassone.Enabled);
}

TEST_F(FasiCommess2, ANewOrderIsCheckedAppendedAndSelected) {
    // 7 characters.
    Impostazione("Lunghezza", "2");  // 7 characters
    Prepara();
    // The last line has no break, so the first append must add one.
    cartella_.scrivi("Ordini.txt", "AB1234 prima nota\r\nCD5678 seconda");
    c.Lst_Chiuso.AddItem("ZZZZZZZ");
    // Each row gives the answers, the line appended, and the entry selected afterwards ("" none).
    const struct {
        QStringList risposte;
        QString aggiunta;  // appended line ("" none)
        int scelta;        // the open order selected after, as text
        const char* voce;
    } casi[] = {
        {{"abcd", "Si"}, "ABCD___", 1, "ABCD___"},
        {{"wxyz", "No"}, "WXYZ", 1, "WXYZ"},
        {{"abcdefghij", "Ok"}, "ABCDEFG", 1, "ABCDEFG"},
        {{"abcdefghij", "Annulla"}, "", 0, ""},
        {{"<ANNULLA>"}, "", 0, ""},
        {{"  cd5678 "}, "", 1, "CD5678"},        // open already: critical box, selected
        {{"zzzzzzz"}, "", 0, ""},                // closed list: named after its label
        {{"a/b"}, "", 0, ""},                    // refused at once
    };
    QByteArray file = cartella_.leggi("Ordini.txt");
    for (const auto& k : casi) {
        // Cleared each time, so a selection can only come from this click.
        c.Lst_CDF.setListIndex(-1);
        dialoghi_->risposte = k.risposte;
        c.Cmd_Nuova_Click();
        // The expected file gains CRLF first when it does not end with a line break, as the append
        // does.
        if (!k.aggiunta.isEmpty()) file += (file.endsWith("\n") ? "" : "\r\n") + k.aggiunta.toUtf8() + "\r\n";
        EXPECT_EQ(cartella_.leggi("Ordini.txt"), file) << k.risposte.join(",").toStdString();
        EXPECT_EQ(Commess2::Voce(c.Lst_CDF), QString(k.voce)) << k.risposte.join(",").toStdString();
    }
    const QStringList r = Riquadri();
    EXPECT_TRUE(r.contains("La commessa CD5678 è già presente nella lista: Commesse aperte"));
    EXPECT_TRUE(r.contains("La commessa ZZZZZZZ è già presente nella lista: Fine Forno 2"));
    EXPECT_TRUE(r.contains("Il nome della commessa è troppo lungo. Verrà inserita come ABCDEFG"));
    // The appended orders are listed in sorted order.
    EXPECT_EQ(Righe(c.Lst_CDF), QStringList({"AB1234", "ABCD___", "ABCDEFG", "CD5678", "WXYZ"}));
}

// Length 0: "x" becomes "X" with no question, and the input box is the only box.
TEST_F(FasiCommess2, ANewOrderWithoutASetLengthStandsAsTyped) {
    Impostazione("Lunghezza", "0");
    Prepara();
    dialoghi_->risposte = {"x"};
    c.Cmd_Nuova_Click();
    EXPECT_EQ(Riquadri(), QStringList({"Nuova Commessa"}));  // the input box alone
    EXPECT_EQ(Commess2::Voce(c.Lst_CDF), "X");
}

// A folder stands where the orders file should be. The append fails, its box names the path and
// the new order is not listed.
TEST_F(FasiCommess2, ANewOrderThatCannotBeAppendedIsNotListed) {
    QFile::remove(cartella_.percorso("Ordini.txt"));
    QDir().mkpath(cartella_.percorso("Ordini.txt"));
    dialoghi_->risposte = {"nuova1"};
    c.Cmd_Nuova_Click();
    ASSERT_EQ(dialoghi_->mostrati.size(), 2);
    EXPECT_EQ(dialoghi_->mostrati[1].testo, "Non è stato possibile aggiungere la commessa NUOVA1 al file " +
                                                cartella_.percorso("Ordini.txt") + ".");
    EXPECT_EQ(Righe(c.Lst_CDF).contains("NUOVA1"), false);
}

struct CasoTasti {
    // Text of the box field before the key.
    QString prima;
    // The key code pressed.
    int tasto;
    // The code returned; 0 swallows the key.
    int risposta;
};
std::ostream& operator<<(std::ostream& os, const CasoTasti& c) {
    return os << c.prima.toStdString() << " tasto " << c.tasto;
}
class TastiCassone : public FasiCommess2, public ::testing::WithParamInterface<CasoTasti> {};

// Sets the field, presses one key and checks the code the handler returns.
TEST_P(TastiCassone, FollowTheBoxNumberRules) {
    c.txt_cassone.setText(GetParam().prima);
    EXPECT_EQ(c.txt_cassone_KeyPress(GetParam().tasto), GetParam().risposta);
}

// Letters are upper-cased and digits pass, while a third character is refused. Backspace (8)
// always passes; '-', space, '_' and 0xE0 are refused.
INSTANTIATE_TEST_SUITE_P(Tasti, TastiCassone,
                         ::testing::Values(CasoTasti{"", 'a', 'A'}, CasoTasti{"", 'Z', 'Z'}, CasoTasti{"", '7', '7'},
                                           CasoTasti{"1", '2', '2'}, CasoTasti{"12", '3', 0}, CasoTasti{"12", 'b', 0},
                                           CasoTasti{"12", 8, 8}, CasoTasti{"", 8, 8}, CasoTasti{"", '-', 0},
                                           CasoTasti{"", ' ', 0}, CasoTasti{"", '_', 0}, CasoTasti{"", 0xE0, 0}),
                         NomiCasi());

TEST_F(FasiCommess2, LeavingTheBoxNumberPadsOneCharacterAndEnterGoesToTheOrder) {
    // One character is padded to two: "5" becomes "05", but "0" and a letter get "_". An empty or
    // two-character field is left as it is.
    const std::pair<const char*, const char*> casi[] = {{"A", "_A"}, {"0", "_0"}, {"5", "05"}, {"", ""}, {"7B", "7B"}};
    for (const auto& [prima, dopo] : casi) {
        c.txt_cassone.setText(prima);
        c.txt_cassone_LostFocus();
        EXPECT_EQ(c.txt_cassone.Text(), dopo) << prima;
    }
    // Focus selects both characters.
    c.txt_cassone_GotFocus();
    EXPECT_EQ(QList<int>({c.SelStartCassone, c.SelLengthCassone}), QList<int>({0, 2}));
    c.Txt_Commessa.setText("x");
    // Enter in the box field is swallowed, empties the order field and moves the focus there.
    EXPECT_EQ(c.txt_cassone_KeyPress(13), 0);
    EXPECT_TRUE(c.Txt_Commessa.Text().isEmpty());
    EXPECT_EQ(c.ControlloAttivo, &c.Txt_Commessa);
}

// By default the box field shows "00" and is disabled. Ticking UsaCassone stores 1 under "COMMESSA
// 2", enables the field and empties it.
TEST_F(FasiCommess2, TickingTheBoxesOpensTheBoxNumberField) {
    EXPECT_EQ(c.txt_cassone.Text(), "00");
    EXPECT_FALSE(c.txt_cassone.Enabled);
    c.Chk_UsaCassone.setValue(1);
    EXPECT_EQ(LeggiIni("COMMESSA 2", "UsaCassone", "?"), "1");
    EXPECT_TRUE(c.txt_cassone.Enabled);
    EXPECT_TRUE(c.txt_cassone.Text().isEmpty());
}

// Clicking another setting keeps the parked selection at index 0 but clears the highlighted-order
// label.
TEST_F(FasiCommess2, TheParkingSelectionSurvivesASettingsClick) {
    FileElenco("Elenco_Par.lst", "AB1234_00\r\n", false);
    Prepara();
    Scegli(c.Lst_Parcheggio, "AB1234_00");
    EXPECT_FALSE(c.Lab_CommEvidenziata.Caption().isEmpty());
    c.Chk_AvvisaSinc.setValue(1);
    EXPECT_EQ(c.Lst_Parcheggio.ListIndex(), 0);
    EXPECT_TRUE(c.Lab_CommEvidenziata.Caption().isEmpty());
}

// ---------------------------------------------------------------------------
// Export.

class EsportazioneCommess2 : public FasiCommess2 {
protected:
    // Batch E_00 has three phase files, each with counter 1, including a redo copy. It stands in
    // the closed list with F_00.
    void SetUp() override {
        FasiCommess2::SetUp();
        for (const char* f : {"E_00_B.cms", "E_00_R.cms", "E_00_(1)_B.cms"}) ScriviFase(f, "", 1);
        FileElenco("Elenco_End.lst", "E_00\r\nF_00\r\n", false);
        Prepara();
        Riquadri();
    }
    // Selects E_00, queues the answers and clicks Export.
    void Esporta(const QStringList& risposte) {
        Scegli(c.Lst_Chiuso, "E_00");
        dialoghi_->risposte = risposte;
        c.Cmd_Esporta_Click();
    }
};

// A file the hook refuses is counted in the final box, but the batch is archived all the same.
TEST_F(EsportazioneCommess2, CountsTheRefusedFilesAndStillArchives) {
    c.EsportazioneFase = [](const QString& nome) { return nome != "E_00_R.cms"; };
    Esporta({"Si"});
    EXPECT_EQ(Riquadri(), QStringList({"Archiviare la commessa  E_00 ed esportare i dati in formato CSV ?",
                                       "Durante l'esportazione dei dati sono stati rilevati  1 errori."}));
    EXPECT_EQ(Righe(c.Lst_Chiuso), QStringList({"F_00"}));
    FileUgualiAgliElenchi();
}

// "No" calls no export, keeps the selection and leaves the window enabled. With nothing selected
// the click shows no box and does nothing.
TEST_F(EsportazioneCommess2, NoChangesNothingAndNoSelectionOnlyResets) {
    int chiamate = 0;
    // Counts any call at all.
    c.EsportazioneFase = [&chiamate](const QString&) { return ++chiamate > 0; };
    Esporta({"No"});
    EXPECT_EQ(chiamate, 0);
    EXPECT_EQ(c.Lst_Chiuso.ListIndex(), 0);
    EXPECT_TRUE(c.Enabled);
    EXPECT_EQ(Righe(c.Lst_Chiuso), QStringList({"E_00", "F_00"}));
    c.Lst_Chiuso.setListIndex(-1);
    Riquadri();
    c.Cmd_Esporta_Click();
    EXPECT_TRUE(Riquadri().isEmpty());
    EXPECT_EQ(chiamate, 0);
}

// An exception on E_00_B.cms stops the export there. Only the copy before it was done and
// E_00_R.cms never runs; the batch stays, the flag is cleared and the window is enabled again.
TEST_F(EsportazioneCommess2, AFailureStopsAtItsFileAndKeepsTheBatch) {
    QStringList fatti;
    c.EsportazioneFase = [&fatti](const QString& nome) -> bool {
        if (nome == "E_00_B.cms") throw std::runtime_error("guasto");
        fatti << nome;
        return true;
    };
    Esporta({"Si"});
    EXPECT_EQ(fatti, QStringList({"E_00_(1)_B.cms"}));
    EXPECT_EQ(Riquadri().last(), "Errore occorso durante l'esportazione del file E_00_B.cms");
    EXPECT_EQ(Righe(c.Lst_Chiuso), QStringList({"E_00", "F_00"}));
    EXPECT_FALSE(StatoEsecuzione().LetturaTracceInCorso);
    EXPECT_TRUE(c.Enabled);
}

// Each CSV is copied to the server, replacing an old file there, and a box shows each path. With
// the server folder gone, the export stops at the first file's copy and the batch stays.
TEST_F(EsportazioneCommess2, TheServerCopyReplacesAnOldFileAndAMissingFolderStops) {
    QDir().mkpath(cartella_.percorso("server"));
    cartella_.scrivi("server/E_00_B.CSV", "vecchio");
    Impostazione("InviaCSV", "1");
    Impostazione("ServerCSV", cartella_.percorso("server") + "/");
    Prepara();
    // The hook writes each CSV under "CSV/", named after the phase file.
    c.EsportazioneFase = [this](const QString& nome) {
        cartella_.scrivi("CSV/" + QString(nome).replace(".cms", ".CSV"), nome.toUtf8());
        return true;
    };
    // The question, then one Ok for each of the three copied paths.
    dialoghi_->risposte = {"Si", "Ok", "Ok", "Ok"};
    Scegli(c.Lst_Chiuso, "E_00");
    c.Cmd_Esporta_Click();
    EXPECT_EQ(cartella_.leggi("server/E_00_B.CSV"), "E_00_B.cms");
    EXPECT_EQ(cartella_.leggi("server/E_00_(1)_B.CSV"), "E_00_(1)_B.cms");
    const QStringList r = Riquadri();
    EXPECT_EQ(r.size(), 4);
    // The first path box is for E_00_(1)_B.CSV.
    EXPECT_EQ(r[1], cartella_.percorso("server") + "/E_00_(1)_B.CSV");
    EXPECT_EQ(Righe(c.Lst_Chiuso), QStringList({"F_00"}));
    // The server folder gone: stage 2 after the first file; the batch stays.
    ScriviFase("F_00_B.cms", "", 1);
    ScriviFase("F_00_R.cms", "", 1);
    // The server folder removed: the copy stage fails.
    QDir(cartella_.percorso("server")).removeRecursively();
    Scegli(c.Lst_Chiuso, "F_00");
    dialoghi_->risposte = {"Si", "Ok"};
    c.Cmd_Esporta_Click();
    EXPECT_EQ(Riquadri().last(), "Errore occorso durante la copia dei file CSV sul server");
    EXPECT_EQ(Righe(c.Lst_Chiuso), QStringList({"F_00"}));
    // F_00_B.CSV was made locally before the copy failed; F_00_R.CSV was never exported.
    EXPECT_TRUE(QFileInfo::exists(cartella_.percorso("CSV/F_00_B.CSV")));
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("CSV/F_00_R.CSV")));
}

// While each path box shows, the readers' flag is clear, though it is set during every file's
// export. A server path ending in "copia_" puts each copy in the CSV folder with that prefix.
TEST_F(EsportazioneCommess2, ThePathBoxShowsWithTheReadersFlagCleared) {
    Impostazione("InviaCSV", "1");
    Impostazione("ServerCSV", cartella_.percorso("CSV") + "/copia_");
    Prepara();
    QList<bool> flag;
    // Records the readers' flag at every box, then answers as the scripted dialogs do.
    struct Registra : DialoghiScriptati {
        QList<bool>* flag;
        int Messaggio(const QString& t, int s, const QString& ti) override {
            *flag << StatoEsecuzione().LetturaTracceInCorso;
            return DialoghiScriptati::Messaggio(t, s, ti);
        }
    };
    // Installed in place of the bench's dialogs, with its own answers.
    auto d = std::make_unique<Registra>();
    d->flag = &flag;
    d->risposte = {"Si", "Ok", "Ok", "Ok"};
    ImpostaDialoghi(std::move(d));
    c.EsportazioneFase = [this](const QString& nome) {
        EXPECT_TRUE(StatoEsecuzione().LetturaTracceInCorso);
        cartella_.scrivi("CSV/" + QString(nome).replace(".cms", ".CSV"), "x");
        return true;
    };
    Scegli(c.Lst_Chiuso, "E_00");
    c.Cmd_Esporta_Click();
    // One false for the question and one for each of the three path boxes.
    EXPECT_EQ(flag, QList<bool>({false, false, false, false}));
    EXPECT_TRUE(QFileInfo::exists(cartella_.percorso("CSV/copia_E_00_R.CSV")));
}

}  // namespace

}  // namespace
}  // namespace fasi_commess2_test
