#pragma once
// The XML snapshots of the plant for an outside reader: "generale.xml",
// "sinottico.xml" and "analitico.xml" in the XML folder, rewritten by each
// export cycle under the busy flag "xml_agg.txt".
//
// Each file is built whole in memory and replaces the previous one through a
// temporary file ("<name>.tmp") renamed over it: a reader finds the last
// complete file, and a cycle that fails leaves the previous file whole. The
// layout is fixed line by line: the declaration, an empty line, the root tag,
// an empty line, blocks indented by 4 spaces with one element per line
// indented by 8, CR LF after every line, Windows-1252 bytes (a character the
// code page lacks becomes "?"). Texts are escaped only where XML needs it
// ("<", "&", and ">" after "]]"); characters XML cannot carry are dropped.
#include <QString>

#include <array>

// The snapshot of one cycle, filled at its start and read by the writers.
struct DatiXmlDati {
    std::array<bool, 8> StrumentiPresentiXml{};      // instrument i+1 configured and loaded
    std::array<bool, 9> ProgrammatoriPresentiXml{};  // programmer i+1 configured and loaded
    std::array<bool, 9> AllarmiProgrammatoriXml{};   // programmer i+1 has its communication alarm
    std::array<QString, 8> ImpiantoStrumentiXml;     // plant name of instrument i+1, or "N/D"
    std::array<QString, 9> ImpiantoProgrammatoriXml; // plant name of programmer i+1, or "N/D"
    std::array<QString, 5> EventiRecentiXml;         // newest journal line first; "N/D" past the last
};
DatiXmlDati& DatiXml();

// The declaration every file begins with.
inline const QString DICHIARAZIONE_XML = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>");

// The XML folder ("Xml" under the program folder, found without regard to case).
QString CartellaXml();

// Reads [NetSend] "XML" ("SI" or "YES" switch the export on) and "XML-Tempo"
// (its leading number p, 0 to 5; anything else counts as 0): with the export
// on, MDI_Form.TimerXML ticks every (p + 1) x 10 s, rounded to a whole
// millisecond, and one cycle runs at once; otherwise the timer stops with
// interval 0.
void ConfiguraEsportazioneXml();

// One export cycle: status-bar panel 3 shows "Esportazione XML..." meanwhile
// and its own text again afterwards; the snapshot, the busy flag set, the three
// files, the flag removed, then the site's "sendto.bat" started. False at the
// first step that fails: the files after it are not written, the flag stays.
bool EsportaXml();

// The parts of the snapshot.
void AggiornaAllarmiXml();
void AggiornaPresenzeXml();
void AggiornaImpiantiXml();
// The newest five lines of the on-screen journal, newest first, "N/D" after them.
void UltimiEventiXml();

// "rosso" (any case, blanks around) writes the busy flag, "verde" removes it
// (true also when there is none); any other word: false, nothing touched.
bool SegnalaAggiornamentoXml(const QString& stato);

// The three files, each from its declaration line; true when the file was
// replaced. The texts come from the window models.
bool ScriviGeneraleXml(const QString& intestazione);
bool ScriviSinotticoXml(const QString& intestazione);
bool ScriviAnaliticoXml(const QString& intestazione);

// A value as the files carry it: every "->" and "<-" removed, then the blanks
// around it.
QString PulisciValoreXml(QString valore);
