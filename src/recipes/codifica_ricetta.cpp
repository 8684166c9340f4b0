/*
 * Converts recipe texts of the editor into programmer and instrument register values, converts
 * register values read back into editor texts, and builds a whole RicettaCodificata from the
 * editor form and its panels. Each register converter passes the trimmed text to GrezzoDaRicetta
 * with its own rounding rule, then applies its own range or reserved-value check. CodificaRicetta
 * runs every condition through RichiediCodifica, which throws RifiutoCodifica. The first failing
 * condition therefore ends the encoding, and its text becomes the reason. The result is built in a
 * local and moved into `ricetta` only on success, so a refused encoding leaves the caller's recipe
 * untouched.
 */
#include "recipes/codifica_ricetta.h"

#include <QRegularExpression>

#include <algorithm>

#include "bus/programmatore.h"
#include "platform/numeri.h"
#include "recipes/frm_programmer.h"
#include "recipes/parametri_ricetta.h"

namespace {

// Aliases of the two reserved register values, so the checks below compare against them by name.
constexpr int32_t REGISTRO_NON_IMPOSTATO = RegistroProgrammatore::VALORE_NON_IMPOSTATO;
constexpr int32_t REGISTRO_ASSENTE = RegistroProgrammatore::VALORE_ASSENTE;

// The raw value of a number (the whole text, a recipe value's decimal comma or point) by the rule given.
bool GrezzoDelTesto(const QString& testo, int decimali, Arrotondamento regola, int32_t& valore) {
    // Blanks around the number are dropped first, so " 12,5 " converts like "12,5".
    return GrezzoDaRicetta(testo.trimmed(), decimali, valore, regola);
}

// Gives the index of the first checked option among the first `numero`, or -1 when none is
// checked. The callers reject -1, unlike OpzioneSceltaFile in the file reader, which falls back to
// 0.
int OpzioneDelGruppo(Matrice<SpuntaRicetta>& gruppo, int numero) {
    for (int k = 0; k < numero; ++k)
        if (gruppo(k).Value() == 1) return k;
    return -1;
}

// Stops the encoding with its reason.
struct RifiutoCodifica {
    QString motivo;
};
// Every check in CodificaRicetta goes through here. A false condition throws, and the catch at the
// end of CodificaRicetta turns `motivo` into the returned reason.
void RichiediCodifica(bool condizione, const QString& motivo) {
    if (!condizione) throw RifiutoCodifica{motivo};
}

}  // namespace

// Rounds half to even. A result equal to the not-set value is refused, because the programmer
// would read it as "not set". On false, `valore` is left as it was.
bool RegistroSetPointIniziale(const QString& testo, int decimali, int32_t& valore) {
    int32_t v = 0;
    if (!GrezzoDelTesto(testo, decimali, Arrotondamento::MetaPari, v) || v == REGISTRO_NON_IMPOSTATO) return false;
    valore = v;
    return true;
}

// Uses one decimal and rounds down: "12,34" becomes 123.4, then 123. A result equal to the absent
// value is refused.
bool RegistroUscitaFinale(const QString& testo, int32_t& valore) {
    int32_t v = 0;
    if (!GrezzoDelTesto(testo, 1, Arrotondamento::Difetto, v) || v == REGISTRO_ASSENTE) return false;
    valore = v;
    return true;
}

// Rounds down at the programmer's decimals. Unlike the initial set point, the reserve refused here
// is the absent value.
bool RegistroSetPointFinale(const QString& testo, int decimali, int32_t& valore) {
    int32_t v = 0;
    if (!GrezzoDelTesto(testo, decimali, Arrotondamento::Difetto, v) || v == REGISTRO_ASSENTE) return false;
    valore = v;
    return true;
}

// Uses Esatto, so a text with more decimals than `decimali` fails instead of being rounded.
bool RegistroSetPointSegmento(const QString& testo, int decimali, int32_t& valore) {
    return GrezzoDelTesto(testo, decimali, Arrotondamento::Esatto, valore);
}

// An empty or blank box counts as 0. Anything else must be a whole number within 0..massimo: with
// massimo 5, "7" and "-1" both give false.
bool RegistroGruppo(const QString& testo, int massimo, int32_t& valore) {
    int32_t v = 0;
    if (testo.trimmed().isEmpty()) v = 0;
    else if (!GrezzoDelTesto(testo, 0, Arrotondamento::Esatto, v)) return false;
    if (v < 0 || v > massimo) return false;
    valore = v;
    return true;
}

// The first field is "0" plus a digit, or two or more digits without a leading zero, and at most
// three digits. "12:30" gives 12*60+30 = 750. "5:00" and "012:00" fail the pattern. "999:59" gives
// 59999, which is refused as above 32767.
bool RegistroDurata(const QString& testo, int32_t& valore) {
    static const QRegularExpression forma(QStringLiteral("^(0[0-9]|[1-9][0-9]+):([0-5][0-9])$"));
    const auto m = forma.match(testo);
    if (!m.hasMatch() || m.captured(1).size() > 3) return false;
    const int v = m.captured(1).toInt() * 60 + m.captured(2).toInt();
    if (v > 32767) return false;
    valore = v;
    return true;
}

// Accepts "0", or an optional minus followed by one to five digits that do not start with 0. "-0",
// "+5" and "050" fail. Five digits can still exceed 16 bits, so 99999 is refused by the range
// check.
bool RegistroGradiente(const QString& testo, int32_t& valore) {
    static const QRegularExpression forma(QStringLiteral("^(0|-?[1-9][0-9]{0,4})$"));
    if (!forma.match(testo).hasMatch()) return false;
    const int v = testo.toInt();
    if (v < -32768 || v > 32767) return false;
    valore = v;
    return true;
}

// Matches exactly, without trimming: " --.--" is not a "not set" box.
bool TimerNonImpostato(const QString& testo) { return testo.isEmpty() || testo == QLatin1String("--.--"); }

// Uses floored division, so the seconds are always 0..59. 750 gives "12:30". -1 gives first = -1
// and second = 59, so "-1:59". A negative first part is printed without zero padding.
QString TestoDurata(int32_t v) {
    // The whole part below v / 60, also for a negative value.
    const int32_t primo = v >= 0 ? v / 60 : -((-v + 59) / 60);
    const int32_t secondo = v - 60 * primo;
    const QString testoPrimo = primo < 0 ? QString::number(primo) : QString("%1").arg(primo, 2, 10, QChar('0'));
    return testoPrimo + ":" + QString("%1").arg(secondo, 2, 10, QChar('0'));
}

// Both reserved values show as an empty box, which TimerNonImpostato accepts back as not set.
QString TestoTimer(int32_t v) { return v == REGISTRO_NON_IMPOSTATO || v == REGISTRO_ASSENTE ? QString() : TestoDurata(v); }

QString TestoGradiente(int32_t v) { return QString::number(v); }

// Takes the absolute value in 64 bits, so -2147483648 does not overflow. The digits are
// zero-padded to one more than `decimali`. Example with v = -5, decimali = 2: "5" becomes "005",
// giving "-", "0", the separator, then "05".
QString TestoSetPoint(int32_t v, int decimali) {
    if (decimali <= 0) return QString::number(v);
    const QString cifre = QString::number(std::abs(static_cast<int64_t>(v))).rightJustified(decimali + 1, '0');
    return (v < 0 ? "-" : "") + cifre.left(cifre.size() - decimali) + SeparatoreDecimale() + cifre.right(decimali);
}

// 123 is shown as 12 and 3 around the separator.
QString TestoUscita(int32_t v) { return TestoSetPoint(v, 1); }

// An index is valid only within 0..opzioni-1. On false, `indice` is left as it was.
bool OpzioneDaRegistro(int32_t v, int opzioni, int& indice) {
    if (v < 0 || v >= opzioni) return false;
    indice = v;
    return true;
}

// The inverse of the encoding of Cmb_Ripetizioni: index 101 is written as the not-set value, and
// that value reads back as 101.
bool RipetizioniDaRegistro(int32_t v, int& indice) {
    if (v == REGISTRO_NON_IMPOSTATO) {
        indice = 101;
        return true;
    }
    return SceltaDaRegistro(v, indice);
}

// Only the absent value and non-negative values are accepted. There is no upper bound here; the
// caller's list decides.
bool SceltaDaRegistro(int32_t v, int& indice) {
    if (v == REGISTRO_ASSENTE) {
        indice = -1;
        return true;
    }
    if (v < 0) return false;
    indice = v;
    return true;
}

// The absent value means no PID group, so the optional is emptied. Any other value must lie in
// 0..5.
bool PidDaRegistro(int32_t v, std::optional<int>& gruppo) {
    if (v == REGISTRO_ASSENTE) {
        gruppo.reset();
        return true;
    }
    if (v < 0 || v > 5) return false;
    gruppo = v;
    return true;
}

// Accepts the same 0..10 range that RegistroGruppo enforces with massimo 10 on the way out.
bool InseguimentoDaRegistro(int32_t v, int& gruppo) {
    if (v < 0 || v > 10) return false;
    gruppo = v;
    return true;
}

// Anything other than 0 or 1 is refused rather than being read as on.
bool EventoDaRegistro(int32_t v, bool& acceso) {
    if (v != 0 && v != 1) return false;
    acceso = v == 1;
    return true;
}

// Takes the register, the write and read function codes, and the decimals from the recipe
// parameter tables at [d][p]. `p` starts from 1, so index 0 of each device row is not used. Only
// write codes 5 and 6 are accepted. `parametro` is assigned only when every step succeeds.
bool CodificaParametro(int d, int p, const QString& testo, ParametroCodificato& parametro) {
    const auto dd = static_cast<size_t>(d);
    const auto pp = static_cast<size_t>(p);
    ParametroCodificato r;
    r.registro = ParRicettaRegistro()[dd][pp];
    r.fcScrittura = ParRicettaFcScrittura()[dd][pp];
    r.fcLettura = ParRicettaFcLettura()[dd][pp];
    const int decimali = ParRicettaDecimali()[dd][pp];
    if (r.fcScrittura != 5 && r.fcScrittura != 6) return false;
    int32_t grezzo = 0;
    // This is the value a read-back is compared with, rounded half to even at the parameter's
    // decimals.
    if (!GrezzoDaRicetta(testo, decimali, grezzo, Arrotondamento::MetaPari)) return false;
    // A coil is on (1) or off (0); read back it gives that state.
    if (r.fcScrittura == 5 && grezzo != 0 && grezzo != 1) return false;
    // ValoreParametroRicetta produces the value actually written, which for a coil differs from
    // the read-back value kept in `riletto`.
    if (!ValoreParametroRicetta(testo, decimali, r.fcScrittura, r.valore)) return false;
    r.riletto = grezzo;
    parametro = r;
    return true;
}

// The program block, segments and programmer parameters are encoded only with `conProgrammatore`.
// The instruments are encoded in every case.
bool CodificaRicetta(frmProgrammer& f, PannelliRicetta& pannelli, int impianto, bool conProgrammatore,
                     RicettaCodificata& ricetta, QString* motivo) {
    RicettaCodificata r;
    try {
        if (conProgrammatore) {
            // List index 0..89 gives program 1..90, and the segment list index plus one gives the
            // number of segments.
            RichiediCodifica(f.Cmb_NumeroPrg.ListIndex() >= 0 && f.Cmb_NumeroPrg.ListIndex() < 90, "numero di programma");
            RichiediCodifica(f.Cmb_Spezzate.ListIndex() >= 0 && f.Cmb_Spezzate.ListIndex() < NUMERO_SEGMENTI, "numero di segmenti");
            r.numeroProgramma = f.Cmb_NumeroPrg.ListIndex() + 1;
            r.segmenti = f.Cmb_Spezzate.ListIndex() + 1;
            const int decimali = f.DecimaliProgrammatore;
            // Appends one register write to group `gruppo`. `ancheAssente` is set only for the
            // event enables, whose echo of the absent value also confirms the write.
            const auto scrivi = [&r](int gruppo, int registro, int32_t valore, bool ancheAssente = false) {
                r.gruppi[static_cast<size_t>(gruppo)].push_back({registro, valore, ancheAssente});
            };
            namespace RP = RegistroProgrammatore;

            // The stasi group has two options and the ramp group three. Both must have a choice,
            // because their indexes are written as they are.
            const int stasi = OpzioneDelGruppo(f.Opt_TipoStasi, 2);
            const int rampa = OpzioneDelGruppo(f.Opt_TipoRampa, 3);
            RichiediCodifica(stasi >= 0 && rampa >= 0, "unita di tempo");
            scrivi(0, RP::UnitaStasi, stasi);
            scrivi(1, RP::TipoRampa, rampa);
            // Only enabled event boxes produce a write, so group 2 can be empty.
            for (int k = 0; k < NUMERO_EVENTI; ++k)
                if (f.Chk_EnEV(k).Enabled) scrivi(2, RP::AbilitazioneEvento + k, f.Chk_EnEV(k).Value() == 1 ? 1 : 0, true);
            // Option 0 writes the not-set value. Otherwise option 1 must be the checked one, and
            // the label must convert.
            if (f.Opt_SPInit(0).Value() == 1) {
                scrivi(3, RP::SetPointIniziale, REGISTRO_NON_IMPOSTATO);
            } else {
                int32_t v = 0;
                RichiediCodifica(f.Opt_SPInit(1).Value() == 1 && RegistroSetPointIniziale(f.Lab_SP_Ini.Caption(), decimali, v),
                         "set point iniziale");
                scrivi(3, RP::SetPointIniziale, v);
            }
            const int ripetizioni = f.Cmb_Ripetizioni.ListIndex();
            RichiediCodifica(ripetizioni >= 0 && ripetizioni <= 101, "ripetizioni");
            // Index 101 is written as the not-set value, which RipetizioniDaRegistro turns back
            // into 101.
            scrivi(4, RP::Ripetizioni, ripetizioni == 101 ? REGISTRO_NON_IMPOSTATO : ripetizioni);
            // A disabled list writes nothing. An enabled one needs an index below `voci`, which
            // refuses the -1 of no selection.
            const auto scelta = [&](int gruppo, int registro, Elenco& e, int voci, const char* nome) {
                if (!e.Enabled) return;
                RichiediCodifica(e.ListIndex() >= 0 && e.ListIndex() < voci, nome);
                scrivi(gruppo, registro, e.ListIndex());
            };
            scelta(5, RP::ResetEventi, f.Cmb_ResetEventi, 2, "reset eventi");
            scelta(6, RP::ControlloFinale, f.Cmb_Controllo, 3, "controllo finale");
            if (f.Lab_UscitaRegolante.Enabled) {
                int32_t v = 0;
                RichiediCodifica(RegistroUscitaFinale(f.Lab_UscitaRegolante.Caption(), v), "uscita finale");
                scrivi(7, RP::UscitaFinale, v);
            }
            if (f.Lab_SetPointFinale.Enabled) {
                int32_t v = 0;
                RichiediCodifica(RegistroSetPointFinale(f.Lab_SetPointFinale.Caption(), decimali, v), "set point finale");
                scrivi(8, RP::SetPointFinale, v);
            }
            scelta(9, RP::PidFinale, f.Cmb_PID_Finale, 6, "PID finale");

            // Timers are encoded only for events that are checked and whose TipoEvento is 2. The
            // times are collected up to and including the first not-set box, and every later box
            // must also be unset. Example: "01:00", "", "", "", "" gives times {60, 32767}. Five
            // set boxes give five times with no 32767.
            for (int k = 0; k < NUMERO_EVENTI; ++k) {
                if (f.Chk_EnEV(k).Value() != 1 || f.TipoEvento[static_cast<size_t>(k)] != 2) continue;
                TimerCodificato t;
                t.evento = k;
                bool finito = false;
                for (int n = 1; n <= 5; ++n) {
                    const QString testo = f.Txt_EvTimer(n)(k).Text();
                    if (finito) {
                        RichiediCodifica(TimerNonImpostato(testo), "tempo dopo uno non impostato");
                        continue;
                    }
                    int32_t v = REGISTRO_NON_IMPOSTATO;
                    // A typed "546:07" equals 32767, which would read back as not set, so it is
                    // refused here.
                    if (!TimerNonImpostato(testo)) RichiediCodifica(RegistroDurata(testo, v) && v != REGISTRO_NON_IMPOSTATO, "tempo evento");
                    t.tempi.push_back(v);
                    finito = v == REGISTRO_NON_IMPOSTATO;
                }
                r.timer.push_back(t);
            }

            // Ramp option 2 makes ramp segments carry a gradient instead of a duration.
            const bool gradiente = rampa == 2;
            for (int i = 0; i < r.segmenti; ++i) {
                const auto ii = static_cast<size_t>(i);
                SegmentoCodificato s;
                const QString riga = " riga " + QString::number(i + 1);
                RichiediCodifica(RegistroSetPointSegmento(f.txtSP(i).Text(), decimali, s.setPoint), "set point" + riga);
                const int tipo = f.TipoSegmento[ii];
                // The segment type must agree with the tooltip LeggiSegmenti sets from
                // Tipo_Segmento. A row with type 1 but another tooltip is refused.
                RichiediCodifica((tipo == 1 && f.txtSP(i).ToolTipText == f.TestiEditor.TestoSegmentoRampa) ||
                             (tipo == 2 && f.txtSP(i).ToolTipText == f.TestiEditor.TestoSegmentoStasi),
                         "tipo di segmento" + riga);
                const int unita = f.TipoTempo[ii];
                // The register the check reads: a gradient only for a ramp of a gradient program.
                s.registroTempo = tipo == 1 && gradiente ? RP::GradienteSegmento : RP::DurataSegmento;
                // Unit 3 is required exactly when the register is the gradient. In a gradient
                // program, a ramp needs unit 3 and a stasi needs unit 1 or 2. In other programs
                // every row needs 1 or 2.
                RichiediCodifica((unita == 3) == (s.registroTempo == RP::GradienteSegmento) && unita >= 1 && unita <= 3,
                         "unita di tempo" + riga);
                const QString tempo = f.txtTime(i).Text();
                RichiediCodifica(unita == 3 ? RegistroGradiente(tempo, s.tempo) : RegistroDurata(tempo, s.tempo), "durata" + riga);
                // With the PID box disabled, `pid` stays empty and no PID write is made for the
                // row.
                if (f.txtPID(i).Enabled) {
                    int32_t v = 0;
                    RichiediCodifica(RegistroGruppo(f.txtPID(i).Text(), 5, v), "PID" + riga);
                    s.pid = v;
                }
                RichiediCodifica(RegistroGruppo(f.txtTrkg(i).Text(), 10, s.inseguimento), "inseguimento" + riga);
                for (int k = 0; k < NUMERO_EVENTI; ++k) {
                    SpuntaGriglia& c = f.Check(k + 1)(i);
                    // Only enabled event boxes are written, one register per event offset by k.
                    if (c.Enabled) s.eventi.push_back({RP::EventoSegmento + k, c.Value() == 1 ? 1 : 0, false});
                }
                r.righe.push_back(s);
            }

            // The table's parameter count is capped at MAX_PARAMETRI_PROGRAMMATORE, so a larger
            // count never reaches past the panel's boxes.
            const int conta = std::min<int>(ParRicettaNumero()[0], MAX_PARAMETRI_PROGRAMMATORE);
            for (int p = 1; p <= conta; ++p) {
                ParametroCodificato par;
                RichiediCodifica(CodificaParametro(0, p, pannelli.Txt_ValAltriP(p - 1).Text(), par),
                         "parametro " + QString::number(p) + " del programmatore");
                r.parametriProgrammatore.push_back(par);
            }
        }
        // An instrument belongs to the plant when the numeric value of its frame tag equals
        // `impianto`. Its flag is set even when it has no parameters.
        for (int n = 1; n <= 8; ++n) {
            if (Val(f.Frm_AltroStrumento(n - 1).Tag) != impianto) continue;
            r.strumentoDellImpianto[static_cast<size_t>(n)] = true;
            const int conta = std::min<int>(ParRicettaNumero()[static_cast<size_t>(n)], MAX_PARAMETRI_STRUMENTO);
            for (int p = 1; p <= conta; ++p) {
                ParametroCodificato par;
                RichiediCodifica(CodificaParametro(n, p, pannelli.Txt_ValAltriS(n)(p - 1).Text(), par),
                         "parametro " + QString::number(p) + " dello strumento " + QString::number(n));
                r.parametriStrumenti[static_cast<size_t>(n)].push_back(par);
            }
        }
    } catch (const RifiutoCodifica& rifiuto) {
        if (motivo) *motivo = rifiuto.motivo;
        return false;
    } catch (const std::exception& e) {
        if (motivo) *motivo = QString::fromUtf8(e.what());
        return false;
    }
    // The output is reached only when nothing threw, so `ricetta` changes only on success.
    ricetta = std::move(r);
    return true;
}
