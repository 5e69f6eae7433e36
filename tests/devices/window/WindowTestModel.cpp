/*
 * Builds the model window in order. First comes a status tab with Edit, Cancel and a 0..20
 * attenuation box, then three empty tabs, all four registered with their roles. Next the device
 * info and parameter table are installed, and last a tab editor is made on the "status" edit area.
 * The overridden hooks only record what the base asked for, in public counters and flags that
 * tests can read.
 */
#include "WindowTestModel.h"

#include <QVBoxLayout>

#include <stdexcept>

TWindowModelForm::TWindowModelForm()
{
    setWindowTitle(QStringLiteral("WindowModel"));
    tabStatus = new QWidget(this);
    tabStatus->setObjectName(QStringLiteral("tabStatus"));
    auto* layout = new QVBoxLayout(tabStatus);
    TabStatus_btnEdit = new QPushButton(tabStatus);
    TabStatus_btnEdit->setObjectName(QStringLiteral("TabStatus_btnEdit"));
    TabStatus_btnCancel = new QPushButton(tabStatus);
    TabStatus_btnCancel->setObjectName(QStringLiteral("TabStatus_btnCancel"));
    TabStatus_speAttenuation = new QSpinBox(tabStatus);
    TabStatus_speAttenuation->setObjectName(QStringLiteral("TabStatus_speAttenuation"));
    TabStatus_speAttenuation->setRange(0, 20);
    layout->addWidget(TabStatus_btnEdit);
    layout->addWidget(TabStatus_btnCancel);
    layout->addWidget(TabStatus_speAttenuation);
    tabConfiguration = new QWidget(this);
    tabChangeModel = new QWidget(this);
    tabDeviceModel = new QWidget(this);
    AddDeviceTab(tabStatus, QStringLiteral("Status"), TTabRole::Status);
    AddDeviceTab(tabConfiguration, QStringLiteral("Configuration"), TTabRole::Configuration);
    AddDeviceTab(tabChangeModel, QStringLiteral("Change Model"), TTabRole::ChangeModel);
    AddDeviceTab(tabDeviceModel, QStringLiteral("Device Model"), TTabRole::DeviceModel);

    InitializeDevice(
        std::make_unique<TWindowModelDeviceInfo>(), std::make_unique<TWindowModelParameters>());
    // The editor dereferences OrvoDeviceInfo(), so it is created after InitializeDevice. Its
    // accept action builds a 15-byte body whose first byte holds the attenuation, and queues it as
    // a status write for page 0.
    StatusEditor = new TOrvoTabEditor(
        TabStatus_btnEdit, TabStatus_btnCancel, *OrvoDeviceInfo(), EditArea("status"),
        [this] {
            QByteArray body(15, '\0');
            body[0] = char(TabStatus_speAttenuation->value());
            OrvoDeviceInfo()->AddCommandSetToTaskList(OrvoCommand::StatusWrite, 0, body);
        },
        this);
    StatusEditor->WatchControls(tabStatus);
}

void TWindowModelForm::BuildDeviceViews()
{
    // Throws only when FailBuilding has been set, so the base's handling of a failed build can be
    // exercised.
    if (FailBuilding)
        throw std::runtime_error("no filters");
}

void TWindowModelForm::RefreshTabs()
{
    // Counts only the refreshes that the status editor allows.
    if (StatusEditor->CanRefresh())
        ++StatusRefreshes;
}

void TWindowModelForm::ApplyViewMode(bool technical)
{
    TechnicalViews = technical;
    ++ViewModeChanges;
}
