// Cost of the controls' notifications with views bound, beside the same writes
// with no view bound, in the same run.
//
// Two window models, each with 2,500 lamps (Immagine) and 2,500 value labels
// (Etichetta). One turn of the event loop writes 10,000 properties (lamps'
// Visible and labels' Caption, every write a changed value), then the loop
// turns once. Two workloads:
//  - spread: every write goes to a control of its own (10,000 controls);
//  - repeated: the same 100 controls of each window take 50 writes each (a
//    reading cycle that rewrites the same values).
// Three sets of windows take the writes: views bound and on screen, views
// bound but hidden, no view. For each: the redraws each window asked for in
// the turn (target: one), the time of the writes and of the turn that follows
// (the views' redraw), the widgets' own follow-up (layout, painting), and the
// ratio of the cost per write bound/unbound (target: within 3x). Exits
// non-zero when a window asked for no redraw or a ratio is not a number.
//
//   QT_QPA_PLATFORM=offscreen bench_controlli [turns, default 20]
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fumo.h"
#include "platform/finestre/vista.h"

namespace {

using Orologio = std::chrono::steady_clock;

constexpr int LAMPADE = 2500;  // per window
constexpr int VALORI = 2500;   // per window
constexpr int FINESTRE = 2;
constexpr int SCRITTURE = FINESTRE * (LAMPADE + VALORI);  // per turn

// A plant page: alarm lamps and value labels.
class Pagina : public ModelloFinestra {
    Q_OBJECT
public:
    Pagina() {
        Lampade.Dimensiona(LAMPADE);
        Valori.Dimensiona(VALORI);
    }
    Matrice<Immagine> Lampade;
    Matrice<Etichetta> Valori;
};

// Its view: one small label per lamp and per value, a hundred to a panel (as
// a plant page groups an instrument's values in its frame).
class VistaPagina : public QWidget, public VistaModello {
public:
    explicit VistaPagina(Pagina& p) : VistaModello(this, p) {
        constexpr int perPannello = 100, colonne = 10, pannelliPerRiga = 10;
        int n = 0;
        QWidget* pannello = nullptr;
        auto nuovaEtichetta = [&] {
            const int k = n % perPannello;
            if (k == 0) {
                const int j = n / perPannello;
                pannello = new QWidget(this);
                pannello->setGeometry((j % pannelliPerRiga) * 130, (j / pannelliPerRiga) * 110, 120, 100);
            }
            auto* l = new QLabel(pannello);
            l->setGeometry((k % colonne) * 12, (k / colonne) * 10, 12, 10);
            ++n;
            return l;
        };
        for (int i = 0; i < LAMPADE; ++i) {
            QLabel* l = nuovaEtichetta();
            l->setText(QStringLiteral("*"));
            Immagine& lampada = p.Lampade(i);
            Lega(lampada, [l, &lampada] { l->setVisible(lampada.Visible); });
        }
        for (int i = 0; i < VALORI; ++i) Lega(nuovaEtichetta(), p.Valori(i));
        resize(pannelliPerRiga * 130, (n / perPannello / pannelliPerRiga + 1) * 110);
    }
};

using Pagine = std::vector<std::unique_ptr<Pagina>>;

// Delivers every event posted so far, and those that these post.
void Svuota() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct Esito {
    std::vector<double> scritture, ciclo, seguito;  // seconds, one per turn
    std::vector<int> ridisegni;                     // per window, the most in any turn
};

// One turn: the writes, spread over `controlli` lamps and as many labels of
// each window, then one turn of the loop; then the widgets' follow-up.
void UnGiro(Pagine& pagine, int controlli, int giro, Esito& e) {
    std::vector<int> ridisegni(pagine.size(), 0);
    std::vector<QMetaObject::Connection> contatori;
    for (size_t k = 0; k < pagine.size(); ++k)
        contatori.push_back(QObject::connect(pagine[k].get(), &ModelloFinestra::Ridisegnata,
                                             [&ridisegni, k] { ++ridisegni[k]; }));
    const auto t0 = Orologio::now();
    for (auto& p : pagine) {
        // Each write changes the value: a lamp alternates from one write to
        // its next, a label takes the number of the write.
        for (int i = 0; i < LAMPADE; ++i) p->Lampade(i % controlli).Visible = (i / controlli + giro) % 2 == 0;
        for (int i = 0; i < VALORI; ++i) p->Valori(i % controlli).setCaption(QString::number(giro * VALORI + i));
    }
    const auto t1 = Orologio::now();
    QCoreApplication::processEvents();
    const auto t2 = Orologio::now();
    for (const auto& c : contatori) QObject::disconnect(c);
    Svuota();
    const auto t3 = Orologio::now();
    e.scritture.push_back(std::chrono::duration<double>(t1 - t0).count());
    e.ciclo.push_back(std::chrono::duration<double>(t2 - t1).count());
    e.seguito.push_back(std::chrono::duration<double>(t3 - t2).count());
    e.ridisegni.resize(pagine.size(), 0);
    for (size_t k = 0; k < pagine.size(); ++k) e.ridisegni[k] = std::max(e.ridisegni[k], ridisegni[k]);
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The sets of windows take their turns in alternation, so that none of them
// runs in a better state of the machine than the others.
std::vector<Esito> Misura(const std::vector<Pagine*>& insiemi, int controlli, int giri) {
    std::vector<Esito> esiti(insiemi.size()), riscaldamento(insiemi.size());
    for (size_t s = 0; s < insiemi.size(); ++s) UnGiro(*insiemi[s], controlli, -1, riscaldamento[s]);
    for (int i = 0; i < giri; ++i)
        for (size_t s = 0; s < insiemi.size(); ++s) UnGiro(*insiemi[s], controlli, i, esiti[s]);
    return esiti;
}

double NsPerScrittura(const Esito& e, bool conCiclo) {
    return 1e9 * (Mediana(e.scritture) + (conCiclo ? Mediana(e.ciclo) : 0)) / SCRITTURE;
}

void Stampa(const char* nome, const Esito& e) {
    std::printf("  %-20s", nome);
    for (int r : e.ridisegni) std::printf(" %9d", r);
    std::printf(" %10.2f %9.1f %9.2f %14.1f %9.1f\n", 1e3 * Mediana(e.scritture), NsPerScrittura(e, false),
                1e3 * Mediana(e.ciclo), NsPerScrittura(e, true), 1e3 * Mediana(e.seguito));
}

void Carico(const char* titolo, const std::vector<Pagine*>& insiemi, int controlli, int giri, Misure& misure) {
    const std::vector<Esito> e = Misura(insiemi, controlli, giri);
    std::printf("%s: %d writes per turn over %d controls per window; median of %d turns\n", titolo, SCRITTURE,
                2 * controlli, giri);
    std::printf("  %-20s %9s %9s %10s %9s %9s %14s %9s\n", "", "redraws 1", "redraws 2", "writes ms", "ns/write",
                "turn ms", "ns/write+turn", "paint ms");
    Stampa("bound, shown", e[0]);
    Stampa("bound, hidden", e[1]);
    Stampa("unbound", e[2]);
    const double sole = NsPerScrittura(e[2], false), soleCiclo = NsPerScrittura(e[2], true);
    std::printf("  ratio bound/unbound per write: writes only: shown %.2f, hidden %.2f;"
                " writes and turn: shown %.2f, hidden %.2f\n\n",
                NsPerScrittura(e[0], false) / sole, NsPerScrittura(e[1], false) / sole,
                NsPerScrittura(e[0], true) / soleCiclo, NsPerScrittura(e[1], true) / soleCiclo);
    // Every window of every set took changed values: each asked for a redraw.
    for (const Esito& esito : e)
        for (int r : esito.ridisegni) misure.Quanti("redraws a window asked for", r);
    misure.Valore("ratio bound, shown / unbound per write", NsPerScrittura(e[0], false) / sole);
    misure.Valore("ratio bound, hidden / unbound per write", NsPerScrittura(e[1], false) / sole);
    misure.Valore("ratio bound, shown / unbound per write and turn", NsPerScrittura(e[0], true) / soleCiclo);
    misure.Valore("ratio bound, hidden / unbound per write and turn", NsPerScrittura(e[1], true) / soleCiclo);
}

}  // namespace

int main(int argc, char** argv) {
    const bool fumo = ModoFumo(argc, argv);
    SchermoFuoriSchermo();
    QApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : fumo ? 2 : 20;

    Pagine mostrate, nascoste, sole;
    std::vector<std::unique_ptr<VistaPagina>> viste;
    for (int k = 0; k < FINESTRE; ++k) {
        mostrate.push_back(std::make_unique<Pagina>());
        nascoste.push_back(std::make_unique<Pagina>());
        sole.push_back(std::make_unique<Pagina>());
        viste.push_back(std::make_unique<VistaPagina>(*mostrate.back()));
        viste.push_back(std::make_unique<VistaPagina>(*nascoste.back()));
        mostrate.back()->Show();
    }
    Svuota();

    const std::vector<Pagine*> insiemi{&mostrate, &nascoste, &sole};
    Misure misure;
    Carico("spread", insiemi, LAMPADE, giri, misure);
    Carico("repeated", insiemi, 50, giri, misure);
    return misure.Esito();
}

#include "bench_controlli.moc"
