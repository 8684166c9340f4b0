#include "platform/finestre/digita_caselle.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "platform/finestre/incolla_casella.h"

namespace {
// How long a digit's release waits for a press of the same key with the same
// time, which would make it a repeat: the two come together from the window
// system, the press a little later only on a busy machine.
constexpr int ATTESA_RIPETIZIONE_MS = 150;
}  // namespace

// While a release waits: sees every event before it is handled (an
// application filter, installed only for the wait) and ends the wait when
// nothing came in time.
class CaselleDigitate::Attesa : public QObject {
public:
    explicit Attesa(CaselleDigitate& riga) : riga_(riga) {
        timer_.setSingleShot(true);
        timer_.setInterval(ATTESA_RIPETIZIONE_MS);
        connect(&timer_, &QTimer::timeout, this, [this] { riga_.Rilascia(); });
    }
    void Inizia() {
        if (QCoreApplication* a = QCoreApplication::instance()) a->installEventFilter(this);
        timer_.start();
    }
    void Fine() {
        timer_.stop();
        if (QCoreApplication* a = QCoreApplication::instance()) a->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evento) override { return riga_.Giunto(*evento); }

private:
    CaselleDigitate& riga_;
    QTimer timer_;
};

CaselleDigitate::CaselleDigitate(std::vector<QLineEdit*> caselle, Tasti tasti)
    : caselle_(std::move(caselle)), tasti_(std::move(tasti)), attesa_(std::make_unique<Attesa>(*this)) {
    for (QLineEdit* e : caselle_) IncollaConRegole(e, [this, e](const QString& testo) { Incolla(e, testo); });
}

CaselleDigitate::~CaselleDigitate() = default;

void CaselleDigitate::TastoRilasciato(int indice, const QKeyEvent& tasto) {
    // One still waiting (keys let go in turn) acts first.
    Rilascia();
    if (tasto.type() != QEvent::KeyRelease || tasto.isAutoRepeat() || consegnato_) return;
    if (tasto.key() < Qt::Key_0 || tasto.key() > Qt::Key_9) return;
    const int codice = (tasto.modifiers() & Qt::KeypadModifier ? 96 : 48) + (tasto.key() - Qt::Key_0);
    sospeso_ = Rilascio{indice, codice, tasto.key(), tasto.timestamp()};
    attesa_->Inizia();
}

bool CaselleDigitate::Rilascia() {
    if (!sospeso_) return false;
    const Rilascio r = *sospeso_;
    sospeso_.reset();
    attesa_->Fine();
    if (r.indice < 0 || r.indice >= static_cast<int>(caselle_.size())) return false;
    QPointer<QLineEdit> e = caselle_[static_cast<size_t>(r.indice)];
    if (!e) return false;
    const QString battuto = e->text();
    tasti_.rilasciato(r.indice, r.codice);
    tasti_.mostra();
    return e && e->text() != battuto;
}

bool CaselleDigitate::Giunto(const QEvent& evento) {
    if (!sospeso_) return false;
    switch (evento.type()) {
        case QEvent::KeyPress: {
            const auto& k = static_cast<const QKeyEvent&>(evento);
            if (k.key() == sospeso_->tasto && k.timestamp() == sospeso_->tempo) {
                // The key is held down: its release was repeated.
                sospeso_.reset();
                attesa_->Fine();
                return false;
            }
            if (!Rilascia()) return false;
            // The message box of the refused date took this key, and its release.
            consegnato_ = true;
            return true;
        }
        case QEvent::KeyRelease: {
            // The waiting release itself, handed on to the box's parents.
            const auto& k = static_cast<const QKeyEvent&>(evento);
            if (k.key() == sospeso_->tasto && k.timestamp() == sospeso_->tempo) return false;
            Rilascia();
            return false;
        }
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            Rilascia();
            return false;
        default:
            return false;
    }
}

int CaselleDigitate::Indice(const QLineEdit* casella) const {
    for (size_t i = 0; i < caselle_.size(); ++i)
        if (caselle_[i] == casella) return static_cast<int>(i);
    return -1;
}

void CaselleDigitate::Incolla(QLineEdit* casella, const QString& testo) {
    Rilascia();
    consegnato_ = true;
    QPointer<QLineEdit> e = casella;
    int indice = Indice(casella);
    for (const QChar c : testo) {
        if (!e || indice < 0) return;
        // The key pressed: what the rule takes goes in at the caret, over the
        // selection, within the box's length.
        const int preso = tasti_.premuto(indice, c.unicode());
        if (preso >= 0x20 && preso <= 0xFFFF && !QChar(preso).isSurrogate() &&
            QChar(preso).category() != QChar::Other_Control)
            e->insert(QString(QChar(preso)));
        // Released: only a digit key's release acts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        const QString battuto = e->text();
        tasti_.rilasciato(indice, c.unicode());
        tasti_.mostra();
        if (!e || e->text() != battuto) return;
        // The next key goes where the keyboard now is: the same box, or the
        // one the model moved it to, its whole text selected as it came in.
        auto* fuoco = qobject_cast<QLineEdit*>(e->window()->focusWidget());
        if (fuoco == e) continue;
        indice = Indice(fuoco);
        if (indice < 0) return;
        fuoco->selectAll();
        e = fuoco;
    }
}
