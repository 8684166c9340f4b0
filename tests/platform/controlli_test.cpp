// The control-like members of the window models.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <array>
#include <functional>
#include <stdexcept>

#include "platform/controlli.h"

namespace controlli_test {
namespace {

TEST(Matrice, UnIndiceNegativoEUnErroreNonUnaScritturaFuoriMemoria) {
    Matrice<Etichetta> m;
    m(2).setCaption("terza");
    EXPECT_EQ(m.Count(), 3);
    EXPECT_THROW(m(-1), std::out_of_range);
    EXPECT_EQ(m.Count(), 3);
    EXPECT_EQ(m(2).Caption(), "terza");
}

namespace {

// A window with a control of each kind, controls inside a struct member and
// a control array.
class FinestraProva : public ModelloFinestra {
    Q_OBJECT
public:
    Etichetta Lab;
    CasellaSpunta Chk;
    Elenco Lst;
    struct {
        std::array<VoceMenu, 3> Voci;
        Pulsante Tasto;
    } Barra;
    Matrice<Immagine> Lampade;
    BersaglioFuoco<const Controllo*> ControlloAttivo{nullptr};
};

// Counts the redraws that a window asks of its view.
struct Ridisegni {
    explicit Ridisegni(ModelloFinestra& f) {
        QObject::connect(&f, &ModelloFinestra::Ridisegnata, &f, [this] { ++numero; });
    }
    int numero = 0;
};

void GiraIlCiclo() { QCoreApplication::processEvents(); }

}  // namespace

TEST(Controlli, OgniControlloConosceLaFinestraCheLoContiene) {
    FinestraProva suPila;
    auto nelloHeap = std::make_unique<FinestraProva>();
    for (FinestraProva* f : {&suPila, nelloHeap.get()}) {
        for (const Controllo* c : std::initializer_list<const Controllo*>{
                 &f->Lab, &f->Chk, &f->Lst, &f->Barra.Voci[2], &f->Barra.Tasto, &f->Lampade(4), f})
            EXPECT_EQ(c->Finestra(), f);
    }
    Etichetta sola;
    Matrice<Immagine> senzaFinestra;
    EXPECT_EQ(sola.Finestra(), nullptr);
    EXPECT_EQ(senzaFinestra(0).Finestra(), nullptr);
    sola.Visible = false;  // works, and tells no one
    EXPECT_FALSE(sola.Visible);
    EXPECT_EQ(sola.Modifiche(), 1u);
}

TEST(Controlli, UnaProprietaCambiataAvvisaUnaVoltaUnaUgualeMai) {
    struct Caso {
        const char* nome;
        std::function<const Controllo&(FinestraProva&)> controllo;
        std::function<void(FinestraProva&)> scrivi;  // a new value
    };
    const Caso casi[] = {
        {"Etichetta.Visible", [](FinestraProva& f) -> const Controllo& { return f.Lab; },
         [](FinestraProva& f) { f.Lab.Visible = false; }},
        {"Etichetta.Caption", [](FinestraProva& f) -> const Controllo& { return f.Lab; },
         [](FinestraProva& f) { f.Lab.setCaption("nuova"); }},
        {"CasellaSpunta.Caption", [](FinestraProva& f) -> const Controllo& { return f.Chk; },
         [](FinestraProva& f) { f.Chk.Caption = "Suoni"; }},
        {"Elenco.ForeColor", [](FinestraProva& f) -> const Controllo& { return f.Lst; },
         [](FinestraProva& f) { f.Lst.ForeColor = 0xFF; }},
        {"VoceMenu.Checked", [](FinestraProva& f) -> const Controllo& { return f.Barra.Voci[1]; },
         [](FinestraProva& f) { f.Barra.Voci[1].Checked = true; }},
        {"Pulsante.Picture", [](FinestraProva& f) -> const Controllo& { return f.Barra.Tasto; },
         [](FinestraProva& f) { f.Barra.Tasto.Picture = "tasto.bmp"; }},
        {"Immagine.Picture copiata", [](FinestraProva& f) -> const Controllo& { return f.Lampade(3); },
         [](FinestraProva& f) {
             f.Barra.Tasto.Picture = "rossa.bmp";
             f.Lampade(3).Picture = f.Barra.Tasto.Picture;
         }},
        {"ModelloFinestra.Caption", [](FinestraProva& f) -> const Controllo& { return f; },
         [](FinestraProva& f) { f.setCaption("Sinottico"); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        FinestraProva f;
        Ridisegni ridisegni(f);
        const Controllo& c = caso.controllo(f);
        caso.scrivi(f);
        EXPECT_EQ(c.Modifiche(), 1u);
        caso.scrivi(f);  // the same value again
        EXPECT_EQ(c.Modifiche(), 1u);
        GiraIlCiclo();
        EXPECT_EQ(ridisegni.numero, 1);
    }
    FinestraProva f;
    Ridisegni ridisegni(f);
    f.Lab.Visible = true;  // already so
    f.Lab.setCaption("");
    f.Chk.setValue(0);
    f.Lst.setListIndex(-1);
    f.Lst.Clear();
    GiraIlCiclo();
    EXPECT_EQ(ridisegni.numero, 0);
}

// Every write of a keyboard target is a request, the same control again
// included (the operator may have moved the keyboard since), and counts on
// the target alone: a view bound to it moves the keyboard at each request and
// at no other change of the window. Where the operator put the keyboard is
// held without a request.
TEST(Controlli, OgniScritturaDelBersaglioDelFuocoEUnaRichiestaSuoESoltanto) {
    FinestraProva f;
    Ridisegni ridisegni(f);
    EXPECT_EQ(f.ControlloAttivo.Finestra(), &f);
    const struct {
        const Controllo* bersaglio;
        quint64 richieste;
    } scritture[] = {{&f.Lab, 1}, {&f.Lab, 2}, {&f.Barra.Tasto, 3}, {&f.Barra.Tasto, 4}, {nullptr, 5}, {&f.Lab, 6}};
    for (const auto& s : scritture) {
        f.ControlloAttivo = s.bersaglio;
        EXPECT_EQ(f.ControlloAttivo, s.bersaglio);
        EXPECT_EQ(f.ControlloAttivo.Modifiche(), s.richieste);
    }
    GiraIlCiclo();
    EXPECT_EQ(ridisegni.numero, 1);
    EXPECT_EQ(f.Modifiche(), 0u);
    EXPECT_EQ(f.Lab.Modifiche(), 0u);

    // The operator's Tab: held, nothing asked.
    f.ControlloAttivo.Annota(&f.Chk);
    EXPECT_EQ(f.ControlloAttivo, &f.Chk);
    EXPECT_EQ(f.ControlloAttivo.Modifiche(), 6u);
    // A change of the window itself asks nothing of the target.
    f.setCaption("Progressivo");
    GiraIlCiclo();
    EXPECT_EQ(ridisegni.numero, 2);
    EXPECT_EQ(f.ControlloAttivo.Modifiche(), 6u);
    // The request after the operator's move sends the keyboard back.
    f.ControlloAttivo = &f.Lab;
    EXPECT_EQ(f.ControlloAttivo.Modifiche(), 7u);
    GiraIlCiclo();
    EXPECT_EQ(ridisegni.numero, 3);

    // A number that names a control, outside any window, works the same.
    BersaglioFuoco<int> fuoco{-1};
    EXPECT_EQ(fuoco.Finestra(), nullptr);
    fuoco = 11;
    fuoco = 11;
    EXPECT_EQ(fuoco, 11);
    EXPECT_EQ(fuoco.Modifiche(), 2u);
}

TEST(Controlli, MolteModificheInUnGiroDannoUnRidisegnoPerFinestra) {
    FinestraProva a, b;
    Ridisegni ra(a), rb(b);
    for (int i = 0; i < 100; ++i) {
        a.Lampade(i).Visible = i % 2 == 0;
        a.Lab.setCaption(QString::number(i));
        a.Lst.AddItem(QString::number(i));
    }
    b.Barra.Voci[0].Caption = "File";
    EXPECT_EQ(ra.numero, 0);  // nothing before the loop turns
    EXPECT_EQ(rb.numero, 0);
    GiraIlCiclo();
    EXPECT_EQ(ra.numero, 1);
    EXPECT_EQ(rb.numero, 1);
    GiraIlCiclo();
    EXPECT_EQ(ra.numero, 1);

    // The next turn's changes get their own redraw; a redraw asked for at
    // once takes the place of the queued one.
    a.Lab.setCaption("altra");
    a.Refresh();
    EXPECT_EQ(ra.numero, 2);
    GiraIlCiclo();
    EXPECT_EQ(ra.numero, 2);
}

TEST(Controlli, ChangeEClickArrivanoPrimaCheIlSetterRitorni) {
    struct Caso {
        const char* nome;
        std::function<void(FinestraProva&, std::function<void()>)> gestore;
        std::function<void(FinestraProva&)> cambia;
        std::function<bool(FinestraProva&)> nuovoValore;  // what the handler must already see
    };
    const Caso casi[] = {
        {"Etichetta.setCaption raises Change", [](FinestraProva& f, auto g) { f.Lab.Change = g; },
         [](FinestraProva& f) { f.Lab.setCaption("150.0"); }, [](FinestraProva& f) { return f.Lab.Caption() == "150.0"; }},
        {"Etichetta.setText raises Change", [](FinestraProva& f, auto g) { f.Lab.Change = g; },
         [](FinestraProva& f) { f.Lab.setText("150.0"); }, [](FinestraProva& f) { return f.Lab.Text() == "150.0"; }},
        {"CasellaSpunta.setValue raises Click", [](FinestraProva& f, auto g) { f.Chk.Click = g; },
         [](FinestraProva& f) { f.Chk.setValue(1); }, [](FinestraProva& f) { return f.Chk.Value() == 1; }},
        {"Elenco.setListIndex raises Click",
         [](FinestraProva& f, auto g) {
             f.Lst.AddItem("COM1");
             f.Lst.AddItem("COM2");
             f.Lst.Click = g;
         },
         [](FinestraProva& f) { f.Lst.setListIndex(1); }, [](FinestraProva& f) { return f.Lst.ListIndex() == 1; }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        FinestraProva f;
        Ridisegni ridisegni(f);
        int chiamate = 0;
        bool vedeIlNuovoValore = false;
        caso.gestore(f, [&] {
            ++chiamate;
            vedeIlNuovoValore = caso.nuovoValore(f);
        });
        caso.cambia(f);
        EXPECT_EQ(chiamate, 1);
        EXPECT_TRUE(vedeIlNuovoValore);
        EXPECT_EQ(ridisegni.numero, 0);
        caso.cambia(f);  // unchanged: no handler
        EXPECT_EQ(chiamate, 1);
    }
}

}  // namespace
}  // namespace controlli_test

#include "controlli_test.moc"
