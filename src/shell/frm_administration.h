#pragma once
// The hidden administration dialog: logging, the update check, the permission to change a
// device's model, the model catalogue's Device Model tab, and the user mode. Writing a property
// also sets its control; Accept copies the controls back into the properties.

#include "common/OrvoTypesandConstants.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TfrmAdministration : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAdministration(QWidget* parent = nullptr);

    bool LogEnabled() const { return fLogEnabled; }
    void SetLogEnabled(bool v);
    bool SearchForUpdates() const { return fSearchForUpdates; }
    void SetSearchForUpdates(bool v);
    bool ChangeModel() const { return fChangeModel; }
    void SetChangeModel(bool v);
    bool Catalogue() const { return fCatalogue; }
    void SetCatalogue(bool v);
    TUserType UserType() const { return fUserType; }
    void SetUserType(TUserType v);

private:
    void btnAcceptClick();

    bool fLogEnabled = false;
    bool fSearchForUpdates = false;
    bool fChangeModel = false;
    bool fCatalogue = false;
    TUserType fUserType = TUserType::Default;

    QCheckBox* cbxLogenabled = nullptr;
    QCheckBox* cbxSearchForUpdates = nullptr;
    QCheckBox* cbxChangeModel = nullptr;
    QCheckBox* cbxCatalogue = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cbxUserType = nullptr;
    QPushButton* btnAccept = nullptr;
    QPushButton* btnCancel = nullptr;
};
