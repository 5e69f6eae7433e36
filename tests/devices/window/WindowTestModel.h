/*
 * Declares the model's binary and normal parameter layouts and the field list that pairs them. It
 * also declares the device definition: read order, poll pages, rates, priority writes and edit
 * area. Finally it declares the device info that wraps this definition, and the form, whose
 * widgets and counters are public for tests.
 */
#pragma once
// A model window built on the window base the way real models are: a small device whose
// complete reading is 7 pages and 14 parameter blocks (21 frames), a status tab with an
// Edit/Cancel pair and one attenuation box whose accept queues a status write.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/framework/OrvoParametersTable.h"
#include "devices/window/ClassOrvoDeviceForm.h"

#include <QPushButton>
#include <QSpinBox>

#pragma pack(push, 1)
// The packed layout has no padding: 2 + 5 + 40 + 24 + 100 + 20 + 662 = 853 bytes, as the
// static_assert checks.
struct TWindowModelBinary
{
    uint16_t ParametersCount;
    BYTEARRAY05 DeviceType;
    BYTEARRAY40 DeviceCIU;
    BYTEARRAY24 DeviceCustomerModel;
    BYTEARRAY100 DeviceDescription;
    BYTEARRAY20 DeviceClassName;
    std::array<uint8_t, 662> Rest;
};
#pragma pack(pop)

// The unpacked counterpart holds the same members with STR types for the text fields, which makes
// it 5 bytes larger in total, at 858.
struct TWindowModelNormal
{
    uint16_t ParametersCount;
    STR05 DeviceType;
    STR40 DeviceCIU;
    STR24 DeviceCustomerModel;
    STR100 DeviceDescription;
    STR20 DeviceClassName;
    std::array<uint8_t, 662> Rest;
};
static_assert(sizeof(TWindowModelBinary) == 853);
static_assert(sizeof(TWindowModelNormal) == 858);

struct TWindowModelFields : TOrvoParameterFieldList<TWindowModelBinary, TWindowModelNormal>
{
    // ORVO_FIELD names a member that must exist in both layouts, so adding a field means adding it
    // to both structs and to this list.
    static constexpr std::array Fields {
        ORVO_FIELD(ParametersCount),
        ORVO_FIELD(DeviceType),
        ORVO_FIELD(DeviceCIU),
        ORVO_FIELD(DeviceCustomerModel),
        ORVO_FIELD(DeviceDescription),
        ORVO_FIELD(DeviceClassName),
        ORVO_FIELD(Rest),
    };
};

class TWindowModelParameters : public TOrvoParametersTable<TWindowModelFields>
{
};

// The seven requests here serve as both the read order and the initial requests in the definition.
inline constexpr TOrvoCmd WindowModelReadOrder[] {
    { OrvoCommand::Status, 0 },
    { OrvoCommand::Config, 0 },
    { OrvoCommand::Config, 1 },
    { OrvoCommand::Config, 2 },
    { OrvoCommand::Info, 0 },
    { OrvoCommand::Init, 0 },
    { OrvoCommand::Init, 1 },
};
inline constexpr TOrvoPollPage WindowModelPollPages[] {
    { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Info, 0 },
};
inline constexpr uint8_t WindowModelPriorityCommands[] { OrvoCommand::StatusWrite,
    OrvoCommand::ConfigWrite, OrvoCommand::SerialNumberWrite, OrvoCommand::EngineeringWrite,
    OrvoCommand::Block64Write };

inline constexpr TOrvoEditArea WindowModelEditAreas[] {
    { "status", 3, 7, 0, 25 },
};

// Each rates array has five entries. The first-read and technical rates are identical, and the
// default user rates differ from them only in the third and fourth entries.
inline constexpr TOrvoDeviceDefinition WindowModelDefinition {
    .ModelName = "WindowModel",
    .ReadOrder = WindowModelReadOrder,
    .InitialRequests = WindowModelReadOrder,
    .PollPages = WindowModelPollPages,
    .StartRates = { 5, 5, 5, 5, 5 },
    .FirstReadRates = { 100, 50, 30, 2, 4 },
    .TechnicalRates = { 100, 50, 30, 2, 4 },
    .DefaultUserRates = { 100, 50, 3, 3, 4 },
    .PriorityCommands = WindowModelPriorityCommands,
    .EditAreas = WindowModelEditAreas,
};

class TWindowModelDeviceInfo : public TClassOrvoDeviceInfo
{
public:
    // Passes the definition and a fresh parameter table to the base. The form's constructor hands
    // its own pair to InitializeDevice.
    TWindowModelDeviceInfo()
        : TClassOrvoDeviceInfo(WindowModelDefinition, std::make_unique<TWindowModelParameters>())
    {
    }
};

class TWindowModelForm : public TClassOrvoDeviceGUI
{
public:
    TWindowModelForm();

    // The widgets are set by the constructor and parented to the form, and they are public so
    // tests can reach them directly.
    QWidget* tabStatus = nullptr;
    QWidget* tabConfiguration = nullptr;
    QWidget* tabChangeModel = nullptr;
    QWidget* tabDeviceModel = nullptr;
    QPushButton* TabStatus_btnEdit = nullptr;
    QPushButton* TabStatus_btnCancel = nullptr;
    QSpinBox* TabStatus_speAttenuation = nullptr;
    TOrvoTabEditor* StatusEditor = nullptr;
    // These are written only by the hooks below: StatusRefreshes by RefreshTabs, and
    // ViewModeChanges and TechnicalViews by ApplyViewMode. FailBuilding is read by
    // BuildDeviceViews.
    int StatusRefreshes = 0;
    int ViewModeChanges = 0;
    bool TechnicalViews = false;
    bool FailBuilding = false;

protected:
    void BuildDeviceViews() override;
    void RefreshTabs() override;
    void ApplyViewMode(bool technical) override;
};
