#pragma once
// The program's sounds through Qt Multimedia: one effect kept per file.
#include <QHash>

#include <memory>

#include "platform/suoni.h"

class QSoundEffect;

class SuoniQt : public Suoni {
public:
    SuoniQt();
    ~SuoniQt() override;
    void Riproduci(const QString& file) override;

private:
    QHash<QString, QSoundEffect*> effetti_;
};
