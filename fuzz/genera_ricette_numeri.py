#!/usr/bin/env python3
"""Writes the recipe inputs of fuzz/corpus/ricetta/ that hold the number forms
the leading-number routine reads: several hexadecimal and octal digits in
either case, signs, blanks, tabs and other characters inside and around the
digits, exponents (E and D, with a sign), decimals and halves, the limits of
the 16-bit and 32-bit ranges and one past them.

A file of forms puts each form in the program positions (the first nine), in a
segment type (Tipo_Segmento and Tipo_Tempo of the segments in turn) and, as a
value, in a parameter of the programmer or of instrument 1, a segment's
setpoint or duration and the texts of the program. A form with white space
at an end is written in quotes, which the layout takes off.

The files the editor of plant 1 takes hold positions within its lists and
segment types within 16 bits, in those forms; each file it refuses holds one
segment type just past 16 bits.

Run from anywhere: python3 fuzz/genera_ricette_numeri.py
"""
import os

CARTELLA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ricetta")

POSIZIONI_PROGRAMMA = [
    ("Programma", "Numero"), ("Programma", "Segmenti"), ("Programma", "Ripetizioni"),
    ("Programma", "SP_Init_1"), ("Programma", "Tempo_Rampa"), ("Programma", "Tempo_Stasi"),
    ("Fine Programma", "Reset Eventi"), ("Fine Programma", "Tipo Controllo"),
    ("Fine Programma", "Gruppo PID Finale"),
]

# Each form as the number routine sees it (the value once the layout has
# taken its quotes off).
FORME = {
    "numeri_esadecimali": [
        "&H7FFF", "&h7fff", "&HAbC", "&hAbC", "&H8000", "&HFFFF", "&hffff", "&H0FFFF",
        "&H00008000", "&H10000", "&H7FFFFFFF", "&H80000000", "&HFFFFFFFF", "&h0000ffffffff",
        "&H100000000", "&HFFFFFFFFF", "&H1E2", "&HD", "&H1G", "&H", "&Hx", "& H 1F", "&H7F F",
        "&H1\tF", "-&H10", "+&H10", "&H-1", "&H+1", "&HF.8", "&&H1", "&X10", "&", "&H0001",
    ],
    "numeri_ottali": [
        "&O777", "&o17", "&O7", "&O77777", "&O100000", "&O177777", "&o0177777", "&O200000",
        "&O17777777777", "&O20000000000", "&O37777777777", "&O40000000000", "&O8", "&O78",
        "&O19", "&O17E2", "& O 1 7", "-&O7", "&O-7", "&o777\t7", "&OAB", "&O", "\t&O12\t",
    ],
    "numeri_spazi_tab": [
        "1 2", "\t-3", "- 3", "+ 4", "1\t2\t3", " 1 . 5 ", "1 E 2", "1e - 2", " \t 7 \t ",
        "\t-\t5", "&\tH\t1\tF", " 2 . 5", "3\r4", "\r5", "1\xa02", "1\x0b2", "1\x0c2",
        "- 1 e + 1", "6 .", "\t\t", "- ", "+\t.\t5",
    ],
    "numeri_esponenti": [
        "1E2", "1e2", "1D2", "1d2", "5E-1", "15E-1", "25D-1", "1E+2", "1D+2", "35e-1", "35d-1",
        "1E", "1E+", "1E-", "1D", "2Ex", "1.5E1", ".5E1", "5.E-1", "1E-400", "1E400", "-1D400",
        "1E0005", "2147483647E0", "2147483648E0", "-2147483649D0", "1E9", "3E9", "-3D9",
        "1E2.5", "1F2", "1e2e3", "0.0000000000000000000000000000000000000001E40", "-25E-1",
        "5D-1x",
    ],
    "numeri_limiti_interi": [
        "-32768", "32767", "-32769", "32768", "-2147483648", "2147483647", "-2147483649",
        "2147483648", "2147483646", "-2147483647", "4294967295", "4294967296", "-4294967296",
        "99999999999999999999", "999999999999999", "9999999999999999", "-0", "+0",
        "000000000000000000032767", "-000000000000000000032769", "-999999999999999",
        "123456789012345", "1234567890123456",
    ],
    "numeri_decimali_mezzi": [
        "0.5", "1.5", "2.5", "-0.5", "-1.5", "-2.5", "32766.5", "32767.5", "-32768.5",
        "-32769.5", "2147483646.5", "2147483647.5", "-2147483648.5", "-2147483647.5",
        "0.49999999999999994", "0.50000000000000001", "1.4999999999999999",
        "2.5000000000000001", ".5", "5.", "1.", "-.5", "+.5", "3.14159", "-7.51", "1.5.5",
        "2,5", ".", "-.",
    ],
}

# Plant 1's editor takes these: positions within its lists, 16 segments in
# use whose types fit 16 bits.
CARICABILE_PROGRAMMA = ["&H59", "&o17", "1 0 1", "5E-1", "2.5", "&O1", "-1D0", "\t-\t1", "&h5"]
CARICABILE_TIPI = [
    "32767", "-32768", "&H7FFF", "&H8000", "&HFFFF", "&O77777", "&O100000", "&O177777",
    "32767.4", "-32768.5", "32766.5", "3276.7E1", "-3.2768D4", "\t-32768\t", "3 2 7 6 7",
    "&h7fFf", "&O0177777", "&H0000", "-32767.5", "&hfFfF", "327.67e+2", "-3276.8d+1",
    "+32767", "&O0", "0.5", "-0.5", "\t+\t3\t2\t7\t6\t7", "1E-400", "&H1\tF", "-1", "&o7", "&HA",
]

# One segment type just past 16 bits each: the editor refuses the file.
OLTRE_16_BIT = {
    "tipo_segmento_32768": ("Tipo_Segmento", "32768"),
    "tipo_tempo_meno_32769": ("Tipo_Tempo", "-32769"),
    "tipo_segmento_32767_e_mezzo": ("Tipo_Segmento", "32767.5"),
    "tipo_tempo_meno_32768_6": ("Tipo_Tempo", "-32768.6"),
    "tipo_segmento_esadecimale_cinque_cifre": ("Tipo_Segmento", "&H08000"),
    "tipo_tempo_esadecimale_ffff_cinque_cifre": ("Tipo_Tempo", "&H0FFFF"),
    "tipo_segmento_ottale_200000": ("Tipo_Segmento", "&O200000"),
    "tipo_tempo_esponente_d": ("Tipo_Tempo", "3.2768D4"),
    "tipo_segmento_spazi_tab": ("Tipo_Segmento", "\t-3 2 7 6\t9"),
}


def valore(forma):
    """The form as a value in the file: in quotes when white space stands at an end."""
    return '"' + forma + '"' if forma != forma.strip() else forma


def componi(sezioni):
    """The bytes of a recipe: sections in order, each a list of (key, value)."""
    righe = []
    for nome, chiavi in sezioni:
        righe.append("[" + nome + "]")
        righe += [k + "=" + v for k, v in chiavi]
    return "".join(r + "\r\n" for r in righe).encode("cp1252")


def file_di_forme(forme):
    sezioni = {"Impianto": [("Numero", "1")], "Programma": [], "Fine Programma": []}
    for (sezione, chiave), forma in zip(POSIZIONI_PROGRAMMA, forme):
        sezioni[sezione].append((chiave, valore(forma)))
    testi = [("SP_Init_2", 0), ("Timer_01_A", 1), ("Timer_19_E", 2)]
    sezioni["Programma"] += [(k, valore(forme[i])) for k, i in testi if i < len(forme)]
    if len(forme) > 3:
        sezioni["Fine Programma"] += [("Uscita Regolante", valore(forme[3])), ("SetPoint Finale", valore(forme[4]))]
    for s in range(0, len(forme), 2):
        coppia = forme[s:s + 2]
        chiavi = [("Tipo_Segmento", valore(coppia[0])), ("SP_Finale", valore(coppia[0]))]
        if len(coppia) > 1:
            chiavi += [("Tipo_Tempo", valore(coppia[1])), ("Durata", valore(coppia[1]))]
        sezioni["Segmento %02d" % (s // 2 + 1)] = chiavi
    sezioni["Programmatore"] = [("Parametro_%02d" % (p + 1), valore(f)) for p, f in enumerate(forme[:40])]
    sezioni["Strumento 1"] = [("Parametro_%02d" % (p + 1), valore(f)) for p, f in enumerate(forme[40:50])]
    return componi(sezioni.items())


def file_caricabile():
    sezioni = {"Impianto": [("Numero", "1")], "Programma": [], "Fine Programma": []}
    for (sezione, chiave), forma in zip(POSIZIONI_PROGRAMMA, CARICABILE_PROGRAMMA):
        sezioni[sezione].append((chiave, valore(forma)))
    for s in range(0, len(CARICABILE_TIPI), 2):
        sezioni["Segmento %02d" % (s // 2 + 1)] = [
            ("Tipo_Segmento", valore(CARICABILE_TIPI[s])), ("Tipo_Tempo", valore(CARICABILE_TIPI[s + 1])),
            ("SP_Finale", valore(CARICABILE_TIPI[s])), ("Durata", valore(CARICABILE_TIPI[s + 1]))]
    return componi(sezioni.items())


def file_oltre(chiave, forma):
    return componi([("Impianto", [("Numero", "1")]), ("Segmento 01", [(chiave, valore(forma))])])


def main():
    uscite = {nome: file_di_forme(forme) for nome, forme in FORME.items()}
    uscite["numeri_caricabili"] = file_caricabile()
    uscite.update({nome: file_oltre(*c) for nome, c in OLTRE_16_BIT.items()})
    for nome, dati in uscite.items():
        with open(os.path.join(CARTELLA, nome), "wb") as f:
            f.write(dati)


if __name__ == "__main__":
    main()
