#pragma once
// A row of text boxes that the keyboard passes through as they are typed into
// (the day, month and year boxes of a date, and its hours and minutes): the
// box's model moves the keyboard on when the release of a digit key completes
// it. A text pasted into one of them, or committed by an input method, goes
// in as the same text typed key by key: each character is pressed in the box
// that has the keyboard, where the key rule takes it or leaves it out; the
// release of a digit key "0" to "9" follows; and the window shows what its
// model asked (the box's text, the keyboard gone to another box, its text
// selected) before the next character, as it does between two keys typed.
// The text ends where typing it would no longer reach a box of the row, or
// where a release put another text into its box: the box refused its digits,
// and the message box it showed takes the keys that would follow.
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QEvent;
class QKeyEvent;
class QLineEdit;

class CaselleDigitate {
public:
    struct Tasti {
        // The key rule of box `indice` for a typed character: the character
        // that goes into the box, 0 for none.
        std::function<int(int indice, int carattere)> premuto;
        // The release of a digit key in box `indice` (its key code, 48 to 57).
        std::function<void(int indice, int codiceTasto)> rilasciato;
        // The window shows now what its model asked since the last key.
        std::function<void()> mostra;
    };

    // Every paste into the boxes, and every text an input method commits
    // there, goes in by Incolla (IncollaConRegole: called once the boxes'
    // other event filters are installed). The row lasts as long as its boxes.
    CaselleDigitate(std::vector<QLineEdit*> caselle, Tasti tasti);
    ~CaselleDigitate();
    CaselleDigitate(const CaselleDigitate&) = delete;
    CaselleDigitate& operator=(const CaselleDigitate&) = delete;

    // `testo`, pasted into `casella` or committed there by an input method,
    // goes in as typed key by key.
    void Incolla(QLineEdit* casella, const QString& testo);

    // A key pressed in a box of the row.
    void TastoPremuto() { consegnato_ = false; }
    // A key released in box `indice` of the row. Only the release of a digit
    // key (48 to 57 on the main keyboard, 96 to 105 on the keypad) acts, once
    // for each time it is typed, and the box's model takes it then (Tasti::
    // rilasciato). While a key is held down the keyboard repeats its press
    // and its release, each release followed by a press with the same time;
    // a repeated release does nothing (the key's own release, as it is let
    // go, acts). The window system marks most repeated releases, but not all:
    // its mark is missing where the press that follows had not reached the
    // station yet. So the release of a digit waits for what comes next: a
    // press of the same key with the same time makes it a repeat, which does
    // nothing; any other key, an input method's text, a click, or a short
    // while with nothing, and it acts, before what came is handled (a key that
    // follows goes where the release sent the keyboard; the key the message
    // box of a refused date takes goes nowhere else). A text handed to the row
    // has gone in with its keys' releases: the releases that follow it, of the
    // keys that gave the text (the V of Ctrl+V, the key that ended a
    // composition), do nothing until the next key press.
    void TastoRilasciato(int indice, const QKeyEvent& tasto);

private:
    class Attesa;
    struct Rilascio {
        int indice = -1;
        int codice = 0;          // 48 to 57, 96 to 105
        int tasto = 0;           // Qt's key
        quint64 tempo = 0;       // the window system's time of the release
    };

    int Indice(const QLineEdit* casella) const;
    // The release waiting for what follows it acts now. True when it put
    // another text into its box: the box refused its digits and showed its
    // message, which takes the key that came.
    bool Rilascia();
    // What came while a release waits (Attesa calls it before the event is
    // handled): true when the event is taken here.
    bool Giunto(const QEvent& evento);

    std::vector<QLineEdit*> caselle_;
    Tasti tasti_;
    bool consegnato_ = false;
    std::optional<Rilascio> sospeso_;
    std::unique_ptr<Attesa> attesa_;
};
