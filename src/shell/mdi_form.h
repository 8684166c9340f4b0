#pragma once
// The main window: menus, toolbar, status bar and the Local/Remote key.
#include <QStringList>

#include <array>

#include "platform/controlli.h"
#include "platform/timer.h"

// A button of the main toolbar; the Start button carries a drop-down menu.
struct PulsanteBarra : Controllo {
    Proprieta<QString> Caption{this};
    Proprieta<bool> Visible{this, true};
    bool Separatore = false;
    Proprieta<int> Image{this, 0};  // entry of the image list, from 1; 0 none
    std::array<VoceMenu, 12> menu;  // items 1..11 (element 0 unused)
    VoceMenu& ButtonMenus(int i) { return menu.at(static_cast<size_t>(i)); }
};

// The main toolbar: buttons 1..16.
struct BarraStrumenti {
    std::array<PulsanteBarra, 17> pulsanti;
    int Ridisegni = 0;  // redraws asked by the commands
    PulsanteBarra& Buttons(int i) { return pulsanti.at(static_cast<size_t>(i)); }
    static constexpr int NUMERO_PULSANTI = 16;
};

struct PannelloStato : Controllo {
    Proprieta<QString> Text{this};
    Proprieta<QString> ToolTipText{this};
    Proprieta<QString> Picture{this};  // file of the picture shown, empty none
};

// The status bar: panels 1..6.
struct BarraStato {
    std::array<PannelloStato, 9> pannelli;
    PannelloStato& Panels(int i) { return pannelli.at(static_cast<size_t>(i)); }
    // 1 user, 2 run state, 3 start mode, 4 recipe plant, 5 communication,
    // 6 general alarm, 7 date, 8 time.
    static constexpr int NUMERO_PANNELLI = 8;
};


class MDI_Form : public ModelloFinestra {
    Q_OBJECT
public:
    explicit MDI_Form(QObject* genitore = nullptr);

    // --- Start-up: window, menus, toolbar, status bar, run timers ---
    Proprieta<QString> Picture{this};  // background picture file

    VoceMenu MenuFile;
    VoceMenu MenuPostit;
    VoceMenu MenuNull0;  // separator under "Post-it"
    VoceMenu MenuAmministrazione;
    VoceMenu MenuFine;
    VoceMenu MenuAbout0;  // "&?"
    VoceMenu MenuAbout;   // "Informazioni su..."
    // The logos at the right end of the toolbar; only the third is shown.
    Matrice<::Immagine> Pic_Logo;  // 0..2
    // The window takes input (false while the About box shows).
    Proprieta<bool> Abilitata{this, true};
    // Brings the window to the front and gives it the focus (the view does it).
    void PortaDavanti() {
        ++PortataDavanti;
        emit RichiestaDavanti();
    }
    int PortataDavanti = 0;  // how many times it was asked

    Timer TimerSubito;               // one-shot first pass after Start
    Timer TimerLettura;              // reading cycle
    Timer TimerRemoto;               // keep-remote pass
    Timer TimerAvvioProgrammatore;   // consent poll
    Timer TimerXML;                  // XML export

    std::vector<Bitmap> ImageList;  // toolbar pictures; entry i (from 1) at index i-1
    Bitmap Immagine(int i) const {
        return i >= 1 && i <= static_cast<int>(ImageList.size()) ? ImageList[static_cast<size_t>(i - 1)] : Bitmap();
    }

    BarraStrumenti Toolbar;
    // Redraws the toolbar now (after a command that ran to its end).
    void RidisegnaBarra() {
        ++Toolbar.Ridisegni;
        Refresh();
    }
    BarraStato StatusBar;
    Pulsante Cmd_Rem2;           // the Local/Remote key
    Bitmap Cmd_Rem2DownPicture;  // its pressed picture

signals:
    void RichiestaDavanti();
};

// The window of the station (created at first use, never destroyed).
MDI_Form& mdiForm();

// Sets the captions of the toolbar's buttons to the command keys.
void ImpostaTestiPulsanti();

// The command-sequence file to run after the external setting file ("1" to
// "4"; empty none) and the notes program's command line.
QString& NumeroSequenza();
QString& ProgrammaPostIt();
