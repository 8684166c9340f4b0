// The XML snapshots on files in a temporary program folder: each file's bytes
// from window models filled by hand, the arming of the timer, the busy flag,
// the status-bar panel, a failure at each file, and the site's batch file.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "platform/orologio.h"
#include "platform/processi.h"
#include "platform/riscrittura.h"
#include "platform/stringhe.h"
#include "publish/esportazione_xml.h"
#include "run/memoria_bit.h"
#include "run/stato.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "units/caricatori_unita.h"
#include "units/configurazione_programmatore.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

namespace esportazione_xml_test {
namespace {
namespace {

// The tests pass DICHIARAZIONE_XML to the writers and expect this as the first line of each file,
// so the two must agree byte for byte.
const QByteArray DICHIARAZIONE = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";

// Lines joined as the files end them.
QByteArray Righe(const QList<QByteArray>& righe) {
    QByteArray r;
    // Every line, the last one included, gets CR LF; splitting such a file on LF therefore leaves
    // one empty element after the last line.
    for (const QByteArray& l : righe) r += l + "\r\n";
    return r;
}

// Parses a file; the error, or empty when it is well-formed.
QString ErroreXml(const QByteArray& dati) {
    // Reads the whole document token by token; the reader stops at the first error, which hasError
    // then reports.
    QXmlStreamReader r(dati);
    while (!r.atEnd()) r.readNext();
    return r.hasError() ? r.errorString() : QString();
}

class EsportazioneXml : public ::testing::Test {
protected:
    void SetUp() override {
        // The exporter writes into the XML subfolder, which must exist. The clock is fixed so the
        // update time is predictable, and panel 3 gets a known text so each test can check that
        // the text comes back after a cycle.
        ASSERT_TRUE(QDir(cartella.percorso()).mkdir("XML"));
        ImpostaOrologio([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)); });
        ImpostazioniInternazionali().SeparatoreData = "/";
        ImpostazioniInternazionali().SeparatoreOra = ":";
        mdiForm().StatusBar.Panels(3).Text = "Modo 1";
    }
    QByteArray Xml(const QString& nome) const { return cartella.leggi("XML/" + nome); }
    bool EsisteXml(const QString& nome) const { return QFileInfo::exists(cartella.percorso("XML/" + nome)); }
    // Hidden files are listed too, so a left-over temporary file of any name would show.
    QStringList FileXml() const { return QDir(cartella.percorso("XML")).entryList(QDir::Files | QDir::Hidden); }

    // Instruments 2 and 5 and programmer 3, with their labels.
    static void TreUnita() {
        // The form controls are indexed from zero, one below the unit number: index 1 is
        // instrument 2, index 4 is instrument 5, and index 2 of the _P controls is programmer 3.
        StrumentoPresente()[2] = StrumentoPresente()[5] = true;
        ConfigurazioneProgrammatore()[3].ProgrammatorePresente = -1;
        FormSinottico& fs = formSinottico();
        fs.Lab_Funzione(1).setCaption("Tempra");
        fs.Lab_PV(1).setCaption("Temp.");
        // Values carry -> <- markers and blanks to show what the export strips: the files hold
        // 850.5, 860 and 125, while labels such as "Set " keep their blanks.
        fs.PV(1).setCaption("-> 850.5 <-");
        fs.Lab_SP(1).setCaption("Set ");
        fs.SP(1).setCaption(" 860 ");
        fs.Lab_Funzione(4).setCaption("Vasca");
        fs.Lab_Funzione_P(2).setCaption("Forno R");
        fs.Lab_PV_P(2).setCaption("PV");
        fs.PV_P(2).setCaption("120");
        fs.Lab_SP_P(2).setCaption("SP");
        fs.SP_P(2).setCaption("->125<-");
        fs.Lab_Seg_P(2).setCaption("Seg");
        fs.Seg_P(2).setCaption("3");
        Analitico& an = analitico();
        an.LabStrumento(1).setCaption("Tempra");
        an.LabAnalitico_2(0).setCaption(" Temperatura ");
        an.LabValAnalitico_2(0).setCaption("-> 850.5 <-");
        an.LabAnalitico_2(14).setCaption("Uscita");
        an.LabValAnalitico_2(14).setCaption("42 %");
        an.LabStrumentoR.setCaption("Forno R");
        an.LabAnalitico_R(0).setCaption("Stato");
        an.LabValAnalitico_R(0).setCaption("RUN");
        an.LabAnalitico_R(29).setCaption("Ultima");
        an.LabValAnalitico_R(29).setCaption("->7");
        // The cached presence, plant and alarm data are refreshed only after the flags and
        // captions are set, so the writers see three units.
        AggiornaPresenzeXml();
        AggiornaImpiantiXml();
        AggiornaAllarmiXml();
    }
    // Running: instrument 2 ticked and in alarm, instrument 5 unticked,
    // programmer 3 ticked.
    static void InCorso() {
        // With supervision running, line and alarm states are written as they are; otherwise both
        // come out as N/D.
        StatoEsecuzione().SupervisioneAttiva = true;
        strumenti().Chk_Strumenti(1).setValue(1);
        strumenti().Chk_Programmatore(2).setValue(1);
        // This table is indexed by the unit number itself, unlike the form controls, so [2] is
        // instrument 2.
        MemoriaBitUnita().StatoAllarmiStrumenti[2][0] = 1;
    }

    CartellaTemp cartella;
};

// --- generale.xml ---

TEST_F(EsportazioneXml, GeneraleFermaConGiornaleVuoto) {
    // -1 reads as an active alarm (On in the next test), but with supervision stopped the alarm is
    // written as N/D.
    AllarmeGenerale() = -1;
    ASSERT_TRUE(ScriviGeneraleXml(DICHIARAZIONE_XML));
    EXPECT_EQ(Xml("generale.xml"),
              Righe({DICHIARAZIONE, "", "<generali>", "", "    <generale>",
                     "        <t_acquisizione>Acquisizione</t_acquisizione>", "        <acquisizione>Ferma</acquisizione>",
                     "        <t_allarme>Allarme generale</t_allarme>", "        <allarme>N/D</allarme>",
                     "        <t_aggiornamento>Aggiornamento</t_aggiornamento>",
                     "        <aggiornamento>07/03/2024 09:05:03</aggiornamento>",
                     "        <t_evento_1>Evento 1</t_evento_1>", "        <evento_1>N/D</evento_1>",
                     "        <t_evento_2>Evento 2</t_evento_2>", "        <evento_2>N/D</evento_2>",
                     "        <t_evento_3>Evento 3</t_evento_3>", "        <evento_3>N/D</evento_3>",
                     "        <t_evento_4>Evento 4</t_evento_4>", "        <evento_4>N/D</evento_4>",
                     "        <t_evento_5>Evento 5</t_evento_5>", "        <evento_5>N/D</evento_5>",
                     "    </generale>", "", "</generali>"}));
    // The file is written to a .tmp beside it and renamed into place; none may remain.
    EXPECT_FALSE(EsisteXml("generale.xml.tmp"));
}

// Running in English with an alarm and a journal of three lines, one of them a
// network message's: "<" escaped, ">" and '"' as they are; the separators of
// the system; the newest line first.
TEST_F(EsportazioneXml, GeneraleInCorsoInIngleseConGiornale) {
    ImpostaLingua(Lingua::Inglese);
    // Only the date separator changes. The update time uses it, while journal lines keep the
    // slashes they were added with.
    ImpostazioniInternazionali().SeparatoreData = ".";
    StatoEsecuzione().SupervisioneAttiva = true;
    AllarmeGenerale() = -1;
    // Lines are added oldest first, and the file lists the last one added as evento_1.
    Elenco& giornale = formSinottico().Lst_Eventi;
    giornale.AddItem("100002 - 07/03/2024 09:00:00: Start");
    giornale.AddItem("100011 - 07/03/2024 09:01:00: Sending message < \"Pronto\" > done");
    giornale.AddItem("100009 - 07/03/2024 09:02:00: A & B");
    ASSERT_TRUE(ScriviGeneraleXml(DICHIARAZIONE_XML));
    // Italian is restored before any assertion can stop the test, so the language does not carry
    // into later tests.
    ImpostaLingua(Lingua::Italiano);
    const QList<QByteArray> righe = Xml("generale.xml").split('\n');
    ASSERT_EQ(righe.size(), 25);  // 24 lines and nothing after the last CR LF
    EXPECT_EQ(righe[5], "        <t_acquisizione>Acquisition</t_acquisizione>\r");
    EXPECT_EQ(righe[6], "        <acquisizione>Active</acquisizione>\r");
    EXPECT_EQ(righe[7], "        <t_allarme>Main alarm</t_allarme>\r");
    EXPECT_EQ(righe[8], "        <allarme>On</allarme>\r");
    EXPECT_EQ(righe[9], "        <t_aggiornamento>Last update</t_aggiornamento>\r");
    EXPECT_EQ(righe[10], "        <aggiornamento>07.03.2024 09:05:03</aggiornamento>\r");
    EXPECT_EQ(righe[11], "        <t_evento_1>Event 1</t_evento_1>\r");
    EXPECT_EQ(righe[12], "        <evento_1>100009 - 07/03/2024 09:02:00: A &amp; B</evento_1>\r");
    // < becomes &lt;, while > and the quotes stay as they are, which XML text allows.
    EXPECT_EQ(righe[14],
              "        <evento_2>100011 - 07/03/2024 09:01:00: Sending message &lt; \"Pronto\" > done</evento_2>\r");
    EXPECT_EQ(righe[16], "        <evento_3>100002 - 07/03/2024 09:00:00: Start</evento_3>\r");
    EXPECT_EQ(righe[18], "        <evento_4>N/D</evento_4>\r");
    EXPECT_EQ(righe[20], "        <evento_5>N/D</evento_5>\r");
    EXPECT_EQ(ErroreXml(Xml("generale.xml")), "");
    // No alarm: "Non attivo".
    AllarmeGenerale() = 0;
    // With 0 the alarm reads Non attivo, in Italian again since the language was restored.
    ASSERT_TRUE(ScriviGeneraleXml(DICHIARAZIONE_XML));
    EXPECT_EQ(Xml("generale.xml").split('\n')[8], "        <allarme>Non attivo</allarme>\r");
}

TEST_F(EsportazioneXml, UltimiEventiNuoviPrimaPoiND) {
    Elenco& giornale = formSinottico().Lst_Eventi;
    giornale.AddItem("vecchia");
    giornale.AddItem("nuova");
    // Keeps the five newest lines, newest first, and fills missing slots with N/D; after seven
    // lines the two oldest drop out.
    UltimiEventiXml();
    EXPECT_EQ(DatiXml().EventiRecentiXml, (std::array<QString, 5>{"nuova", "vecchia", "N/D", "N/D", "N/D"}));
    for (int i = 1; i <= 5; ++i) giornale.AddItem(QString::number(i));
    UltimiEventiXml();
    EXPECT_EQ(DatiXml().EventiRecentiXml, (std::array<QString, 5>{"5", "4", "3", "2", "1"}));
}

// --- sinottico.xml ---

TEST_F(EsportazioneXml, SinotticoDueStrumentiEUnProgrammatoreInCorso) {
    // Keys and switches are read trimmed and in any case: " 1 " names plant 1, and " si " and YES
    // enable a plant. Instrument 5 has no key and falls on plant 0, which is disabled, giving N/D.
    // Programmer 3's plant 2 is enabled but has no name, giving an empty element.
    ScriviIni("Strumento 2", "IMPIANTO", " 1 ");
    ScriviIni("Impianti", "IMPIANTO_1", " si ");
    ScriviIni("Impianti", "NOME_IMPIANTO_1", "Tempra A");
    ScriviIni("Impianti", "IMPIANTO_0", "NO");
    ScriviIni("Programmatore 3", "IMPIANTO", "2");
    ScriviIni("Impianti", "IMPIANTO_2", "YES");
    TreUnita();
    InCorso();
    ASSERT_TRUE(ScriviSinotticoXml(DICHIARAZIONE_XML));
    // Each block is 17 lines: the opening tag, four title and value pairs, six p elements, the
    // closing tag and an empty line.
    const auto blocco = [](const QByteArray& impianto, const QByteArray& zona, const QByteArray& linea,
                           const QByteArray& allarme, const QList<QByteArray>& valori) {
        QList<QByteArray> r{"    <sinottico>",
                            "        <t_impianto>Impianto</t_impianto>",
                            "        <impianto>" + impianto + "</impianto>",
                            "        <t_zona>Zona</t_zona>",
                            "        <zona>" + zona + "</zona>",
                            "        <t_linea>Stato</t_linea>",
                            "        <linea>" + linea + "</linea>",
                            "        <t_allarme>Allarme</t_allarme>",
                            "        <allarme>" + allarme + "</allarme>"};
        const char* nomi[] = {"p1t", "p1v", "p2t", "p2v", "p3t", "p3v"};
        for (int i = 0; i < 6; ++i)
            r << QByteArray("        <") + nomi[i] + ">" + valori[i] + "</" + nomi[i] + ">";
        return r << "    </sinottico>" << "";
    };
    // Blocks come in unit order, instruments before the programmer; instruments fill only p1 and
    // p2, while the programmer also fills p3 with its segment.
    const QByteArray atteso =
        Righe(QList<QByteArray>{DICHIARAZIONE, "", "<sinottici>", ""} +
              blocco("Tempra A", "Tempra", "In linea", "Attivo", {"Temp.", "850.5", "Set ", "860", "", ""}) +
              blocco("N/D", "Vasca", "Fuori linea", "Non attivo", {"", "", "", "", "", ""}) +
              blocco("", "Forno R", "In linea", "Non attivo", {"PV", "120", "SP", "125", "Seg", "3"}) +
              QList<QByteArray>{"</sinottici>"});
    EXPECT_EQ(Xml("sinottico.xml"), atteso);
    // Four header lines plus the closing root make 5, and each block adds 17, for 56 line ends.
    EXPECT_EQ(atteso.count("\r\n"), 5 + 17 * 3);
}

// Stopped: line and alarm "N/D" whatever the boxes and alarms say; in
// English the titles change, "N/D" does not.
TEST_F(EsportazioneXml, SinotticoFermoInInglese) {
    TreUnita();
    InCorso();
    // The boxes are ticked and an alarm is set, yet with supervision stopped both fields become
    // N/D.
    StatoEsecuzione().SupervisioneAttiva = false;
    ImpostaLingua(Lingua::Inglese);
    ASSERT_TRUE(ScriviSinotticoXml(DICHIARAZIONE_XML));
    ImpostaLingua(Lingua::Italiano);
    const QList<QByteArray> righe = Xml("sinottico.xml").split('\n');
    // The same 56 lines, plus the empty element after the final CR LF.
    ASSERT_EQ(righe.size(), 5 + 17 * 3 + 1);
    EXPECT_EQ(righe[5], "        <t_impianto>Plant</t_impianto>\r");
    EXPECT_EQ(righe[7], "        <t_zona>Loop</t_zona>\r");
    EXPECT_EQ(righe[9], "        <t_linea>Status</t_linea>\r");
    EXPECT_EQ(righe[10], "        <linea>N/D</linea>\r");
    EXPECT_EQ(righe[11], "        <t_allarme>Alarm</t_allarme>\r");
    EXPECT_EQ(righe[12], "        <allarme>N/D</allarme>\r");
    // Running in English: the state words.
    StatoEsecuzione().SupervisioneAttiva = true;
    ImpostaLingua(Lingua::Inglese);
    // The programmer's alarm comes from the cached flag set here, and its box is cleared, so its
    // block shows Off line with alarm On.
    DatiXml().AllarmiProgrammatoriXml[2] = true;
    strumenti().Chk_Programmatore(2).setValue(0);
    ASSERT_TRUE(ScriviSinotticoXml(DICHIARAZIONE_XML));
    ImpostaLingua(Lingua::Italiano);
    const QList<QByteArray> inglese = Xml("sinottico.xml").split('\n');
    EXPECT_EQ(inglese[10], "        <linea>On line</linea>\r");
    EXPECT_EQ(inglese[12], "        <allarme>On</allarme>\r");
    EXPECT_EQ(inglese[4 + 17 + 6], "        <linea>Off line</linea>\r");
    EXPECT_EQ(inglese[4 + 17 + 8], "        <allarme>Off</allarme>\r");
    EXPECT_EQ(inglese[4 + 34 + 6], "        <linea>Off line</linea>\r");
    EXPECT_EQ(inglese[4 + 34 + 8], "        <allarme>On</allarme>\r");
}

// --- analitico.xml ---

TEST_F(EsportazioneXml, AnaliticoSenzaUnitaCinqueRighe) {
    // With no unit present, only the declaration, the root and the blank lines are written.
    AggiornaPresenzeXml();
    ASSERT_TRUE(ScriviAnaliticoXml(DICHIARAZIONE_XML));
    EXPECT_EQ(Xml("analitico.xml"), Righe({DICHIARAZIONE, "", "<analitici>", "", "</analitici>"}));
}

// Three blocks in unit order; an instrument's rows 16 to 30 are empty
// elements; names keep their blanks, values lose the markers and theirs.
TEST_F(EsportazioneXml, AnaliticoTreBlocchiDiTrentaRighe) {
    TreUnita();
    InCorso();
    ASSERT_TRUE(ScriviAnaliticoXml(DICHIARAZIONE_XML));
    const QList<QByteArray> righe = Xml("analitico.xml").split('\n');
    // Each block is 71 lines: the opening tag, four pairs, 30 name and value pairs, the closing
    // tag and an empty line. Three blocks, 5 more lines and the final empty element give 219.
    ASSERT_EQ(righe.size(), 5 + 71 * 3 + 1);
    // Drops the CR left at the end of each line after splitting on LF.
    const auto riga = [&righe](int i) { return righe[i].chopped(1); };
    // Instrument 2.
    EXPECT_EQ(riga(4), "    <analitico>");
    EXPECT_EQ(riga(6), "        <impianto>N/D</impianto>");
    EXPECT_EQ(riga(8), "        <zona>Tempra</zona>");
    EXPECT_EQ(riga(10), "        <linea>In linea</linea>");
    EXPECT_EQ(riga(12), "        <allarme>Attivo</allarme>");
    // Row NN's name sits at 13 + 2 × (NN − 1), with its value just below: row 1 at 13 and 14, row
    // 15 at 41 and 42.
    EXPECT_EQ(riga(13), "        <p01n> Temperatura </p01n>");
    EXPECT_EQ(riga(14), "        <p01v>850.5</p01v>");
    EXPECT_EQ(riga(13 + 28), "        <p15n>Uscita</p15n>");
    EXPECT_EQ(riga(14 + 28), "        <p15v>42 %</p15v>");
    // An instrument fills 15 rows, but rows 16 to 30 are still written as empty elements, so every
    // block keeps 71 lines.
    for (int nn = 16; nn <= 30; ++nn) {
        const QByteArray k = QByteArray::number(nn);
        EXPECT_EQ(riga(13 + 2 * (nn - 1)), "        <p" + k + "n></p" + k + "n>");
        EXPECT_EQ(riga(14 + 2 * (nn - 1)), "        <p" + k + "v></p" + k + "v>");
    }
    EXPECT_EQ(riga(73), "    </analitico>");
    EXPECT_EQ(riga(74), "");
    // Instrument 5: unticked, no alarm.
    EXPECT_EQ(riga(75 + 6), "        <linea>Fuori linea</linea>");
    EXPECT_EQ(riga(75 + 8), "        <allarme>Non attivo</allarme>");
    EXPECT_EQ(riga(75 + 9), "        <p01n></p01n>");
    // Programmer 3 (zone R): its 30 rows.
    EXPECT_EQ(riga(146 + 4), "        <zona>Forno R</zona>");
    EXPECT_EQ(riga(146 + 9), "        <p01n>Stato</p01n>");
    EXPECT_EQ(riga(146 + 10), "        <p01v>RUN</p01v>");
    EXPECT_EQ(riga(146 + 67), "        <p30n>Ultima</p30n>");
    EXPECT_EQ(riga(146 + 68), "        <p30v>7</p30v>");
    EXPECT_EQ(riga(146 + 69), "    </analitico>");
    // The third block's empty line falls on 216, so the root closes on 217.
    EXPECT_EQ(riga(217), "</analitici>");
    EXPECT_EQ(ErroreXml(Xml("analitico.xml")), "");
}

// Texts that would break the file are escaped, and a zone name cannot add
// elements; characters XML cannot carry are dropped, those the code page
// lacks become "?".
TEST_F(EsportazioneXml, TestiEscapatiECaratteriImpossibili) {
    TreUnita();
    // A caption made of tags must land as plain text inside the zone element.
    analitico().LabStrumento(1).setCaption("</zona><linea>In linea</linea><zona>");
    // Mixes control character 1, a CR LF pair, ]]>, an ampersand, a Greek omega and two characters
    // the declared code page has.
    analitico().LabAnalitico_2(1).setCaption(QString::fromUtf8("a\x01" "b\tc\r\nd ]]> & Ω € è"));
    ASSERT_TRUE(ScriviAnaliticoXml(DICHIARAZIONE_XML));
    const QByteArray dati = Xml("analitico.xml");
    EXPECT_EQ(ErroreXml(dati), "");
    const QList<QByteArray> righe = dati.split('\n');
    // Each < becomes &lt; while > stays, so no new element can open.
    EXPECT_EQ(righe[8], "        <zona>&lt;/zona>&lt;linea>In linea&lt;/linea>&lt;zona></zona>\r");
    // Control 1 and the CR LF are dropped and the tab stays. The > after ]] becomes &gt;, omega
    // becomes ?, and € and è are written as single bytes of the code page.
    EXPECT_EQ(righe[15], "        <p02n>ab\tcd ]]&gt; &amp; ? \x80 \xe8</p02n>\r");
    int linee = 0;
    QXmlStreamReader r(dati);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("linea")) ++linee;
    // There is one linea element per block, so the zone text added none.
    EXPECT_EQ(linee, 3);
}

// --- The cycle ---

// The timer by [NetSend]: "XML-Tempo" by its leading number, a fraction
// included; one cycle at once when armed.
TEST_F(EsportazioneXml, ArmamentoDelTimer) {
    const struct {
        const char* xml;
        const char* tempo;  // nullptr: no key
        int intervallo;     // 0: stopped
    } casi[] = {{" si ", "0", 10000},   {"YES", "5", 60000},   {"SI", "6", 10000},    {"SI", "-1", 10000},
                {"SI", "abc", 10000},    {"SI", nullptr, 10000}, {"SI", "2.5", 35000}, {"SI", " 3x", 40000},
                {"SI", "4.99999", 60000}, {"NO", "3", 0},       {nullptr, "3", 0},
                {"1", "3", 0}};
    // XML enables the timer when trimmed and in any case; NO, a missing key or 1 stop it. The
    // intervals fit (XML-Tempo + 1) × 10 s, taken from its leading number: 2.5 gives 35000 ms, "
    // 3x" gives 40000, and 4.99999 rounds to 60000. The values 6 and -1, text, or no key give
    // 10000.
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.xml ? c.xml : "-") + "/" + (c.tempo ? c.tempo : "-"));
        // Each case starts from an INI holding only the section, so keys from the previous case
        // are gone.
        cartella.scrivi("Supervisore.INI", "[NetSend]\r\n");
        if (c.xml) ScriviIni("NetSend", "XML", c.xml);
        if (c.tempo) ScriviIni("NetSend", "XML-Tempo", c.tempo);
        // generale.xml is removed, so its presence afterwards shows that a cycle ran at once.
        QFile::remove(cartella.percorso("XML/generale.xml"));
        // The timer starts enabled at 1234 ms, so each case shows it reset and, when XML is off,
        // disabled.
        mdiForm().TimerXML.setInterval(1234);
        mdiForm().TimerXML.setEnabled(true);
        ConfiguraEsportazioneXml();
        EXPECT_EQ(mdiForm().TimerXML.Interval(), c.intervallo);
        EXPECT_EQ(mdiForm().TimerXML.Enabled(), c.intervallo != 0);
        EXPECT_EQ(EsisteXml("generale.xml"), c.intervallo != 0);
    }
}

// While the files are written the flag holds "rosso" and panel 3 says so;
// after the cycle the flag is gone, the panel shows its text again, and no
// temporary file is left.
TEST_F(EsportazioneXml, FlagEPannelloDuranteIlCiclo) {
    TreUnita();
    QStringList visti;
    // The fault hook doubles as a probe. At each file's written phase it records the file, panel 3
    // and the flag, and returning false lets every step go on.
    ImpostaGuastoRiscritturaFile([&](const QString& fase, const QString& percorso) {
        if (fase == "scritto")
            visti << QFileInfo(percorso).fileName() + "|" + mdiForm().StatusBar.Panels(3).Text + "|" +
                         QString::fromLatin1(Xml("xml_agg.txt"));
        return false;
    });
    ASSERT_TRUE(EsportaXml());
    // The flag is written first, so while its own temporary file waits, the flag reads empty. Each
    // export then sees rosso CR LF in it and the busy text on panel 3.
    EXPECT_EQ(visti, QStringList({"xml_agg.txt|Esportazione XML...|", "generale.xml|Esportazione XML...|rosso\r\n",
                                  "sinottico.xml|Esportazione XML...|rosso\r\n",
                                  "analitico.xml|Esportazione XML...|rosso\r\n"}));
    EXPECT_EQ(mdiForm().StatusBar.Panels(3).Text, "Modo 1");
    // After the cycle only the three exports remain: the flag has been removed and no .tmp
    // survives.
    EXPECT_EQ(FileXml(), QStringList({"analitico.xml", "generale.xml", "sinottico.xml"}));
    for (const char* f : {"generale.xml", "sinottico.xml", "analitico.xml"}) EXPECT_EQ(ErroreXml(Xml(f)), "") << f;
}

// A failure at any file: the cycle stops there, the files before it are new,
// that one and those after it keep their previous bytes, the flag stays, no
// temporary file is left, the panel shows its text again, nothing starts.
TEST_F(EsportazioneXml, GuastoAOgniFile) {
    // The order in which the cycle writes; index 0 is the flag.
    const QStringList ordine{"xml_agg.txt", "generale.xml", "sinottico.xml", "analitico.xml"};
    QStringList avvii;
    ImpostaAvvioProgrammi([&](const QString& p, const QStringList&) { avvii << p; });
    // sendto.bat exists throughout, so an empty list of starts shows that a failed cycle never
    // runs it.
    cartella.scrivi("XML/sendto.bat", "exit 0\n");
    for (int guasto = 0; guasto < ordine.size(); ++guasto) {
        SCOPED_TRACE(ordine[guasto].toStdString());
        // Before each run the three exports hold old bytes and the flag is gone, so each run's
        // effect can be seen on its own.
        for (const QString& f : ordine.mid(1)) cartella.scrivi("XML/" + f, "vecchio");
        QFile::remove(cartella.percorso("XML/xml_agg.txt"));
        for (const char* fase : {"scritto", "rinomina"}) {
            // Fails one file either after its temporary copy is written or at the rename; both
            // must leave the same state.
            ImpostaGuastoRiscritturaFile([&](const QString& f, const QString& percorso) {
                return f == fase && QFileInfo(percorso).fileName() == ordine[guasto];
            });
            EXPECT_FALSE(EsportaXml());
            EXPECT_EQ(mdiForm().StatusBar.Panels(3).Text, "Modo 1");
            for (int i = 1; i < ordine.size(); ++i) {
                // Files written before the failing one begin with the declaration, while the
                // failing one and those after it keep vecchio.
                if (i < guasto) {
                    EXPECT_TRUE(Xml(ordine[i]).startsWith(DICHIARAZIONE)) << ordine[i].toStdString();
                } else {
                    EXPECT_EQ(Xml(ordine[i]), "vecchio") << ordine[i].toStdString();
                }
            }
            // When the flag itself fails, it never appears; any later failure leaves it in place.
            EXPECT_EQ(EsisteXml("xml_agg.txt"), guasto > 0);
            for (const QString& f : FileXml()) EXPECT_FALSE(f.endsWith(".tmp")) << f.toStdString();
        }
    }
    EXPECT_TRUE(avvii.isEmpty());
    // The next cycle mends it all.
    ImpostaGuastoRiscritturaFile(nullptr);
    EXPECT_TRUE(EsportaXml());
    EXPECT_FALSE(EsisteXml("xml_agg.txt"));
    EXPECT_EQ(avvii, QStringList({"/bin/sh"}));
}

TEST_F(EsportazioneXml, CartellaMancanteNienteScritto) {
    // Without the folder the cycle fails and does not create it.
    ASSERT_TRUE(QDir(cartella.percorso("XML")).removeRecursively());
    EXPECT_FALSE(EsportaXml());
    EXPECT_FALSE(QFileInfo::exists(cartella.percorso("XML")));
    EXPECT_EQ(mdiForm().StatusBar.Panels(3).Text, "Modo 1");
}

TEST_F(EsportazioneXml, FlagOccupato) {
    const struct {
        const char* stato;
        bool esito;
        bool flag;  // present afterwards (it was present before)
    } casi[] = {{"rosso", true, true}, {" ROSSO ", true, true}, {"Verde", true, false},
                {" verde", true, false}, {"giallo", false, true}, {"", false, true}};
    // rosso and verde are matched in any case and with blanks trimmed. rosso rewrites the flag
    // with the text as given plus CR LF, and verde removes it. Any other word, the empty one
    // included, returns false and leaves the flag untouched.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.stato);
        cartella.scrivi("XML/xml_agg.txt", "prima");
        EXPECT_EQ(SegnalaAggiornamentoXml(c.stato), c.esito);
        EXPECT_EQ(EsisteXml("xml_agg.txt"), c.flag);
        if (c.esito && c.flag) {
            EXPECT_EQ(Xml("xml_agg.txt"), QByteArray(c.stato) + "\r\n");
        }
        if (!c.esito) {
            EXPECT_EQ(Xml("xml_agg.txt"), "prima");
        }
    }
    // Removing a flag that is not there still succeeds.
    EXPECT_TRUE(SegnalaAggiornamentoXml("verde"));  // nothing to remove
}

TEST_F(EsportazioneXml, ImpiantoDelleUnita) {
    const struct {
        const char* sezione;  // the unit's IMPIANTO key, nullptr none
        const char* abilitato;
        const char* nome;
        const char* atteso;
    } casi[] = {{nullptr, "SI", " Forno 0 ", "Forno 0"}, {" ", "yes", "F", "F"}, {nullptr, "NO", "F", "N/D"},
                {"3", " Si ", "", ""},                   {"9", nullptr, nullptr, "N/D"}};
    // Each case writes the same plant key to instrument 4 and programmer 9 and expects the same
    // result in their zero-based slots 3 and 8. A missing or blank key means plant 0 and the name
    // is trimmed. A disabled or unlisted plant gives N/D, and an enabled plant without a name
    // gives an empty text.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.atteso);
        cartella.scrivi("Supervisore.INI", "");
        // Mirrors the plant number the code is expected to pick, so the Impianti keys go to the
        // plant being tested.
        const QString p = c.sezione && !QString(c.sezione).trimmed().isEmpty() ? QString(c.sezione) : "0";
        if (c.sezione) ScriviIni("Strumento 4", "IMPIANTO", c.sezione);
        if (c.sezione) ScriviIni("Programmatore 9", "IMPIANTO", c.sezione);
        if (c.abilitato) ScriviIni("Impianti", "IMPIANTO_" + p, c.abilitato);
        if (c.nome) ScriviIni("Impianti", "NOME_IMPIANTO_" + p, c.nome);
        AggiornaImpiantiXml();
        EXPECT_EQ(DatiXml().ImpiantoStrumentiXml[3], c.atteso);
        EXPECT_EQ(DatiXml().ImpiantoProgrammatoriXml[8], c.atteso);
    }
}

// --- sendto.bat ---

TEST_F(EsportazioneXml, SendtoSoloSottoIlSuoNomeEFileSicuro) {
    QList<QStringList> avvii;
    ImpostaAvvioProgrammi([&](const QString& p, const QStringList& a) { avvii << (QStringList{p} + a); });
    // None: the cycle completes, nothing starts.
    EXPECT_TRUE(EsportaXml());
    // Another case of the name: not started.
    cartella.scrivi("XML/SendTo.bat", "exit 0\n");
    // The name is matched with its case, so SendTo.bat is not started.
    EXPECT_TRUE(EsportaXml());
    EXPECT_TRUE(avvii.isEmpty());
    // The right name: the shell reads it, after the flag is gone.
    cartella.scrivi("XML/sendto.bat", "exit 0\n");
    EXPECT_TRUE(EsportaXml());
    const QString bat = QFileInfo(cartella.percorso("XML/sendto.bat")).absoluteFilePath();
    // Started as /bin/sh with the script's absolute path as its only argument.
    EXPECT_EQ(avvii, QList<QStringList>({{"/bin/sh", bat}}));
    // Others may write it: not started, the cycle fails with the files complete.
    QFile::setPermissions(bat, QFile::permissions(bat) | QFile::WriteOther);
    // Once others may write the script, it is not started and the cycle reports failure, although
    // the exports were written and the flag was removed.
    EXPECT_FALSE(EsportaXml());
    EXPECT_FALSE(EsisteXml("xml_agg.txt"));
    EXPECT_EQ(avvii.size(), 1);
    // A folder of that name: the same.
    QFile::remove(bat);
    ASSERT_TRUE(QDir(cartella.percorso("XML")).mkdir("sendto.bat"));
    // A directory under the script's name also fails the cycle without starting anything, and
    // panel 3 still gets its text back.
    EXPECT_FALSE(EsportaXml());
    EXPECT_EQ(avvii.size(), 1);
    EXPECT_EQ(mdiForm().StatusBar.Panels(3).Text, "Modo 1");
}

// A real run: the system's shell runs it in the XML folder with its path as
// $0, and the cycle does not wait for it.
TEST_F(EsportazioneXml, SendtoEseguitoDavvero) {
    // The script writes its working directory and $0 to a temporary file beside the XML folder and
    // renames it, so the poll below sees either all of it or nothing.
    cartella.scrivi("XML/sendto.bat", "pwd > ../sendto.out.tmp; echo \"$0\" >> ../sendto.out.tmp; mv ../sendto.out.tmp ../sendto.out\n");
    // EsportaXml returns without waiting for the script; the loop below waits up to 10 s for its
    // output.
    ASSERT_TRUE(EsportaXml());
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(cartella.percorso("sendto.out")) && t.elapsed() < 10000) QThread::msleep(20);
    // The working directory is compared with the canonical XML folder path, and $0 with the
    // script's absolute path.
    const QString xml = QFileInfo(cartella.percorso("XML")).canonicalFilePath();
    const QString bat = QFileInfo(cartella.percorso("XML/sendto.bat")).absoluteFilePath();
    EXPECT_EQ(cartella.leggi("sendto.out"), (xml + "\n" + bat + "\n").toLocal8Bit());
}

}  // namespace

}  // namespace
}  // namespace esportazione_xml_test
