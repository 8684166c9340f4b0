#pragma once
// Text that comes into a text box other than key by key goes in as the same
// text typed key by key would: by Ctrl+V or Shift+Insert, by the Paste of the
// box's own menu, by the middle button (the X selection), by a drop, and as
// the text an input method commits (a dead key, a compose sequence). The
// box hands the text to its own key rules, at its caret or over its
// selection; a drop places the caret where the text falls. The line ends,
// tabs and other control characters of such a text are left out first: typed,
// they are keys that act (Enter, Tab, Backspace, Escape), not characters that
// go into a box.
#include <QString>

#include <functional>

class QLineEdit;

// What a box does with a text pasted into it: its key rules, at its caret.
using IncollaTesto = std::function<void(const QString& testo)>;

// Every paste into `casella` goes to `incolla`. Called once the box's other
// event filters are installed, it sees the pastes before they do; it lasts as
// long as the box.
void IncollaConRegole(QLineEdit* casella, IncollaTesto incolla);

// The rule of most boxes: each character in turn is judged by `tasto` as the
// same key typed would be (the character the key leaves in the box, 0 for
// none) and goes in at the caret, within the box's length. A rule that reads
// the box's text sees the characters that went in before.
void InserisciComeDigitato(QLineEdit* casella, const QString& testo, const std::function<int(int)>& tasto);

// Every paste into `casella` goes in by InserisciComeDigitato with `tasto`.
void IncollaPerTasti(QLineEdit* casella, std::function<int(int)> tasto);

// The character code of a text's last digit "0" to "9", 0 when it has none:
// of the text typed key by key, the last digit key released (for a box whose
// model acts on the release of a digit key).
int UltimaCifra(const QString& testo);
