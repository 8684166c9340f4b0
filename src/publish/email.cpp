/*
 * Sends an alert by running an external program configured in the ini file, with the alert text as
 * its last argument, prefixed by %. Each text ends in a three-character marker that decides
 * whether it goes out: [^] and [%] always, [>] only on activation, [<] only on deactivation.
 */
#include "publish/email.h"

#include <QProcess>

#include "config/ini.h"
#include "config/pagine_abilitate.h"
#include "config/programma.h"
#include "platform/dialoghi.h"
#include "platform/percorsi.h"
#include "platform/processi.h"
#include "platform/stringhe.h"

namespace {
QString NomeImpianto(const QString& k) {
    auto nome = [](int impianto, const QString& predefinito) {
        const QString n = LeggiIni("Impianti", "NOME_IMPIANTO_" + QString::number(impianto), QString()).trimmed();
        return n.isEmpty() ? predefinito : n;
    };
    if (k == "1") return nome(1, Stringa(2503));
    if (k == "2") return nome(2, Stringa(2504));
    if (k == "3") return nome(3, Stringa(2505));
    // Any single digit from 4 to 9 takes the name of plant 4.
    if (k.size() == 1 && k[0] >= '4' && k[0] <= '9') return nome(4, Stringa(2548) + " 4");
    return QString();
}
}  // namespace

void InviaEmail(const QString& offerto, bool attivazione) {
    if (!PagineAbilitate().EmailAbilitata) return;
    const QString programma = LeggiIni("External Programs", "Email", QString()).trimmed();
    if (programma.isEmpty()) return;
    QString testo = offerto;
    QString k;
    bool ciclo = false;
    if (testo.startsWith("1$")) {
        // Every "1$" in the text is removed, not only the leading one.
        k = QString(testo).remove("1$");
        testo = Stringa(2574) + " " + k + "[^]";
        ciclo = true;
    }
    if (testo.startsWith("0$")) {
        k = QString(testo).remove("0$");
        testo = Stringa(2575) + " " + k + "[^]";
        ciclo = true;
    }
    testo.replace("|1|", ciclo ? NomeImpianto(k) : QString());
    // A text shorter than a marker has nothing to decide by, so nothing is sent.
    if (testo.size() < 3) return;
    const QString marcatore = testo.right(3);
    const bool invia = marcatore == "[^]" || marcatore == "[%]" || (marcatore == "[>]" && attivazione) ||
                       (marcatore == "[<]" && !attivazione);
    if (!invia) return;
    // For example "Door open [<]" with attivazione false sends "Door open".
    const QString avviso = testo.left(testo.size() - 3).trimmed();
    // The configured line gives the program and its own arguments; no shell reads it.
    QStringList parti = QProcess::splitCommand(programma);
    if (parti.isEmpty()) return;
    const QString eseguibile = PercorsoLocale(parti.takeFirst());
    AvviaProgramma(eseguibile, parti << "%" + avviso);
}

void EmailDiProva() {
    const int risposta =
        MsgBox(Stringa(2558).replace("|1|", "\r"), Msg::SiNoAnnulla | Msg::Domanda, Stringa(2556));
    // Yes sends a test text naming the program; No sends the bare marker, so the program gets only
    // "%".
    if (risposta == Msg::Si) InviaEmail(StringaCon(2557, TitoloProgramma()) + "[%]", true);
    else if (risposta == Msg::No) InviaEmail(QStringLiteral("[%]"), true);
}
