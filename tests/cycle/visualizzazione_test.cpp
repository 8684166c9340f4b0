// The value display: which labels one row writes and with what text, the
// number picture, the log flag of the name cells and the copies into the
// progress view.
#include <QLocale>

#include "banco_passata.h"

#include "comune/nomi_casi.h"
#include "cycle/riga_passata.h"
#include "cycle/visualizzazione.h"
#include "units/caricatori_unita.h"

namespace visualizzazione_test {
namespace {
namespace {

// Every label a display may write, by its name and element.
std::vector<std::pair<QString, Matrice<Etichetta>*>> EtichetteVisualizzate() {
    std::vector<std::pair<QString, Matrice<Etichetta>*>> e;
    Analitico& an = analitico();
    // Eight instrument labels, reached by unit numbers 1 to 8; in the cases below, unit n writes
    // LabValAnalitico_n and element indice-1.
    for (int n = 1; n <= 8; ++n) e.push_back({QString("LabValAnalitico_%1").arg(n), &an.LabValAnaliticoStrumento(n)});
    // Nine zone labels named by letter from 'P': k=1 gives P and k=9 gives 'P'+8, X. The cases
    // pair unit 90 with P, 92 with R, 93 with S and 98 with X.
    for (int k = 1; k <= 9; ++k)
        e.push_back({QString("LabValAnalitico_") + QChar('P' + k - 1), &an.LabValAnaliticoZona(k)});
    FormSinottico& si = formSinottico();
    // The synoptic labels: ruolo 1 writes PV, 2 writes SP and 3 writes Seg_P. Instrument units
    // write PV or SP at element unit-1, so unit 2 writes SP(1). Programmer units write the _P
    // labels at element unit-90, so unit 98 writes Seg_P(8).
    e.push_back({"PV", &si.PV});
    e.push_back({"SP", &si.SP});
    e.push_back({"PV_P", &si.PV_P});
    e.push_back({"SP_P", &si.SP_P});
    e.push_back({"Seg_P", &si.Seg_P});
    // The track slot. Traccia t writes element t-1 (traccia 3 writes LabValore(2)); traccia 0, 13
    // and -1 write nothing here.
    e.push_back({"LabValore", &scambio().LabValore});
    return e;
}

// Every label set to "prima", so that a blank written shows.
void PreparaEtichette() {
    // A blank written later differs from "prima" and so is reported, as "LabValore(0)=" is in the
    // cases for absent values.
    for (auto& [nome, m] : EtichetteVisualizzate())
        for (int i = 0; i < m->Count(); ++i) (*m)(i).setCaption("prima");
}

// The labels whose caption is no longer "prima", as "name(element)=caption".
QStringList EtichetteScritte() {
    QStringList scritte;
    // The result follows the order of EtichetteVisualizzate and then the element index, so each
    // case must list its expected labels in that same order.
    for (auto& [nome, m] : EtichetteVisualizzate())
        for (int i = 0; i < m->Count(); ++i)
            if ((*m)(i).Caption() != "prima") scritte << QString("%1(%2)=%3").arg(nome).arg(i).arg((*m)(i).Caption());
    return scritte;
}

// The element count over all labels, compared before and after a display so that a write to an
// index past the end, which would grow an array, fails the test.
int NumeroElementi() {
    int n = 0;
    for (auto& [nome, m] : EtichetteVisualizzate()) n += m->Count();
    return n;
}

// One row and value to display. The fields are copied into a RigaPassata; scritte is the exact
// list EtichetteScritte must return, with nothing extra.
struct CasoVisualizzazione {
    const char* nome;
    int16_t fc, unita, indice, ruolo, opzione1, traccia;
    int32_t valore;
    QStringList scritte;
};
// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& os, const CasoVisualizzazione& c) { return os << c.nome; }

class Visualizzazione : public BancoPassata, public ::testing::WithParamInterface<CasoVisualizzazione> {};

}  // namespace

TEST_P(Visualizzazione, ScriveLeEtichetteDellaRigaENessunAltra) {
    const CasoVisualizzazione& c = GetParam();
    PreparaEtichette();
    // Taken after PreparaEtichette and before the display, so any element that the display adds
    // shows up as a difference.
    const int elementi = NumeroElementi();
    RigaPassata riga;
    riga.fc = c.fc;
    riga.unita = c.unita;
    riga.indice = c.indice;
    riga.ruolo = c.ruolo;
    riga.opzione1 = c.opzione1;
    riga.traccia = c.traccia;
    // Values from 99990 up are absent and take a format with no decimals; every other value takes
    // opzione1 decimals, as a real row does.
    MostraValore(riga, c.valore, FormatoValore(c.valore >= 99990 ? 0 : c.opzione1));
    EXPECT_EQ(EtichetteScritte(), c.scritte);
    EXPECT_EQ(NumeroElementi(), elementi);  // no control array grows
    EXPECT_EQ(cedimenti, 1);
}

// Trace of "negativo": unit 2 with indice 3 gives LabValAnalitico_2(2), ruolo 2 gives SP(1) and
// traccia 12 gives LabValore(11). The value -5 with 2 decimals reads "-0,05". With seven decimals
// only five are shown, so 12345 becomes 0,0012345 and is shown as 0,00123. A bit row writes ON or
// OFF and puts 1 or 0 in the slot. Indice 0, unit 0 and unit 99 write nothing. Unit 9 writes only
// its slot.
INSTANTIATE_TEST_SUITE_P(
    Righe, Visualizzazione,
    ::testing::Values(
        CasoVisualizzazione{"due_decimali", 3, 1, 1, 1, 2, 3, 1234,
                            {"LabValAnalitico_1(0)=12,34", "PV(0)=12,34", "LabValore(2)=12,34"}},
        CasoVisualizzazione{"negativo", 4, 2, 3, 2, 2, 12, -5,
                            {"LabValAnalitico_2(2)=-0,05", "SP(1)=-0,05", "LabValore(11)=-0,05"}},
        CasoVisualizzazione{"senza_decimali", 3, 1, 15, 0, 0, 1, 7, {"LabValAnalitico_1(14)=7", "LabValore(0)=7"}},
        CasoVisualizzazione{"sette_decimali_cinque_mostrati", 3, 1, 1, 0, 7, 1, 12345,
                            {"LabValAnalitico_1(0)=0,00123", "LabValore(0)=0,00123"}},
        CasoVisualizzazione{"minimo_del_registro", 3, 1, 1, 1, 0, 1, -32768,
                            {"LabValAnalitico_1(0)=----", "PV(0)=----", "LabValore(0)="}},
        CasoVisualizzazione{"massimo_del_registro", 3, 1, 1, 1, 0, 1, 32767,
                            {"LabValAnalitico_1(0)=32767", "PV(0)=32767", "LabValore(0)="}},
        CasoVisualizzazione{"massimo_con_un_decimale", 3, 1, 1, 0, 1, 0, 32767, {"LabValAnalitico_1(0)=3276,7"}},
        CasoVisualizzazione{"fuori_supervisione", 3, 90, 2, 3, 0, 4, 99990,
                            {"LabValAnalitico_P(1)=----", "Seg_P(0)=----", "LabValore(3)="}},
        // any value from 99990 up is absent, also in the track slot
        CasoVisualizzazione{"altro_valore_speciale", 3, 1, 1, 0, 1, 1, 99995, {"LabValAnalitico_1(0)=----", "LabValore(0)="}},
        CasoVisualizzazione{"conversione_fallita", 3, 1, 1, 0, 0, 1, 99998, {"LabValAnalitico_1(0)=----", "LabValore(0)="}},
        // a bit row: its word, and in the slot its state without decimals
        CasoVisualizzazione{"bit_acceso", 1, 3, 4, 0, -2, 5, 1, {"LabValAnalitico_3(3)=ON", "LabValore(4)=1"}},
        CasoVisualizzazione{"bit_spento_evento", 2, 3, 4, 0, 3, 5, 0, {"LabValAnalitico_3(3)=OFF", "LabValore(4)=0"}},
        CasoVisualizzazione{"bit_del_programmatore_92", 1, 92, 6, 1, 0, 0, 1, {"LabValAnalitico_R(5)=ON", "PV_P(2)=ON"}},
        CasoVisualizzazione{"segmento_del_programmatore_98", 3, 98, 30, 3, 0, 0, 4,
                            {"LabValAnalitico_X(29)=4", "Seg_P(8)=4"}},
        CasoVisualizzazione{"segmento_di_uno_strumento", 3, 4, 1, 3, 0, 0, 4, {"LabValAnalitico_4(0)=4"}},
        CasoVisualizzazione{"indice_16_di_uno_strumento", 3, 2, 16, 1, 0, 0, 4, {"PV(1)=4"}},
        CasoVisualizzazione{"indice_31_di_un_programmatore", 3, 90, 31, 2, 0, 0, 4, {"SP_P(0)=4"}},
        CasoVisualizzazione{"indice_0", 3, 1, 0, 0, 0, 0, 4, {}},
        CasoVisualizzazione{"traccia_13", 3, 1, 1, 0, 0, 13, 4, {"LabValAnalitico_1(0)=4"}},
        CasoVisualizzazione{"traccia_negativa", 3, 1, 1, 0, 0, -1, 4, {"LabValAnalitico_1(0)=4"}},
        CasoVisualizzazione{"ruolo_4", 3, 1, 1, 4, 0, 0, 4, {"LabValAnalitico_1(0)=4"}},
        CasoVisualizzazione{"unita_9", 3, 9, 1, 1, 0, 2, 4, {"LabValore(1)=4"}},
        CasoVisualizzazione{"unita_99", 3, 99, 1, 1, 0, 0, 4, {}},
        CasoVisualizzazione{"unita_0", 3, 0, 1, 2, 0, 0, 4, {}}),
    NomiCasi());

class VisualizzazioneTesti : public BancoPassata {};

TEST_F(VisualizzazioneTesti, NumeroEFormatoDellaRiga) {
    // The format has one "0" per decimal after the point, up to five, so 7 gives five zeros; a
    // negative count gives no decimals.
    EXPECT_EQ(FormatoValore(0), "####0");
    EXPECT_EQ(FormatoValore(2), "####0.00");
    EXPECT_EQ(FormatoValore(7), "####0.00000");
    EXPECT_EQ(FormatoValore(-1), "####0");
    // The stored integer is divided by ten to the number of decimals: 1234 with 1 decimal reads
    // 123,4. The comma comes from the default locale this fixture runs under.
    EXPECT_EQ(TestoValore(1234, 1, FormatoValore(1)), "123,4");
    // The register minimum is shown as the absent mark, whatever the decimals.
    EXPECT_EQ(TestoValore(-32768, 1, FormatoValore(1)), "----");
    EXPECT_EQ(TestoValore(123456, 0, FormatoValore(0)), "123456");  // no grouping
    // Copies the current default locale so that it can be put back at the end and later tests keep
    // their decimal comma.
    const QLocale prima;
    // Under the C locale the same values use a point, which shows that TestoValore follows the
    // default locale.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(TestoValore(1234, 1, FormatoValore(1)), "123.4");
    EXPECT_EQ(TestoValore(-5, 2, FormatoValore(2)), "-0.05");
    EXPECT_EQ(TestoValore(32767, 1, FormatoValore(1)), "3276.7");
    QLocale::setDefault(prima);
}

// A register or text row writes its log flag into the name cell after the
// value: the value cell journals a new value when the flag that stood before
// was "1", never a blank or "----", never an unchanged text.
TEST_F(VisualizzazioneTesti, UnaRigaMarcataRegistraSoloICambiamenti) {
    // The name cell's caption gives the parameter name used in the journal line.
    analitico().LabAnalitico_1(0).setCaption("Temperatura");
    RigaPassata riga;
    riga.fc = 3;
    riga.unita = 1;
    riga.indice = 1;
    // opzione1 is the decimal count; opzione2 is the log flag written into the name cell's Tag.
    riga.opzione1 = 1;
    riga.opzione2 = 1;
    const QString formato = FormatoValore(1);
    // Writes Tag "1" but journals nothing, because the Tag read before the write was not yet "1".
    MostraValore(riga, 100, formato);  // the first value: the flag was not yet "1"
    EXPECT_EQ(analitico().LabAnalitico_1(0).Tag, "1");
    // The unchanged value 100 is not journaled; the next value, 101, is journaled as "10,1".
    MostraValore(riga, 100, formato);
    MostraValore(riga, 101, formato);
    // The minimum and 99990 both show as "----" and are not journaled, and neither is the blank
    // text that follows.
    MostraValore(riga, -32768, formato);
    MostraValore(riga, 99990, formato);
    MostraTesto(riga, "  ");
    // 101 again differs from the blank shown before it, so it is journaled a second time.
    MostraValore(riga, 101, formato);
    EXPECT_EQ(Giornale(), (QStringList{"101212|: Modificato parametro Temperatura - Strumento 1. Nuovo valore = 10,1",
                                       "101212|: Modificato parametro Temperatura - Strumento 1. Nuovo valore = 10,1"}));
    // After two entries the event list's selection stands on the second, index 1.
    EXPECT_EQ(formSinottico().Lst_Eventi.ListIndex(), 1);

    riga.opzione2 = 0;  // the flag goes: the next change is still judged by the "1" before it
    // 102 is still journaled because the Tag before this write was "1"; the write then sets Tag to
    // "0", so 103 is not journaled.
    MostraValore(riga, 102, formato);
    MostraValore(riga, 103, formato);
    EXPECT_EQ(Giornale().size(), 3);
    EXPECT_EQ(analitico().LabAnalitico_1(0).Tag, "0");
}

// Bit rows (fc 2 here) leave the flag Tag empty and never journal, even with opzione2 set to 1.
TEST_F(VisualizzazioneTesti, UnaRigaDiBitNonScriveIlFlagENonRegistra) {
    analitico().LabAnalitico_P(2).setCaption("Porta");
    RigaPassata riga;
    riga.fc = 2;
    riga.unita = 90;
    riga.indice = 3;
    riga.opzione2 = 1;
    for (int32_t v : {0, 1, 0}) MostraValore(riga, v, FormatoValore(0));
    EXPECT_EQ(analitico().LabAnalitico_P(2).Tag, "");
    EXPECT_TRUE(Giornale().isEmpty());
    // Unit 90 with indice 3 is LabValAnalitico_P(2); the last value, 0, reads OFF.
    EXPECT_EQ(analitico().LabValAnalitico_P(2).Caption(), "OFF");
}

TEST_F(VisualizzazioneTesti, UnTestoScriveValoreFlagESinottico) {
    RigaPassata riga;
    // A text row: unit 93 maps to the S labels, indice 2 to element 1, and ruolo 2 with 93-90 to
    // SP_P(3).
    riga.fc = -3;
    riga.unita = 93;
    riga.indice = 2;
    riga.ruolo = 2;
    riga.opzione2 = 0;
    riga.traccia = 1;
    scambio().LabValore(0).setCaption("prima");
    QString flagAllaScrittura = "non letto";
    // The Change handler reads the flag at the moment the value caption is set, so it records the
    // order of the two writes.
    analitico().LabValAnalitico_S(1).Change = [&] { flagAllaScrittura = analitico().LabAnalitico_S(1).Tag; };
    MostraTesto(riga, "-> 12 <-");
    EXPECT_EQ(flagAllaScrittura, "");  // the value goes in before the flag
    EXPECT_EQ(analitico().LabValAnalitico_S(1).Caption(), "-> 12 <-");
    EXPECT_EQ(analitico().LabAnalitico_S(1).Tag, "0");
    EXPECT_EQ(formSinottico().SP_P(3).Caption(), "-> 12 <-");
    // Traccia is 1, yet LabValore(0) keeps "prima".
    EXPECT_EQ(scambio().LabValore(0).Caption(), "prima");  // a text row feeds no track
}

}  // namespace
}  // namespace visualizzazione_test
