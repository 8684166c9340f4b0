// The external setting file and the command-sequence files on any bytes, on
// a plant of two programmers (1 and 9, zones P and X) and one instrument with
// recipe parameters and a recipe, the units simulated, every wait and the
// frame of every write the units take recorded and no wait taken. The rest of
// the input, cut at NUL bytes: the setting file, then the eight sequence files
// "1V.seq" to "4F.seq".
//
// Every line (the first few of each file) is judged alone against the model
// of its layout (comune/modello_comandi.h): a line of the setting file as a
// file of its own, run; a line of a sequence file run by itself. Then the
// setting file runs (again while it leaves work for the next pass), each run
// judged whole by the model, and after each run the sequence its outcome
// chooses, judged whole with the writes it sent, each as the frame the line
// would carry. A sequence file is only read, never changed.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

#include "comune/ambiente.h"
#include "comune/modello_comandi.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "control/sequenze.h"
#include "control/set_esterno.h"
#include "run/stato.h"
#include "bus/comunicazione.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/suoni.h"
#include "settings/file_comandi.h"
#include "settings/impostazioni_seriale.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "units/caricatori_unita.h"
#include "views/analitico.h"

namespace {
using namespace modello_comandi;

const QByteArray IMPIANTO =
    "[Programmatore 1]\r\nPRESENTE=SI\r\nSTATUS=RR,89,2,3\r\nSERIALE=1\r\nDEVICE=ERO,DM4,42\r\nADDRESS=1\r\n"
    "REMOTE=WW,100\r\nPARAMETERS=2\r\nZONA=Forno\r\nIMPIANTO=0\r\nRICETTA=2\r\nRic_01=SET POINT:WRW,1,1,1\r\n"
    "Ric_02=TEMPO:WRW,2,1,0\r\n1=Set point:WRW,1,1,1,0\r\n2=Tempo:WR,2,1,0,0\r\n"
    "[Programmatore 9]\r\nPRESENTE=SI\r\nSTATUS=RR,89,2,3\r\nSERIALE=1\r\nDEVICE=ERO,DM4,42\r\nADDRESS=9\r\n"
    "REMOTE=WW,100\r\nPARAMETERS=2\r\nZONA=Vasca\r\nIMPIANTO=0\r\nRICETTA=1\r\nRic_01=RAMPA:WRW,3,1,1\r\n"
    "1=Rampa:WRW,3,1,1,0\r\n2=Uscita:RR,4,1,0,0\r\n"
    "[Strumento 1]\r\nPRESENTE=SI\r\nSERIALE=1\r\nDEVICE=ERO,TLK38,41\r\nADDRESS=5\r\nPARAMETERS=2\r\n"
    "ZONA=Zona 1\r\nIMPIANTO=0\r\nRICETTA=1\r\nRic_01=TEMPERATURA:WRW,100,1,1\r\n1=Temperatura:WRW,100,1,1,0\r\n"
    "2=Allarme:BR,10,1,-3,1\r\n";
const QByteArray RICETTA =
    "[Impianto]\r\nNumero=0\r\n[Programma]\r\nNumero=4\r\n[Programmatore]\r\nParametro_01=850,5\r\n"
    "Parametro_02=30\r\n[Strumento 1]\r\nParametro_01=12\r\n";

// What the model knows of this plant: the parameters each unit shows, and
// the recipe's program (its number plus one) and parameter lines (parameter
// i under "Parametro_" i, from 01, its comma a point), programmers 1 and 9
// and instrument 1 all of plant 0.
Impianto ImpiantoDelBanco() {
    Impianto i;
    i.parametri = {{1, {"Temperatura", "Allarme"}}, {90, {"Set point", "Tempo"}}, {98, {"Rampa", "Uscita"}}};
    i.ricetta = "tempra.prj";
    i.impiantoRicetta = 0;
    i.espansione = {"P>5", "P@SET POINT:850.5", "P@TEMPO:30", "X>5", "X@RAMPA:850.5", "1@TEMPERATURA:12"};
    return i;
}

const char* const FILE_SEQUENZA[] = {"1V.seq", "2V.seq", "3V.seq", "4V.seq", "1F.seq", "2F.seq", "3F.seq", "4F.seq"};

// The lines of each file judged alone.
constexpr int RIGHE_GIUDICATE = 40;

// What the readers did: the waits, the frames of the writes to the units, the mailboxes
// written, the sounds played, the network messages put in the send box.
struct Registro {
    std::vector<int> attese;
    std::vector<Trama> scritture;
    QList<Casella> caselle;
    QStringList suoni;
    QStringList rete;
    void Svuota() { *this = Registro(); }
};

class SuoniRegistrati : public Suoni {
public:
    explicit SuoniRegistrati(QStringList& suoni) : suoni_(suoni) {}
    void Riproduci(const QString& file) override { suoni_ << file; }

private:
    QStringList& suoni_;
};

// Notes every text written into the control, before its own handler runs.
void Osserva(Etichetta& e, std::function<void(const QString&)> nota) {
    e.Change = [&e, prima = e.Change, nota = std::move(nota)] {
        if (!e.Caption().isEmpty()) nota(e.Caption());
        if (prima) prima();
    };
}

void Osserva(Registro& r) {
    Analitico& an = analitico();
    for (int i = 0; i <= 8; ++i) {
        Osserva(an.LabAttivaPrg(i), [&r, i](const QString& t) { r.caselle.append({Casella::Programma, i, t}); });
        Osserva(an.LabAttivaStato(i), [&r, i](const QString& t) { r.caselle.append({Casella::Stato, i, t}); });
    }
    Osserva(an.LabAttivaPar, [&r](const QString& t) { r.caselle.append({Casella::Parametro, -1, t}); });
    Osserva(strumenti().Txt_NetSend, [&r](const QString& t) { r.rete << t; });
    ImpostaSuoni(std::make_unique<SuoniRegistrati>(r.suoni));
    ImpostaDormi([&r](int ms) { r.attese.push_back(ms); });
    ImpostazioniBus().ScritturaSimulata = [&r](const Richiesta& trama) { r.scritture.push_back(trama); };
}

QStringList FileDelSetEsterno(const Ambiente& ambiente) {
    return QDir(ambiente.percorso()).entryList({"Auto.txt*"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// One line of the setting file, as a file of its own.
void RigaSetEsternoSola(const Ambiente& ambiente, const QByteArray& byte, const Impianto& impianto, Registro& reg) {
    const RigaSet m = RigaSetEsterno(SenzaSpazi(DaCp1252(byte)), impianto);
    const QString sequenzaPrima = NumeroSequenza();
    analitico().LabAttivaPar.setCaption(QString());
    ambiente.scrivi("Auto.txt", byte + "\r\n");
    reg.Svuota();
    const int esito = EseguiFileSetEsterno();
    const QStringList rimasti = FileDelSetEsterno(ambiente);
    const QByteArray dopo = ambiente.leggi("Auto.txt");
    QFile::remove(ambiente.percorso("Auto.txt"));
    if (!m.giudicata) return;
    PROPRIETA(esito == (!m.riuscita ? 0 : m.ricetta ? 2 : 1));
    PROPRIETA(NumeroSequenza() == m.sequenza.value_or(sequenzaPrima));
    if (m.azione && m.riuscita) PROPRIETA(!reg.attese.empty() && reg.attese.back() == 50);
    else PROPRIETA(reg.attese == m.attese);
    PROPRIETA(reg.caselle == (m.casella ? QList<Casella>{*m.casella} : QList<Casella>{}));
    if (!m.azione) PROPRIETA(EsitoSetEsterno() == m.riuscita);
    PROPRIETA(rimasti == (m.ricetta ? QStringList{"Auto.txt"} : QStringList{}));
    if (m.ricetta) PROPRIETA(Righe(dopo) == impianto.espansione);
}

// One line of a sequence file, run by itself.
void RigaSequenzaSola(const Ambiente& ambiente, const QString& letta, Registro& reg) {
    const QString t = SenzaSpazi(letta);
    const RigaSequenza m = RigaDiSequenza(t);
    strumenti().Txt_NetSend.setText(QString());
    auto& dialoghiScriptati = static_cast<DialoghiScriptati&>(dialoghi());
    dialoghiScriptati.mostrati.clear();
    reg.Svuota();
    const bool esito = EseguiRigaSequenza(t);
    if (!m.giudicata) return;
    PROPRIETA(esito == m.riuscita);
    PROPRIETA(reg.attese == m.attese);
    PROPRIETA(reg.scritture == Trame(m.scritture));
    PROPRIETA(reg.rete == (m.rete && !m.rete->isEmpty() ? QStringList{*m.rete} : QStringList{}));
    PROPRIETA(reg.suoni == (m.suono ? QStringList{ambiente.percorso(*m.suono)} : QStringList{}));
    PROPRIETA(reg.caselle.isEmpty());
    const auto& mostrati = dialoghiScriptati.mostrati;
    if (m.icona == 0) {
        PROPRIETA(mostrati.isEmpty());
        return;
    }
    PROPRIETA(mostrati.size() == 1 && mostrati[0].tipo == "MsgBox");
    PROPRIETA(mostrati[0].titolo == "Impostazione tramite file esterno" && mostrati[0].testo == m.testo);
    PROPRIETA((mostrati[0].stile & 0xF0) == m.icona && (mostrati[0].stile & 0x0F) == Msg::OkSolo);
}

// The sequence of NumeroSequenza and the letter, judged whole: a file that
// is not there is not done, and writes nothing.
void SequenzaScelta(const QList<QByteArray>& parti, const QString& lettera, Registro& reg) {
    int indice = -1;
    for (int i = 0; i < 8; ++i)
        if (NumeroSequenza() + lettera + ".seq" == FILE_SEQUENZA[i]) indice = i;
    const std::optional<CorsaSequenza> atteso = indice >= 0 && indice + 1 < parti.size()
                                                    ? FileSequenza(parti[indice + 1])
                                                    : CorsaSequenza{false, {}};
    reg.scritture.clear();
    const bool esito = EseguiFileSequenza(lettera);
    if (!atteso) return;
    PROPRIETA(esito == atteso->riuscita);
    PROPRIETA(reg.scritture == Trame(atteso->scritture));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 64 * 1024) return 0;
    Registro reg;
    Ambiente ambiente;
    ambiente.scrivi(NOME_FILE_CONFIGURAZIONE, IMPIANTO);
    ambiente.scrivi("Ricette/tempra.prj", RICETTA);
    ImpostaPercorsiProgramma();
    ModoSimulazione() = true;
    // Whatever still goes to the line (the port is closed) gives up at once.
    PROPRIETA(ImpostaTimeOut(0) && ImpostaTentativi(1));
    if (!CaricaStrumenti() || !CaricaProgrammatori()) PROPRIETA(!"the harness's plant loads");
    PercorsiProgramma().FileSetEsterno = ambiente.percorso("Auto.txt");
    SetEsternoAttivo() = true;
    EsitoSetEsterno() = true;
    NumeroSequenza() = "1";
    Osserva(reg);
    const Impianto impianto = ImpiantoDelBanco();

    const QList<QByteArray> parti = Byte(dati, n).split('\0');
    for (int i = 0; i < 8 && i + 1 < parti.size(); ++i) ambiente.scrivi(FILE_SEQUENZA[i], parti[i + 1]);
    QList<QByteArray> prima;
    for (const char* s : FILE_SEQUENZA) prima << ambiente.leggi(s);

    for (const QByteArray& parte : parti) {
        const QStringList righe = Righe(parte);
        PROPRIETA(RigheDiTesto(parte) == righe);
        for (const QString& riga : righe) {
            PROPRIETA(LeggiNumeroSequenza(riga) == modello_comandi::Sequenza(riga));
            PROPRIETA(TogliSpazi(riga) == SenzaSpazi(riga));
            PROPRIETA(NomeNellaCartella(riga) == NomeInCartella(riga));
        }
    }

    const QList<QByteArray> righeSet = RigheByte(parti[0]);
    for (int i = 0; i < righeSet.size() && i < RIGHE_GIUDICATE; ++i)
        RigaSetEsternoSola(ambiente, righeSet[i], impianto, reg);
    for (int f = 1; f < parti.size() && f <= 8; ++f) {
        const QStringList righe = Righe(parti[f]);
        for (int i = 0; i < righe.size() && i < RIGHE_GIUDICATE; ++i) RigaSequenzaSola(ambiente, righe[i], reg);
    }

    NumeroSequenza() = "1";
    ambiente.scrivi("Auto.txt", parti[0]);
    for (int passata = 0; passata < 3; ++passata) {
        if (!CopiaSetEsternoInAttesa() && !QFileInfo::exists(PercorsoSetEsterno())) break;
        const CorsaSet m = FileSetEsterno(ambiente.leggi("Auto.txt"), impianto);
        const QString sequenzaPrima = NumeroSequenza();
        reg.Svuota();
        const int esito = EseguiFileSetEsterno();
        if (m.giudicata) {
            PROPRIETA(esito == m.risultato);
            PROPRIETA(NumeroSequenza() == m.sequenza.value_or(sequenzaPrima));
            if (m.attese) PROPRIETA(reg.attese == *m.attese);
            if (m.esito) PROPRIETA(EsitoSetEsterno() == *m.esito);
            PROPRIETA(Righe(ambiente.leggi("Auto.txt")) == m.file);
            PROPRIETA(FileDelSetEsterno(ambiente) == (esito == 2 ? QStringList{"Auto.txt"} : QStringList{}));
        }
        SequenzaScelta(parti, esito == 1 ? "V" : "F", reg);
    }
    NumeroSequenza() = "2";
    SequenzaScelta(parti, "V", reg);
    SequenzaScelta(parti, "F", reg);

    for (int i = 0; i < 8; ++i) PROPRIETA(ambiente.leggi(FILE_SEQUENZA[i]) == prima[i]);
    return 0;
}
