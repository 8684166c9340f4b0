#pragma once
// For the desktop tests of this folder: the display under openbox, as the
// operator's desktop is, so that the boxes take the keyboard as they show;
// a window with the button that starts a command, at the top of its column;
// a text box that shows how it took what was dropped on it.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "comune/attesa.h"
#include "comune/cliente_x.h"
#include "comune/input_x.h"

class SottoGestore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(input_.Connesso());
        gestore_ = std::make_unique<Openbox>();
        ASSERT_TRUE(gestore_->Avvia());
        colonna_ = new QVBoxLayout(&finestra_);
        avvia_ = new QPushButton(QStringLiteral("Avvia"), &finestra_);
        // Enter given to the window after a box has closed presses nothing.
        avvia_->setFocusPolicy(Qt::NoFocus);
        colonna_->addWidget(avvia_);
    }

    // The window shown and active.
    ::testing::AssertionResult Mostra() { return Openbox::Mostra(finestra_); }

    void TearDown() override {
        finestra_.close();
        gestore_.reset();
    }

    // The box's button that accepts it clicked, as the operator clicks it.
    void Accetta(const QWidget* box) {
        auto* pulsanti = box->findChild<QDialogButtonBox*>();
        if (!pulsanti) return;
        for (QAbstractButton* b : pulsanti->buttons())
            if (pulsanti->buttonRole(b) == QDialogButtonBox::AcceptRole) input_.Click(b);
    }

    // A timer that hands the box a command shows to `risposta`, once, as
    // soon as the box has the keyboard; kept for as long as the box may show.
    static std::unique_ptr<QTimer> QuandoIlBoxHaLaTastiera(std::function<void(QWidget*)> risposta) {
        auto timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout,
                         [t = timer.get(), risposta = std::move(risposta)] {
                             QWidget* box = Esposto(QApplication::activeModalWidget());
                             if (!box || QGuiApplication::focusWindow() != box->windowHandle()) return;
                             t->stop();
                             risposta(box);
                         });
        timer->start(10);
        return timer;
    }

    InputX input_;
    std::unique_ptr<Openbox> gestore_;
    QWidget finestra_;
    QVBoxLayout* colonna_ = nullptr;
    QPushButton* avvia_ = nullptr;
};

// A text box that takes the text dropped on it by a move wherever the drag
// allows one, as a list that moves its items does (the dragging program then
// deletes its own), else as proposed; how it took each drop.
class Bersaglio : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::vector<Qt::DropAction> presi;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override { Prendi(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { Prendi(e); }
    void dropEvent(QDropEvent* e) override {
        Prendi(e);
        insert(e->mimeData()->text());
        presi.push_back(e->dropAction());
    }

private:
    static void Prendi(QDropEvent* e) {
        if (e->possibleActions() & Qt::MoveAction) e->setDropAction(Qt::MoveAction);
        else e->acceptProposedAction();
        e->accept();
    }
};

// Two pages of a column, a text box each at the same place, the first shown:
// a command that leaves the first page for the second tells where input
// given meanwhile lands.
struct DuePagine {
    void Crea(QBoxLayout* colonna) {
        pagine = new QStackedWidget;
        prima = new Bersaglio(pagine);
        seconda = new Bersaglio(pagine);
        pagine->addWidget(prima);
        pagine->addWidget(seconda);
        colonna->addWidget(pagine);
    }
    QStackedWidget* pagine = nullptr;
    Bersaglio* prima = nullptr;
    Bersaglio* seconda = nullptr;
};
