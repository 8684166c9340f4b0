#pragma once
// The lasting state of the two-step workflow: four phase list files in the
// program folder, each a header line and one batch name a line, and the
// open-orders file, one open order a line, that a server folder supplies.
//
//   stage 1 "Elenco_Bon.lst" [COMMESSE ATTIVE]  Lst_Bonifica     (in hardening)
//   stage 2 "Elenco_Par.lst" [COMMESSE CHIUSE]  Lst_Parcheggio   (parked)
//   stage 3 "Elenco_Rin.lst" [COMMESSE ATTIVE]  Lst_Rinvenimento (in tempering)
//   stage 4 "Elenco_End.lst" [COMMESSE CHIUSE]  Lst_Chiuso       (closed)
//
// The window's lists are the working copy: each move edits them and then
// rewrites the four files together.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Creates a missing phase list file with its header (fase: 1 "Elenco_Bon.lst",
// 2 "Elenco_Rin.lst", 3 "Elenco_End.lst", 4 "Elenco_Par.lst"); an existing
// file is left alone.
void CreaElencoFase(int fase);

// The entries of a phase list file's bytes: the lines after the header (CR LF
// or LF, Windows-1252), trimmed, blank ones left out; nothing when the first
// line, trimmed, is not the header.
std::optional<std::vector<QString>> VociElencoFase(const QByteArray& dati, const QString& intestazione);
// The bytes of a phase list file: the header, then one entry a line, each
// ended by CR LF.
QByteArray ComponiElencoFase(const QString& intestazione, const std::vector<QString>& voci);

// Fills the four phase lists, stage by stage. A file missing, unreadable or
// with another header stops the loading with that stage's message: the lists
// after it keep what they held, and until a load succeeds the lists are not
// written back (ElenchiFasiSalvabili).
void CaricaElenchiFasi();

// False, after the loading message of the stage that failed at the last
// load, while the lists on screen are not the whole content of their files.
bool ElenchiFasiSalvabili();

// Writes the four files from the lists, all or none: each goes to a
// temporary file first and they are renamed only when all four are written.
// False after the saving message of the stage that failed (or the loading
// message while the lists may not be saved); every file is then as it was.
bool SalvaElenchiFasi();

// Fills Lst_CDF (the order names, less those in the workflow when
// Chk_Elimina_CDF is ticked) and Lst_Mirror (every line whole) from the file
// in the folder; empties Lab_NoteComm.
void CaricaOrdiniAperti(QString cartella, const QString& file);

// Appends one line to the local open-orders file (created when missing; a
// last line without its line break is ended first). False when it could not.
bool AggiungiOrdineAperto(const QString& riga);

// The order name of a line of the open-orders file, cut to the configured
// length (0: the whole line).
QString NomeOrdineAperto(const QString& riga, int lunghezza);

// A name that makes a plain file name in a folder: not empty, not only dots,
// no "/", "\", ":", "*", "?", '"', "<", ">", "|" and no control character.
bool NomeFileSemplice(const QString& nome);
