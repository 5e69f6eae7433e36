/*
 * Shows a small password box, centred on the screen each time it appears, whose title bar has no
 * close buttons. Pressing Enter checks the typed text against the stored hash with
 * PasswordHash::Matches. It then clears the field and closes with Accepted on a match or
 * ResultAbort otherwise.
 */
#include "shell/frm_password.h"

#include "config/PasswordHash.h"

#include <QLineEdit>
#include <QScreen>

TfrmPassword::TfrmPassword(const QString& passwordHash, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , fPasswordHash(passwordHash)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral(" Type Password"));
    setFixedSize(161, 49);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setGeometry(8, 12, 145, 24);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    connect(edtPassword, &QLineEdit::returnPressed, this, &TfrmPassword::edtPasswordKeyPress);
}

void TfrmPassword::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring runs after the base show so that the dialog's final size is used.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TfrmPassword::edtPasswordKeyPress()
{
    const bool match = PasswordHash::Matches(edtPassword->text(), fPasswordHash);
    // The typed text is not kept once it has been checked.
    edtPassword->clear();
    // The dialog closes on the first Enter, so the caller gets one attempt per exec().
    done(match ? QDialog::Accepted : ResultAbort);
}
