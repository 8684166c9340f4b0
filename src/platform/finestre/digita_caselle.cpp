#include "platform/finestre/digita_caselle.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "platform/finestre/incolla_casella.h"

CaselleDigitate::CaselleDigitate(std::vector<QLineEdit*> caselle, Tasti tasti)
    : caselle_(std::move(caselle)), tasti_(std::move(tasti)) {
    for (QLineEdit* e : caselle_) IncollaConRegole(e, [this, e](const QString& testo) { Incolla(e, testo); });
}

int CaselleDigitate::CifraRilasciata(const QKeyEvent& tasto) const {
    if (tasto.type() != QEvent::KeyRelease || tasto.isAutoRepeat() || consegnato_) return 0;
    if (tasto.key() < Qt::Key_0 || tasto.key() > Qt::Key_9) return 0;
    return (tasto.modifiers() & Qt::KeypadModifier ? 96 : 48) + (tasto.key() - Qt::Key_0);
}

int CaselleDigitate::Indice(const QLineEdit* casella) const {
    for (size_t i = 0; i < caselle_.size(); ++i)
        if (caselle_[i] == casella) return static_cast<int>(i);
    return -1;
}

void CaselleDigitate::Incolla(QLineEdit* casella, const QString& testo) {
    consegnato_ = true;
    QPointer<QLineEdit> e = casella;
    int indice = Indice(casella);
    for (const QChar c : testo) {
        if (!e || indice < 0) return;
        // The key pressed: what the rule takes goes in at the caret, over the
        // selection, within the box's length.
        const int preso = tasti_.premuto(indice, c.unicode());
        if (preso >= 0x20 && preso <= 0xFFFF && !QChar(preso).isSurrogate() &&
            QChar(preso).category() != QChar::Other_Control)
            e->insert(QString(QChar(preso)));
        // Released: only a digit key's release acts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        const QString battuto = e->text();
        tasti_.rilasciato(indice, c.unicode());
        tasti_.mostra();
        if (!e || e->text() != battuto) return;
        // The next key goes where the keyboard now is: the same box, or the
        // one the model moved it to, its whole text selected as it came in.
        auto* fuoco = qobject_cast<QLineEdit*>(e->window()->focusWidget());
        if (fuoco == e) continue;
        indice = Indice(fuoco);
        if (indice < 0) return;
        fuoco->selectAll();
        e = fuoco;
    }
}
