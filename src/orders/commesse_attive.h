#pragma once
// The classic job orders in production: the active-order table and the
// closing of an order. The order files and the active-order list come with
// the job-order windows; until then the table is filled by whoever needs it
// and a close takes the order out of the table.
#include <QDateTime>
#include <QString>

#include <array>

constexpr int NUMERO_COMMESSE_ATTIVE = 51;  // entries 0 to 50

struct CommessaAttivaDati {
    QString NomeCommessaAttiva;      // the order number; "" for a free entry
    QString FineModoCommessaAttiva;  // the stop mode: "0" by hand, "1" automatic, "2" at a set date and time
    // The planned end; 31 December 1899 00:00, earlier than any current time,
    // when the order has none.
    QDateTime FineCommessaAttiva = FineAssente();

    static QDateTime FineAssente() { return QDateTime(QDate(1899, 12, 31), QTime(0, 0)); }
};

std::array<CommessaAttivaDati, NUMERO_COMMESSE_ATTIVE>& CommessaAttiva();

// Closes one classic order: it leaves the active-order table, so that later
// recording ticks no longer examine it. Its errors are absorbed inside.
void ChiudiCommessa(const QString& numeroCommessa);
