/*
 * Gates the administration dialog behind an exact Ctrl+Shift click and a password dialog.
 * ActivityLightMouseUp checks the modifiers and the settings pointer, then hands over to
 * RunAdministration. RunAdministration runs the two dialogs in order, copies five settings into
 * the administration dialog, and copies them back only after both dialogs are accepted.
 */
#include "shell/AdministrationAccess.h"

#include "config/OrvoPOrvoIniFile_v2.h"
#include "shell/frm_administration.h"
#include "shell/frm_password.h"

bool IsAdministrationClick(Qt::KeyboardModifiers modifiers)
{
    // The keypad flag says where a key came from, not which keys are held.
    modifiers &= ~Qt::KeypadModifier;
    return modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
}

bool RunAdministration(QWidget* parent, TOrvoPOrvoIniFile_v2& settings)
{
    // The password dialog receives only the stored hash. Cancelling it returns false before the
    // administration dialog is built, so the settings are never touched.
    TfrmPassword password(settings.AdministrationPasswordHash(), parent);
    if (password.exec() != QDialog::Accepted)
        return false;
    TfrmAdministration administration(parent);
    administration.SetLogEnabled(settings.LogEnabled());
    administration.SetSearchForUpdates(settings.SearchForUpdates());
    administration.SetChangeModel(settings.ChangeModelEnabled());
    administration.SetCatalogue(settings.CatalogueEnabled());
    administration.SetUserType(settings.UserType());
    if (administration.exec() != QDialog::Accepted)
        return false;
    settings.SetLogEnabled(administration.LogEnabled());
    settings.SetSearchForUpdates(administration.SearchForUpdates());
    settings.SetChangeModelEnabled(administration.ChangeModel());
    settings.SetCatalogueEnabled(administration.Catalogue());
    settings.SetUserType(administration.UserType());
    // Written once, after all five setters. Cancelling either dialog therefore leaves both the
    // settings object and its file unchanged.
    settings.Flush();
    return true;
}

bool ActivityLightMouseUp(
    QWidget* parent, Qt::KeyboardModifiers modifiers, TOrvoPOrvoIniFile_v2* settings)
{
    // A null settings pointer is refused after the modifier test, so a plain click costs nothing
    // either way.
    if (!IsAdministrationClick(modifiers) || !settings)
        return false;
    return RunAdministration(parent, *settings);
}
