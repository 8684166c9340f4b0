#pragma once
// The saves of the chart options dialog: each applies the dialog's settings to
// its chart and to the in-memory settings at once, and writes every key of the
// chart's section of the configuration file, changed or not.
//
// Values written: integers and colours as plain decimal text, flags "1"/"0",
// the limit boxes' texts (system number format) and the label format and time
// unit as text, all without blanks at either end.

// The real-time chart: Trend::grfGrafico, its sampling timer and X range,
// OpzioniTrend and StileTraccia; section [Form TREND].
void SalvaOpzioniTrend();
// The history chart: the chart the dialog was opened on, OpzioneStampaStorico and the
// history's track colours and widths; section [Form STORICO] (the event
// filter keys are FiltraEventi's).
void SalvaOpzioniStorico();
