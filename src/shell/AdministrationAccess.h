#pragma once
// The hidden way into the administration dialog: a click on the main window's activity light
// with exactly Ctrl and Shift held, then the password, then the dialog.

#include <Qt>

class QWidget;
class TOrvoPOrvoIniFile_v2;

// Exactly Ctrl and Shift: Ctrl+Shift+Alt, a plain click or any other combination is not it.
bool IsAdministrationClick(Qt::KeyboardModifiers modifiers);

// The password dialog and, when it is passed, the administration dialog filled from the
// settings. On Accept the settings take the dialog's values and are written. True when they
// were; the caller then shows the new user mode (UserModeText).
bool RunAdministration(QWidget* parent, TOrvoPOrvoIniFile_v2& settings);

// What the main window does when a click is released on its activity light. Without settings
// (they could not be created at start) there is nothing to administer.
bool ActivityLightMouseUp(
    QWidget* parent, Qt::KeyboardModifiers modifiers, TOrvoPOrvoIniFile_v2* settings);
