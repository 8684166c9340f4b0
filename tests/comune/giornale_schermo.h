#pragma once
// The on-screen journal as the tests read it.
#include <QStringList>

#include "platform/controlli.h"
#include "views/form_sinottico.h"

// A journal line as its code and its text: "100005|: Inizio ...".
inline QString CodiceETesto(const QString& riga) { return riga.left(6) + "|" + riga.mid(riga.indexOf(": ")); }

// The lines added to the on-screen journal since the last call.
class RigheNuoveGiornale {
public:
    QStringList operator()() {
        QStringList r;
        Elenco& l = formSinottico().Lst_Eventi;
        if (lette_ > l.ListCount()) lette_ = 0;  // the list was cleared meanwhile
        for (int i = lette_; i < l.ListCount(); ++i) r << CodiceETesto(l.List(i));
        lette_ = l.ListCount();
        return r;
    }

private:
    int lette_ = 0;
};
