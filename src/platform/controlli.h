#pragma once
// The values that the original kept in window controls. Each behaves as its
// control did when set from code: a changed value raises the handler
// synchronously, before the setter returns; an unchanged value raises nothing.
// Windows (Qt views) observe them through the same handlers' signals.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// A label or text box: Caption/Text with a Change handler.
class Etichetta : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const QString& Caption() const { return testo_; }
    void setCaption(const QString& testo);
    // The same value under the name of a text box.
    const QString& Text() const { return testo_; }
    void setText(const QString& testo) { setCaption(testo); }

    QString Tag;
    QString ToolTipText;
    bool Visible = true;
    bool Enabled = true;
    quint32 ForeColor = 0;
    quint32 BackColor = 0xFFFFFF;

    std::function<void()> Change;

signals:
    void Cambiato();

private:
    QString testo_;
};

// A check box (or an option button): Value 0/1 with a Click handler.
class CasellaSpunta : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int Value() const { return valore_; }
    void setValue(int valore);

    QString Caption;
    QString Tag;
    bool Visible = true;
    bool Enabled = true;

    std::function<void()> Click;

signals:
    void Cambiato();

private:
    int valore_ = 0;
};

// A list box or combo box: items with a current index and per-item data.
class Elenco : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int ListCount() const { return static_cast<int>(voci_.size()); }
    QString List(int i) const { return i >= 0 && i < ListCount() ? voci_[static_cast<size_t>(i)] : QString(); }
    void setList(int i, const QString& testo);
    void AddItem(const QString& testo);
    void AddItem(const QString& testo, int posizione);
    void RemoveItem(int i);
    void Clear();
    int ListIndex() const { return indice_; }
    void setListIndex(int i);
    const std::vector<QString>& Voci() const { return voci_; }

    QString Tag;
    bool Visible = true;
    bool Enabled = true;
    // Place (twips, within the container) and colours (0x00BBGGRR).
    double Left = 0;
    double Top = 0;
    quint32 BackColor = 0xFFFFFF;
    quint32 ForeColor = 0;

    std::function<void()> Click;

signals:
    void Cambiato();

private:
    std::vector<QString> voci_;
    int indice_ = -1;
};

// A control array: the original's indexed controls (Lab_Valore(1) ...).
template <typename C>
class Matrice {
public:
    // Makes sure the elements 0..n-1 exist.
    void Dimensiona(int n) {
        while (static_cast<int>(el_.size()) < n) el_.push_back(std::make_unique<C>());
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
    std::vector<std::unique_ptr<C>> el_;
};

// A menu item (or a menu, or a separator): caption, visibility, enabling.
struct VoceMenu {
    QString Caption;
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;
};

// A frame or a shape: a container placed in twips within its own container.
struct Cornice {
    QString Caption;
    bool Visible = true;
    bool Enabled = true;
    double Top = 0;
    double Left = 0;
    quint32 BackColor = 0xFFFFFF;
    QString Tag;
};

// An image control: the picture is the path of the file it was loaded from
// (empty: no picture); the window shows the file.
struct Immagine {
    QString Picture;
    bool Visible = true;
    double Top = 0;
    double Left = 0;
};

// A command button: caption, picture (a file path) and state.
struct Pulsante {
    QString Caption;
    QString Picture;
    bool Visible = true;
    bool Enabled = true;
};

// A window model: the state of one window of the station, which its Qt view shows.
class ModelloFinestra : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    bool Visible() const { return visibile_; }
    void setVisible(bool v);
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }
    bool Caricata = false;  // the load handler has run

    // The first touch of a window: runs its load handler once (hidden).
    void Carica();
    // Asks the window's view to show the model's state again.
    void Refresh() { emit Ridisegnata(); }

signals:
    void VisibilitaCambiata(bool visibile);
    void CaptionCambiata();
    void Ridisegnata();

protected:
    // The window's load handler (the original's Form_Load).
    virtual void Form_Load() {}

private:
    QString caption_;
    bool visibile_ = false;
};
