#pragma once
// What the embedded Firebird engine takes from the process it is loaded into, set right. The
// engine keeps its lock table and temporary files in folders shared by every user of the machine
// unless told otherwise, and when it loads it takes SIGINT and SIGTERM for its own shutdown, after
// which the console would neither end on a signal nor reach the catalogue again.

#include <QString>

// Once per process, before the engine first loads (from the thread that starts catalogue work):
// FIREBIRD_LOCK and FIREBIRD_TMP name folders of this user's own (0700), under the user's runtime
// folder (XDG_RUNTIME_DIR) or else the temporary folder; values the environment already gives are
// kept. The process's SIGINT and SIGTERM handling is noted as it is then. Empty when done;
// otherwise why not (a folder that cannot be made, or one owned by another user).
QString OrvoCataloguePrepareEngine();

// Puts back the SIGINT and SIGTERM handling noted by OrvoCataloguePrepareEngine, after work that
// may have loaded the engine; a signal then reaches the console's own handling again.
void OrvoCatalogueRestoreSignals();

// Whether a driver's text says the embedded engine has shut down (after a signal it took), which
// no retry mends.
bool OrvoCatalogueEngineShutDown(const QString& driverError);

// The folder FIREBIRD_LOCK and FIREBIRD_TMP are made under, for this user.
QString OrvoCatalogueEngineFolder();
