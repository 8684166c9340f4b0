#pragma once
// Programmer commands that the external setting file passes through the
// mailboxes of the analytic table: activate a stored program, set the run state.

// Unit 90..98. 2 the program is active (written to register 90 and read back
// equal), 1 the programmer is not in Edit (nothing written), 0 any failure.
int AttivaProgrammaDaAnalitico(int numeroUnita, int programma);
// 1 the state was written to register 89 and read back equal, 0 otherwise.
int ImpostaStatoDaAnalitico(int numeroUnita, int stato);

// The change of the mailbox Analitico.LabAttivaPrg(i) or LabAttivaStato(i)
// (programmer i + 1): an empty caption is ignored; otherwise the command runs,
// its outcome is journalled, a failure marks the setting file's run as failed,
// and the caption is cleared.
void CambioAttivaPrg(int i);
void CambioAttivaStato(int i);
