/*
 * Loads the editor's five plant menus and the per-station table of recipe folders from the
 * [Impianti] settings, and turns a configured folder into a path of this machine. CaricaImpianti
 * fills the menu captions and the folders, and MostraImpianti sets which menus show.
 * CartellaRicetteImpianto reads the table that CaricaImpianti fills, so each entry stays empty
 * until that call.
 */
#include "recipes/impianti_ricette.h"

#include "config/ini.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "recipes/frm_programmer.h"

namespace {
struct ModuloImpiantiRicette {
    std::array<QString, 5> PercorsoRicette{};
};
}  // namespace

std::array<QString, 5>& PercorsoRicette() { return stazione().Parte<ModuloImpiantiRicette>().PercorsoRicette; }

void CaricaImpianti() {
    const QString predefinita = CartellaProgramma() + "/Ricette/";
    frmProgrammer& editor = FrmProgrammer();
    for (int n = 0; n < 5; ++n) {
        const QString nome = LeggiIni("Impianti", "NOME_IMPIANTO_" + QString::number(n), QString());
        // A missing or empty name leaves the menu's caption as it was.
        if (!nome.isEmpty()) editor.MenuImpianto_(n).Caption = nome;
    }
    for (int n = 0; n < 5; ++n) {
        const QString percorso = LeggiIni("Impianti", "PERCORSO_" + QString::number(n), QString()).trimmed();
        // A blank or missing path falls back to the Ricette folder under the program folder, so
        // after this loop no entry is empty.
        PercorsoRicette()[static_cast<size_t>(n)] = percorso.isEmpty() ? predefinita : percorso;
    }
}

void MostraImpianti() {
    frmProgrammer& editor = FrmProgrammer();
    for (int n = 0; n < 5; ++n)
        editor.MenuImpianto_(n).Visible = FlagSi(LeggiIni("Impianti", "IMPIANTO_" + QString::number(n), "NO"));
}

QString CartellaRicette(const QString& configurata) {
    if (configurata.contains(QLatin1Char(':'))) return PercorsoLocale(configurata);
    if (configurata.startsWith(QLatin1Char('/'))) return PercorsoLocale(configurata);
    QString relativa = configurata;
    while (relativa.startsWith(QLatin1Char('\\'))) relativa.remove(0, 1);
    return PercorsoLocale(UnisciPercorso(CartellaProgramma(), relativa));
}

QString CartellaRicetteImpianto(int impianto) {
    // A plant outside 0..4 gives an empty string.
    if (impianto < 0 || impianto >= static_cast<int>(PercorsoRicette().size())) return QString();
    return CartellaRicette(PercorsoRicette()[static_cast<size_t>(impianto)]);
}
