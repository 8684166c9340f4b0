#pragma once
// What the real-time and the history chart windows share of their input: a
// press or release on a legend label, and typing and leaving in a limit box,
// handed to the chart's model (Trend or Storico) as its handlers. Pasted and
// dropped text goes through the boxes' own paste filter (the view's).
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <optional>
#include <vector>

// The keys a limit box edits with on its own: none of them types a
// character the box would have to check.
inline bool TastoDellaCasella(const QKeyEvent* k) {
    static const QKeySequence::StandardKey propri[] = {
        QKeySequence::SelectAll,         QKeySequence::Copy,
        QKeySequence::Cut,               QKeySequence::Undo,
        QKeySequence::Redo,              QKeySequence::Delete,
        QKeySequence::DeleteEndOfWord,   QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfLine,   QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,   QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar, QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord, QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,   QKeySequence::Deselect,
    };
    for (const auto tasto : propri)
        if (k->matches(tasto)) return true;
    // Home and End move the caret on every platform.
    return (k->key() == Qt::Key_Home || k->key() == Qt::Key_End) && !(k->modifiers() & Qt::ControlModifier);
}

// Whether the event was taken (true: the widget sees no more of it), or
// nothing when it is no event of a legend label or a limit box.
template <typename Modello>
std::optional<bool> EventoGrafico(Modello& m, const std::vector<QLabel*>& legenda_,
                                  const std::vector<QLineEdit*>& caselle_, QObject* oggetto, QEvent* evento) {
    for (int i = 0; i < static_cast<int>(legenda_.size()); ++i) {
        if (oggetto != legenda_[static_cast<size_t>(i)]) continue;
        if (evento->type() != QEvent::MouseButtonPress && evento->type() != QEvent::MouseButtonRelease)
            return std::nullopt;
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        const int pulsante = mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 4;
        if (evento->type() == QEvent::MouseButtonPress) m.lblLeg_MouseDown(i, pulsante);
        else m.lblLeg_MouseUp(i, pulsante);
        return true;
    }
    for (int i = 0; i < static_cast<int>(caselle_.size()); ++i) {
        QLineEdit* c = caselle_[static_cast<size_t>(i)];
        if (oggetto != c) continue;
        if (evento->type() == QEvent::FocusOut) {
            // The box's own menu takes the keyboard while it is open: the box
            // stays, and has the keyboard back when the menu closes.
            if (static_cast<QFocusEvent*>(evento)->reason() == Qt::PopupFocusReason) return std::nullopt;
            if (m.txtXYlimits(i).Visible) m.txtXYlimits_LostFocus(i);
            return std::nullopt;
        }
        if (evento->type() != QEvent::KeyPress) return std::nullopt;
        auto* k = static_cast<QKeyEvent*>(evento);
        // Tab and Shift+Tab leave the box (its loss of the keyboard hides it);
        // selecting, moving the caret, copying, cutting, deleting and undoing
        // are the box's own editing.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || TastoDellaCasella(k)) return false;
        int tasto = 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) tasto = 13;
        else if (k->key() == Qt::Key_Escape) tasto = 27;
        else if (k->key() == Qt::Key_Backspace) tasto = 8;
        else if (!k->text().isEmpty()) tasto = k->text().at(0).unicode();
        if (tasto == 0) return true;
        m.txtXYlimits(i).setText(c->text());
        const int preso = m.txtXYlimits_KeyPress(i, tasto);
        if (preso == 8) c->backspace();
        else if (preso != 0) c->insert(QString(QChar(preso)));
        if (preso != 0) m.txtXYlimits(i).setText(c->text());
        return true;
    }
    return std::nullopt;
}
