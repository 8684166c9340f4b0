#pragma once
// A window's picture for a person to look at, saved as <nome>.png only where
// SUPERVISORE_FOTO names a folder; a test run writes none.
#include <QString>
#include <QWidget>
#include <QtGlobal>

inline void Foto(QWidget* w, const QString& nome) {
    const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
    if (!cartella.isEmpty()) w->grab().save(cartella + "/" + nome + ".png");
}
