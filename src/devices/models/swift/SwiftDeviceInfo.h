#pragma once
// Everything the console knows about a connected board of the Swift family, and its command
// cycle. All five members read the two identity pages, status page 0, configuration page 0, the
// version page and the three blocks of their identity table; SwiftZ and SwiftY read the alarm
// counters (status page 1) too.
//
// Optional parts of a reply (the timers of a long status or configuration page, the SwiftX
// extras) are judged by the length of the reply's own data, never by the length of the whole
// frame, which also carries the serial number: a serial number of another length must not move
// a field. Nothing is ever read past the reply's data.
//
// The Queue... operations are what the windows' actions send: each queues its writes and the
// reads that follow them, and starts the edit hold that keeps the refresh from overwriting the
// controls until the board has answered. They may be called on the GUI thread while the
// communication thread decodes.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/models/swift/SwiftParameters.h"
#include "devices/models/swift/SwiftRecords.h"
#include "devices/models/swift/SwiftRequests.h"

#include <QString>

#include <optional>

// The flags and countdowns of the family's windows (fLogicalInformation and its counts).
namespace SwiftFlag {
inline constexpr int UserMode = 0;
inline constexpr int TechMode = 1;
// SwiftZ
inline constexpr int EditingStatusTab = 3;
inline constexpr int EditingConfigurationTab = 4;
inline constexpr int EditingConfigurationTabSerialNumber = 5;
inline constexpr int EditingStatusTabFinished = 6;
inline constexpr int EditingConfigurationTabFinished = 7;
inline constexpr int EditingConfigurationTabSerialNumberFinished = 8;
inline constexpr int EditingConfigPotMinima = 9;
inline constexpr int EditingConfigPotMinimaFinished = 10;
inline constexpr int EditingConfigPotFinal = 11;
inline constexpr int EditingConfigPotFinalFinished = 12;
inline constexpr int EditingConfigUmbral = 13;
inline constexpr int EditingConfigUmbralFinished = 14;
inline constexpr int EditingAD = 15;
inline constexpr int EditingADFinished = 16;
inline constexpr int BoardType = 18;
inline constexpr int BoardTypeFinished = 19;
inline constexpr int BoardTypeInitialized = 20;
inline constexpr int TimeoutUart = 21;
inline constexpr int TimeoutUartFinished = 22;
inline constexpr int EditingTimeoutTxPowerLow = 23;
inline constexpr int EditingTimeoutTxPowerLowFinished = 24;
inline constexpr int AlarmsInstalledChanged = 25;
inline constexpr int AlarmsInstalledChangedFinished = 26;
inline constexpr int RS485AddressChanged = 27;
inline constexpr int RS485AddressChangedFinished = 28;
inline constexpr int RelayConfigChanged = 29;
inline constexpr int RelayConfigChangedFinished = 30;
// SwiftY's engineer mode; on SwiftX the same index says the firmware is above 1.3.
inline constexpr int EngMode = 17;
inline constexpr int IsVersion1_4orSuperior = 17;
// SwiftX's engineer mode, beside its firmware flag.
inline constexpr int SwiftXEngMode = 18;
// SwiftX's alarm enable panel; the board has no calibration points to hold on these.
inline constexpr int SwiftXEditingAlarmsEnabled = 9;
inline constexpr int SwiftXEditingAlarmsEnabledFinished = 10;
// Martin: the bypass input, and an engineer mode of its own (the polling-mode flag is 2).
inline constexpr int InputTecla = 8;
inline constexpr int MartinEngMode = 17;
inline constexpr int MartinSerialNumberFinished = 9;
} // namespace SwiftFlag

// Countdown lengths, in window refreshes.
namespace SwiftHold {
inline constexpr uint8_t Configuration = 100;
inline constexpr uint8_t PotMinima = 100;
inline constexpr uint8_t PotFinal = 100;
inline constexpr uint8_t UmbralTyping = 100;
inline constexpr uint8_t UmbralApplied = 15;
inline constexpr uint8_t AD = 20;
// SwiftX: a filter chosen but not yet sent.
inline constexpr uint8_t FilterChosen = 100;
inline constexpr uint8_t TimeoutUart = 40;
inline constexpr uint8_t PowerLowTyping = 100;
inline constexpr uint8_t PowerLowLevelApplied = 15;
inline constexpr uint8_t PowerLowTimeApplied = 20;
inline constexpr uint8_t AlarmsInstalledChanged = 100;
inline constexpr uint8_t RS485Entered = 50;
inline constexpr uint8_t RS485Changed = 25;
inline constexpr uint8_t RelayConfig = 15;
// Swift, SwiftX and Martin tabs after their Accept.
inline constexpr uint8_t Tab = 20;
} // namespace SwiftHold

// ---- Definitions ----------------------------------------------------------------------------

inline constexpr TOrvoCmd SwiftAlarmBoardReadOrder[] {
    { OrvoCommand::Init, 0 },
    { OrvoCommand::Init, 1 },
    { OrvoCommand::Status, 0 },
    { OrvoCommand::Status, 1 },
    { OrvoCommand::Config, 0 },
    { OrvoCommand::Info, 0 },
};
inline constexpr TOrvoCmd SwiftReadOrder[] {
    { OrvoCommand::Init, 0 },
    { OrvoCommand::Init, 1 },
    { OrvoCommand::Status, 0 },
    { OrvoCommand::Config, 0 },
    { OrvoCommand::Info, 0 },
};
// What the window queues as it opens, before the reading asks for anything.
inline constexpr TOrvoCmd SwiftInitialRequests[] {
    { OrvoCommand::Info, 0 },
    { OrvoCommand::Config, 0 },
    { OrvoCommand::Status, 0 },
};
inline constexpr TOrvoPollPage SwiftZPollPages[] {
    { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Status, 1 },
    { TOrvoFrameKind::Status, 2 },
    { TOrvoFrameKind::Info, 0 },
    { TOrvoFrameKind::Config, 0 },
    { TOrvoFrameKind::Init, 0 },
    { TOrvoFrameKind::Init, 1 },
};
// SwiftY and Martin poll the counters and status page 2 only for technical users.
inline constexpr TOrvoPollPage SwiftTechnicalPollPages[] {
    { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Status, 1, SwiftFlag::TechMode },
    { TOrvoFrameKind::Status, 2, SwiftFlag::TechMode },
    { TOrvoFrameKind::Info, 0 },
    { TOrvoFrameKind::Config, 0 },
    { TOrvoFrameKind::Init, 0 },
    { TOrvoFrameKind::Init, 1 },
};
inline constexpr TOrvoPollPage SwiftPollPages[] {
    { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Info, 0 },
    { TOrvoFrameKind::Config, 0 },
    { TOrvoFrameKind::Init, 0 },
    { TOrvoFrameKind::Init, 1 },
};
inline constexpr uint8_t SwiftZPriorityCommands[] { OrvoCommand::ConfigWrite,
    OrvoCommand::StatusWrite, OrvoCommand::SerialNumberWrite, OrvoCommand::Block64Write };
inline constexpr uint8_t SwiftPriorityCommands[] { OrvoCommand::StatusWrite,
    OrvoCommand::ConfigWrite, OrvoCommand::SerialNumberWrite, OrvoCommand::Block64Write };

inline constexpr TOrvoFramesRate SwiftStartRates { 7, 7, 7, 7, 7 };
inline constexpr TOrvoFramesRate SwiftDefaultRates { 120, 100, 30, 8, 120 };
inline constexpr TOrvoFramesRate SwiftZTechnicalRates { 100, 50, 15, 5, 4 };
inline constexpr TOrvoFramesRate SwiftTechnicalRates { 100, 50, 15, 2, 4 };

inline constexpr TOrvoEditArea SwiftZEditAreas[] {
    { "configuration", SwiftFlag::EditingConfigurationTab,
        SwiftFlag::EditingConfigurationTabFinished, 1, SwiftHold::Configuration },
    { "serial number", SwiftFlag::EditingConfigurationTabSerialNumber,
        SwiftFlag::EditingConfigurationTabSerialNumberFinished, 2, 0 },
    { "calibration point 1", SwiftFlag::EditingConfigPotMinima,
        SwiftFlag::EditingConfigPotMinimaFinished, 4, SwiftHold::PotMinima },
    { "calibration point 2", SwiftFlag::EditingConfigPotFinal,
        SwiftFlag::EditingConfigPotFinalFinished, 5, SwiftHold::PotFinal },
    { "return loss", SwiftFlag::EditingConfigUmbral, SwiftFlag::EditingConfigUmbralFinished, 6,
        SwiftHold::UmbralApplied },
    { "power filter", SwiftFlag::EditingAD, SwiftFlag::EditingADFinished, 7, SwiftHold::AD },
    { "slave timeout", SwiftFlag::TimeoutUart, SwiftFlag::TimeoutUartFinished, 9,
        SwiftHold::TimeoutUart },
    { "power low", SwiftFlag::EditingTimeoutTxPowerLow, SwiftFlag::EditingTimeoutTxPowerLowFinished,
        10, SwiftHold::PowerLowLevelApplied },
    { "board type", SwiftFlag::AlarmsInstalledChanged, SwiftFlag::AlarmsInstalledChangedFinished,
        11, SwiftHold::AlarmsInstalledChanged },
    { "rs485 address", SwiftFlag::RS485AddressChanged, SwiftFlag::RS485AddressChangedFinished, 12,
        SwiftHold::RS485Changed },
    { "relay logic", SwiftFlag::RelayConfigChanged, SwiftFlag::RelayConfigChangedFinished, 13,
        SwiftHold::RelayConfig },
};
// Swift and SwiftX: the status block and the calibration and thresholds of the configuration.
inline constexpr TOrvoEditArea SwiftEditAreas[] {
    { "status", SwiftFlag::EditingStatusTab, SwiftFlag::EditingStatusTabFinished, 0,
        SwiftHold::Tab },
    { "configuration", SwiftFlag::EditingConfigurationTab,
        SwiftFlag::EditingConfigurationTabFinished, 1, SwiftHold::Tab },
    { "serial number", SwiftFlag::EditingConfigurationTabSerialNumber,
        SwiftFlag::EditingConfigurationTabSerialNumberFinished, 2, 0 },
};
// SwiftX adds the power reading filter and the alarm enable bits of its firmware 1.4.
inline constexpr TOrvoEditArea SwiftXEditAreas[] {
    SwiftEditAreas[0],
    SwiftEditAreas[1],
    SwiftEditAreas[2],
    { "power filter", SwiftFlag::EditingAD, SwiftFlag::EditingADFinished, 7, SwiftHold::AD },
    { "alarm enable", SwiftFlag::SwiftXEditingAlarmsEnabled,
        SwiftFlag::SwiftXEditingAlarmsEnabledFinished, 4, SwiftHold::Tab },
};
inline constexpr TOrvoEditArea MartinEditAreas[] {
    { "configuration", SwiftFlag::EditingConfigurationTab,
        SwiftFlag::EditingConfigurationTabFinished, 1, SwiftHold::Tab },
    { "serial number", SwiftFlag::EditingConfigurationTabSerialNumber,
        SwiftFlag::MartinSerialNumberFinished, 2, 0 },
};

inline constexpr TOrvoDeviceDefinition SwiftZDefinition {
    .ModelName = "SwiftZ",
    .ReadOrder = SwiftAlarmBoardReadOrder,
    .InitialRequests = SwiftInitialRequests,
    .PollPages = SwiftZPollPages,
    .StartRates = SwiftStartRates,
    .FirstReadRates = SwiftDefaultRates,
    .TechnicalRates = SwiftZTechnicalRates,
    .DefaultUserRates = SwiftDefaultRates,
    .PriorityCommands = SwiftZPriorityCommands,
    .FilterKinds = {},
    .SynthesizerCount = 0,
    .ReadsParameterBlocks = true,
    .BlockSize = 64,
    .BlockWriteCommand = OrvoCommand::Block64Write,
    .EditAreas = SwiftZEditAreas,
};
inline constexpr TOrvoDeviceDefinition SwiftYDefinition {
    .ModelName = "SwiftY",
    .ReadOrder = SwiftAlarmBoardReadOrder,
    .InitialRequests = SwiftInitialRequests,
    .PollPages = SwiftTechnicalPollPages,
    .StartRates = SwiftStartRates,
    .FirstReadRates = SwiftDefaultRates,
    .TechnicalRates = SwiftTechnicalRates,
    .DefaultUserRates = SwiftDefaultRates,
    .PriorityCommands = SwiftPriorityCommands,
    .FilterKinds = {},
    .SynthesizerCount = 0,
    .ReadsParameterBlocks = true,
    .BlockSize = 64,
    .BlockWriteCommand = OrvoCommand::Block64Write,
    .EditAreas = SwiftZEditAreas,
};
inline constexpr TOrvoDeviceDefinition SwiftDefinition {
    .ModelName = "Swift",
    .ReadOrder = SwiftReadOrder,
    .InitialRequests = SwiftInitialRequests,
    .PollPages = SwiftPollPages,
    .StartRates = SwiftStartRates,
    .FirstReadRates = SwiftDefaultRates,
    .TechnicalRates = SwiftTechnicalRates,
    .DefaultUserRates = SwiftDefaultRates,
    .PriorityCommands = SwiftPriorityCommands,
    .FilterKinds = {},
    .SynthesizerCount = 0,
    .ReadsParameterBlocks = true,
    .BlockSize = 64,
    .BlockWriteCommand = OrvoCommand::Block64Write,
    .EditAreas = SwiftEditAreas,
};
inline constexpr TOrvoDeviceDefinition SwiftXDefinition {
    .ModelName = "SwiftX",
    .ReadOrder = SwiftReadOrder,
    .InitialRequests = SwiftInitialRequests,
    .PollPages = SwiftPollPages,
    .StartRates = SwiftStartRates,
    .FirstReadRates = SwiftDefaultRates,
    .TechnicalRates = SwiftTechnicalRates,
    .DefaultUserRates = SwiftDefaultRates,
    .PriorityCommands = SwiftPriorityCommands,
    .FilterKinds = {},
    .SynthesizerCount = 0,
    .ReadsParameterBlocks = true,
    .BlockSize = 64,
    .BlockWriteCommand = OrvoCommand::Block64Write,
    .EditAreas = SwiftXEditAreas,
};
inline constexpr TOrvoDeviceDefinition MartinDefinition {
    .ModelName = "Martin",
    .ReadOrder = SwiftReadOrder,
    .InitialRequests = SwiftInitialRequests,
    .PollPages = SwiftTechnicalPollPages,
    .StartRates = SwiftStartRates,
    .FirstReadRates = SwiftDefaultRates,
    .TechnicalRates = SwiftTechnicalRates,
    .DefaultUserRates = SwiftDefaultRates,
    .PriorityCommands = SwiftPriorityCommands,
    .FilterKinds = {},
    .SynthesizerCount = 0,
    .ReadsParameterBlocks = true,
    .BlockSize = 64,
    .BlockWriteCommand = OrvoCommand::Block64Write,
    .EditAreas = MartinEditAreas,
};

// ---- Device objects ------------------------------------------------------------------------

// What every member shares: the identity table, the serial-number write and the holds.
class TClassOrvoDeviceInfoSwiftFamily : public TClassOrvoDeviceInfo
{
public:
    explicit TClassOrvoDeviceInfoSwiftFamily(const TOrvoDeviceDefinition& definition);

    TSwiftParametersStruct ParametersData() const;
    // 87/0 with the serial number: eight digits and the two-character region. False, and
    // nothing queued, for anything else (a part of one would replace the device's own).
    bool QueueSerialNumberWrite(const QString& serialNumber);

    // Starts the edit hold of the area named `area` with a countdown of `count` refreshes: both
    // its flags set, so the countdown runs from the next refresh on. False for an unknown area.
    bool Hold(const char* area, uint8_t count);

protected:
    // A write, then the pages read back after it, in that order.
    bool QueueWrite(uint8_t cmd, uint8_t index, const QByteArray& body,
        std::initializer_list<TOrvoCmd> readBacks = {});
};

// What SwiftZ and SwiftY each bring to the alarm board: its preset table, its "&Assign"
// sequence and its 56/n bodies.
struct TSwiftAlarmBoardMember
{
    std::span<const TBoardTypePreset> BoardTypePresets;
    QList<TSwiftWrite> (*AssignWrites)(int row, uint8_t interface, uint8_t rs485Address);
    QByteArray (*ConfigBody)(uint8_t index, const TSwiftZConfigurableInformation& c);
};

// SwiftZ and SwiftY: sixteen alarms, eight relays, board-type presets.
class TClassOrvoDeviceInfoSwiftAlarmBoard : public TClassOrvoDeviceInfoSwiftFamily
{
public:
    TSwiftStatusGral StatusGral() const;
    TSwiftZStatus Status() const;
    TSwiftZConfigurableInformation DeviceConfigurableInformation() const;
    TSwiftZConfigurableInformation ToSetDeviceConfigurableInformation() const;
    void SetToSetDeviceConfigurableInformation(const TSwiftZConfigurableInformation& value);
    // Set by the window once the board type it assigned has been shown.
    void SetAlarmsInstalledChanged(bool value);
    // The preset table of the member.
    std::span<const TBoardTypePreset> BoardTypePresets() const { return fMember.BoardTypePresets; }
    // The power-low times of configuration page 0 in tenths of seconds, exactly as the board last
    // sent them (SwiftZ keeps whole seconds in its record); nothing while the board has only sent
    // the short page, which does not carry them.
    std::optional<SwiftPages::TTimes> ConfigTimesAsRead() const;
    // Whether the board has sent the long status page, which carries the running timers.
    bool StatusTimesReported() const;

    // RS485 ID: 56/0 with the interface and address, then configuration page 0, with the
    // address hold.
    bool QueueInterface(uint8_t interface, uint8_t rs485Address);
    // Vref selector: 56/1, status page 0 and configuration page 0, with the configuration hold.
    bool QueueVref(uint8_t vrcon);
    // Point 1 of the calibration at the forward reading now: 56/2 with both points, then
    // configuration page 0; the point-1 hold.
    bool QueueCalibrationPoint1(double minimumPowerDbm);
    // Point 2 and the multiplier from both points: 56/2, 56/3, configuration page 0; the point-2
    // hold. A calibration the arithmetic refuses queues nothing and says why.
    Swift::TCalibrationResult QueueCalibrationPoint2(double finalPowerDbm);
    // Multiplier "Force Setting": 56/3 with round(multiplier x 1000).
    bool QueueMultiplier(uint16_t thousandths);
    // Forced setting: 56/2 with the points as given, configuration page 0, and 56/2 again. False,
    // and nothing queued, for two points at one A/D reading.
    bool QueueForcedPoints(uint16_t adInit, int16_t potInit, uint16_t adFinal, int16_t potFinal);
    // Power reading filter (0..6): 56/5 and status page 0, with the filter hold.
    bool QueueFilter(uint8_t index);
    // Relay logic: 56/8 and configuration page 0, with the relay hold.
    bool QueueRelayLogic(uint8_t relayLogic, uint8_t relayInstalled);
    // The alarm frames: 56/7, 56/10 or 56/11 from `c`, then status page 0, with the
    // configuration hold.
    bool QueueEnabledMask(const TSwiftZConfigurableInformation& c);
    bool QueueInstalledMask(const TSwiftZConfigurableInformation& c);
    bool QueueRelaySet(const TSwiftZConfigurableInformation& c);
    // Slave timeout: 56/12 with the master timeout (ms) and the slave timeout (200 ms units),
    // then configuration page 0, with the timeout hold.
    bool QueueUartTimeouts(uint8_t masterMs, uint8_t slave200ms);
    // "&Assign" of preset row `row` with the current interface and address; then the
    // installed-alarms hold and configuration page 0. False, and nothing queued, for a row
    // outside the table.
    bool QueueAssign(int row, uint8_t interface, uint8_t rs485Address);

protected:
    TClassOrvoDeviceInfoSwiftAlarmBoard(
        const TOrvoDeviceDefinition& definition, const TSwiftAlarmBoardMember& member);

    void DecodeReply(TOrvoReply& reply) override;
    virtual void DecodeConfigPage0(TOrvoByteReader& r) = 0;
    QByteArray ConfigBody(uint8_t index, const TSwiftZConfigurableInformation& c) const
    {
        return fMember.ConfigBody(index, c);
    }

    TSwiftZStatus fStatus;
    TSwiftZConfigurableInformation fDeviceConfigurableInformation;
    TSwiftZConfigurableInformation fToSetDeviceConfigurableInformation;
    std::optional<SwiftPages::TTimes> fConfigTimesAsRead;

private:
    const TSwiftAlarmBoardMember& fMember;
    bool fStatusTimesReported = false;
    void DecodeStatusPage0(TOrvoByteReader& r);
};

// The values the SwiftZ window's two 500 ms timers compare: what the window wants the board to
// have (Current) and what was last sent or read (Last).
struct TSwiftZChangeValues
{
    uint16_t RetLossThreshold = 0; // tenths of dB
    int16_t VSWRDetectionTXPower = 0; // tenths of dBm
    uint16_t ReturnLossAlarmSensitivity = 0; // measurements
    int16_t NivelAlarmaTxPowerLow = 0; // tenths of dBm
    uint32_t TxLowerPowerTimeHigh = 0; // tenths of seconds
    uint32_t TxLowerPowerTimeLow = 0; // tenths of seconds
    bool operator==(const TSwiftZChangeValues&) const = default;
};

class TClassOrvoDeviceInfoSwiftZ : public TClassOrvoDeviceInfoSwiftAlarmBoard
{
public:
    TClassOrvoDeviceInfoSwiftZ();

    // The window enables the first-time copy of configuration page 0 into Current and Last once
    // its controls exist.
    bool CurrentAndLastReadFirstTimeEnabledToUpdate() const;
    void SetCurrentAndLastReadFirstTimeEnabledToUpdate(bool value);
    // True once every value has been taken from the board (or set by the user).
    bool CurrentAndLastReadFirstTime() const;
    TSwiftZChangeValues Current() const;
    TSwiftZChangeValues Last() const;
    // The window's applied values. Setting one also stops the first-time copy from ever
    // overwriting it.
    void SetCurrentRetLossThreshold(uint16_t value);
    void SetCurrentVSWRDetectionTXPower(int16_t value);
    void SetCurrentReturnLossAlarmSensitivity(uint16_t value);
    void SetCurrentNivelAlarmaTxPowerLow(int16_t value);
    void SetCurrentTxLowerPowerTimeLow(uint32_t value);

    // tmrVSWRDetectionTXPower: when threshold, detection power or sensitivity differ from what
    // was last sent, sends 56/4 once (clamped) and configuration page 0, and counts it. Nothing
    // is sent before all three are known, so a value never read is never sent as 0.
    bool SendReturnLossChange();
    // tmrPowerLowLevel: likewise 56/6 with the level, time-high 3.0 s and the time-low. Nothing
    // is sent while the time-low is neither read from the board nor set by the user: a time-low
    // of 0 would raise the alarm at once.
    bool SendPowerLowChange();
    // Whether the time-low 56/6 carries is known: read from the board or set by the user.
    bool PowerLowTimeKnown() const;
    uint16_t LastSetConfig4Count() const;
    uint16_t LastSetConfig6Count() const;

protected:
    void DecodeConfigPage0(TOrvoByteReader& r) override;

private:
    // Which Current values hold a board's or the user's value.
    enum TKnown : uint8_t {
        KnownThreshold = 1,
        KnownDetection = 2,
        KnownSensitivity = 4,
        KnownLevel = 8,
        KnownTimes = 16,
        KnownAll = 31,
    };
    void CopyFirstTime(bool withTimes, uint32_t timeHigh, uint32_t timeLow);

    // True once the board has sent the long configuration page: a shorter one afterwards is cut,
    // and its byte 46 is a timer byte, not the address.
    bool fLongConfigSeen = false;
    bool fCurrentAndLastReadFirstTimeEnabledToUpdate = false;
    uint8_t fKnown = 0;
    TSwiftZChangeValues fCurrent;
    TSwiftZChangeValues fLast;
    uint16_t fLastSetConfig4Count = 0;
    uint16_t fLastSetConfig6Count = 0;
};

class TClassOrvoDeviceInfoSwiftY : public TClassOrvoDeviceInfoSwiftAlarmBoard
{
public:
    TClassOrvoDeviceInfoSwiftY();

    // "Set Trigger Level and Sensitivity": 56/4 and configuration page 0.
    bool QueueReturnLoss(const TSwiftReturnLossSetting& r);
    // "Set Threshold" / "Clear": 56/6 with the level, and configuration page 0.
    bool QueuePowerLow(int16_t level);

protected:
    void DecodeConfigPage0(TOrvoByteReader& r) override;
};

// Swift and SwiftX: four alarms, four relays, one-point offsets and a slope.
class TClassOrvoDeviceInfoSwift : public TClassOrvoDeviceInfoSwiftFamily
{
public:
    TClassOrvoDeviceInfoSwift();

    TSwiftStatusGral StatusGral() const;
    TSwiftStatus Status() const;
    TSwiftConfigurableInformation DeviceConfigurableInformation() const;
    TSwiftConfigurableInformation ToSetDeviceConfigurableInformation() const;
    void SetToSetDeviceConfigurableInformation(const TSwiftConfigurableInformation& value);

    // Vref selector (and the configuration Accept): 56/1 with the selector, status page 0 and
    // configuration page 0, with the configuration hold.
    bool QueueVref(uint8_t vrcon);
    // "Setear Offset": both offsets := the A/D readings now; 56/2, configuration page 0.
    bool QueueOffsets();
    // "Fijar Minimo": the power at the offset; 56/3, configuration page 0.
    bool QueueMinimumPower(double minimumPowerDbm);
    // An engineer's forced setting: both offsets as given rather than as read now; 56/2,
    // configuration page 0.
    bool QueueForcedOffsets(uint16_t forward, uint16_t reverse);
    // An engineer's forced multiplier, in thousandths; 56/4, configuration page 0.
    bool QueueForcedMultiplier(uint16_t thousandths);
    // "Calcular Multiplicador" at TX power `txPowerDbm` against the minimum the board holds:
    // 56/4, configuration page 0. A calibration the arithmetic refuses queues nothing.
    Swift::TCalibrationResult QueueMultiplier(double txPowerDbm);
    // "Setear Umbral": 56/5 with the threshold, minimum TX power and count of `c`.
    bool QueueThresholds(const TSwiftConfigurableInformation& c);
    // Power-low "Setear Umbral": 56/7.
    bool QueuePowerLow(int16_t level);
    // Status "&Accept": the status block 41/0, then status page 0.
    bool QueueStatusBlock();

protected:
    explicit TClassOrvoDeviceInfoSwift(const TOrvoDeviceDefinition& definition);
    void DecodeReply(TOrvoReply& reply) override;
    // SwiftX: whether the firmware carries the extras (status byte 20, mask bytes 17 and 18).
    virtual bool HasExtras() const { return false; }

    TSwiftStatus fStatus;
    TSwiftConfigurableInformation fDeviceConfigurableInformation;
    TSwiftConfigurableInformation fToSetDeviceConfigurableInformation;
};

class TClassOrvoDeviceInfoSwiftX : public TClassOrvoDeviceInfoSwift
{
public:
    TClassOrvoDeviceInfoSwiftX();
    // Set from the version page: firmware above 1.3.
    bool IsVersion1_4orSuperior() const
    {
        return LogicalInformation(SwiftFlag::IsVersion1_4orSuperior);
    }
    // The alarm enable bits of that firmware.
    bool AlarmAntennaEnabled() const;
    bool AlarmOverloadEnabled() const;
    bool AlarmCommErrorEnabled() const;
    bool AlarmTxPowerLowEnabled() const;

    // Power reading filter (0..6): 56/5 with the one-byte index, then status page 0, which
    // reports it, and configuration page 0, with the filter hold. False, and nothing queued, on
    // firmware without the filter: there a one-byte 56/5 would land on the thresholds.
    bool QueueFilter(uint8_t index);
    // The alarm enable bits: 56/8 with both mask bytes of `c`, then configuration page 0, with
    // the alarm-enable hold. False, and nothing queued, on firmware without them.
    bool QueueAlarmsEnabled(const TSwiftConfigurableInformation& c);

protected:
    void DecodeReply(TOrvoReply& reply) override;
    bool HasExtras() const override { return IsVersion1_4orSuperior(); }
};

class TClassOrvoDeviceInfoMartin : public TClassOrvoDeviceInfoSwiftFamily
{
public:
    TClassOrvoDeviceInfoMartin();

    TMartinStatus Status() const;
    TMartinConfigurableInformation DeviceConfigurableInformation() const;
    TMartinConfigurableInformation ToSetDeviceConfigurableInformation() const;
    void SetToSetDeviceConfigurableInformation(const TMartinConfigurableInformation& value);
    // The bypass input, as the last status page showed it.
    bool InputTecla() const { return LogicalInformation(SwiftFlag::InputTecla); }
    // Configuration Accept: 56/0 (47 bytes), then configuration page 0.
    bool QueueConfiguration(const TMartinConfigurableInformation& c);

protected:
    void DecodeReply(TOrvoReply& reply) override;

private:
    TMartinStatus fStatus;
    TMartinConfigurableInformation fDeviceConfigurableInformation;
    TMartinConfigurableInformation fToSetDeviceConfigurableInformation;
};
