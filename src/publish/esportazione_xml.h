#pragma once
// The periodic XML snapshot of the plant.

// Reads [NetSend] "XML" and "XML-Tempo" (0 to 5; anything else counts as 0):
// with "XML" on, MDI_Form.TimerXML ticks every (XML-Tempo + 1) x 10 s and one
// export runs at once; otherwise the timer stops (interval 0).
void ConfiguraEsportazioneXml();
// One export cycle. The snapshot files come with the XML subsystem; until then
// a cycle only counts itself.
void EsportaXml();
// The export cycles run so far.
int EsportazioniXml();
