#!/usr/bin/env python3
"""Writes the configurations of fuzz/corpus/unita/ whose instrument sections
the loader accepts or refuses for one reason each: a small plant of one
instrument (a register, a bit and a write-only line, a track on the first
line) with one key changed, added or taken away. Among them the decimals of
a register line from 0 to 5 and just past them for every register code, the
status code's option 1, the frequency, option 2 and register limits, the
head keys, the synoptic panel numbers and the [Canali] entries met before
and after the one that names a line; each access code on a line of its own,
and all of them in one section, so that every code's row meets the model.

Each file is named "verdetto_" and its case; the unit harness judges it by
its model of the loader.

Run from anywhere: python3 fuzz/genera_unita_verdetti.py
"""
import os

CARTELLA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "unita")

SINOTTICO = {"1-1": "1", "1-2": "2"}
STRUMENTO = {
    "PRESENTE": "SI", "SERIALE": "1", "DEVICE": "ERO,TLK38,41", "ADDRESS": "5", "PARAMETERS": "3",
    "ZONA": "Zona 1", "1": "Temperatura:WRW,100,1,1,0", "2": "Allarme:BR,10,1,-3,1",
    "3": "Uscita:WW,20,1,0,0",
}
CANALI = {"CHN1": "1:1,Temperatura forno"}
CODICI = ("BRW", "BR", "CRW", "CR", "WRW", "WR", "RRW", "RR", "SR", "BW", "CW", "WW", "RW")


def riga(chiave, numero, codice="WRW", registro="100", frequenza="1", opzione1="1", opzione2="0"):
    return {chiave: f"Nome {numero}:{codice},{registro},{frequenza},{opzione1},{opzione2}"}


CASI = {
    "base": {},
    # The decimals of a register line: 0 to 5, and past them.
    **{f"decimali_{d}": {"Strumento 1": riga("1", 1, opzione1=str(d))} for d in range(0, 6)},
    **{f"decimali_{n}": {"Strumento 1": riga("1", 1, opzione1=v)}
       for n, v in [("6", "6"), ("meno_1", "-1"), ("5_e_mezzo", "5.5"), ("4_9", "4.9"), ("5_e_testo", "5abc"),
                    ("esadecimale_5", "&H5"), ("esadecimale_6", "&H6"), ("meno_0", "-0"), ("spazio_5", " 5"),
                    ("vuoti", ""), ("5e0", "5E0"), ("1e1", "1E1")]},
    **{f"decimali_{c.lower()}_{d}": {"Strumento 1": riga("1", 1, codice=c, opzione1=d)}
       for c in ("WR", "RRW", "RR") for d in ("0", "5", "6", "-1")},
    # The status code takes decimals 0 only; a bit takes any message number.
    **{f"stato_{n}": {"Strumento 1": riga("1", 1, codice="SR", opzione1=v)}
       for n, v in [("0", "0"), ("1", "1"), ("0_0", "0.0"), ("meno_0", "-0"), ("testo", "x")]},
    "bit_messaggio_negativo": {"Strumento 1": riga("1", 1, codice="BR", opzione1="-999")},
    "bit_crw_messaggio_decimale": {"Strumento 1": riga("1", 1, codice="CRW", opzione1="7.5")},
    "sola_scrittura_decimali_9": {"Strumento 1": riga("1", 1, codice="WW", opzione1="9")},
    "sola_scrittura_registro_negativo": {"Strumento 1": riga("3", 3, codice="RW", registro="-1")},
    "codice_ignoto": {"Strumento 1": riga("1", 1, codice="XR")},
    # Every access code: a row with its read function, and its write function
    # in the value cell (none for the write-only codes).
    **{f"codice_{c.lower()}": {"Strumento 1": riga("1", 1, codice=c, opzione1="0")} for c in CODICI},
    "codici_tutti": {"Strumento 1": {"PARAMETERS": str(len(CODICI)),
                                     **{str(j): f"P{j}:{c},{100 + j},{j},0,1" for j, c in enumerate(CODICI, 1)}},
                     "Canali": {"CHN1": "1:1,Primo", "CHN3": "1:9,Nono", "CHN12": "1:13,Ultimo"},
                     "Sinottico": {"1-1": "9", "1-2": "4"}},
    "sinottico_stessa_riga": {"Sinottico": {"1-1": "2", "1-2": "2"}},
    "codice_con_spazio": {"Strumento 1": {"1": "Nome: WRW,100,1,1,0"}},
    "codice_minuscolo": {"Strumento 1": riga("1", 1, codice="rrw")},
    # Register, frequency and option 2.
    **{f"registro_{n}": {"Strumento 1": riga("1", 1, registro=v)}
       for n, v in [("meno_1", "-1"), ("testo", "abc"), ("esadecimale_ffff", "&HFFFF"), ("65535", "65535"),
                    ("40000", "40000"), ("spazi", " 1 2 ")]},
    **{f"frequenza_{n}": {"Strumento 1": riga("1", 1, frequenza=v)}
       for n, v in [("100", "100"), ("101", "101"), ("0", "0"), ("mezzo", "0.5"), ("100_1", "100.1")]},
    **{f"opzione2_{n}": {"Strumento 1": riga("1", 1, opzione2=v)}
       for n, v in [("1", "1"), ("2", "2"), ("meno_1", "-1"), ("con_virgola", "0,altro"), ("1_5", "1.5"),
                    ("testo", "x")]},
    "riga_senza_due_punti": {"Strumento 1": {"1": "Nome WRW,100,1,1,0"}},
    "riga_senza_nome": {"Strumento 1": {"1": ":WRW,100,1,1,0"}},
    "riga_solo_nome": {"Strumento 1": {"1": "Nome:"}},
    "riga_tre_virgole": {"Strumento 1": {"1": "Nome:WRW,100,1,1"}},
    "riga_vuota_dopo_la_quarta_virgola": {"Strumento 1": {"1": "Nome:WRW,100,1,1,"}},
    "riga_campo_vuoto": {"Strumento 1": {"1": "Nome:WRW,,1,1,0"}},
    "riga_vuota": {"Strumento 1": {"1": ""}},
    # The head of the section.
    **{f"parametri_{n}": {"Strumento 1": {"PARAMETERS": v}}
       for n, v in [("2", "2"), ("1", "1"), ("0", "0"), ("16", "16"), ("vuoto", ""), ("testo", "x"),
                    ("2_e_mezzo", "2.5"), ("1_e_mezzo", "1.5"), ("4_manca_la_chiave", "4")]},
    "parametri_3_e_mezzo": {"Strumento 1": {"PARAMETERS": "3.5", "4": "Quarto:RR,4,1,0,0"}},
    "parametri_15": {"Strumento 1": {"PARAMETERS": "15", **{str(j): f"P{j}:WR,{j},1,0,0" for j in range(4, 16)}}},
    "parametri_2_chiave_3_storta": {"Strumento 1": {"PARAMETERS": "2", "3": "storta"}},
    **{f"seriale_{n}": {"Strumento 1": {"SERIALE": v}}
       for n, v in [("2", "2"), ("3", "3"), ("vuoto", ""), ("spazi", " 2 "), ("01", "01")]},
    **{f"device_{n}": {"Strumento 1": {"DEVICE": v}}
       for n, v in [("senza_virgola", "ERO"), ("una_virgola", "ERO,"), ("due_campi", "ERO,TLK"),
                    ("codice_vuoto", "ERO,TLK,"), ("modello_vuoto", "ERO,,41"), ("costruttore_vuoto", ",TLK,41")]},
    **{f"indirizzo_{n}": {"Strumento 1": {"ADDRESS": v}}
       for n, v in [("0", "0"), ("meno_1", "-1"), ("testo", "abc"), ("5x", "5x"), ("vuoto", ""), ("mezzo", "0.5"),
                    ("esadecimale", "&H10")]},
    **{f"remoto_{n}": {"Strumento 1": {"REMOTE": v}}
       for n, v in [("ww", "ww,5"), ("wr", "WR,5"), ("sr", "SR,5"), ("senza_virgola", "WW"), ("brw", "BRW,"),
                    ("cw", "CW,x"), ("rrw", "RRW,1"), ("vuoto", "")]},
    "zona_vuota": {"Strumento 1": {"ZONA": ""}},
    **{f"presente_{n}": {"Strumento 1": {"PRESENTE": v, "SERIALE": "9"}}
       for n, v in [("no", "NO"), ("uno", "1"), ("vuoto", "")]},
    **{f"presente_{n}": {"Strumento 1": {"PRESENTE": v}} for n, v in [("si_minuscolo", " si "), ("yes", "Yes")]},
    # The synoptic panels.
    **{f"sinottico_{n}": {"Sinottico": {"1-1": v}}
       for n, v in [("15", "15"), ("16", "16"), ("meno_1", "-1"), ("vuoto", ""), ("testo", "x"), ("spazi", " 3 "),
                    ("1e1", "1E1"), ("3_e_testo", "3abc"), ("mezzo", "0.5"), ("esadecimale", "&H3")]},
    "sinottico_8_2_fuori": {"Sinottico": {"8-2": "16"}},
    "sinottico_e_parametri_storti": {"Sinottico": {"2-1": "99"}, "Strumento 1": {"SERIALE": "7"}},
    # The track entries met by the lines with a row.
    **{f"canali_{n}": {"Canali": {"CHN1": v}}
       for n, v in [("unita_0", "0:1,x"), ("etichetta_vuota", "1:1,"), ("senza_virgola", "1:1"),
                    ("unita_vuota", ":1,x"), ("niente_dopo", "1:"), ("senza_due_punti", "1,1,x"),
                    ("programmatore", "90:1,Forno"), ("altro_strumento", "2:1,x"), ("indice_testo", "1:x,y"),
                    ("etichetta_con_virgole", "1:1,a,b"), ("unita_negativa", "-1:1,x")]},
    "canali_storta_dopo_quella_della_riga": {"Canali": {"CHN1": "1:1,T", "CHN2": "storta"}},
    "canali_storta_prima_di_quella_della_riga": {"Canali": {"CHN1": "storta", "CHN2": "1:1,T"}},
    "canali_storta_dopo_le_righe": {"Canali": {"CHN1": "1:1,T", "CHN2": "1:2,A", "CHN12": "0:0,x"}},
    "canali_storta_senza_righe_lette": {"Canali": {"CHN1": "storta"},
                                        "Strumento 1": {"PARAMETERS": "1", "1": "Uscita:WW,20,1,0,0"}},
    # A second instrument after the first.
    "secondo_strumento_buono": {"Strumento 2": {**STRUMENTO, "ZONA": "Zona 2"}},
    "secondo_strumento_decimali_6": {"Strumento 2": {**STRUMENTO, **riga("2", 2, opzione1="6")}},
    "bit": {"BIT": {"0": " spento ", "1": "acceso"}},
}


def scrivi(nome, modifiche):
    sezioni = {"Sinottico": dict(SINOTTICO), "Strumento 1": dict(STRUMENTO), "Canali": dict(CANALI)}
    for sezione, chiavi in modifiche.items():
        sezioni.setdefault(sezione, {}).update(chiavi)
    testo = "".join(f"[{s}]\r\n" + "".join(f"{k}={v}\r\n" for k, v in chiavi.items()) for s, chiavi in sezioni.items())
    with open(os.path.join(CARTELLA, "verdetto_" + nome), "wb") as f:
        f.write(testo.encode("cp1252"))


for nome, modifiche in CASI.items():
    scrivi(nome, modifiche)
