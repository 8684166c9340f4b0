/*
 * Builds the About box's widgets and binds them to the frmAbout model. The product, version and
 * e-mail labels follow the model's fields, and the e-mail label's underline follows the model's
 * FontUnderline, which the pointer entering or leaving the label sets. OK, Enter, Return, Esc and
 * the close box all go through the local Chiudi, which calls the model's close hook when one is
 * set and otherwise hides the model.
 */
#include "shell/finestre/finestra_about.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "shell/frm_about.h"

namespace {
void Chiudi() {
    if (frmAbout().Chiudi) frmAbout().Chiudi();
    else frmAbout().Hide();
}
}  // namespace

FinestraAbout::FinestraAbout(QWidget* genitore)
    : QWidget(genitore, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      VistaModello(this, frmAbout()) {
    Frm_About& a = frmAbout();
    auto* prodotto = new QLabel(this);
    QFont fp(QStringLiteral("Arial"));
    fp.setPointSizeF(21.75);
    fp.setBold(true);
    fp.setItalic(true);
    prodotto->setFont(fp);
    auto* versione = new QLabel(this);
    QFont fv(QStringLiteral("Arial"));
    fv.setPointSizeF(15.75);
    fv.setBold(true);
    versione->setFont(fv);
    for (QLabel* l : {prodotto, versione}) l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    email_ = new QLabel(this);
    email_->setObjectName(QStringLiteral("Lab_EMail"));
    email_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    email_->setCursor(Qt::PointingHandCursor);
    email_->setMouseTracking(true);
    // The filter lets the window see the label's enter, leave and release events.
    email_->installEventFilter(this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [] { Chiudi(); });
    auto* l = new QGridLayout(this);
    l->addWidget(prodotto, 0, 0, 1, 2);
    l->addWidget(versione, 1, 0, 1, 2);
    l->setRowStretch(2, 1);
    l->addWidget(email_, 3, 0);
    l->addWidget(ok, 3, 1, Qt::AlignRight);
    // A fixed 511 by 215 pixels, so the layout cannot resize the box.
    setFixedSize(511, 215);
    LegaTitolo();
    Lega(prodotto, a.lblProductName);
    Lega(versione, a.lblVersion);
    Lega(email_, a.Lab_EMail);
    // Runs on each change of the model's address field and copies only the underline into the
    // label's current font.
    Lega(a.Lab_EMail, [this, &e = a.Lab_EMail] {
        QFont f = email_->font();
        f.setUnderline(e.FontUnderline);
        email_->setFont(f);
    });
}

void FinestraAbout::Mostra() {
    // Cleared on each showing, so the box always opens without the underline, whatever the pointer
    // last did.
    frmAbout().Lab_EMail.FontUnderline = false;
    VistaModello::Mostra();
    activateWindow();
}

bool FinestraAbout::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == email_) {
        switch (evento->type()) {
            case QEvent::Enter: frmAbout().Lab_EMail.FontUnderline = true; break;
            case QEvent::Leave: frmAbout().Lab_EMail.FontUnderline = false; break;
            case QEvent::MouseButtonRelease:
                // Acts on release, not press; returning true keeps the event from the label.
                QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + frmAbout().IndirizzoEmail));
                return true;
            default: break;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void FinestraAbout::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape || evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        Chiudi();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void FinestraAbout::closeEvent(QCloseEvent* evento) {
    // Ignored, so Qt does not close the widget; Chiudi decides what happens.
    evento->ignore();
    Chiudi();
}
