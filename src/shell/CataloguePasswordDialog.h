#pragma once
// The question for the shared catalogue server's password: a masked input in a dialog of its
// own. The answer goes to the catalogue's password keeper only; it is never shown or logged.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Opens the question and returns at once: a dialog that waited in a loop of its own would let
// the connection supervisor delete the window that asked meanwhile. `answer` runs when the user
// answers, with nullopt when they cancel.
void AskCataloguePassword(QWidget* parent, const QString& host, const QString& user,
    std::function<void(const std::optional<QString>&)> answer);

// Makes the console's password keeper ask through AskCataloguePassword, over `parent` while it
// exists; when `parent` is destroyed the keeper no longer asks later.
void InstallCataloguePasswordQuestion(QWidget* parent);
