#pragma once
// The history window's view: every control at its place in the window's
// pixels; the chart, the limit boxes over its axis labels, the legend at its
// right, under it the journal and notes frame with the cursor read-out in
// front of it, and the toolbar along the bottom edge.
#include <QWidget>

#include <vector>

#include "trend/finestre/vista_grafico.h"

class QListView;
class QPlainTextEdit;

class VistaStorico : public QWidget, public VistaGrafico {
    Q_OBJECT
public:
    explicit VistaStorico(QWidget* genitore = nullptr);

    static constexpr int ALTEZZA_BARRA = 60;

    QListView* ListaEventi(int indice) const { return eventi_[static_cast<size_t>(indice)]; }
    QPlainTextEdit* Note() const { return note_; }
    QWidget* CorniceCursore() const { return cursore_; }

protected:
    void Mostra() override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    std::vector<QListView*> eventi_;
    QPlainTextEdit* note_ = nullptr;
    QWidget* cursore_ = nullptr;
    QWidget* barra_ = nullptr;
};
