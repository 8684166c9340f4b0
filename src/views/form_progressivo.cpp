#include "views/form_progressivo.h"
#include "platform/stazione.h"

#include "config/ini.h"
#include "views/form_sinottico.h"

FormProgressivo::FormProgressivo(QObject* genitore) : ModelloFinestra(genitore) {
    Lab_Funzione_P.Dimensiona(3);
    Lab_PV_P.Dimensiona(3);
    Lab_SP_P.Dimensiona(3);
    Lab_Seg_P.Dimensiona(3);
    PV_P.Dimensiona(3);
    SP_P.Dimensiona(3);
    Seg_P.Dimensiona(3);
    for (auto* m : {&Lab_FunzionePr, &Lab_PVPr, &Lab_SPPr, &PVPr, &SPPr}) m->Dimensiona(8);
    for (auto* m : {&Img_Run, &Img_Att, &Img_Stop, &Img_Ctrl, &Img_Hold, &Img_Hold_Off})
        m->Dimensiona(NUMERO_DIAGRAMMI);
    Cmd_InviaProgramma.Dimensiona(NUMERO_DIAGRAMMI);
    LabPrgAttivo.Dimensiona(NUMERO_DIAGRAMMI);
    for (int k = 0; k < NUMERO_DIAGRAMMI; ++k) LabPrgAttivo(k).setCaption(QStringLiteral("---"));
    Pic_Diagramma.Dimensiona(NUMERO_DIAGRAMMI);
    Lin_Prog.Dimensiona(NUMERO_DIAGRAMMI);
    Lab_Percent.Dimensiona(NUMERO_DIAGRAMMI);
    // Before any poll every plant shows what its load leaves: state unknown
    // (UNKN, HOLD off), no segment, the cursor parked.
    for (int k = 0; k < NUMERO_DIAGRAMMI; ++k) {
        Lab_Percent(k).Visible = false;
        for (auto* m : {&Img_Run, &Img_Stop, &Img_Ctrl, &Img_Hold}) (*m)(k).Visible = false;
        for (int i = 0; i < 3; ++i) ImgTipoSegmento(k)(i).Visible = false;
    }
    for (auto* m : {&Img_rmp1, &Img_rmp2, &Img_rmp3}) m->Dimensiona(4);
}

void FormProgressivo::Form_Load() {
    const QString slot = (LeggiIni("Progressivo", "Strumenti", "00000000").trimmed() + "00000000").left(8);
    FormSinottico& si = formSinottico();
    for (int n = 1; n <= 8; ++n) si.Lab_Funzione(n - 1).Tag = slot.mid(n - 1, 1);
}

Matrice<Immagine>& FormProgressivo::ImgTipoSegmento(int diagramma) {
    return diagramma == 1 ? Img_rmp2 : diagramma == 2 ? Img_rmp3 : Img_rmp1;
}

FormProgressivo& formProgressivo() { return stazione().Parte<FormProgressivo>(); }
