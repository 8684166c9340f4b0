#include "views/finestre/finestra_progressivo.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "config/inizializza.h"
#include "control/comandi.h"
#include "platform/finestre/colori.h"
#include "views/form_progressivo.h"

namespace {
// A state or segment-type tile: the title of its picture on its colours; the
// picture's file when it has one.
QLabel* Tessera(QWidget* genitore, const QString& titolo, const char* sfondo, const char* testo) {
    auto* t = new QLabel(titolo, genitore);
    t->setAlignment(Qt::AlignCenter);
    t->setFixedSize(56, 32);
    t->setStyleSheet(QStringLiteral("background: %1; color: %2; font-weight: bold; border: 1px solid #606060;")
                         .arg(QLatin1String(sfondo), QLatin1String(testo)));
    return t;
}

// Seconds as hours, minutes and seconds.
QString Durata(int secondi) {
    if (secondi < 0) secondi = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(secondi / 3600)
        .arg(secondi / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(secondi % 60, 2, 10, QLatin1Char('0'));
}

QLabel* Valore(QWidget* genitore) {
    auto* v = new QLabel(genitore);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setFrameShape(QFrame::Panel);
    v->setFrameShadow(QFrame::Sunken);
    v->setMinimumWidth(90);
    ImpostaColori(v, 0xFFFFFF, 0);
    return v;
}
}  // namespace

FinestraProgressivo::FinestraProgressivo(QWidget* genitore) : QWidget(genitore), VistaModello(this, formProgressivo()) {
    FormProgressivo& f = formProgressivo();
    LegaTitolo();
    auto* esterno = new QHBoxLayout(this);
    for (int k = 0; k < FormProgressivo::NUMERO_DIAGRAMMI; ++k) {
        auto* cornice = new QGroupBox(this);
        esterno->addWidget(cornice);
        Lega(f.Lab_Funzione_P(k), [cornice, k, &f] {
            const QString zona = f.Lab_Funzione_P(k).Caption();
            cornice->setTitle(QString::number(k + 1) + (zona.isEmpty() ? QString() : QStringLiteral(" - ") + zona));
        });
        auto* colonna = new QVBoxLayout(cornice);

        // The state tiles: each shows while its picture is visible.
        auto* stati = new QHBoxLayout;
        colonna->addLayout(stati);
        const struct {
            Immagine* immagine;
            const char* titolo;
            const char* sfondo;
            const char* testo;
        } tessere[] = {{&f.Img_Run(k), "RUN", "#1c8c2c", "white"},     {&f.Img_Stop(k), "STOP", "#8b1010", "white"},
                       {&f.Img_Att(k), "UNKN", "#1f4fb0", "white"},    {&f.Img_Ctrl(k), "CTRL", "#505050", "#a00000"},
                       {&f.Img_Hold(k), "HOLD", "#e02020", "white"},   {&f.Img_Hold_Off(k), "HOLD", "#d8d8d8", "#ffffff"}};
        for (const auto& t : tessere) {
            QLabel* tessera = Tessera(cornice, QString::fromLatin1(t.titolo), t.sfondo, t.testo);
            stati->addWidget(tessera);
            Immagine* immagine = t.immagine;
            Lega(*immagine, [tessera, immagine] { tessera->setVisible(immagine->Visible); });
        }
        stati->addStretch(1);

        auto* griglia = new QGridLayout;
        colonna->addLayout(griglia);
        int riga = 0;
        auto linea = [&](QLabel* nome, QLabel* valore) {
            griglia->addWidget(nome, riga, 0);
            griglia->addWidget(valore, riga, 1);
            ++riga;
        };
        QLabel* programma = Valore(cornice);
        linea(new QLabel(QStringLiteral("Programma"), cornice), programma);
        Lega(programma, f.LabPrgAttivo(k));

        // The cursor: the segment counted from 1 and the time left, "---"
        // while it is parked.
        QLabel* segmento = Valore(cornice);
        QLabel* residuo = Valore(cornice);
        linea(new QLabel(QStringLiteral("Segmento"), cornice), segmento);
        linea(new QLabel(QStringLiteral("Tempo residuo"), cornice), residuo);
        CursoreProgresso& cursore = f.Lin_Prog(k);
        Lega(cursore, [segmento, residuo, &cursore] {
            const bool parcheggiato = cursore.Segmento == -1;
            segmento->setText(parcheggiato ? QStringLiteral("---") : QString::number(cursore.Segmento + 1));
            residuo->setText(parcheggiato ? QStringLiteral("---") : Durata(cursore.TempoResiduo));
        });

        // The segment type: the one picture shown.
        auto* tipi = new QHBoxLayout;
        colonna->addLayout(tipi);
        const struct {
            const char* titolo;
            const char* sfondo;
            const char* testo;
        } tipiSegmento[] = {{"SOAK", "#1c8c2c", "white"}, {"UP", "#1c8c2c", "white"},
                            {"DOWN", "#1c8c2c", "white"}, {"SEG", "#d8d8d8", "#505050"}};
        for (int i = 0; i < 4; ++i) {
            QLabel* tessera = Tessera(cornice, QString::fromLatin1(tipiSegmento[i].titolo), tipiSegmento[i].sfondo,
                                      tipiSegmento[i].testo);
            tipi->addWidget(tessera);
            Immagine* immagine = &f.ImgTipoSegmento(k)(i);
            Lega(*immagine, [tessera, immagine] { tessera->setVisible(immagine->Visible); });
        }
        tipi->addStretch(1);

        // The values copied from the synoptic view; a line with neither a
        // name nor a value (a parameter the programmer does not have) is left out.
        auto* valori = new QGridLayout;
        colonna->addLayout(valori);
        const std::pair<Etichetta*, Etichetta*> righe[] = {
            {&f.Lab_PV_P(k), &f.PV_P(k)}, {&f.Lab_SP_P(k), &f.SP_P(k)}, {&f.Lab_Seg_P(k), &f.Seg_P(k)}};
        int r = 0;
        for (const auto& [nome, valore] : righe) {
            auto* n = new QLabel(cornice);
            QLabel* v = Valore(cornice);
            valori->addWidget(n, r, 0);
            valori->addWidget(v, r, 1);
            ++r;
            Etichetta* en = nome;
            Etichetta* ev = valore;
            auto mostra = [n, v, en, ev] {
                n->setText(en->Caption());
                v->setText(ev->Caption());
                const bool c = !en->Caption().isEmpty() || !ev->Caption().isEmpty();
                n->setVisible(c && en->Visible);
                v->setVisible(c && ev->Visible);
            };
            Lega(*nome, mostra);
            Lega(*valore, mostra);
        }
        colonna->addStretch(1);
    }
    resize(1000, 400);
}

void FinestraProgressivo::Mostra() {
    showMaximized();
    raise();
}

// Closing the window is its page command: the page is hidden, never destroyed.
void FinestraProgressivo::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    EseguiComando(NomiComandi().ComandoProgressivo);
}
