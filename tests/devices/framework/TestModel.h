/*
 * The binary struct is the table as the device holds it, packed to 467 bytes and fetched in
 * 64-byte blocks. The second struct is its decoded form, and TTestModelFieldList pairs their
 * fields by name for TOrvoParametersTable. TestModelDefinition gathers the command orders, poll
 * pages, start rates, priority writes, filter kinds and edit areas that TClassOrvoDeviceInfo runs
 * its cycle from. TClassOrvoDeviceInfoTestModel adds the decoded status, AGC reference and uplink
 * gain.
 */
#pragma once
// A small device model declared the way every real model is: two parameter records and one
// field list, a definition of its command cycle as data, and a decoder of its own pages.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/framework/OrvoParametersTable.h"

#pragma pack(push, 1)
struct TTestModelParametersBinaryStruct
{
    uint16_t ParametersCount;
    BYTEARRAY05 DeviceType;
    BYTEARRAY40 DeviceCIU;
    BYTEARRAY24 DeviceCustomerModel;
    BYTEARRAY100 DeviceDescription;
    BYTEARRAY20 DeviceClassName;
    // Sits at offset 191, after 2 + 5 + 40 + 24 + 100 + 20 bytes, which the tests compare with the
    // same byte of the device image.
    uint8_t DeviceUplinkGaindb;
    uint8_t DeviceSynthesizersCount;
    std::array<TSynthesizer41xxDefinitionRecord, 2> SynthesizerParameters;
    std::array<TOrvoFilterDefinition7, 2> FilterStructureParameters;
};
#pragma pack(pop)

struct TTestModelParametersStruct
{
    uint16_t ParametersCount;
    STR05 DeviceType;
    STR40 DeviceCIU;
    STR24 DeviceCustomerModel;
    STR100 DeviceDescription;
    STR20 DeviceClassName;
    uint8_t DeviceUplinkGaindb;
    uint8_t DeviceSynthesizersCount;
    std::array<TSynthesizer41xxDefinitionRecord, 2> SynthesizerParameters;
    std::array<TOrvoFilterDefinition7, 2> FilterStructureParameters;
};
// This size sets the block count: 467 bytes fill eight 64-byte blocks, the last holding 19.
static_assert(sizeof(TTestModelParametersBinaryStruct) == 467);
static_assert(sizeof(TTestModelParametersStruct) == 472);

struct TTestModelFieldList
    : TOrvoParameterFieldList<TTestModelParametersBinaryStruct, TTestModelParametersStruct>
{
    static constexpr std::array Fields {
        ORVO_FIELD(ParametersCount),
        ORVO_FIELD(DeviceType),
        ORVO_FIELD(DeviceCIU),
        ORVO_FIELD(DeviceCustomerModel),
        ORVO_FIELD(DeviceDescription),
        ORVO_FIELD(DeviceClassName),
        ORVO_FIELD(DeviceUplinkGaindb),
        ORVO_FIELD(DeviceSynthesizersCount),
        ORVO_FIELD(SynthesizerParameters),
        ORVO_FIELD(FilterStructureParameters),
    };
};

class TTestModelParametersClass : public TOrvoParametersTable<TTestModelFieldList>
{
};

// The order in which the read phase asks for missing pages: both identity pages, then status,
// configuration and information. The parameter blocks come after these.
inline constexpr TOrvoCmd TestModelReadOrder[] {
    { OrvoCommand::Init, 0 },
    { OrvoCommand::Init, 1 },
    { OrvoCommand::Status, 0 },
    { OrvoCommand::Config, 0 },
    { OrvoCommand::Info, 0 },
};
// Queued on creation in this order, ahead of one request per parameter block.
inline constexpr TOrvoCmd TestModelInitialRequests[] {
    { OrvoCommand::Status, 0 },
    { OrvoCommand::Config, 0 },
    { OrvoCommand::Info, 0 },
    { OrvoCommand::Init, 0 },
    { OrvoCommand::Init, 1 },
};
// Pages queued when the poll phase comes due. Each poll round comes out in this order.
inline constexpr TOrvoPollPage TestModelPollPages[] {
    { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Info, 0 },
    { TOrvoFrameKind::Config, 0 },
    { TOrvoFrameKind::Init, 0 },
    { TOrvoFrameKind::Init, 1 },
};
// The tests see 0x88 reported as a priority command, and a queued write overtaking polls that were
// already waiting.
inline constexpr uint8_t TestModelPriorityCommands[] { OrvoCommand::StatusWrite,
    OrvoCommand::ConfigWrite, OrvoCommand::SerialNumberWrite, OrvoCommand::EngineeringWrite,
    OrvoCommand::Block64Write };
inline constexpr uint8_t TestModelFilterKinds[] { 1, 3, 7 };

// The slots of the first three are those the named accessors read (status, configuration, change
// of model); the last sits where only a larger family's areas would.
inline constexpr TOrvoEditArea TestModelEditAreas[] {
    { "status", 3, 7, 0, 3 },
    { "configuration", 4, 8, 1, 80 },
    { "serial number", 6, 10, 3, 0 },
    { "change model", 11, 12, 4, 1 },
    { "alarms", 20, 21, 9, 2 },
};

inline constexpr TOrvoDeviceDefinition TestModelDefinition {
    .ModelName = "TestModel",
    .ReadOrder = TestModelReadOrder,
    .InitialRequests = TestModelInitialRequests,
    .PollPages = TestModelPollPages,
    .StartRates = { 5, 5, 5, 5, 5 },
    .PriorityCommands = TestModelPriorityCommands,
    .FilterKinds = TestModelFilterKinds,
    .SynthesizerCount = 2,
    .EditAreas = TestModelEditAreas,
};

struct TTestModelStatus
{
    // Both status bytes come first in status page 0.
    uint8_t General = 0;
    uint8_t Attenuation = 0;
};

class TClassOrvoDeviceInfoTestModel : public TClassOrvoDeviceInfo
{
public:
    TClassOrvoDeviceInfoTestModel();

    // Returns the table the constructor passed, as the model's own class, so the model's fields
    // can be reached.
    TTestModelParametersClass& TestParameters()
    {
        return ParametersAs<TTestModelParametersClass>();
    }
    TTestModelStatus Status() const
    {
        const TRecordsLock lock = LockRecords();
        return fStatus;
    }
    uint8_t UplinkGain() const
    {
        const TRecordsLock lock = LockRecords();
        return fUplinkGain;
    }
    uint8_t AGCReference() const
    {
        const TRecordsLock lock = LockRecords();
        return fAGCReference;
    }

    void UpdateDeviceInformationFromParameters() override;

protected:
    void DecodeReply(TOrvoReply& reply) override;

private:
    TTestModelStatus fStatus;
    uint8_t fUplinkGain = 0;
    uint8_t fAGCReference = 0;
};
