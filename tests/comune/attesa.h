#pragma once
// Waiting in tests that turn the event loop: a check waits for the very state
// it checks, turning the loop until that state holds or a deadline generous
// enough for a loaded machine has passed; never a fixed time. A fixed turn is
// only for repaints to merge before a picture, or before checking that
// something did not happen.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

// How long a test waits for a state before it gives up.
inline constexpr int ATTESA_MASSIMA_MS = 15000;

// The event loop turns for a while (timers fire, repaints merge).
inline void Gira(int ms = 50) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    } while (t.elapsed() < ms);
}

// Turns the loop until the condition holds or the time is up; the condition's last answer.
inline bool Attendi(const std::function<bool()>& condizione, int ms = ATTESA_MASSIMA_MS) {
    QElapsedTimer t;
    t.start();
    while (!condizione()) {
        if (t.elapsed() > ms) return false;
        Gira(20);
    }
    return true;
}

// Turns the loop until valore() equals atteso; a failure shows both, as EXPECT_EQ would.
template <typename F, typename T>
::testing::AssertionResult Diventa(F valore, const T& atteso, int ms = ATTESA_MASSIMA_MS) {
    if (Attendi([&] { return valore() == atteso; }, ms)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after " << ms << " ms still " << ::testing::PrintToString(valore())
                                         << ", expected " << ::testing::PrintToString(atteso);
}
