#pragma once
// Everything the console knows about a connected PloverX, and its command cycle: 7 pages and the
// 14 blocks of its parameter table make a complete reading (21 frames); afterwards the status,
// information, configuration and identity pages are polled.
//
// The Queue... operations build the write requests the window's actions send (the bodies are
// in PloverXRequests.h) and queue them together with the reads that follow them. They may be
// called on the GUI thread while the communication thread decodes: writes are never lost.

#include "devices/models/plover/PloverFamilyDeviceInfo.h"
#include "devices/models/plover/PloverXParameters.h"
#include "devices/models/plover/PloverXRequests.h"

#include <QString>

#include <array>

inline constexpr TOrvoCmd PloverXReadOrder[] {
    { OrvoCommand::Init, 0 },
    { OrvoCommand::Init, 1 },
    { OrvoCommand::Status, 0 },
    { OrvoCommand::Config, 0 },
    { OrvoCommand::Config, 1 },
    { OrvoCommand::Config, 2 },
    { OrvoCommand::Info, 0 },
};
inline constexpr TOrvoCmd PloverXInitialRequests[] {
    { OrvoCommand::Status, 0 },
    { OrvoCommand::Config, 0 },
    { OrvoCommand::Config, 1 },
    { OrvoCommand::Config, 2 },
    { OrvoCommand::Info, 0 },
    { OrvoCommand::Init, 0 },
    { OrvoCommand::Init, 1 },
};
inline constexpr TOrvoPollPage PloverXPollPages[] {
    { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Info, 0 },
    { TOrvoFrameKind::Config, 0 },
    { TOrvoFrameKind::Config, 1 },
    { TOrvoFrameKind::Config, 2 },
    { TOrvoFrameKind::Init, 0 },
    { TOrvoFrameKind::Init, 1 },
};
inline constexpr uint8_t PloverXPriorityCommands[] { OrvoCommand::StatusWrite,
    OrvoCommand::ConfigWrite, OrvoCommand::SerialNumberWrite, OrvoCommand::EngineeringWrite,
    OrvoCommand::Block64Write };
inline constexpr uint8_t PloverXFilterKinds[] { 1, 3, 5, 7, 8, 9, 11 };

namespace PloverX {
// Refreshes an area stays held after its accept (all but the serial number).
inline constexpr uint8_t EditCountdown = 25;
} // namespace PloverX

inline constexpr TOrvoEditArea PloverXEditAreas[] {
    { "status", 3, 7, 0, PloverX::EditCountdown },
    { "configuration", 4, 8, 1, PloverX::EditCountdown },
    { "engineering", 5, 9, 2, PloverX::EditCountdown },
    { "serial number", 6, 10, 3, 0 },
    { "change model", 11, 12, 4, PloverX::EditCountdown },
};

inline constexpr TOrvoDeviceDefinition PloverXDefinition {
    .ModelName = "PloverX",
    .ReadOrder = PloverXReadOrder,
    .InitialRequests = PloverXInitialRequests,
    .PollPages = PloverXPollPages,
    .StartRates = { 5, 5, 5, 5, 5 },
    .FirstReadRates = { 100, 50, 30, 2, 4 },
    .TechnicalRates = { 100, 50, 30, 2, 4 },
    .DefaultUserRates = { 100, 50, 3, 3, 4 },
    .TableWriteRate = 5,
    .PriorityCommands = PloverXPriorityCommands,
    .FilterKinds = PloverXFilterKinds,
    .SynthesizerCount = PloverXSynthesizerSlots,
    .BlockSize = 64,
    .BlockWriteCommand = OrvoCommand::Block64Write,
    // Blocks 0 to 2 hold the identity texts.
    .IdentityBlockCount = 3,
    .EditAreas = PloverXEditAreas,
};

namespace PloverX {
// Poll periods once the device has been read: technical mode, and the default user's.
inline constexpr TPloverXFramesRate RunningFramesRate = PloverXDefinition.TechnicalRates;
inline constexpr TPloverXFramesRate DefaultUserFramesRate = PloverXDefinition.DefaultUserRates;
inline constexpr uint8_t IdentityBlockCount = PloverXDefinition.IdentityBlockCount;
} // namespace PloverX

class TClassOrvoDeviceInfoPloverX : public TClassOrvoDeviceInfoPloverFamily
{
public:
    TClassOrvoDeviceInfoPloverX();

    TPloverXParametersClass& PloverXParameters() { return ParametersAs<TPloverXParametersClass>(); }
    // A copy of the normal record, taken under the records lock.
    TPloverXParametersStruct ParametersData() const;

    // DeviceSynthesizersCount of the table read last (the window hides the controls of the
    // others).
    uint8_t DeviceSynthesizersCount() const;
    QString DeviceFilterDescription() const;
    // The configurable values as the device last reported them (status page 0 for the
    // attenuations and synthesizers, configuration pages 0 and 1 for the rest). The serial
    // number is not part of any page: it is the device's SerialNumber.
    TPloverConfigurableInformation DeviceConfigurableInformation() const;
    // The window's staging record for the values it is about to write.
    TPloverConfigurableInformation ToSetDeviceConfigurableInformation() const;
    void SetToSetDeviceConfigurableInformation(const TPloverConfigurableInformation& value);

    // The downlink composite output power (dBm) from the current readings, the AD points of the
    // device's configuration page 0 and the nominal data.
    int8_t DownlinkCompositeOutputPower() const override;

    // Status tab accept: the status write, then a read of status page 0.
    bool QueueStatusWrite(const TPloverConfigurableInformation& c);
    // Any change of an AGC reference, user offset, AD point, PWM value or amplifier switch.
    bool QueueConfigPage0Write(const TPloverConfigurableInformation& c);
    // Configuration tab accept: pages 0 and 1, then reads of configuration pages 0, 1 and 2.
    bool QueueConfigurationWrite(const TPloverConfigurableInformation& c);
    bool QueueSerialNumberWrite(const QString& serialNumber) override;
    // Change of model: configuration page 2 with the new offsets, the new identity texts in the
    // table (type and model string kept), and blocks 0 to 2 of the converted table.
    bool QueueChangeModel(const QString& customerModel, const QString& description,
        const TPloverXDeviceInfo& uplinkOffsets, const TPloverXDeviceInfo& downlinkOffsets);
    // A catalogue definition's configuration before its blocks: pages 0 and 1, then the status
    // write, all from its configurable information.
    bool QueueCatalogueConfiguration(const TPloverConfigurableInformation& c);

    void UpdateDeviceInformationFromParameters() override;

protected:
    void DecodeReply(TOrvoReply& reply) override;

private:
    void DecodeChainInfo(TOrvoByteReader& r);
    void DecodeStatusPage0(TOrvoByteReader& r);
    void DecodeConfigPage0(TOrvoByteReader& r);
    void DecodeConfigPage1(TOrvoByteReader& r);
    void DecodeConfigPage2(TOrvoByteReader& r);
    // Where the pages' synthesizer fields go: each synthesizer and its reported setting.
    std::array<PloverX::TSynthesizerReport, PloverXSynthesizerSlots> SynthesizerReports();

    uint8_t fSynthesizersCount = PloverXSynthesizerSlots;
    QString fDeviceFilterDescription;
    TPloverConfigurableInformation fDeviceConfigurableInformation;
    TPloverConfigurableInformation fToSetDeviceConfigurableInformation;
};
