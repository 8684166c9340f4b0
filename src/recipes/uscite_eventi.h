#pragma once
// A programmer's output and event configuration read from the unit, shown to
// the operator in one message and, on request, stored in its section of the
// configuration file (keys EVENT_01..EVENT_04, EVENT_10..EVENT_19 and
// OUT1_REG..OUT6_REG), so that the file matches the unit.
#include <QString>

#include <cstdint>
#include <optional>

// The function texts shown for an event code (0..13) and for an output
// function (0..4) of outputs 1-4 (analogica false) or 5-6; "" outside.
QString TestoFunzioneEvento(int codice);
QString TestoFunzioneUscita(int codice, bool analogica);
// The text of an analog range: " (0-20 mA)" or " (4-20 mA)"; nothing else.
std::optional<QString> TestoGammaAnalogica(int gamma);

// `numeroProgrammatore` as text names the programmer (state check and
// section); `eventi` -1 reads the events, any other value the outputs.
// True when the configuration was shown, stored or not; false on failure.
bool VerificaImpostazioniUsciteEventi(const QString& numeroProgrammatore, int16_t eventi, int indirizzo);
