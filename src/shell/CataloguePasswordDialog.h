#pragma once
// The question for the shared catalogue server's password: a masked input in a dialog of its
// own. The answer goes to the catalogue's password keeper only; it is never shown or logged.

#include <QString>

#include <optional>

class QWidget;

// nullopt when the user cancels.
std::optional<QString> AskCataloguePassword(
    QWidget* parent, const QString& host, const QString& user);

// Makes the console's password keeper ask through AskCataloguePassword, over `parent` while it
// exists.
void InstallCataloguePasswordQuestion(QWidget* parent);
