#pragma once
// A recipe open in the editor for the transfer tests, filled as the operator
// fills it (the option clicks, the set-point boxes left so that the editor
// classifies each row), for programmer 1 of plant 1: one decimal, one
// regulating output, events 1 and 2 break events, event 3 a timer event,
// event 10 an end of cycle.
#include <QByteArray>
#include <QString>

#include <vector>

#include "recipes/frm_programmer.h"
#include "recipes/parametri_ricetta.h"

inline const QByteArray INI_RICETTA =
    "[Impianti]\r\nIMPIANTO_0=SI\r\nIMPIANTO_1=SI\r\nIMPIANTO_2=SI\r\nIMPIANTO_4=SI\r\n"
    "[Programmatore 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nInitScale=0\r\nFullScale=1200\r\nMeasUnit=C\r\n"
    "Decimals=1\r\nOUT1_REG=5\r\nEVENT_01=1\r\nEVENT_02=1\r\nEVENT_03=2\r\nEVENT_10=3\r\n";

struct RigaRicettaProva {
    QString sp, tempo, pid, trk;
    std::vector<int> eventi;  // break boxes ticked (1..14)
};

// Opens a recipe of plant 1 with program `programma`, the rows given (their
// count is the recipe's), ramps and soaks in hours and minutes, starting from
// the measured value; event 1 used, event 3 (timer) used with the times given.
inline void ApriRicettaProva(const std::vector<RigaRicettaProva>& righe, int programma = 5,
                             const std::vector<QString>& tempiTimer = {"00:30", "01:00"}) {
    frmProgrammer& f = FrmProgrammer();
    f.MenuImpianto_Click(1);
    f.AbilitaEditor(true);
    f.Cmb_NumeroPrg.setListIndex(programma - 1);
    f.Cmb_Spezzate.setListIndex(static_cast<int>(righe.size()) - 1);
    f.Chk_EnEV(0).setValue(1);
    f.Chk_EnEV(2).setValue(1);
    for (int n = 1; n <= 5; ++n)
        f.Txt_EvTimer(n)(2).setText(n <= static_cast<int>(tempiTimer.size()) ? tempiTimer[static_cast<size_t>(n - 1)]
                                                                             : QString("--.--"));
    for (size_t i = 0; i < righe.size(); ++i) f.txtSP(static_cast<int>(i)).setText(righe[i].sp);
    for (size_t i = 0; i < righe.size(); ++i) {
        const int r = static_cast<int>(i);
        f.txtSP_LostFocus(r);
        f.txtTime(r).setText(righe[i].tempo);
        f.txtPID(r).setText(righe[i].pid);
        f.txtTrkg(r).setText(righe[i].trk);
        for (int k : righe[i].eventi) f.Check(k)(r).setValue(1);
    }
}

// The start from a typed set point (the option's question stays quiet).
inline void SetPointInizialeProva(const QString& valore) {
    frmProgrammer& f = FrmProgrammer();
    f.CaricamentoRicetta = true;
    frmProgrammer::SelezionaOpzione(f.Opt_SPInit, 2, 1);
    f.CaricamentoRicetta = false;
    f.Lab_SP_Ini.setCaption(valore);
}

// Parameter p of device d: register, read and write codes, decimals.
inline void ParametroProva(int d, int p, int registro, int fcLettura, int fcScrittura, int decimali) {
    const auto dd = static_cast<size_t>(d);
    const auto pp = static_cast<size_t>(p);
    ParRicettaNumero()[dd] = static_cast<int16_t>(std::max<int>(ParRicettaNumero()[dd], p));
    ParRicettaRegistro()[dd][pp] = static_cast<int16_t>(registro);
    ParRicettaFcLettura()[dd][pp] = static_cast<int16_t>(fcLettura);
    ParRicettaFcScrittura()[dd][pp] = static_cast<int16_t>(fcScrittura);
    ParRicettaDecimali()[dd][pp] = static_cast<int16_t>(decimali);
}
