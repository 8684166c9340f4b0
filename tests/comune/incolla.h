#pragma once
// For the desktop tests: text put into a text box by each road an operator
// pastes by, with real events on the test's display (Ctrl+V and Shift+Insert
// typed into the box's window, the Paste of the box's own menu opened by a
// right click, the middle button pasting the X selection, and a drop: the
// events a drag gives the box, entering, moving and dropping); and the same
// text typed key by key, each character's key pressed and released, one
// after the other or all waiting at once (typed ahead while the station is busy).
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "comune/attesa.h"

enum class ViaIncolla { CtrlV, MaiuscIns, Menu, TastoCentrale, Rilascio, MetodoIngresso };
inline constexpr ViaIncolla VIE_INCOLLA[] = {ViaIncolla::CtrlV,         ViaIncolla::MaiuscIns,
                                             ViaIncolla::Menu,          ViaIncolla::TastoCentrale,
                                             ViaIncolla::Rilascio,      ViaIncolla::MetodoIngresso};

inline std::ostream& operator<<(std::ostream& os, ViaIncolla via) {
    switch (via) {
        case ViaIncolla::CtrlV: return os << "Ctrl+V";
        case ViaIncolla::MaiuscIns: return os << "Shift+Insert";
        case ViaIncolla::Menu: return os << "the box's menu";
        case ViaIncolla::TastoCentrale: return os << "the middle button";
        case ViaIncolla::Rilascio: return os << "a drop";
        case ViaIncolla::MetodoIngresso: return os << "an input method";
    }
    return os;
}

// A pasted text for the messages, its keys that act and its characters that
// do not show written out.
inline std::string Visto(const QString& t) {
    std::string s;
    for (const QChar c : t) {
        if (c == u'\t') s += "\\t";
        else if (c == u'\r') s += "\\r";
        else if (c == u'\n') s += "\\n";
        else if (c.unicode() >= 0x20 && c.unicode() < 0x7F) s += static_cast<char>(c.unicode());
        else s += "\\u" + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0').toStdString();
    }
    return s;
}

// The window shown and active, so that the keys go to it.
inline ::testing::AssertionResult MostraAttiva(QWidget* finestra) {
    finestra->show();
    finestra->activateWindow();
    if (Attendi([finestra] { return QGuiApplication::focusWindow() == finestra->windowHandle(); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window never became the active window";
}

inline QWindow* FinestraDi(const QWidget* w) { return w->window()->windowHandle(); }
// The middle of a widget, in its window.
inline QPoint MezzoInFinestra(const QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

// Typed key by key into the widget that has the keyboard in w's window: an
// ASCII character by its key (Tab, Enter for CR), any other by a key that
// types it and has no other meaning, as a keyboard layout's own key does.
// As a hand types, each key comes at a time of its own: the window system
// gives a key its time in milliseconds, and a release and a press of the
// same key with the same time are a key held down. (The pause before each
// key makes its time another millisecond; it waits for no state.)
inline void DigitaTasti(const QWidget* w, const QString& testo) {
    for (const QChar c : testo) {
        QThread::msleep(1);
        if (c.unicode() < 0x80) QTest::keyClick(FinestraDi(w), c.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, FinestraDi(w), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The time of a key made here, each later than the one before (and far from
// the times the test library gives its keys).
inline quint64 TempoTasto() {
    static quint64 tempo = quint64(1) << 40;
    return tempo += 10;
}

// A key event that waits on w's window, as the window system's keys wait
// while the station is busy: its own time, repeated or not.
inline void MettiInCoda(const QWidget* w, QEvent::Type tipo, Qt::Key tasto, const QString& testo, quint64 tempo,
                        bool ripetuto = false) {
    auto* evento = new QKeyEvent(tipo, tasto, Qt::NoModifier, testo, ripetuto);
    evento->setTimestamp(tempo);
    QCoreApplication::postEvent(FinestraDi(w), evento);
}

// Typed as keys typed while the station is busy (a bus exchange holding the
// event loop) come in: every key, pressed and released, is waiting before the
// first is handled, and they are handled one after the other with no turn of
// the event loop between them. Each goes to the widget that has the keyboard
// in w's window when it is handled, as the window system's keys do. The loop
// turns again only after the last.
inline void DigitaInAnticipo(const QWidget* w, const QString& testo) {
    for (const QChar c : testo) {
        const Qt::Key tasto = c.unicode() < 0x80 ? QTest::asciiToKey(c.toLatin1()) : Qt::Key_unknown;
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) MettiInCoda(w, tipo, tasto, QString(c), TempoTasto());
    }
    QCoreApplication::sendPostedEvents(FinestraDi(w));
}

// A box emptied as an operator empties it: a click into it (again while it
// has not the keyboard: a move of the keyboard that its window asked for
// before may still be due, as may the release of a digit typed last), End,
// and Backspace for each character (a box that selects its text as it takes
// the keyboard loses it all at the first).
inline ::testing::AssertionResult SvuotaCasella(QLineEdit* casella) {
    QWindow* finestra = FinestraDi(casella);
    bool cliccata = false;
    const bool presa = Attendi([casella, finestra, &cliccata] {
        if (cliccata && casella->hasFocus()) return true;
        QTest::mouseClick(finestra, Qt::LeftButton, Qt::NoModifier, MezzoInFinestra(casella));
        cliccata = true;
        return false;
    });
    if (!presa) return ::testing::AssertionFailure() << "a click did not give the box the keyboard";
    QTest::keyClick(finestra, Qt::Key_End);
    for (auto n = casella->text().size(); n > 0; --n) QTest::keyClick(finestra, Qt::Key_Backspace);
    return Diventa([casella] { return casella->text(); }, QString());
}

// Puts `testo` into the clipboard (into the X selection for the middle
// button) and pastes it into `casella` by `via`; the keys go to the box, which
// has the keyboard. A failure names the step that did not happen.
inline ::testing::AssertionResult Incolla(QLineEdit* casella, ViaIncolla via, const QString& testo) {
    QClipboard* appunti = QGuiApplication::clipboard();
    const QClipboard::Mode modo = via == ViaIncolla::TastoCentrale ? QClipboard::Selection : QClipboard::Clipboard;
    if (via != ViaIncolla::Rilascio && via != ViaIncolla::MetodoIngresso) {
        if (modo == QClipboard::Selection && !appunti->supportsSelection())
            return ::testing::AssertionFailure() << "the display has no X selection";
        appunti->setText(testo, modo);
        if (!Attendi([appunti, modo, &testo] { return appunti->text(modo) == testo; }))
            return ::testing::AssertionFailure() << "the clipboard never held the text";
    }
    if ((via == ViaIncolla::CtrlV || via == ViaIncolla::MaiuscIns || via == ViaIncolla::MetodoIngresso) &&
        !casella->hasFocus())
        return ::testing::AssertionFailure() << "the box has not the keyboard";
    QWindow* finestra = FinestraDi(casella);
    const QPoint mezzo = MezzoInFinestra(casella);
    // The middle button and a drop place the text where they point: at the
    // box's right end, after its text.
    const QPoint fine(casella->width() - 3, casella->height() / 2);
    switch (via) {
        case ViaIncolla::CtrlV:
            QTest::keyClick(finestra, Qt::Key_V, Qt::ControlModifier);
            break;
        case ViaIncolla::MaiuscIns:
            QTest::keyClick(finestra, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case ViaIncolla::TastoCentrale:
            QTest::mouseClick(finestra, Qt::MiddleButton, Qt::NoModifier, casella->mapTo(casella->window(), fine));
            break;
        case ViaIncolla::Menu: {
            QTest::mouseClick(finestra, Qt::RightButton, Qt::NoModifier, mezzo);
            QMenu* menu = nullptr;
            if (!Attendi([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }))
                return ::testing::AssertionFailure() << "no menu at the right click";
            QAction* voce = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QLineEdit::tr("&Paste"))) voce = a;
            if (!voce) return ::testing::AssertionFailure() << "the menu has no paste";
            if (!Attendi([menu] { return menu->windowHandle() && menu->windowHandle()->isExposed(); }))
                return ::testing::AssertionFailure() << "the menu never showed";
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(voce).center());
            if (!Attendi([] { return QApplication::activePopupWidget() == nullptr; }))
                return ::testing::AssertionFailure() << "the menu stayed open";
            break;
        }
        case ViaIncolla::Rilascio: {
            QMimeData trascinato;
            trascinato.setText(testo);
            const Qt::DropActions azioni = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent entra(fine, azioni, &trascinato, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(casella, &entra);
            if (!entra.isAccepted()) return ::testing::AssertionFailure() << "the box refused the drag";
            QDragMoveEvent muove(fine, azioni, &trascinato, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(casella, &muove);
            QDropEvent rilascio(QPointF(fine), azioni, &trascinato, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(casella, &rilascio);
            break;
        }
        case ViaIncolla::MetodoIngresso: {
            // What the platform's input context sends once a composition ends.
            // The box has the keyboard once its window is the focus window,
            // which a loaded machine may make it only a while after.
            if (!Attendi([casella] { return QGuiApplication::focusObject() == casella; }))
                return ::testing::AssertionFailure() << "the box never became the focus object";
            QInputMethodEvent composto;
            composto.setCommitString(testo);
            QCoreApplication::sendEvent(casella, &composto);
            break;
        }
    }
    return ::testing::AssertionSuccess();
}
