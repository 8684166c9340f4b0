#pragma once
// For the station's desktop walks: the operator's part given step by step as
// the station's states come, the key that tells when the station has taken a
// burst, and the hand that keeps a burst going.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "comune/attesa.h"
#include "comune/input_xtest.h"

// The operator's part, step by step: each step waits for its state, then
// acts. The steps run from a timer, in whichever event loop turns, a box's
// too: a box a click opens runs its loop on top of the test's own wait. A step
// whose state does not come in time fails the script, and every box still
// open is then closed, so that the loops under it return.
class Copione {
public:
    struct Passo {
        std::string nome;
        std::function<bool()> quando;
        std::function<void()> fai;
    };
    // Runs the steps; the name of the one whose state never came, empty when all ran.
    std::string Recita(std::vector<Passo> passi) {
        passi_ = std::move(passi);
        prossimo_ = 0;
        fallito_.clear();
        QTimer timer;
        QElapsedTimer attesa;
        attesa.start();
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (!fallito_.empty()) {
                if (QWidget* box = QApplication::activeModalWidget()) box->close();
                return;
            }
            // Every step done, a box left open never closes by itself.
            if (prossimo_ >= passi_.size()) {
                if (QApplication::activeModalWidget() && attesa.elapsed() > ATTESA_MASSIMA_MS)
                    fallito_ = "every step done" + Aperto();
                return;
            }
            Passo& p = passi_[prossimo_];
            if (p.quando && !p.quando()) {
                if (attesa.elapsed() > ATTESA_MASSIMA_MS) fallito_ = p.nome + Aperto();
                return;
            }
            ++prossimo_;
            attesa.restart();
            if (p.fai) p.fai();
        });
        timer.start(10);
        Attendi([this] { return prossimo_ >= passi_.size() || !fallito_.empty(); }, 10 * ATTESA_MASSIMA_MS);
        if (fallito_.empty() && prossimo_ < passi_.size()) fallito_ = passi_[prossimo_].nome + " (never reached)";
        // What a failed script left open is closed before the test goes on.
        Attendi([] { return QApplication::activeModalWidget() == nullptr; });
        return fallito_;
    }

private:
    // What is open in front, for a failure's message.
    static std::string Aperto() {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return " (no box open)";
        QStringList testi;
        for (const QLabel* l : box->findChildren<QLabel*>()) testi << l->text();
        return " (open: " + std::string(box->metaObject()->className()) + " \"" + testi.join(" / ").toStdString() +
               "\", keyboard in " +
               (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing") + ")";
    }
    std::vector<Passo> passi_;
    size_t prossimo_ = 0;
    std::string fallito_;
};

// Counts the releases of "x" the station hands its widgets: a key typed
// after a burst tells when the station has taken all of the burst.
struct TastiX : QObject {
    int x = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease && o->isWidgetType() && static_cast<QKeyEvent*>(e)->key() == Qt::Key_X &&
            !static_cast<QKeyEvent*>(e)->isAutoRepeat())
            ++x;
        return false;
    }
};

// The operator's hand on the keyboard between the gestures of a burst: Shift
// pressed and released alone through the server's own keyboard every 50 ms,
// from Avvia until Ferma, from a thread of its own (the station's thread may
// be held by a bus exchange meanwhile). A key that types nothing and answers
// no shortcut: it keeps the burst going, with no pause of half a second in
// the operator's input, however late a busy machine comes to what the burst
// goes on with. Notes the server's time once it has handled each.
class ManoSullaTastiera {
public:
    ManoSullaTastiera() = default;
    ManoSullaTastiera(const ManoSullaTastiera&) = delete;
    ManoSullaTastiera& operator=(const ManoSullaTastiera&) = delete;
    ~ManoSullaTastiera() { Ferma(); }

    void Avvia() {
        Ferma();
        ferma_ = false;
        filo_ = std::thread([this] {
            while (!ferma_) {
                tastiera_.Maiuscole();
                tempi_.push_back(OrologioX::DelProcesso().Letto());
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    // Stopped: the server has handled every key of it by the time this returns.
    void Ferma() {
        ferma_ = true;
        if (filo_.joinable()) filo_.join();
    }
    // The server's times noted, one a key; read once stopped.
    const std::vector<xcb_timestamp_t>& Tempi() const { return tempi_; }

private:
    InputXTest tastiera_;  // a connection of its own
    std::atomic<bool> ferma_{true};
    std::thread filo_;
    std::vector<xcb_timestamp_t> tempi_;
};
