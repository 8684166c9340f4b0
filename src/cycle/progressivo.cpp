#include "cycle/progressivo.h"

#include <QDir>

#include "config/ini.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "recipes/impianti_ricette.h"
#include "views/form_progressivo.h"

namespace {
void StatoDiagramma(int k, const QString& lettera, int stato) {
    FormProgressivo& f = formProgressivo();
    const bool v = lettera == "V", g = lettera == "G", r = lettera == "R", c = lettera == "C";
    f.Img_Run(k).Visible = v;
    f.Img_Att(k).Visible = g || c;
    f.Img_Stop(k).Visible = r;
    f.Cmd_InviaProgramma(k).Enabled = g || r;
    f.Img_Hold(k).Visible = v && stato == 3;
    f.Img_Ctrl(k).Visible = c;
    f.Img_Hold_Off(k).Visible = !c && !(v && stato == 3);
    if (!v) f.LabPrgAttivo(k).setCaption(QStringLiteral("---"));
}

void TipoDiagramma(int k, int tipo) {
    Matrice<Immagine>& immagini = formProgressivo().ImgTipoSegmento(k);
    const int acceso = tipo < 0 ? 3 : tipo;
    for (int i = 0; i < 4; ++i) immagini(i).Visible = i == acceso;
}
}  // namespace

void MostraStatoProgrammatore(int numeroProgrammatore, const QString& lettera, int stato) {
    const QString l = lettera.left(1).toUpper();
    if (numeroProgrammatore < 0) {
        for (int k = 0; k < FormProgressivo::NUMERO_DIAGRAMMI; ++k) StatoDiagramma(k, l, stato);
    } else if (numeroProgrammatore >= 1 && numeroProgrammatore <= FormProgressivo::NUMERO_DIAGRAMMI) {
        StatoDiagramma(numeroProgrammatore - 1, l, stato);
    }
}

void MostraTipoSegmento(int diagramma, int tipoSegmento) {
    if (diagramma >= 0 && diagramma < FormProgressivo::NUMERO_DIAGRAMMI) {
        TipoDiagramma(diagramma, tipoSegmento);
        return;
    }
    for (int k = 0; k < FormProgressivo::NUMERO_DIAGRAMMI; ++k) TipoDiagramma(k, tipoSegmento);
}

void MostraAvanzamento(int diagramma, int16_t segmento, int32_t tempoResiduo) {
    if (diagramma < 0 || diagramma >= FormProgressivo::NUMERO_DIAGRAMMI) return;
    FormProgressivo& f = formProgressivo();
    CursoreProgresso& cursore = f.Lin_Prog(diagramma);
    const bool parcheggiato = segmento == -1;
    cursore.Segmento = parcheggiato ? -1 : static_cast<int>(segmento);
    cursore.TempoResiduo = parcheggiato ? 0 : tempoResiduo;
    f.Lab_Percent(diagramma).Visible = !parcheggiato;
}

void CaricaRicettaAttiva(int diagramma, int32_t programma) {
    if (programma < 0 || diagramma < 0 || diagramma >= FormProgressivo::NUMERO_DIAGRAMMI) return;
    FormProgressivo& f = formProgressivo();
    const QString impianto = QString::number(diagramma + 1);
    // The plant's recipe files in name order; a recipe file keeps its program
    // number less one. Every match is taken in turn: the last one stays drawn.
    const QDir cartella(PercorsoLocale(PercorsoRicette()[static_cast<size_t>(diagramma + 1)]));
    const QStringList nomi =
        cartella.entryList({QStringLiteral("*.prj")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : nomi) {
        const QString file = cartella.filePath(nome);
        if (LeggiFileIni(file, "Impianto", "Numero", "*") != impianto) continue;
        if (Val(LeggiFileIni(file, "Programma", "Numero", "*")) + 1 != programma) continue;
        f.Pic_Diagramma(diagramma).Tag = QStringLiteral("1");
    }
    f.LabPrgAttivo(diagramma).setCaption(QString::number(programma));
}
