#pragma once
// The station's application object: Qt's, and it marks the handling of each
// of the user's input events (keys, clicks, the wheel, a window's close box)
// as a user's command, so that the yields of that command keep the user's
// other input waiting until it is over (platform/pompa.h).
#include <QApplication>

class ApplicazioneStazione : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* destinatario, QEvent* evento) override;
};
