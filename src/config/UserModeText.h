#pragma once
// What the main window's status bar shows for the user mode.

#include "common/OrvoTypesandConstants.h"

#include <QString>

// Nothing for Default, " Technical Mode", " Engineer Mode".
QString UserModeText(TUserType type);
