#pragma once
// The page switches of [Pages], read once at start-up: which pages, options
// and notices the plant has.

struct PagineAbilitateDati {
    bool PaginaUtentiAbilitata = false;       // [Pages] "0"
    bool PaginaLottoAbilitata = false;        // "1"
    bool PaginaSinotticoAbilitata = false;    // "2"
    bool PaginaAnaliticoAbilitata = false;    // "3"
    bool PaginaProgressivoAbilitata = false;  // "10"
    bool PaginaRicetteAbilitata = false;      // "4"
    bool PaginaTrendAbilitata = false;        // "5"
    bool PaginaStoricoAbilitata = false;      // "6"
    bool PaginaAllarmiAbilitata = false;      // "7"
    bool MessaggiAudioAbilitati = false;      // "8"
    bool PaginaCommsAbilitata = false;        // "9"
    bool EmailAbilitata = false;              // "95"
};
PagineAbilitateDati& PagineAbilitate();
