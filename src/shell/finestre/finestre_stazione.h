#pragma once
// Every window of the station, as the program builds them: the main window
// with its page views, the boxes and the dialogs in front. The program makes
// one after its Stazione; tests and the screenshot program make one the same
// way, so that what they drive is the program's own set of windows.
#include <QString>

#include <memory>

class FinestraPrincipale;
class QWidget;

class FinestreStazione {
public:
    FinestreStazione();
    ~FinestreStazione();
    FinestreStazione(const FinestreStazione&) = delete;
    FinestreStazione& operator=(const FinestreStazione&) = delete;

    FinestraPrincipale& Principale();

private:
    struct Parti;
    std::unique_ptr<Parti> parti_;
};

// The face and size of the windows' texts: the windows are laid out for an
// 8-point sans-serif face at 96 dpi; the first installed face of a list whose
// metrics fit those boxes is taken, at 8 points. Returns the family chosen.
QString InstallaCarattere();
