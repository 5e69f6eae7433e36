/*
 * Builds a fixed-size dialog with four check boxes and a three-item user-type combo box, and keeps
 * its own copy of each value in a field. The setters write both the field and its control, so the
 * dialog opens showing whatever the caller set. Only pressing Accept copies the controls back into
 * the fields; Cancel and the close button reject and leave the fields untouched. Callers therefore
 * set the values before exec() and read the getters after an Accepted result.
 */
#include "shell/frm_administration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Creates a child widget of type T, gives it an object name, text and absolute geometry, and
// leaves it owned by `parent`. T needs a parent constructor and setText(), as QCheckBox, QLabel
// and QPushButton have.
template <typename T>
T* Make(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setText(text);
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace

TfrmAdministration::TfrmAdministration(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAdministration"));
    setWindowTitle(QStringLiteral(" PORVO Administration "));
    setFixedSize(295, 246);

    cbxLogenabled
        = Make<QCheckBox>(this, "cbxLogenabled", QStringLiteral(" Log Enabled"), 32, 14, 230, 22);
    cbxSearchForUpdates = Make<QCheckBox>(
        this, "cbxSearchForUpdates", QStringLiteral(" Search for Updates"), 32, 40, 230, 22);
    cbxChangeModel = Make<QCheckBox>(
        this, "cbxChangeModel", QStringLiteral(" Can Change Model"), 32, 66, 230, 22);
    cbxCatalogue = Make<QCheckBox>(
        this, "cbxCatalogue", QStringLiteral(" Device Model Catalogue"), 32, 92, 230, 22);
    Label1 = Make<QLabel>(this, "Label1", QStringLiteral("User Type:"), 32, 122, 230, 20);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    cbxUserType = new QComboBox(this);
    cbxUserType->setObjectName(QStringLiteral("cbxUserType"));
    cbxUserType->setGeometry(32, 144, 160, 24);
    // SetUserType and btnAcceptClick both rely on this item order: index 0 Default, 1 Technical, 2
    // Engineer.
    cbxUserType->addItems(
        { QStringLiteral("Default"), QStringLiteral("Technical"), QStringLiteral("Engineer") });
    cbxUserType->setCurrentIndex(0);
    btnAccept = Make<QPushButton>(this, "btnAccept", QStringLiteral("&Accept"), 52, 200, 85, 28);
    btnCancel = Make<QPushButton>(this, "btnCancel", QStringLiteral("&Cancel"), 158, 200, 85, 28);
    // Enter in the dialog presses Accept. Cancel does not become the default button even when it
    // has focus.
    btnAccept->setDefault(true);
    btnCancel->setAutoDefault(false);

    connect(btnAccept, &QPushButton::clicked, this, &TfrmAdministration::btnAcceptClick);
    // Cancel leaves everything as it was, as the window's close button does.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAdministration::SetLogEnabled(bool v)
{
    fLogEnabled = v;
    cbxLogenabled->setChecked(v);
}

void TfrmAdministration::SetSearchForUpdates(bool v)
{
    fSearchForUpdates = v;
    cbxSearchForUpdates->setChecked(v);
}

void TfrmAdministration::SetChangeModel(bool v)
{
    fChangeModel = v;
    cbxChangeModel->setChecked(v);
}

void TfrmAdministration::SetCatalogue(bool v)
{
    fCatalogue = v;
    cbxCatalogue->setChecked(v);
}

void TfrmAdministration::SetUserType(TUserType v)
{
    fUserType = v;
    // Selects the item whose index equals the enum's integer value, so this stays right only while
    // the enum values follow the item order.
    cbxUserType->setCurrentIndex(int(v));
}

void TfrmAdministration::btnAcceptClick()
{
    fLogEnabled = cbxLogenabled->isChecked();
    fSearchForUpdates = cbxSearchForUpdates->isChecked();
    fChangeModel = cbxChangeModel->isChecked();
    fCatalogue = cbxCatalogue->isChecked();
    // Any index other than 1 or 2 maps to Default, including -1 for an empty selection.
    switch (cbxUserType->currentIndex()) {
    case 1:
        fUserType = TUserType::Technical;
        break;
    case 2:
        fUserType = TUserType::Engineer;
        break;
    default:
        fUserType = TUserType::Default;
        break;
    }
    // The fields are filled before accept(), so a caller reading the getters after exec() returns
    // sees the new values.
    accept();
}
