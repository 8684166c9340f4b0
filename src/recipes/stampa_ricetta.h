#pragma once
// The recipe printout: the recipe open in the recipe editor on numbered A4
// portrait pages. Every page carries a header (recipe name, date, plant) and
// its number; then, by plant, the profile graph, the program settings, the
// event table, the segments, the timer events, the parameters of the
// programmer and of the plant's instruments, and the notes. Everything is
// read from the editor's controls at print time (the event names and types
// from the programmer's section of the configuration); nothing of the editor
// changes.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class GraficoRicetta;
class Printer;
class QPainter;
class QRectF;
class frmProgrammer;
class PannelliRicetta;

// The largest box of a page, mm.
constexpr double LARGHEZZA_RIQUADRO_RICETTA = 189.8853;
constexpr double ALTEZZA_RIQUADRO_RICETTA = 277.00390625;

// The layout state of one printout, shared by the driver and its block routines.
struct StatoStampa {
    int impianto = 0;       // the plant whose layout is printed, 0..4
    int programmatore = 0;  // the programmer of the layout (plant 4: the one chosen), 0 for plant 0
    int16_t NumeroPagina = 0;
    QString TestoImpianto;
    QString SezioneProgrammatore;
    float LarghezzaUtile = 0, AltezzaUtile = 0, MargineSinistro = 0, MargineSuperiore = 0;
    int16_t LimitePagina = 0;  // lowest Y a body line may reach, whole mm
    bool BloccoPresente = false;
    float RigheRichieste = 0;  // lines the next block needs below the running Y
    std::array<QString, 15> TestiStampa;
    std::array<float, 15> LarghezzeTesti{}, AltezzeTesti{}, PosizioniX{}, PosizioniY{};
    std::array<float, 7> ColonneX{};
    // PosizioniY slots carried from block to block.
    static constexpr int Y_CORRENTE = 9;   // the first free Y below what was printed last
    static constexpr int Y_REGOLA = 10;    // the rule of the last block heading
    static constexpr int Y_AREA = 11;      // the top of the area the next block fills
};

// One printout on one printer: the block routines work on `s` and the printer.
class LavoroStampaRicetta {
public:
    LavoroStampaRicetta(Printer& stampante, int impianto, int programmatore);

    StatoStampa s;

    // Set-up, start and page box; false when the printer cannot start.
    bool Prepara();
    // The blocks of the layout of the plant, then the end of the document.
    void StampaLayout();

    // The texts of the page header and the foot.
    void NuovaPagina();
    void IntestazionePagina();
    void NumeroDiPagina();
    void StampaTitoloGrafico();
    void StampaGrafico();
    void StampaImpostazioni();
    void StampaEventi();
    void StampaTitoloSpezzate();
    void StampaSpezzate();
    void StampaTitoloEventiTimer();
    void StampaEventiTimer();
    // The heading of a parameter block (programmer or instruments).
    void StampaTitoloParametri(const QString& titolo);
    void StampaTitoloParametriProgrammatore();
    void StampaParametriProgrammatore();
    void StampaTitoloParametriStrumenti();
    void StampaParametriStrumenti();
    void StampaTitoloNote();
    void StampaNote();
    void StampaRigaNote();

    // The counts of the driver: BloccoPresente and RigheRichieste.
    void ContaEventiTimer();
    void ContaParametriProgrammatore();
    void ContaStrumenti();

private:
    Printer& p_;
    frmProgrammer& f_;
    PannelliRicetta& pan_;

    void Carattere(double punti, bool grassetto);
    void StampaA(float x, float y, const QString& testo);
    // The page-end rule: true when y passes LimitePagina (single precision).
    bool OltreLimite(double y) const;
    void ColonneDa(std::initializer_list<float> scarti);
    void RegolaTitolo(float xFineTesto, float y);
    // A block heading in bold with its rule; TitoloSezione first moves to a
    // new page when the heading and its first lines do not fit.
    void MisuraTitolo(const QString& titolo);
    void ScriviTitolo();
    void TitoloSezione(const QString& titolo, const QString& rigaCampione, float righe);
    // The notes: a text fits a line, a line printed, a line broken.
    bool StaInRiga(const QString& testo);
    void RigaNote(const QString& testo);
    void SpezzaRigaNote(QString riga);
    // The segment's event texts (0..13), empty where none prints.
    std::array<QString, 14> TestiEventiSegmento(int i);
};

// The printout of the open recipe: the printer dialog (a cancel prints nothing
// and shows nothing), then the pages. A printer that cannot start gives a
// critical box naming it. `programmatore` is the programmer of plant 4.
void StampaRicetta(int impianto, int programmatore);
// The same on a printer already made: false when it could not start.
bool StampaRicettaSu(Printer& stampante, int impianto, int programmatore);
// "Stampa" of plant menu 0..4: nothing with no recipe open; message 1771
// below level 20; else the open recipe's own plant is printed.
void MenuStampa_Click(int menu);

// The paint routine of the recipe graph in its printed look: the first
// `segmenti` profile elements, red, width 3, into the area (device pixels).
// Set at start-up by the window code; unset, the graph's box stays empty.
using DipintoProfiloStampa =
    std::function<void(QPainter& pittore, const QRectF& area, const GraficoRicetta& grafico, int segmenti)>;
void ImpostaDipintoProfiloStampa(DipintoProfiloStampa dipinto);
