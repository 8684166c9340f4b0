#include "platform/finestre/vista.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {
// Makes the widget's items the list's: the rows before the first that
// differs stay, the rest are replaced in one removal and one insertion, so a
// long list costs one pass whether one row or all of them changed.
void MostraVoci(QListWidget* lista, const std::vector<QString>& voci) {
    const int n = static_cast<int>(voci.size());
    const int presenti = lista->count();
    int primaDiversa = 0;
    while (primaDiversa < n && primaDiversa < presenti &&
           lista->item(primaDiversa)->text() == voci[static_cast<size_t>(primaDiversa)])
        ++primaDiversa;
    if (primaDiversa == n && presenti == n) return;
    // A single changed row in place (an entry renamed) keeps the others.
    if (presenti == n && primaDiversa < n) {
        int seguenti = primaDiversa + 1;
        while (seguenti < n && lista->item(seguenti)->text() == voci[static_cast<size_t>(seguenti)]) ++seguenti;
        if (seguenti == n) {
            lista->item(primaDiversa)->setText(voci[static_cast<size_t>(primaDiversa)]);
            return;
        }
    }
    if (presenti > primaDiversa) lista->model()->removeRows(primaDiversa, presenti - primaDiversa);
    QStringList nuove;
    nuove.reserve(n - primaDiversa);
    for (int i = primaDiversa; i < n; ++i) nuove << voci[static_cast<size_t>(i)];
    lista->addItems(nuove);
}

void MostraVoci(QComboBox* lista, const std::vector<QString>& voci) {
    const int n = static_cast<int>(voci.size());
    while (lista->count() > n) lista->removeItem(lista->count() - 1);
    for (int i = 0; i < n; ++i) {
        const QString& testo = voci[static_cast<size_t>(i)];
        if (i < lista->count()) {
            if (lista->itemText(i) != testo) lista->setItemText(i, testo);
        } else {
            lista->addItem(testo);
        }
    }
}

// Every window whose redraw waits is redrawn before each key, pressed or
// released, and each press of a mouse button (a double click's too) or turn
// of the wheel is handled. A key comes first to its window, which then hands
// it to the widget that has the keyboard: a move of the keyboard that the
// redraw carries takes effect before the key finds its widget. A press or a
// turn comes first to its window too, which then finds the widget under the
// pointer: a control the model has enabled, shown or moved since the last
// redraw takes it as it would after that redraw.
class RidisegnoPrimaDellInput : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        switch (evento->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                ModelloFinestra::RidisegnaInAttesa();
                break;
            default:
                break;
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

// Every label is plain text: whatever it shows (a caption, a status panel, a
// tool tip, a name from the configuration or one the user typed) is drawn
// character for character, never taken for markup as Qt would guess it from
// the text. Each label takes the format as it is polished, before it is
// first laid out on screen, whoever made it; a tool tip's label is polished
// as it is made, before its text is set and measured.
class TestoSemplice : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Polish)
            if (auto* etichetta = qobject_cast<QLabel*>(oggetto)) etichetta->setTextFormat(Qt::PlainText);
        return QObject::eventFilter(oggetto, evento);
    }
};

// Once for the application, with its first view.
template <typename Filtro>
void PerOgniFinestra() {
    static QPointer<Filtro> filtro;
    if (filtro || !QCoreApplication::instance()) return;
    filtro = new Filtro(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtro);
}
}  // namespace

QString TestoDidascalia(const QString& testo, Didascalia origine) {
    if (origine == Didascalia::Fissa || !testo.contains(u'&')) return testo;
    QString doppia = testo;
    return doppia.replace(u'&', QStringLiteral("&&"));
}

VistaModello::VistaModello(QWidget* finestra, ModelloFinestra& modello) : finestra_(finestra), modello_(modello) {
    PerOgniFinestra<RidisegnoPrimaDellInput>();
    PerOgniFinestra<TestoSemplice>();
    connessioni_.push_back(QObject::connect(&modello, &ModelloFinestra::Ridisegnata, finestra, [this] { Ridisegna(false); }));
    connessioni_.push_back(QObject::connect(&modello, &ModelloFinestra::VisibilitaCambiata, finestra, [this](bool visibile) {
        if (!visibile) {
            finestra_->hide();
            return;
        }
        Aggiorna();
        Mostra();
    }));
}

VistaModello::~VistaModello() {
    for (const QMetaObject::Connection& c : connessioni_) QObject::disconnect(c);
}

void VistaModello::Mostra() {
    finestra_->show();
    finestra_->raise();
}

void VistaModello::Ridisegna(bool tutto) {
    for (Legame& l : legami_)
        if (tutto || l.controllo->Modifiche() != l.mostrate) Applica(l);
}

void VistaModello::Applica(Legame& legame) {
    legame.mostrate = legame.controllo->Modifiche();
    const bool prima = mostrando_;
    mostrando_ = true;
    legame.mostra();
    mostrando_ = prima;
}

void VistaModello::Lega(const Controllo& controllo, std::function<void()> mostra) {
    legami_.push_back({&controllo, 0, std::move(mostra)});
    Applica(legami_.back());
}

void VistaModello::Lega(QLabel* etichetta, const Etichetta& c) {
    Lega(c, [etichetta, &c] {
        etichetta->setText(c.Caption());
        if (etichetta->toolTip() != c.ToolTipText) etichetta->setToolTip(c.ToolTipText);  // a change event even when equal
        etichetta->setVisible(c.Visible);
        etichetta->setEnabled(c.Enabled);
    });
}

namespace {
// Hands a widget's double-clicks to a model label.
class FiltroDoppioClick : public QObject {
public:
    FiltroDoppioClick(QWidget* widget, Etichetta& c) : QObject(widget), c_(c) {
        widget->installEventFilter(this);
        widget->setProperty("DblClick", QVariant::fromValue(&c));
    }
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(oggetto, evento);
        if (c_.DblClick) c_.DblClick();
        return true;
    }

private:
    Etichetta& c_;
};
}  // namespace

void VistaModello::Lega(QTabWidget* linguette, Schede& c, Didascalia origine) {
    Lega(c, [linguette, &c, origine] {
        for (int t = 0; t < c.Tabs() && t < linguette->count(); ++t) {
            linguette->setTabText(t, TestoDidascalia(c.TabCaption(t), origine));
            linguette->setTabEnabled(t, c.TabEnabled(t));
        }
        linguette->setCurrentIndex(c.Tab);
        linguette->setVisible(c.Visible);
    });
    // The model's own changes come back through the binding.
    QObject::connect(linguette->tabBar(), &QTabBar::tabBarClicked, linguette, [&c](int t) {
        if (t >= 0 && c.TabEnabled(t)) c.Tab = t;
    });
}

void VistaModello::InoltraDoppioClick(QWidget* widget, Etichetta& c) { new FiltroDoppioClick(widget, c); }

void VistaModello::Lega(QCheckBox* casella, CasellaSpunta& c, Didascalia origine) {
    Lega(c, [casella, &c, origine] {
        casella->setText(TestoDidascalia(c.Caption, origine));
        casella->setChecked(c.Value() != 0);
        casella->setVisible(c.Visible);
        casella->setEnabled(c.Enabled);
    });
    // clicked comes from the user only (or click()), never from setChecked.
    connessioni_.push_back(
        QObject::connect(casella, &QCheckBox::clicked, casella, [&c](bool spuntata) { c.setValue(spuntata ? 1 : 0); }));
}

void VistaModello::Lega(QListWidget* lista, Elenco& c) {
    Lega(c, [lista, &c] {
        MostraVoci(lista, c.Voci());
        lista->setCurrentRow(c.ListIndex());
        lista->setVisible(c.Visible);
        lista->setEnabled(c.Enabled);
    });
    connessioni_.push_back(QObject::connect(lista, &QListWidget::currentRowChanged, lista, [this, &c](int riga) {
        if (!mostrando_) c.setListIndex(riga);
    }));
}

void VistaModello::Lega(QComboBox* lista, Elenco& c) {
    Lega(c, [lista, &c] {
        MostraVoci(lista, c.Voci());
        lista->setCurrentIndex(c.ListIndex());
        lista->setVisible(c.Visible);
        lista->setEnabled(c.Enabled);
    });
    // activated comes from the user only.
    connessioni_.push_back(
        QObject::connect(lista, &QComboBox::activated, lista, [&c](int indice) { c.setListIndex(indice); }));
}

void VistaModello::Lega(QAction* azione, const VoceMenu& c, Didascalia origine) {
    Lega(c, [azione, &c, origine] {
        azione->setText(TestoDidascalia(c.Caption, origine));
        azione->setVisible(c.Visible);
        azione->setEnabled(c.Enabled);
        if (c.Checked) azione->setCheckable(true);
        azione->setChecked(c.Checked);
    });
}

void VistaModello::LegaTitolo() {
    Lega(modello_, [this] { finestra_->setWindowTitle(modello_.Caption()); });
}
