#pragma once
// The settings window: its controls hold the live communication and
// supervision settings.
#include "platform/controlli.h"
#include "platform/timer.h"

constexpr int NUMERO_STRUMENTI = 8;
constexpr int NUMERO_PROGRAMMATORI = 9;

class Strumenti : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Strumenti(QObject* genitore = nullptr);

    Matrice<CasellaSpunta> Chk_Strumenti;      // 0..7: instrument n at n-1; ticked = in supervision
    Matrice<CasellaSpunta> Chk_Programmatore;  // 0..8: programmer n at n-1
    CasellaSpunta Chk_MantieniRemoto1;         // keep the units in remote mode
    CasellaSpunta Chk_InUso1;                  // serial line in use
    Timer tmrDataRecording;                    // the track recorder

protected:
    // Loads the live settings (CaricaImpostazioniSeriale) at the first touch.
    void Form_Load() override;
};

// The settings window of the station (created at first use, never destroyed).
Strumenti& strumenti();
