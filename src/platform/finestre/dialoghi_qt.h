#pragma once
#include "platform/dialoghi.h"

// The dialogs of the program: real Qt dialogs, in front of every window.
class DialoghiQt : public Dialoghi {
public:
    int Messaggio(const QString& testo, int stile, const QString& titolo) override;
    std::optional<QString> Input(const QString& richiesta, const QString& titolo, const QString& predefinito,
                                 bool mascherato) override;
    RispostaFile File(const RichiestaFile& richiesta) override;
    std::optional<quint32> Colore(quint32 iniziale) override;
    QString Cartella(const QString& istruzione) override;
    void About(const QString& titolo, const QString& testo) override;
};
