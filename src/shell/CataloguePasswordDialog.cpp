/*
 * Asks for the catalogue server's password in a non-blocking masked input dialog and passes the
 * answer to a callback. InstallCataloguePasswordQuestion connects this to the shared password
 * keeper, so the keeper's later questions open over the given window. It disconnects the keeper
 * again when that window is destroyed.
 */
#include "shell/CataloguePasswordDialog.h"

#include "devices/catalogue/OrvoCataloguePassword.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>

void AskCataloguePassword(QWidget* parent, const QString& host, const QString& user,
    std::function<void(const std::optional<QString>&)> answer)
{
    auto* dialog = new QInputDialog(parent);
    // Deleted when it closes, so each question leaves nothing behind once it is answered or
    // cancelled.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("dlgCataloguePassword"));
    dialog->setWindowTitle(QStringLiteral("Model Catalogue"));
    dialog->setLabelText(
        QStringLiteral("Password of %1 on the catalogue server %2:").arg(user, host));
    dialog->setTextEchoMode(QLineEdit::Password);
    // These hints ask input methods not to predict or remember the typed text.
    dialog->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // The dialog is the connection's context, so the connection ends when the dialog is deleted.
    // Any result other than Accepted, including closing the window, reports nullopt.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int result) {
        if (result == QDialog::Accepted)
            answer(dialog->textValue());
        else
            answer(std::nullopt);
    });
    // open() shows the dialog window-modal and returns at once, unlike exec().
    dialog->open();
}

void InstallCataloguePasswordQuestion(QWidget* parent)
{
    // A QPointer becomes null when the window is destroyed, so a question is never given a
    // dangling parent.
    QPointer<QWidget> owner(parent);
    OrvoCataloguePassword().SetAskLater(
        [owner](const QString& host, const QString& user, TOrvoCataloguePassword::TAnswer answer) {
            AskCataloguePassword(owner.data(), host, user, std::move(answer));
        });
    // The keeper outlives the window: once the window is gone, its question must not be put by a
    // dialog of nobody's, which nothing would ever answer.
    QObject::connect(parent, &QObject::destroyed, [] { OrvoCataloguePassword().SetAskLater({}); });
}
