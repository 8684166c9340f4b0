#pragma once
// Text that comes into a text box other than key by key goes in as the same
// text typed key by key would: by Ctrl+V or Shift+Insert, by the Paste of the
// box's own menu, by the middle button (the X selection), by a drop, and as
// the text an input method commits (a dead key, a compose sequence). The
// box hands the text to its own key rules, at its caret or over its
// selection; a drop places the caret where the text falls.
//
// What the box's callback receives. Typed, a TAB and a line end are keys that
// act (Tab moves the keyboard on, Enter moves it on or confirms), not
// characters that go into the box: so a text's first TAB or line end (any
// line break, as platform/fine_riga.h has them) ends the text there, and
// what follows it is not pasted, for what follows a typed TAB or Enter never
// joins what came before it. The text's other control characters (Backspace,
// Escape and the like, keys that act too) are left out. A box whose typing
// goes on into the box a TAB or Enter reaches (a grid) asks for the whole
// text as it came instead, and carries it on as the keys would, its line ends
// found by the same rule. A key of a box's own that moves the keyboard on (a
// character its rule turns into a move) ends the text in the box's callback
// the same way, unless the box carries the text on into the box it reaches.
#include <QPlainTextEdit>
#include <QString>

#include <functional>

class QLineEdit;

// What a box does with a text pasted into it: its key rules, at its caret.
using IncollaTesto = std::function<void(const QString& testo)>;

// How much of a pasted text the box's callback receives.
enum class TestoIncollato {
    FinoAlPrimoStacco,  // the text up to its first TAB or line end, without control characters
    Intero,             // the whole text as it came, TABs, line ends and all
    ARighe,             // a box of several lines, where Enter starts a new line and Tab moves on:
                        // the text up to its first TAB, each line end the box's own ("\n"),
                        // without its other control characters
};

// What a box takes of a pasted text, by `quanto`.
QString TestoPerCasella(const QString& testo, TestoIncollato quanto);

// Every paste into `casella` goes to `incolla`. Called once the box's other
// event filters are installed, it sees the pastes before they do; it lasts as
// long as the box.
void IncollaConRegole(QLineEdit* casella, IncollaTesto incolla,
                      TestoIncollato quanto = TestoIncollato::FinoAlPrimoStacco);

// What a rule's 0 for a character means to a text typed through it: the key
// is swallowed and the text goes on, or the key acts (moves the keyboard on,
// confirms) and the text ends there.
enum class TastoNullo { Scartato, Agisce };

// The rule of most boxes: each character in turn is judged by `tasto` as the
// same key typed would be (the character the key leaves in the box, 0 for
// none) and goes in at the caret, within the box's length. A rule that reads
// the box's text sees the characters that went in before. With
// TastoNullo::Agisce the first character the rule turns into 0 ends the text.
void InserisciComeDigitato(QLineEdit* casella, const QString& testo, const std::function<int(int)>& tasto,
                           TastoNullo nullo = TastoNullo::Scartato);

// Every paste into `casella` goes in by InserisciComeDigitato with `tasto`.
void IncollaPerTasti(QLineEdit* casella, std::function<int(int)> tasto, TastoNullo nullo = TastoNullo::Scartato);

// A text box of several lines (notes): Enter starts a new line and Tab moves
// the keyboard on, as typed; every paste (Ctrl+V, Shift+Insert, its menu, the
// middle button), every drop and an input method's text go in as
// TestoIncollato::ARighe, so that no TAB or control character gets into it
// and every line break is a line end of its own.
class CasellaRighe : public QPlainTextEdit {
public:
    explicit CasellaRighe(QWidget* genitore = nullptr);

protected:
    void insertFromMimeData(const QMimeData* dati) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;
};
