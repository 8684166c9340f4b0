/*
 * Holds the station's start-up values in one part object reached through the station, and fills
 * them in a fixed order. The paths come first, because the plant list is saved to one of them.
 * Then come the button pictures and the orders file. Next is the channel count, because the plant
 * list writes one track key per counted channel. Then the plant list is built, and last the fixed
 * texts and the order mode. The accessors return references into that part, so every reader sees
 * what Inizializza wrote there.
 */
#include "config/inizializza.h"
#include "platform/stazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "config/ini.h"
#include "config/programma.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/profilo.h"
#include "platform/stringhe.h"

namespace {
// Values before start-up: no channels and no plants, order mode 1 (classic), form printing on.
struct ModuloInizializza {
    PercorsiProgrammaDati PercorsiProgramma{};
    NomiComandiDati NomiComandi{};
    TestiFissiDati TestiFissi{};
    int16_t NumeroTracce = 0;
    int16_t NumeroImpianti = 0;
    // Slot 0 holds the "all" text. Slots 1 to 6 hold the first six enabled plant names. Later
    // plants reach only the list file.
    std::array<QString, 7> NomiImpianti{};
    int16_t ModoCommesse = 1;
    bool StampaForm = true;
};
}  // namespace

PercorsiProgrammaDati& PercorsiProgramma() { return stazione().Parte<ModuloInizializza>().PercorsiProgramma; }
NomiComandiDati& NomiComandi() { return stazione().Parte<ModuloInizializza>().NomiComandi; }
TestiFissiDati& TestiFissi() { return stazione().Parte<ModuloInizializza>().TestiFissi; }
int16_t& NumeroTracce() { return stazione().Parte<ModuloInizializza>().NumeroTracce; }
int16_t& NumeroImpianti() { return stazione().Parte<ModuloInizializza>().NumeroImpianti; }
std::array<QString, 7>& NomiImpianti() { return stazione().Parte<ModuloInizializza>().NomiImpianti; }
int16_t& ModoCommesse() { return stazione().Parte<ModuloInizializza>().ModoCommesse; }
bool& StampaForm() { return stazione().Parte<ModuloInizializza>().StampaForm; }

namespace {
// Passed as the default, so a reply of "?" means the key is absent. A key whose value is literally
// "?" also ends the scans.
const QString NESSUNA_CHIAVE = QStringLiteral("?");

// A file or folder of the program folder, found in any case when it exists.
QString Programma(const char* nome) { return RisolviMaiuscole(CartellaProgramma() + "/" + QLatin1String(nome)); }

// Counts the [Canali] entries "CHN1", "CHN2", ... up to the first missing key;
// empty entries are not counted.
int16_t ContaCanali() {
    int16_t conta = 0;
    for (int n = 1;; ++n) {
        const QString v = LeggiIni("Canali", "CHN" + QString::number(n), NESSUNA_CHIAVE);
        if (v == NESSUNA_CHIAVE) break;
        // CHN1="1:0", CHN2="", CHN3="2:1" and CHN4 missing give 2. The clamp keeps the int16
        // counter from overflowing.
        if (!v.isEmpty() && conta < INT16_MAX) ++conta;
    }
    return conta;
}

// A null value shows the plain message; any other value, even an empty one, is put into the
// message text through StringaCon.
void AvvisoIni(int id, const QString& valore = QString()) {
    MsgBox(valore.isNull() ? Stringa(id) : StringaCon(id, valore), Msg::Critico, TitoloProgramma());
}

// Rebuilds the plant list file: [IMPIANTI] with the names of the enabled
// plants, a section "Pl<k>" per plant slot with its tracks "Tk<i>".
void CostruisciElencoImpianti() {
    // The list is made anew in memory and written once.
    DocumentoProfilo elenco;
    // String 210 is the "all plants" entry. It is written as Pl0 and kept as NomiImpianti[0].
    const QString tutto = Stringa(210);
    elenco.Scrivi("IMPIANTI", "Pl0", tutto);
    NomiImpianti()[0] = tutto;

    int k = 1;
    NumeroImpianti() = 0;
    // Enabled plants are numbered from 1 in the order of their IMPIANTO_n keys. Disabled plants
    // and unnamed ones are skipped (the unnamed give message 426 with n), so a plant's Pl number
    // can differ from its n. The scan stops at the first missing IMPIANTO_n.
    for (int n = 0;; ++n) {
        const QString abilitato = LeggiIni("Impianti", "IMPIANTO_" + QString::number(n), NESSUNA_CHIAVE);
        if (abilitato == NESSUNA_CHIAVE) break;
        if (!FlagSi(abilitato)) continue;
        const QString nome = LeggiIni("Impianti", "NOME_IMPIANTO_" + QString::number(n), QString());
        if (nome.isEmpty()) {
            AvvisoIni(426, QString::number(n));
            continue;
        }
        elenco.Scrivi("IMPIANTI", "Pl" + QString::number(k), nome);
        // The array has 7 slots, so names past the sixth plant are not kept in memory.
        if (k <= 6) NomiImpianti()[static_cast<size_t>(k)] = nome;
        ++k;
        ++NumeroImpianti();
    }
    // With no enabled named plant the count becomes 1, so a section Pl1 with every track off is
    // still written, though [IMPIANTI] has no Pl1 name.
    if (NumeroImpianti() == 0) NumeroImpianti() = 1;

    // Pl0 has every track on. Each plant starts with every track off, and the channel loop below
    // turns on the tracks of that plant's channels.
    for (int i = 0; i < NumeroTracce(); ++i) elenco.Scrivi("Pl0", "Tk" + QString::number(i), "1");
    for (int p = 1; p <= NumeroImpianti(); ++p)
        for (int i = 0; i < NumeroTracce(); ++i)
            elenco.Scrivi("Pl" + QString::number(p), "Tk" + QString::number(i), "0");

    // Binds each channel to the plant of its unit.
    for (int n = 1;; ++n) {
        const QString canale = LeggiIni("Canali", "CHN" + QString::number(n), NESSUNA_CHIAVE);
        if (canale == NESSUNA_CHIAVE) break;
        if (canale.isEmpty()) continue;
        const int dueP = canale.indexOf(':');
        // The unit is the number before any colon: "12:3" gives 12, "95" gives 95. If the number
        // cannot be rounded, the unit is 0.
        const double numero = Val(dueP < 0 ? canale : canale.left(dueP));
        int32_t unita = 0;
        if (!ArrotondaInt32(numero, unita)) unita = 0;
        // Units below 90 are instruments: 12 gives "Strumento 12". From 90 up they are programmers
        // counted from 1: 95 gives "Programmatore 6".
        const QString sezione = unita < 90 ? "Strumento " + QString::number(unita)
                                           : "Programmatore " + QString::number(unita - 89);
        if (!FlagSi(LeggiIni(sezione, "PRESENTE", NESSUNA_CHIAVE))) {
            AvvisoIni(427);
            continue;
        }
        const QString impianto = LeggiIni(sezione, "IMPIANTO", QString());
        if (impianto.isEmpty()) {
            AvvisoIni(427);
            continue;
        }
        // The unit's IMPIANTO value, trimmed and upper-cased, is the n of IMPIANTO_n. A disabled
        // plant skips the channel with no message.
        const QString numeroImpianto = impianto.trimmed().toUpper();
        if (!FlagSi(LeggiIni("Impianti", "IMPIANTO_" + numeroImpianto, QString()))) continue;
        const QString nome = LeggiIni("Impianti", "NOME_IMPIANTO_" + numeroImpianto, QString());
        if (nome.isEmpty()) {
            AvvisoIni(427);
            continue;
        }
        // The plant is matched by name among Pl1 to PlN, so of two plants with the same name the
        // first gets the channel. The track key is n-1, so CHN1 sets Tk0.
        for (int p = 1; p <= NumeroImpianti(); ++p) {
            if (elenco.Leggi("IMPIANTI", "Pl" + QString::number(p), QString()) == nome) {
                elenco.Scrivi("Pl" + QString::number(p), "Tk" + QString::number(n - 1), "1");
                break;
            }
        }
    }
    // The whole file is replaced by the document built above.
    elenco.Salva(PercorsoLocale(PercorsiProgramma().FileElencoImpianti));
}

}  // namespace

// The five slots are strings 403 to 407, loaded by CaricaTestiFissi.
QString NomeLivello(int livello) {
    switch (livello) {
        case 0: return TestiFissi().NomiLivelli[0];
        case 10: return TestiFissi().NomiLivelli[1];
        case 20: return TestiFissi().NomiLivelli[2];
        case 30: return TestiFissi().NomiLivelli[3];
        case 50: return TestiFissi().NomiLivelli[4];
        default: return QString();
    }
}

// The folder paths keep their trailing slash, so a file name can be appended directly, as
// CopiaPulsanti does with destinazione + nome.
void ImpostaPercorsiProgramma() {
    PercorsiProgramma().CartellaRegistrazioni = Programma("Recording/");
    PercorsiProgramma().CartellaOrdini = Programma("Orders/");
    PercorsiProgramma().CartellaCSV = Programma("CSV/");
    PercorsiProgramma().FileElencoImpianti = Programma(NOME_FILE_ELENCO_IMPIANTI);
    PercorsiProgramma().FileElencoCommesse = Programma("ElencoCommesse.lst");
    PercorsiProgramma().CartellaPulsanti = Programma("Pulsanti/");
}

void CopiaPulsanti() {
    const QString destinazione = PercorsiProgramma().CartellaPulsanti;
    // Without a path set by ImpostaPercorsiProgramma, nothing is copied.
    if (destinazione.isEmpty()) return;
    const QDir programma(CartellaProgramma());
    const QStringList immagini =
        programma.entryList(QStringList() << "*.bmp", QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (immagini.isEmpty()) return;
    // The folder is made first, so a fresh install has its pictures at the first start.
    if (!QFileInfo(destinazione).isDir() && !QDir().mkpath(destinazione)) return;
    for (const QString& nome : immagini) {
        if (!nome.toUpper().contains(".BMP")) continue;
        const QString copia = destinazione + nome;
        // An existing copy, even a dangling link, is never overwritten.
        if (QFileInfo::exists(copia) || QFileInfo(copia).isSymLink()) continue;
        QFile::copy(programma.filePath(nome), copia);  // a failure skips this picture
    }
}

void CreaFileOrdini() {
    const QString percorso = Programma(NOME_FILE_ORDINI);
    QFile f(percorso);
    // A file that opens for reading exists and is kept. The QFile closes when it leaves scope.
    if (f.open(QIODevice::ReadOnly)) return;
    if (QFileInfo::exists(percorso)) return;  // present but unreadable: never replaced
    QFile nuovo(percorso);
    // NewOnly leaves alone a file created since the check. The write result is not checked, and
    // the file closes when nuovo leaves scope.
    if (!nuovo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    nuovo.write("ABCDEFGH IJK LMN\r\n");
}

void CaricaTestiFissi() {
    // Strings 403+i go to NomiLivelli[i], which NomeLivello maps to levels 0, 10, 20, 30 and 50.
    for (int i = 0; i < 5; ++i) TestiFissi().NomiLivelli[static_cast<size_t>(i)] = Stringa(403 + i);
    TestiFissi().TitoloModificaUtenti = Stringa(408);
    TestiFissi().MessaggioNonPrevisto = Stringa(409);
    TestiFissi().SuonoNonPrevisto = Stringa(410);
    TestiFissi().PrefissoNonPrevisto = Stringa(411);
    TestiFissi().TestoSupervisoreFermo = Stringa(424);
    TestiFissi().TestoSupervisoreInFunzione = Stringa(425);

    // The administration key is fixed text, the same in every language. The other keys follow the
    // string table, and EseguiComando compares commands against them.
    NomiComandi().ComandoAmministrazione = QStringLiteral("AMMINISTRAZIONE");
    NomiComandi().ComandoUtenti = Stringa(412);
    NomiComandi().ComandoLotto = Stringa(413);
    NomiComandi().ComandoSinottico = Stringa(414);
    NomiComandi().ComandoAnalitico = Stringa(415);
    NomiComandi().ComandoProgressivo = Stringa(2502);
    NomiComandi().ComandoRicette = Stringa(416);
    NomiComandi().ComandoTrend = Stringa(417);
    NomiComandi().ComandoStorico = Stringa(418);
    NomiComandi().ComandoComms = Stringa(419);
    NomiComandi().ComandoAllarmi = Stringa(420);
    NomiComandi().ComandoStart = Stringa(421);
    NomiComandi().ComandoStop = Stringa(422);
    NomiComandi().ComandoAttesa = Stringa(423);
}

void Inizializza() {
    ImpostaPercorsiProgramma();
    CopiaPulsanti();
    CreaFileOrdini();
    NumeroTracce() = ContaCanali();
    CostruisciElencoImpianti();
    CaricaTestiFissi();
    // Order mode: [Pages] "TipoCommessa" + 1; only 1 and 2 exist, anything
    // else is the classic mode.
    ModoCommesse() = ModoCommesseDa(LeggiIni("Pages", "TipoCommessa", "0"));
}

int16_t ModoCommesseDa(const QString& tipoCommessa) {
    int32_t modo = 0;
    // "1" gives 2 (two-step). "0" or a missing key gives 1. "5" would give 6, which is refused, so
    // it gives 1 as well.
    if (!ArrotondaInt32(Val(tipoCommessa.trimmed()) + 1, modo) || (modo != 1 && modo != 2)) modo = 1;
    return static_cast<int16_t>(modo);
}
