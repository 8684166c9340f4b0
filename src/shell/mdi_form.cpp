/*
 * Sets up the main window's model: toolbar separators and picture, timer intervals, menu captions,
 * the sizes of the Local/Remote key and the logos, and the tags of Start's drop-down. The sequence
 * number and the notes program line live in a per-station part, so each accessor returns a
 * reference that callers write through.
 */
#include "shell/mdi_form.h"
#include "platform/stazione.h"

#include "config/inizializza.h"

namespace {
struct ModuloFinestraPrincipale {
    QString NumeroSequenza{};
    QString ProgrammaPostIt{};
};
}  // namespace

QString& NumeroSequenza() { return stazione().Parte<ModuloFinestraPrincipale>().NumeroSequenza; }
QString& ProgrammaPostIt() { return stazione().Parte<ModuloFinestraPrincipale>().ProgrammaPostIt; }

MDI_Form::MDI_Form(QObject* genitore) : ModelloFinestra(genitore) {
    // Separators of the toolbar: buttons 2, 10 and 13.
    for (int i : {2, 10, 13}) Toolbar.Buttons(i).Separatore = true;
    Toolbar.Buttons(16).Image = 15;  // the clock of "Attesa"
    TimerRemoto.setInterval(2000);
    MenuFile.Caption = "File";
    MenuFine.Caption = "Fine Programma";
    MenuPostit.Caption = "Post-it";
    MenuAmministrazione.Caption = "Amministrazione";
    MenuAbout0.Caption = "&?";
    MenuAbout.Caption = "Informazioni su...";
    TimerSubito.setInterval(500);
    TimerAvvioProgrammatore.setInterval(5000);
    TimerXML.setInterval(30000);
    Cmd_Rem2.Width = 855;
    Cmd_Rem2.Height = 615;
    // Each row gives one logo's width, then its height.
    const double loghi[3][2] = {{1530, 720}, {4530, 780}, {3780, 780}};
    for (int i = 0; i < 3; ++i) {
        Pic_Logo(i).Width = loghi[i][0];
        Pic_Logo(i).Height = loghi[i][1];
    }
    // Start's drop-down: items 1..11 with the tags "1".."11".
    for (int k = 1; k <= 11; ++k) Toolbar.Buttons(14).ButtonMenus(k).Tag = QString::number(k);
}

MDI_Form& mdiForm() { return stazione().Parte<MDI_Form>(); }

void ImpostaTestiPulsanti() {
    const auto& c = NomiComandi();
    // Buttons 2, 10 and 13 get no caption because they are the separators set in the constructor.
    const std::pair<int, QString> testi[] = {
        {1, c.ComandoUtenti},   {3, c.ComandoLotto},   {4, c.ComandoSinottico}, {5, c.ComandoAnalitico},
        {6, c.ComandoProgressivo}, {7, c.ComandoRicette}, {8, c.ComandoTrend},  {9, c.ComandoStorico},
        {11, c.ComandoComms},   {12, c.ComandoAllarmi}, {14, c.ComandoStart},  {15, c.ComandoStop},
        {16, c.ComandoAttesa}};
    MDI_Form& mdi = mdiForm();
    for (const auto& [i, testo] : testi) mdi.Toolbar.Buttons(i).Caption = testo;
}
