#pragma once
// The control-like members of the window models. Each behaves as its control
// when set from code: a changed value raises the handler synchronously, before
// the setter returns; an unchanged value raises nothing.
//
// Accessor rule: a property with a handler is a pair of functions, X() and
// setX() (a label's Caption/Text with Change, a check box's Value with Click,
// a list's ListIndex with Click, and the list's items); every other property
// that a view shows is a Proprieta field, read and written as a plain field
// (`x.Visible = false;`, `if (x.Visible)`). Values that no view shows (Tag)
// are plain fields.
//
// Every change of a shown property counts on its control (Modifiche) and tells
// the control's window, which asks its view to redraw once per turn of the
// event loop (ModelloFinestra::Ridisegnata); the view then redraws the
// controls whose count moved.
//
// A control knows its window from construction: a control inside a window
// model's object (a member, or a member of a struct or array member) takes
// that window; a Matrice hands its window to the elements it makes. A control
// outside any window works the same and tells no one. A window's extent comes
// from its meta-object, so every window model class carries Q_OBJECT.
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/bitmap.h"

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class ModelloFinestra;

// Colours are 0x00BBGGRR. A value with the top bit set names a colour of the
// system's palette rather than a fixed one.
constexpr quint32 COLORE_BIANCO = 0xFFFFFF;
constexpr quint32 COLORE_ROSSO = 0x0000FF;
constexpr quint32 COLORE_TESTO_PULSANTI = 0x80000012;  // the palette's button text
constexpr quint32 COLORE_FACCIA_SISTEMA = 0x8000000F;  // the palette's button face

// How a window is shown.
enum class StatoFinestra { Normale, Minimizzata, Massimizzata };

// What every control-like member has: its window and the count of its changes.
class Controllo {
public:
    Controllo();
    Controllo(const Controllo&) = delete;
    Controllo& operator=(const Controllo&) = delete;

    ModelloFinestra* Finestra() const { return finestra_; }
    void ImpostaFinestra(ModelloFinestra* finestra) { finestra_ = finestra; }
    // How many times a shown property of this control has changed.
    quint64 Modifiche() const { return modifiche_; }
    // Counts a change and asks the window for a redraw.
    inline void Modificato();

protected:
    explicit Controllo(ModelloFinestra* finestra) : finestra_(finestra) {}
    ~Controllo() = default;

private:
    ModelloFinestra* finestra_ = nullptr;
    quint64 modifiche_ = 0;
};

// A shown property of a control: reads as its value; a write of a different
// value stores it and tells the control, a write of the same value does nothing.
template <typename T>
class Proprieta {
public:
    explicit Proprieta(Controllo* controllo, T valore = T()) : controllo_(controllo), valore_(std::move(valore)) {}
    Proprieta(const Proprieta&) = delete;
    // Copies the value only: the property stays with its own control.
    Proprieta& operator=(const Proprieta& altra) { return *this = altra.valore_; }
    Proprieta& operator=(const T& valore) {
        if (valore_ == valore) return *this;
        valore_ = valore;
        controllo_->Modificato();
        return *this;
    }

    operator const T&() const { return valore_; }
    const T* operator->() const { return &valore_; }
    // The text calls that code makes on a text property.
    bool isEmpty() const
        requires requires(const T& v) { v.isEmpty(); }
    {
        return valore_.isEmpty();
    }
    void clear()
        requires requires(T& v) { v.clear(); }
    {
        *this = T();
    }

    friend bool operator==(const Proprieta& a, const Proprieta& b) { return a.valore_ == b.valore_; }
    template <typename U>
        requires(!std::same_as<U, Proprieta>) && requires(const T& v, const U& u) { v == u; }
    friend bool operator==(const Proprieta& a, const U& b) {
        return a.valore_ == b;
    }

private:
    Controllo* controllo_;
    T valore_;
};

// Where a window sends the keyboard: one of its controls, or a number that
// names one. It reads as its value, as a Proprieta does, but every write is a
// request that the window's view carries out, also when it names the control
// the keyboard was sent to the time before: the operator may have moved the
// keyboard since, with Tab or the mouse. The target counts as a control of
// its own, so a view bound to it moves the keyboard when a request is made,
// never when the window redraws for another change (a resize, a caption).
// Where the view follows the keyboard, it records where the operator put it
// with Annota, which asks for nothing.
template <typename T>
class BersaglioFuoco : public Controllo {
public:
    explicit BersaglioFuoco(T valore = T()) : valore_(std::move(valore)) {}
    BersaglioFuoco& operator=(const T& valore) {
        valore_ = valore;
        Modificato();
        return *this;
    }
    // The keyboard went there without the window asking: held, not requested.
    void Annota(const T& valore) { valore_ = valore; }

    operator const T&() const { return valore_; }
    friend bool operator==(const BersaglioFuoco& a, const T& b) { return a.valore_ == b; }

private:
    T valore_;
};

// A window model: the state of one window of the station, which its Qt view
// shows. It is a control itself: its own shown properties (caption, picture)
// count on it.
class ModelloFinestra : public QObject, public Controllo {
    Q_OBJECT
public:
    explicit ModelloFinestra(QObject* genitore = nullptr);
    ~ModelloFinestra() override;

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    bool Visible() const { return visibile_; }
    void setVisible(bool v);
    Proprieta<StatoFinestra> WindowState{this, StatoFinestra::Normale};
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }
    bool Caricata = false;  // the load handler has run

    // The first touch of a window: runs its load handler once (hidden).
    void Carica();
    // Asks for a redraw in this turn of the event loop: the first request of
    // the turn queues one, later ones find it queued.
    void RichiediRidisegno() {
        if (ridisegnoInAttesa_) return;
        ridisegnoInAttesa_ = true;
        AccodaRidisegno();
    }
    // Redraws now; a redraw queued in this turn is then dropped.
    void Refresh();
    // Redraws now every window whose redraw is queued: what their models
    // asked, the keyboard sent to another control included, shows before the
    // caller goes on (the views call it before each key is handled).
    static void RidisegnaInAttesa();

    // The window model whose object holds the address, or null. (An address
    // as a number: the object there may not be built yet.)
    static ModelloFinestra* Contenente(quintptr indirizzo);

signals:
    void VisibilitaCambiata(bool visibile);
    void CaptionCambiata();
    void Ridisegnata();

protected:
    // The window's load handler.
    virtual void Form_Load() {}

private:
    void AccodaRidisegno();

    QString caption_;
    bool visibile_ = false;
    bool ridisegnoInAttesa_ = false;
};

inline void Controllo::Modificato() {
    ++modifiche_;
    if (finestra_) finestra_->RichiediRidisegno();
}

// A label or text box: Caption/Text with a Change handler.
class Etichetta : public Controllo {
public:
    const QString& Caption() const { return testo_; }
    void setCaption(const QString& testo);
    // The same value under the name of a text box.
    const QString& Text() const { return testo_; }
    void setText(const QString& testo) { setCaption(testo); }

    QString Tag;
    Proprieta<QString> ToolTipText{this};
    Proprieta<bool> Visible{this, true};
    Proprieta<bool> Enabled{this, true};
    Proprieta<quint32> ForeColor{this, 0};
    Proprieta<quint32> BackColor{this, 0xFFFFFF};
    Proprieta<bool> FontBold{this, false};
    Proprieta<bool> FontUnderline{this, false};

    std::function<void()> Change;
    // The operator's double-click on the label.
    std::function<void()> DblClick;

private:
    QString testo_;
};

// A check box (or an option button): Value 0/1 with a Click handler.
class CasellaSpunta : public Controllo {
public:
    int Value() const { return valore_; }
    void setValue(int valore);

    Proprieta<QString> Caption{this};
    QString Tag;
    Proprieta<bool> Visible{this, true};
    Proprieta<bool> Enabled{this, true};

    std::function<void()> Click;

private:
    int valore_ = 0;
};

// A list box or combo box: items with a current index and per-item data.
// A sorted list keeps its items in ascending order without regard to case,
// equal ones by their exact text: an added item takes its place in that order.
class Elenco : public Controllo {
public:
    // The order of a sorted list: true when a stands before b.
    static bool PrimaNellOrdine(const QString& a, const QString& b);

    int ListCount() const { return static_cast<int>(voci_.size()); }
    QString List(int i) const { return i >= 0 && i < ListCount() ? voci_[static_cast<size_t>(i)] : QString(); }
    void setList(int i, const QString& testo);
    void AddItem(const QString& testo);
    void AddItem(const QString& testo, int posizione);
    // All the items at once (sorted when the list is): the selection is
    // dropped without a Click.
    void ImpostaVoci(std::vector<QString> voci);
    void RemoveItem(int i);
    void Clear();
    int ListIndex() const { return indice_; }
    void setListIndex(int i);
    const std::vector<QString>& Voci() const { return voci_; }

    QString Tag;
    bool Sorted = false;
    Proprieta<bool> Visible{this, true};
    Proprieta<bool> Enabled{this, true};
    // Place (twips, within the container) and colours (0x00BBGGRR).
    Proprieta<double> Left{this, 0};
    Proprieta<double> Top{this, 0};
    Proprieta<quint32> BackColor{this, 0xFFFFFF};
    Proprieta<quint32> ForeColor{this, 0};

    std::function<void()> Click;
    // The operator's double-click on the list.
    std::function<void()> DblClick;

private:
    std::vector<QString> voci_;
    int indice_ = -1;
};

// A control array: indexed controls (Lab_Valore(1) ...). Its elements belong
// to the window that holds the array.
template <typename C>
class Matrice {
public:
    Matrice() : finestra_(ModelloFinestra::Contenente(reinterpret_cast<quintptr>(this))) {}
    // Makes sure the elements 0..n-1 exist.
    void Dimensiona(int n) {
        while (static_cast<int>(el_.size()) < n) {
            el_.push_back(std::make_unique<C>());
            el_.back()->ImpostaFinestra(finestra_);
        }
    }
    // An element, made on first use. A negative index names no element: it
    // raises std::out_of_range, the run-time error that a loader's error exit takes.
    C& operator()(int i) {
        if (i < 0) throw std::out_of_range("indice di matrice negativo");
        Dimensiona(i + 1);
        return *el_[static_cast<size_t>(i)];
    }
    int Count() const { return static_cast<int>(el_.size()); }

private:
    ModelloFinestra* finestra_;
    std::vector<std::unique_ptr<C>> el_;
};

// A scroll bar: Value, kept within Min..Max, raises Change when it changes.
class BarraScorrimento : public Controllo {
public:
    int Value() const { return valore_; }
    void setValue(int v);
    Proprieta<int> Min{this, 0};
    Proprieta<int> Max{this, 0};
    Proprieta<int> SmallChange{this, 1};
    Proprieta<int> LargeChange{this, 1};
    Proprieta<bool> Enabled{this, true};
    std::function<void()> Change;

private:
    int valore_ = 0;
};

// Makes the columns of a table (one list box per column) move together: a
// click on a row of any column selects the same row in every other.
void AllineaColonne(Matrice<Elenco>& colonne);

// A menu item (or a menu, or a separator): caption, visibility, enabling.
struct VoceMenu : Controllo {
    QString Tag;
    Proprieta<QString> Caption{this};
    Proprieta<bool> Visible{this, true};
    Proprieta<bool> Enabled{this, true};
    Proprieta<bool> Checked{this, false};
};

// A frame or a shape: a container placed in twips within its own container.
struct Cornice : Controllo {
    Proprieta<QString> Caption{this};
    Proprieta<bool> Visible{this, true};
    Proprieta<bool> Enabled{this, true};
    Proprieta<double> Top{this, 0};
    Proprieta<double> Left{this, 0};
    Proprieta<quint32> BackColor{this, 0xFFFFFF};
    QString Tag;
};

// An image control: the picture is the path of the file it was loaded from
// (empty: no picture); the window shows the file.
struct Immagine : Controllo {
    Proprieta<QString> Picture{this};
    Proprieta<Bitmap> Disegno{this};  // a picture drawn in memory (shown when there is no file)
    Proprieta<bool> Visible{this, true};
    Proprieta<double> Top{this, 0};
    Proprieta<double> Left{this, 0};
    Proprieta<double> Width{this, 0};
    Proprieta<double> Height{this, 0};
};

// A command button: caption, picture (a file path) and state.
struct Pulsante : Controllo {
    QString Tag;
    Proprieta<QString> Caption{this};
    Proprieta<QString> Picture{this};
    Proprieta<Bitmap> Disegno{this};  // a picture drawn in memory
    Proprieta<bool> Visible{this, true};
    Proprieta<bool> Enabled{this, true};
    Proprieta<QString> ToolTipText{this};
    Proprieta<quint32> BackColor{this, COLORE_FACCIA_SISTEMA};
    // Place and size in twips within the container.
    Proprieta<double> Left{this, 0};
    Proprieta<double> Top{this, 0};
    Proprieta<double> Width{this, 0};
    Proprieta<double> Height{this, 0};
};

// A line: its two ends in the units of its container (a picture's user
// scale, or twips), colour and width. The preview's cursor, a track's
// example, a diagram's segment.
struct Linea : Controllo {
    Proprieta<bool> Visible{this, true};
    Proprieta<quint32> BorderColor{this, 0};
    Proprieta<int> BorderWidth{this, 1};
    Proprieta<double> X1{this, 0};
    Proprieta<double> Y1{this, 0};
    Proprieta<double> X2{this, 0};
    Proprieta<double> Y2{this, 0};
    QString Tag;
};

// A picture box that draws in a user scale: its left edge is ScaleLeft, its
// top edge ScaleTop, and it spans ScaleWidth and ScaleHeight (a negative
// height makes Y grow upwards).
struct CasellaImmagine : Controllo {
    Proprieta<bool> Visible{this, true};
    Proprieta<bool> Enabled{this, true};
    Proprieta<quint32> BackColor{this, COLORE_FACCIA_SISTEMA};
    Proprieta<double> ScaleLeft{this, 0};
    Proprieta<double> ScaleTop{this, 0};
    Proprieta<double> ScaleWidth{this, 1};
    Proprieta<double> ScaleHeight{this, 1};
    QString Tag;
};

// A control array whose elements are created and removed at run time;
// element 0 always exists. An element that was not created names no control:
// using it raises std::out_of_range. The array counts as a control of its
// own: a created or removed element counts as its change.
template <typename C>
class MatriceDinamica : public Controllo {
public:
    MatriceDinamica() { Crea(0); }
    // Creates element i, the next after the highest.
    void Load(int i) {
        if (i != Count()) throw std::out_of_range("elemento di matrice esistente o fuori ordine");
        Crea(i);
        Modificato();
    }
    // Removes element i, the highest; element 0 stays.
    void Unload(int i) {
        if (i <= 0 || i != Count() - 1) throw std::out_of_range("elemento di matrice non rimovibile");
        el_.pop_back();
        Modificato();
    }
    C& operator()(int i) {
        if (i < 0 || i >= Count()) throw std::out_of_range("elemento di matrice inesistente");
        return *el_[static_cast<size_t>(i)];
    }
    const C& operator()(int i) const {
        if (i < 0 || i >= Count()) throw std::out_of_range("elemento di matrice inesistente");
        return *el_[static_cast<size_t>(i)];
    }
    int Count() const { return static_cast<int>(el_.size()); }

private:
    void Crea(int) {
        el_.push_back(std::make_unique<C>());
        el_.back()->ImpostaFinestra(Finestra());
    }
    std::vector<std::unique_ptr<C>> el_;
};
