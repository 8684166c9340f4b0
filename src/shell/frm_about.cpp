/*
 * Fills the About box model: its caption and contact address at construction, then, on load, the
 * product name, the version text and the address label, which it makes visible.
 */
#include "shell/frm_about.h"

#include "config/programma.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"

Frm_About::Frm_About(QObject* genitore) : ModelloFinestra(genitore) {
    setCaption(QStringLiteral("Informazioni su..."));
    IndirizzoEmail = QStringLiteral("assistenza@brevant-tolvek.example");
}

void Frm_About::Form_Load() {
    lblProductName.setCaption(TitoloProgramma());
    lblVersion.setCaption(TestoVersione(VERSIONE_MAGGIORE, VERSIONE_MINORE, VERSIONE_REVISIONE));
    Lab_EMail.setCaption(IndirizzoEmail);
    Lab_EMail.Visible = true;
}

Frm_About& frmAbout() { return stazione().Parte<Frm_About>(); }

QString TestoVersione(int maggiore, int minore, int revisione) {
    // The minor number and the revision are joined with no separator between them.
    return Stringa(1500) + " " + QString::number(maggiore) + "." + QString::number(minore) + QString::number(revisione);
}
