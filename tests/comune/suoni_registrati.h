#pragma once
// A sound service that records the files it is asked to play.
#include <QStringList>

#include "platform/suoni.h"

class SuoniRegistrati : public Suoni {
public:
    explicit SuoniRegistrati(QStringList& file) : file_(file) {}
    void Riproduci(const QString& f) override { file_ << f; }

private:
    QStringList& file_;
};
