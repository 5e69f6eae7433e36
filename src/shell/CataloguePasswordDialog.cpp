#include "shell/CataloguePasswordDialog.h"

#include "devices/models/catalogue/OrvoCataloguePassword.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>

std::optional<QString> AskCataloguePassword(
    QWidget* parent, const QString& host, const QString& user)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgCataloguePassword"));
    dialog.setWindowTitle(QStringLiteral("Model Catalogue"));
    dialog.setLabelText(
        QStringLiteral("Password of %1 on the catalogue server %2:").arg(user, host));
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void InstallCataloguePasswordQuestion(QWidget* parent)
{
    QPointer<QWidget> owner(parent);
    OrvoCataloguePassword().SetAsk([owner](const QString& host, const QString& user) {
        return AskCataloguePassword(owner.data(), host, user);
    });
}
