#pragma once
#include "platform/dialoghi.h"

// The dialogs of the program: real Qt dialogs, in front of every window.
class DialoghiQt : public Dialoghi {
public:
    int Messaggio(const QString& testo, int stile, const QString& titolo) override;
    std::optional<QString> Input(const QString& richiesta, const QString& titolo, const QString& predefinito,
                                 bool mascherato) override;
    RispostaFile File(const RichiestaFile& richiesta) override;
    std::optional<quint32> Colore(quint32 iniziale, const QString& titolo = QString()) override;
    QString Cartella(const QString& istruzione) override;
    void About(const QString& titolo, const QString& testo) override;
    std::optional<SceltaStampante> Stampante(const QString& titolo) override;
};

// Puts Qt's own translations of the language in use on the application, so
// that the standard buttons of boxes and dialogs speak it ("Sì", "Annulla").
// False when there is no translation for it (English needs none).
bool InstallaTraduzioniQt();
