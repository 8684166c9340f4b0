#include "orders/commesse.h"

void AbilitaComandiCommesse() {}
void CaricaImpostazioniCommesse() {}
void AggiornaElenchiCommesse() {}
void SincronizzaOrdiniAperti() {}
void AzzeraSelezioneCommesse(bool) {}
