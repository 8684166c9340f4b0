#include "platform/finestre/incolla_casella.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/fine_riga.h"

namespace {

class FiltroIncolla : public QObject {
public:
    FiltroIncolla(QLineEdit* casella, IncollaTesto incolla, TestoIncollato quanto)
        : QObject(casella), casella_(casella), incolla_(std::move(incolla)), quanto_(quanto) {
        casella->installEventFilter(this);
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto != casella_ || casella_->isReadOnly()) return false;
        switch (evento->type()) {
            case QEvent::KeyPress:
                if (!static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste)) return false;
                Incolla(QGuiApplication::clipboard()->text());
                return true;
            case QEvent::MouseButtonRelease: {
                // The middle button pastes the X selection where the system
                // keeps one; its press has placed the caret.
                if (static_cast<QMouseEvent*>(evento)->button() != Qt::MiddleButton ||
                    !QGuiApplication::clipboard()->supportsSelection())
                    return false;
                casella_->deselect();
                Incolla(QGuiApplication::clipboard()->text(QClipboard::Selection));
                return true;
            }
            case QEvent::Drop: {
                auto* rilascio = static_cast<QDropEvent*>(evento);
                if (!rilascio->mimeData()->hasText()) return false;
                casella_->setCursorPosition(casella_->cursorPositionAt(rilascio->position().toPoint()));
                rilascio->acceptProposedAction();
                Incolla(rilascio->mimeData()->text());
                // The caret the drag showed in the box goes, as after any drop.
                QDragLeaveEvent fine;
                QCoreApplication::sendEvent(casella_, &fine);
                return true;
            }
            case QEvent::InputMethod: {
                // A dead key, a compose sequence or an input method hands the
                // box its text all at once, past the key events: that text
                // goes through the key rules as a paste does. What the input
                // method is still composing shows in the box meanwhile: the
                // composition shown so far goes before the text goes in (the
                // box would show it on past the commit otherwise), and what is
                // still being composed shows after it.
                auto* metodo = static_cast<QInputMethodEvent*>(evento);
                if (metodo->commitString().isEmpty()) return false;
                QInputMethodEvent fine;
                QCoreApplication::sendEvent(casella_, &fine);
                Incolla(metodo->commitString());
                if (!metodo->preeditString().isEmpty()) {
                    QInputMethodEvent composizione(metodo->preeditString(), metodo->attributes());
                    QCoreApplication::sendEvent(casella_, &composizione);
                }
                return true;
            }
            case QEvent::ContextMenu: {
                // The box's standard menu, its Paste going through the key rules.
                QMenu* menu = casella_->createStandardContextMenu();
                menu->setAttribute(Qt::WA_DeleteOnClose);
                for (QAction* a : menu->actions()) {
                    if (a->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste")) continue;
                    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                    connect(a, &QAction::triggered, this, [this] { Incolla(QGuiApplication::clipboard()->text()); });
                }
                menu->popup(static_cast<QContextMenuEvent*>(evento)->globalPos());
                return true;
            }
            default:
                return false;
        }
    }

private:
    void Incolla(const QString& testo) {
        const QString t = TestoPerCasella(testo, quanto_);
        if (!t.isEmpty()) incolla_(t);
    }

    QLineEdit* casella_;
    IncollaTesto incolla_;
    TestoIncollato quanto_;
};

}  // namespace

QString TestoPerCasella(const QString& testo, TestoIncollato quanto) {
    if (quanto == TestoIncollato::Intero) return testo;
    QString fuori;
    for (qsizetype i = 0; i < testo.size();) {
        const QChar c = testo.at(i);
        if (c == u'\t') break;
        if (const qsizetype fine = FineRiga(testo, i)) {
            if (quanto != TestoIncollato::ARighe) break;
            fuori += u'\n';
            i += fine;
            continue;
        }
        if (c.category() != QChar::Other_Control) fuori += c;
        ++i;
    }
    return fuori;
}

void IncollaConRegole(QLineEdit* casella, IncollaTesto incolla, TestoIncollato quanto) {
    new FiltroIncolla(casella, std::move(incolla), quanto);
}

void InserisciComeDigitato(QLineEdit* casella, const QString& testo, const std::function<int(int)>& tasto,
                           TastoNullo nullo) {
    for (const QChar c : testo) {
        const int preso = tasto(c.unicode());
        if (preso == 0 && nullo == TastoNullo::Agisce) return;
        if (preso >= 0x20 && preso <= 0xFFFF && QChar(preso).category() != QChar::Other_Control)
            casella->insert(QString(QChar(preso)));
    }
}

void IncollaPerTasti(QLineEdit* casella, std::function<int(int)> tasto, TastoNullo nullo) {
    IncollaConRegole(casella, [casella, tasto = std::move(tasto), nullo](const QString& testo) {
        InserisciComeDigitato(casella, testo, tasto, nullo);
    });
}

CasellaRighe::CasellaRighe(QWidget* genitore) : QPlainTextEdit(genitore) { setTabChangesFocus(true); }

void CasellaRighe::insertFromMimeData(const QMimeData* dati) {
    if (!dati || !dati->hasText()) return;
    const QString testo = TestoPerCasella(dati->text(), TestoIncollato::ARighe);
    if (!testo.isEmpty()) insertPlainText(testo);
}

void CasellaRighe::inputMethodEvent(QInputMethodEvent* evento) {
    const QString testo = TestoPerCasella(evento->commitString(), TestoIncollato::ARighe);
    if (testo == evento->commitString()) {
        QPlainTextEdit::inputMethodEvent(evento);
        return;
    }
    QInputMethodEvent fatto(evento->preeditString(), evento->attributes());
    fatto.setCommitString(testo, evento->replacementStart(), evento->replacementLength());
    QPlainTextEdit::inputMethodEvent(&fatto);
}
