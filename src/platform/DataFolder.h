#pragma once
// Where the console keeps its settings file and activity logs: the computer's common application
// data folder on Windows (C:\ProgramData), the user's data folder elsewhere, each with the
// subfolder "Dirazovi Orvo". Tests redirect it with QStandardPaths::setTestModeEnabled or
// SetDataFolderOverride and never touch the real one.

#include <QString>

inline const QString OrvoDataFolderName = QStringLiteral("Dirazovi Orvo");

// The folder, without a trailing separator; it may not exist yet.
QString OrvoDataFolder();
// Creates the folder when missing; false (with the reason in `error`) when it cannot be.
bool CreateOrvoDataFolder(const QString& folder, QString* error = nullptr);
// A path inside the data folder for a plain file name (no folders, no ".."); empty otherwise.
QString OrvoDataFile(const QString& folder, const QString& fileName);

// Replaces the folder for the rest of the run; empty restores the normal one.
void SetDataFolderOverride(const QString& folder);
