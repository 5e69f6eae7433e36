#pragma once
// The Device Model tab of a model window: lists the catalogue's definitions of the window's
// model, shows the one clicked, and writes it into the device ("Set Parameters"). Every model
// window with a catalogue target adds it through its base (AddDeviceModelTab); the base decides
// when it shows.

#include "devices/catalogue/OrvoCatalogue.h"
#include "devices/catalogue/OrvoCatalogueDefinition.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TClassOrvoDeviceGUI;

class TOrvoDeviceModelTab : public QWidget
{
    Q_OBJECT
public:
    explicit TOrvoDeviceModelTab(TClassOrvoDeviceGUI* form);

    // "Refresh Device List": the model's definitions into sgdDevices, below its header row. This
    // and the load return at once; the tab is disabled until the catalogue has answered.
    void tabDeviceModel_btnRefreshDeviceListClick();
    // A click on a row of sgdDevices loads that row's definition.
    void sgdDevicesClick(int row);
    // Loads a definition and, when it has parameters, shows it; a definition without any
    // leaves the fields as they were.
    void tabDeviceModel_LoadDeviceModelInformation(const QString& ciu);
    // "Set Parameters": the loaded definition into the device, after the user's confirmation.
    void tabDeviceModel_btnSetParametersClick();

    // The definition loaded last: its CIU and its lines.
    const QString& LoadedCIU() const { return fCIU; }
    const QStringList& LoadedLines() const { return fLines; }

private:
    void ShowList(const QList<TOrvoCatalogueEntry>& entries);
    void ShowSummary(const TOrvoCatalogueSummary& s);
    TOrvoCatalogue Catalogue() const;
    QString ModelClass() const;

    TClassOrvoDeviceGUI* fForm;
    QString fCIU;
    QStringList fLines;

    QPushButton* tabDeviceModel_btnRefreshDeviceList = nullptr;
    QTableWidget* sgdDevices = nullptr;
    QLineEdit* tabDeviceModel_edtCIU = nullptr;
    QLineEdit* tabDeviceModel_edtCustomerModel = nullptr;
    QLineEdit* tabDeviceModel_edtDescription = nullptr;
    QLineEdit* tabDeviceModel_edtFilterDescription = nullptr;
    std::array<QLineEdit*, 8> tabDeviceModel_edtNominal {};
    QPushButton* tabDeviceModel_btnSetParameters = nullptr;
};
