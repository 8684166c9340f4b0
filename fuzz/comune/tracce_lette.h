#pragma once
// What both track-file harnesses check of a file read.
#include <QByteArray>
#include <QtEndian>

#include <vector>

#include "comune/proprieta.h"
#include "platform/codepage.h"
#include "settings/file_tracce.h"

// A day file read whole: its header and records come from its bytes and are
// what the writer makes of the labels, dates and values read.
inline void ControllaTracceLette(const QByteArray& byte, const ContenutoTracce& letto) {
    const IntestazioneTracce& h = letto.Intestazione;
    PROPRIETA(h.H >= LUNGHEZZA_MINIMA_INTESTAZIONE && h.H <= byte.size());
    PROPRIETA(h.T >= 0 && h.T <= MASSIMO_TRACCE && h.Etichette.size() == h.T);
    const qint64 r = h.LunghezzaCampione();
    PROPRIETA(letto.Campioni.size() % r == 0);
    PROPRIETA(letto.NumeroCampioni() == (byte.size() - h.H) / r);
    PROPRIETA(letto.Campioni == byte.mid(h.H, letto.Campioni.size()));

    // The header as the writer makes it from the labels read.
    bool corte = true;
    for (const QString& e : h.Etichette) corte = corte && ACp1252(e).size() <= LUNGHEZZA_MASSIMA_ETICHETTA;
    if (corte) {
        QByteArray intestazione = CodificaIntestazione(h.Etichette);
        qToLittleEndian<qint32>(h.N, intestazione.data() + 2);
        // A last label read without its closing TAB (it ends at the header's
        // end) is written with it, in a header one byte longer.
        QByteArray attesa = byte.left(h.H);
        if (!attesa.endsWith('\t')) {
            attesa.append('\t');
            qToLittleEndian<qint16>(static_cast<qint16>(attesa.size()), attesa.data());
        }
        PROPRIETA(intestazione == attesa);
    }

    // Each record as the writer makes it from the date and values read.
    std::vector<float> valori(static_cast<size_t>(h.T));
    for (qint64 c = 0; c < letto.NumeroCampioni(); ++c) {
        for (int i = 0; i < h.T; ++i) valori[static_cast<size_t>(i)] = letto.Valore(c, i);
        PROPRIETA(CodificaCampione(letto.Data(c), valori, h.T) == letto.Campioni.mid(c * r, r));
    }
}
