#include "publish/esportazione_xml.h"

#include "config/ini.h"
#include "platform/numeri.h"
#include "platform/stazione.h"
#include "shell/mdi_form.h"

namespace {
struct ModuloEsportazioneXml {
    int esportazioni = 0;
};
}  // namespace

void ConfiguraEsportazioneXml() {
    MDI_Form& mdi = mdiForm();
    double tempo = 0;
    if (!NumeroStretto(LeggiIni("NetSend", "XML-Tempo", "0"), tempo) || tempo != static_cast<int>(tempo) || tempo < 0 ||
        tempo > 5)
        tempo = 0;
    if (FlagSi(LeggiIni("NetSend", "XML", "NO"))) {
        mdi.TimerXML.setInterval((static_cast<int>(tempo) + 1) * 10000);
        mdi.TimerXML.setEnabled(true);
        EsportaXml();
    } else {
        mdi.TimerXML.setInterval(0);
        mdi.TimerXML.setEnabled(false);
    }
}

void EsportaXml() { ++stazione().Parte<ModuloEsportazioneXml>().esportazioni; }

int EsportazioniXml() { return stazione().Parte<ModuloEsportazioneXml>().esportazioni; }
