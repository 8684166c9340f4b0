#include "platform/finestre/suoni_qt.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

SuoniQt::SuoniQt() = default;

SuoniQt::~SuoniQt() { qDeleteAll(effetti_); }

void SuoniQt::Riproduci(const QString& file) {
    if (!QFileInfo(file).isFile()) return;
    QSoundEffect*& effetto = effetti_[file];
    if (!effetto) {
        effetto = new QSoundEffect;
        effetto->setSource(QUrl::fromLocalFile(file));
    }
    // A file still loading plays once it is ready; one that cannot be played stays silent.
    if (effetto->status() == QSoundEffect::Error) return;
    if (effetto->isLoaded()) {
        effetto->play();
    } else {
        QObject::connect(effetto, &QSoundEffect::statusChanged, effetto, [effetto] {
            if (effetto->isLoaded() && !effetto->isPlaying()) effetto->play();
        }, Qt::SingleShotConnection);
    }
}
