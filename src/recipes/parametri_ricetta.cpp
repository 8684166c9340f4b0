/*
 * Loads each unit's recipe-parameter list from its configuration section into tables kept by the
 * station: device 0 is the programmer, 1 to 8 the instruments. A loader first clears the unit's
 * panel. CaricaUnita then checks PRESENTE, and ScorriParametriRicetta reads the RICETTA count
 * before parsing each Ric_NN line through AnalizzaRigaRicetta. A line error becomes
 * ErroreParametri, which the loaders turn into message 635 or 637. LeggiParametriProgrammatore
 * parses the same lines into a list without touching tables or panels. ValoreParametroRicetta
 * converts a typed value into what is written.
 */
#include "recipes/parametri_ricetta.h"
#include "platform/stazione.h"

#include "settings/errore_caricatore.h"
#include "units/caricatori_unita.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/stringhe.h"
#include "recipes/frm_programmer.h"
#include "shell/mdi_form.h"

namespace {
struct ModuloParametriRicetta {
    // One count per device 0..8; -1 marks a unit whose section is not PRESENTE.
    std::array<int16_t, 9> ParRicettaNumero{};
    TabellaParametriRicetta ParRicettaRegistro{};
    TabellaParametriRicetta ParRicettaFcLettura{};
    TabellaParametriRicetta ParRicettaFcScrittura{};
    TabellaParametriRicetta ParRicettaDecimali{};
};
}  // namespace

// The tables are indexed [device][parameter], with parameters counted from 1.
std::array<int16_t, 9>& ParRicettaNumero() { return stazione().Parte<ModuloParametriRicetta>().ParRicettaNumero; }
TabellaParametriRicetta& ParRicettaRegistro() { return stazione().Parte<ModuloParametriRicetta>().ParRicettaRegistro; }
TabellaParametriRicetta& ParRicettaFcLettura() { return stazione().Parte<ModuloParametriRicetta>().ParRicettaFcLettura; }
TabellaParametriRicetta& ParRicettaFcScrittura() { return stazione().Parte<ModuloParametriRicetta>().ParRicettaFcScrittura; }
TabellaParametriRicetta& ParRicettaDecimali() { return stazione().Parte<ModuloParametriRicetta>().ParRicettaDecimali; }

// Sizes the programmer's label and value matrices and those of all eight instruments to their
// maximum counts.
PannelliRicetta::PannelliRicetta(QObject* genitore) : QObject(genitore) {
    LabAltriP.Dimensiona(MAX_PARAMETRI_PROGRAMMATORE);
    Txt_ValAltriP.Dimensiona(MAX_PARAMETRI_PROGRAMMATORE);
    for (int n = 1; n <= 8; ++n) {
        LabAltriS(n).Dimensiona(MAX_PARAMETRI_STRUMENTO);
        Txt_ValAltriS(n).Dimensiona(MAX_PARAMETRI_STRUMENTO);
    }
}

Matrice<Etichetta>& PannelliRicetta::LabAltriS(int n) {
    Matrice<Etichetta>* m[] = {&LabAltriS1, &LabAltriS2, &LabAltriS3, &LabAltriS4,
                               &LabAltriS5, &LabAltriS6, &LabAltriS7, &LabAltriS8};
    // n runs 1..8: n=1 gives LabAltriS1.
    return *m[n - 1];
}

Matrice<Etichetta>& PannelliRicetta::Txt_ValAltriS(int n) {
    Matrice<Etichetta>* m[] = {&Txt_ValAltriS1, &Txt_ValAltriS2, &Txt_ValAltriS3, &Txt_ValAltriS4,
                               &Txt_ValAltriS5, &Txt_ValAltriS6, &Txt_ValAltriS7, &Txt_ValAltriS8};
    return *m[n - 1];
}

PannelliRicetta& pannelliRicetta() { return stazione().Parte<PannelliRicetta>(); }

namespace {

// A loading error: plain, or of the read-only kind.
struct ErroreParametri {
    bool soloLettura = false;
};

// Raised only from CaricaUnita's catch, carrying the read-only flag of the line error.
[[noreturn]] void Errore(bool soloLettura = false) { throw ErroreParametri{soloLettura}; }

void PulisciPannello(Matrice<Etichetta>& etichette, Matrice<Etichetta>& valori, int numero) {
    for (int i = 0; i < numero; ++i) {
        Etichetta& e = etichette(i);
        // Tag "0" marks a row holding no loaded parameter; a loaded row gets "1".
        e.Tag = "0";
        e.setCaption("");
        e.Visible = false;
        e.ToolTipText.clear();
        Etichetta& v = valori(i);
        v.Tag.clear();
        v.setText("");
        v.Visible = false;
        v.ToolTipText.clear();
    }
}

// Loads the list of one unit into device d. The panel is already cleared.
void CaricaUnita(const QString& sezione, int d, int massimo, const QString& zonaPredefinita, Cornice& pannello,
                 Matrice<Etichetta>& etichette, Matrice<Etichetta>& valori, bool mostraPannello) {
    if (!FlagSi(LeggiIni(sezione, "PRESENTE", "NO"))) {
        // An absent unit keeps its cleared panel and registers nothing beyond the -1.
        ParRicettaNumero()[d] = -1;
        return;
    }
    // Instruments pass false, so their panel's visibility is left as it was.
    if (mostraPannello) pannello.Visible = true;
    // The zone is upper-cased; instrument 3 without ZONA shows "#03".
    pannello.Caption = LeggiIni(sezione, "ZONA", zonaPredefinita).trimmed().toUpper();
    const auto numero = [&](int16_t n) {
        // The count is checked before it is stored: no reader ever loops past the table.
        ParRicettaNumero()[d] = n;
        // Rows not (yet) loaded hold no function code, so that a failed load never
        // leaves another unit's registers behind for a recipe transfer.
        for (int p = 1; p <= MAX_PARAMETRI_PROGRAMMATORE; ++p) {
            ParRicettaRegistro()[d][p] = 0;
            ParRicettaFcLettura()[d][p] = -1;
            ParRicettaFcScrittura()[d][p] = -1;
            ParRicettaDecimali()[d][p] = 0;
        }
        // The plant tag is set only once the count has proved valid.
        pannello.Tag = LeggiIni(sezione, "IMPIANTO", "").trimmed();
    };
    // Row p goes to matrix index p-1 and table column p; "TEMP:WRW,100,1" gives the tooltip
    // "FC=3/6; ADDR=100; DEC=1".
    const auto carica = [&](int p, const RigaRicetta& riga) {
        Etichetta& etichetta = etichette(p - 1);
        etichetta.setCaption(riga.nome);
        etichetta.Visible = true;
        valori(p - 1).Visible = true;
        etichetta.Tag = "1";
        ParRicettaFcLettura()[d][p] = riga.fcLettura;
        ParRicettaFcScrittura()[d][p] = riga.fcScrittura;
        ParRicettaRegistro()[d][p] = riga.registro;
        ParRicettaDecimali()[d][p] = riga.decimali;
        etichetta.ToolTipText = QString("FC=%1/%2; ADDR=%3; DEC=%4")
                                    .arg(riga.fcLettura)
                                    .arg(riga.fcScrittura)
                                    .arg(riga.registro)
                                    .arg(riga.decimali);
    };
    try {
        ScorriParametriRicetta(LeggiIni, sezione, massimo, numero, carica);
    } catch (const ErroreRigaRicetta& e) {
        // Rows loaded before the failing line stay loaded and shown; only the kind of error goes
        // on.
        Errore(e.soloLettura);
    }
}

void MostraErrore(int testo, bool soloLettura) {
    QString messaggio = Stringa(testo);
    // A read-only error adds message 636 on a new line.
    if (soloLettura) messaggio += "\r" + Stringa(636);
    MsgBox(messaggio, Msg::Critico, mdiForm().Caption());
}

}  // namespace

// Parses "NAME:CODE,REGISTER,DECIMALS" (already trimmed and upper-cased by the caller):
// "TEMP:WRW,100,1" gives read FC 3, write FC 6, register 100, 1 decimal. The name is everything
// before the first colon and may be empty.
RigaRicetta AnalizzaRigaRicetta(const QString& testo) {
    // Write-only codes have read FC -1; codes ending in W-type pairs write with FC 5 or 6.
    static const struct { const char* codice; int16_t lettura; int16_t scrittura; } CODICI[] = {
        {"BRW", 1, 5}, {"CRW", 2, 5}, {"BW", -1, 5}, {"CW", -1, 5},
        {"WRW", 3, 6}, {"RRW", 4, 6}, {"WW", -1, 6}, {"RW", -1, 6}};
    // These codes are recognised only to report the read-only kind of error.
    static const char* const SOLA_LETTURA[] = {"BR", "CR", "WR", "RR", "SR"};
    const auto errore = [](bool soloLettura = false) { throw ErroreRigaRicetta{soloLettura}; };
    const auto numero16 = [&](const QString& t) {
        int16_t valore = 0;
        // Any text whose value does not fit an int16 is rejected.
        if (!ArrotondaInt16(Val(t), valore)) errore();
        return valore;
    };
    RigaRicetta r;
    const qsizetype duePunti = testo.indexOf(':');
    if (duePunti < 0) errore();
    r.nome = testo.left(duePunti);
    const QString resto = testo.mid(duePunti + 1);
    const qsizetype prima = resto.indexOf(',');
    if (prima < 0) errore();
    const QString codice = resto.left(prima);
    const QString dopo = resto.mid(prima + 1);
    bool trovato = false;
    // The codes are distinct, so at most one entry matches.
    for (const auto& c : CODICI) {
        if (codice == QLatin1String(c.codice)) {
            r.fcLettura = c.lettura;
            r.fcScrittura = c.scrittura;
            trovato = true;
        }
    }
    if (!trovato) {
        for (const char* c : SOLA_LETTURA)
            if (codice == QLatin1String(c)) errore(true);
        errore();
    }
    // The code is judged before the register is looked for: a read-only
    // code says so even on a line that ends after it.
    const qsizetype seconda = dopo.indexOf(',');
    if (seconda < 0) errore();
    // The register is the text up to the second comma; the decimals take all the rest.
    r.registro = numero16(dopo.left(seconda));
    if (r.registro < 0) errore();
    r.decimali = numero16(dopo.mid(seconda + 1));
    // Write FC 5 (BRW, CRW, BW, CW) accepts only 0 decimals: "X:BW,10,1" fails.
    if (r.decimali < 0 || (r.decimali > 0 && r.fcScrittura == 5)) errore();
    return r;
}

// Two digits, zero-padded: 3 gives "Ric_03", 12 gives "Ric_12".
QString ChiaveParametroRicetta(int p) { return QString("Ric_%1").arg(p, 2, 10, QChar('0')); }

void ScorriParametriRicetta(const LettoreIni& leggi, const QString& sezione, int massimo,
                            const std::function<void(int16_t)>& numero,
                            const std::function<void(int, const RigaRicetta&)>& riga) {
    int16_t conteggio = 0;
    // The count must be a whole int16 from 0 to massimo; anything else fails before any row is
    // read.
    if (!ArrotondaInt16(Val(leggi(sezione, "RICETTA", "0").trimmed()), conteggio) || conteggio < 0 ||
        conteggio > massimo)
        throw ErroreRigaRicetta{};
    // The count callback runs once, before any row callback.
    if (numero) numero(conteggio);
    for (int p = 1; p <= conteggio; ++p) {
        // A missing key reads "0", which has no colon and so fails; every counted key must be
        // present.
        const RigaRicetta r = AnalizzaRigaRicetta(leggi(sezione, ChiaveParametroRicetta(p), "0").trimmed().toUpper());
        if (riga) riga(p, r);
    }
}

bool CaricaParametriRicettaProgrammatore(int16_t numeroProgrammatore) {
    PannelliRicetta& pr = pannelliRicetta();
    Cornice& pannello = FrmProgrammer().Frm_AltroProgrammatore;
    try {
        PulisciPannello(pr.LabAltriP, pr.Txt_ValAltriP, MAX_PARAMETRI_PROGRAMMATORE);
        pannello.Caption.clear();
        pannello.Tag = "-1";
        pannello.Visible = false;
        // A number of 0 or less only clears the panel; the tables of device 0 are left as they
        // were.
        if (numeroProgrammatore <= 0) return true;
        CaricaUnita("Programmatore " + QString::number(numeroProgrammatore), 0, MAX_PARAMETRI_PROGRAMMATORE, "",
                    pannello, pr.LabAltriP, pr.Txt_ValAltriP, true);
        return true;
    } catch (const ErroreParametri& e) {
        MostraErrore(635, e.soloLettura);
    } catch (...) {
        // Any other exception is reported as a plain load error.
        MostraErrore(635, false);
    }
    return false;
}

// Clears the programmer's panel without loading any unit.
bool CaricaParametriRicettaProgrammatore() { return CaricaParametriRicettaProgrammatore(-1); }

bool CaricaParametriRicettaStrumenti() {
    PannelliRicetta& pr = pannelliRicetta();
    bool soloLettura = false;
    try {
        // All eight panels are cleared first, so after an error the later instruments stay empty.
        for (int n = 1; n <= 8; ++n) PulisciPannello(pr.LabAltriS(n), pr.Txt_ValAltriS(n), MAX_PARAMETRI_STRUMENTO);
        for (int n = 1; n <= 8; ++n) {
            Cornice& pannello = FrmProgrammer().Frm_AltroStrumento(n - 1);
            pannello.Caption.clear();
            pannello.Tag = "-1";
            // Instrument n loads into device n.
            CaricaUnita("Strumento " + QString::number(n), n, MAX_PARAMETRI_STRUMENTO,
                        QString("#%1").arg(n, 2, 10, QChar('0')), pannello, pr.LabAltriS(n), pr.Txt_ValAltriS(n),
                        false);
        }
        return true;
    } catch (const ErroreParametri& e) {
        soloLettura = e.soloLettura;
    } catch (...) {
    }
    // The splash is unloaded before the error box appears.
    ScaricaSplash();
    MostraErrore(637, soloLettura);
    return false;
}

bool LeggiParametriProgrammatore(int numeroProgrammatore, std::vector<RigaRicetta>& righe) {
    righe.clear();
    // Numbers outside 1..9 fail with an empty list.
    if (numeroProgrammatore < 1 || numeroProgrammatore > 9) return false;
    const QString sezione = "Programmatore " + QString::number(numeroProgrammatore);
    // An absent programmer succeeds with no rows.
    if (!FlagSi(LeggiIni(sezione, "PRESENTE", "NO"))) return true;
    try {
        ScorriParametriRicetta(LeggiIni, sezione, MAX_PARAMETRI_PROGRAMMATORE, {},
                               [&righe](int, const RigaRicetta& r) { righe.push_back(r); });
    } catch (const ErroreRigaRicetta&) {
        // A bad line leaves no partial list.
        righe.clear();
        return false;
    }
    return true;
}

// Converts the typed text with the row's decimals. For write FC 5, raw 1 and -256 both give -256,
// 0 stays 0, and any other value is refused. For example, "1" with 0 decimals gives -256. On
// refusal valore is left untouched.
bool ValoreParametroRicetta(const QString& testo, int decimali, int fcScrittura, int32_t& valore) {
    int32_t grezzo = 0;
    if (!GrezzoDaRicetta(testo, decimali, grezzo, Arrotondamento::MetaPari)) return false;
    if (fcScrittura == 5) {
        if (grezzo == 1 || grezzo == -256) grezzo = -256;
        else if (grezzo != 0) return false;
    }
    valore = grezzo;
    return true;
}
