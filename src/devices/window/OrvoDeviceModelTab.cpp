/*
 * Builds the Device Model tab and wires its refresh button, its device table and its Set
 * Parameters button to asynchronous catalogue requests. A refresh lists the definitions of the
 * form's model class in sgdDevices under a caption row. A click on a row loads that row's
 * definition by its CIU, keeps the CIU and lines in fCIU and fLines, and fills the read-only
 * fields from their summary. Set Parameters hands the kept CIU and lines to the form, so it does
 * something only after a load that returned lines. Each request disables the whole tab until its
 * callback runs, and failures go to the form's ReportError.
 */
#include "devices/window/OrvoDeviceModelTab.h"

#include "devices/catalogue/OrvoCatalogue.h"
#include "devices/window/ClassOrvoDeviceForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// Object name and caption of each nominal value, in the order of TOrvoCatalogueSummary.
const std::array<std::pair<const char*, const char*>, 8> NominalFields { {
    { "tabDeviceModel_edtUplinkGain", "Uplink gain (dB)" },
    { "tabDeviceModel_edtDownlinkGain", "Downlink gain (dB)" },
    { "tabDeviceModel_edtUplinkPower", "Uplink power (dBm)" },
    { "tabDeviceModel_edtDownlinkPower", "Downlink power (dBm)" },
    { "tabDeviceModel_edtUplinkAttRange", "Uplink attenuation range (dB)" },
    { "tabDeviceModel_edtDownlinkAttRange", "Downlink attenuation range (dB)" },
    { "tabDeviceModel_edtUplinkAGCRange", "Uplink AGC range (dB)" },
    { "tabDeviceModel_edtDownlinkAGCRange", "Downlink AGC range (dB)" },
} };

// Only ShowSummary fills these fields. Making them read-only keeps the user from typing into them,
// and TOrvoTabEditor::Watch skips read-only line edits if this tab is ever watched.
QLineEdit* readOnlyField(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

// Without ItemIsEditable the cells stay read-only even apart from the table's NoEditTriggers, yet
// rows can still be selected and clicked.
QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

TOrvoDeviceModelTab::TOrvoDeviceModelTab(TClassOrvoDeviceGUI* form)
    : QWidget(form)
    , fForm(form)
{
    setObjectName(QStringLiteral("tabDeviceModel"));
    auto* layout = new QVBoxLayout(this);

    tabDeviceModel_btnRefreshDeviceList
        = new QPushButton(QStringLiteral("Refresh Device List"), this);
    tabDeviceModel_btnRefreshDeviceList->setObjectName(
        QStringLiteral("tabDeviceModel_btnRefreshDeviceList"));
    layout->addWidget(tabDeviceModel_btnRefreshDeviceList, 0, Qt::AlignLeft);

    sgdDevices = new QTableWidget(this);
    sgdDevices->setObjectName(QStringLiteral("sgdDevices"));
    // The columns are row number, CIU and description. The fourth never gets an item, and ShowList
    // gives it width 0.
    sgdDevices->setColumnCount(4);
    sgdDevices->horizontalHeader()->setVisible(false);
    // The number column is narrow and the last one hidden (width 0).
    sgdDevices->horizontalHeader()->setMinimumSectionSize(0);
    sgdDevices->verticalHeader()->setVisible(false);
    sgdDevices->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgdDevices->setSelectionMode(QAbstractItemView::SingleSelection);
    sgdDevices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(sgdDevices, 1);

    auto* fields = new QFormLayout();
    tabDeviceModel_edtCIU = readOnlyField(this, QStringLiteral("tabDeviceModel_edtCIU"));
    tabDeviceModel_edtCustomerModel
        = readOnlyField(this, QStringLiteral("tabDeviceModel_edtCustomerModel"));
    tabDeviceModel_edtDescription
        = readOnlyField(this, QStringLiteral("tabDeviceModel_edtDescription"));
    tabDeviceModel_edtFilterDescription
        = readOnlyField(this, QStringLiteral("tabDeviceModel_edtFilterDescription"));
    fields->addRow(QStringLiteral("CIU"), tabDeviceModel_edtCIU);
    fields->addRow(QStringLiteral("Customer model"), tabDeviceModel_edtCustomerModel);
    fields->addRow(QStringLiteral("Description"), tabDeviceModel_edtDescription);
    fields->addRow(QStringLiteral("Filters"), tabDeviceModel_edtFilterDescription);
    // Each nominal edit sits at the same index as its caption in NominalFields, and ShowSummary
    // relies on that pairing when it writes s.Nominal[i] into tabDeviceModel_edtNominal[i].
    for (std::size_t i = 0; i < NominalFields.size(); ++i) {
        tabDeviceModel_edtNominal[i]
            = readOnlyField(this, QString::fromLatin1(NominalFields[i].first));
        fields->addRow(QString::fromLatin1(NominalFields[i].second), tabDeviceModel_edtNominal[i]);
    }
    layout->addLayout(fields);

    tabDeviceModel_btnSetParameters = new QPushButton(QStringLiteral("Set Parameters"), this);
    tabDeviceModel_btnSetParameters->setObjectName(
        QStringLiteral("tabDeviceModel_btnSetParameters"));
    layout->addWidget(tabDeviceModel_btnSetParameters, 0, Qt::AlignLeft);

    connect(tabDeviceModel_btnRefreshDeviceList, &QPushButton::clicked, this,
        &TOrvoDeviceModelTab::tabDeviceModel_btnRefreshDeviceListClick);
    // The column is ignored, so a click anywhere in a row selects that row's definition.
    connect(sgdDevices, &QTableWidget::cellClicked, this,
        [this](int row, int) { sgdDevicesClick(row); });
    connect(tabDeviceModel_btnSetParameters, &QPushButton::clicked, this,
        &TOrvoDeviceModelTab::tabDeviceModel_btnSetParametersClick);
}

// Returns an empty string when the form has no device info; the listing is still requested with
// it.
QString TOrvoDeviceModelTab::ModelClass() const
{
    const TClassOrvoDeviceInfo* device = fForm->OrvoDeviceInfo();
    return device ? QString::fromLatin1(device->Definition().ModelName) : QString();
}

TOrvoCatalogue TOrvoDeviceModelTab::Catalogue() const
{
    // A new catalogue is built for every request from the form's current settings, so changed
    // settings take effect on the next refresh or load.
    return TOrvoCatalogue(fForm->CatalogueSettings(), &fForm->fLogs);
}

void TOrvoDeviceModelTab::tabDeviceModel_btnRefreshDeviceListClick()
{
    // The tab stays disabled until the answer, so no second click starts another listing. The
    // answer comes to this tab, so it is dropped with the window if the window goes first.
    setEnabled(false);
    Catalogue().ListDevices(ModelClass(), this, [this](const TOrvoCatalogueResult& r) {
        setEnabled(true);
        // The list is redrawn even on failure, so a failed listing shows whatever entries came
        // back, possibly none, before the error is reported.
        ShowList(r.Entries);
        if (!r.Ok)
            fForm->ReportError(r.ErrorMessage);
    });
}

void TOrvoDeviceModelTab::ShowList(const QList<TOrvoCatalogueEntry>& entries)
{
    sgdDevices->clearContents();
    // Row 0 is the caption row, so n entries need n+1 rows. For example, 3 entries fill rows 1 to
    // 3, numbered "1" to "3". An empty list leaves only the caption row.
    sgdDevices->setRowCount(1 + int(entries.size()));
    sgdDevices->setItem(0, 0, cell(QString()));
    sgdDevices->setItem(0, 1, cell(QStringLiteral(" DEVICE_CIU")));
    sgdDevices->setItem(0, 2, cell(QStringLiteral(" DESCRIPTION")));
    for (int i = 0; i < int(entries.size()); ++i) {
        const TOrvoCatalogueEntry& e = entries.at(i);
        sgdDevices->setItem(i + 1, 0, cell(QString::number(i + 1)));
        // The leading space is only padding; sgdDevicesClick trims it off before the text is used
        // as a CIU.
        sgdDevices->setItem(i + 1, 1, cell(QLatin1Char(' ') + e.CIU));
        sgdDevices->setItem(i + 1, 2, cell(QLatin1Char(' ') + e.Description));
    }
    // Widths are in pixels: 25 for the number, 150 for the CIU and 350 for the description. The 0
    // hides the fourth column, which works because the minimum section size was lowered to 0.
    const int widths[] { 25, 150, 350, 0 };
    for (int c = 0; c < 4; ++c)
        sgdDevices->setColumnWidth(c, widths[c]);
}

void TOrvoDeviceModelTab::sgdDevicesClick(int row)
{
    // Row 0 is the header.
    const QTableWidgetItem* item = row >= 1 ? sgdDevices->item(row, 1) : nullptr;
    // The item is null for the caption row or an empty cell, and then nothing is loaded.
    if (item)
        tabDeviceModel_LoadDeviceModelInformation(item->text().trimmed());
}

void TOrvoDeviceModelTab::tabDeviceModel_LoadDeviceModelInformation(const QString& ciu)
{
    setEnabled(false);
    // On failure or when no lines come back, fCIU, fLines and the fields keep the previous
    // definition, so Set Parameters would still write that one.
    Catalogue().LoadDefinition(
        ciu, this, [this, key = ciu.trimmed()](const TOrvoCatalogueResult& r) {
            setEnabled(true);
            if (!r.Ok) {
                fForm->ReportError(r.ErrorMessage);
                return;
            }
            if (r.Lines.isEmpty())
                return;
            // The CIU and the lines are replaced together, and only on a non-empty result, so they
            // always describe the same definition.
            fCIU = key;
            fLines = r.Lines;
            ShowSummary(OrvoCatalogueSummaryOf(fCIU, fLines));
        });
}

void TOrvoDeviceModelTab::ShowSummary(const TOrvoCatalogueSummary& s)
{
    tabDeviceModel_edtCIU->setText(s.CIU);
    tabDeviceModel_edtCustomerModel->setText(s.CustomerModel);
    tabDeviceModel_edtDescription->setText(s.Description);
    tabDeviceModel_edtFilterDescription->setText(s.FilterDescription);
    for (std::size_t i = 0; i < s.Nominal.size(); ++i)
        tabDeviceModel_edtNominal[i]->setText(QString::number(s.Nominal[i]));
}

void TOrvoDeviceModelTab::tabDeviceModel_btnSetParametersClick()
{
    // fLines stays empty until a load has returned lines.
    if (fLines.isEmpty()) {
        fForm->ReportError(QStringLiteral("Choose a definition of the list first."));
        return;
    }
    fForm->SetParametersFromCatalogue(fCIU, fLines);
}
