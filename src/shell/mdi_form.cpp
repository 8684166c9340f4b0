#include "shell/mdi_form.h"

MDI_Form::MDI_Form(QObject* genitore) : ModelloFinestra(genitore) {}

MDI_Form& mdiForm() {
    static MDI_Form* f = new MDI_Form();
    return *f;
}
