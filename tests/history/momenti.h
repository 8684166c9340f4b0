#pragma once
// A moment of 2024 by day, month and time, for the history's tests.
#include <QDate>
#include <QDateTime>
#include <QTime>

inline QDateTime Momento(int g, int m, int h, int mi = 0, int s = 0) {
    return QDateTime(QDate(2024, m, g), QTime(h, mi, s));
}
