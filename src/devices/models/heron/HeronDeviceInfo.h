#pragma once
// Everything the console knows about a connected Heron, and its command cycle. One class serves
// the five members; each member's definition (pages, polls, periods, edit areas) and table make
// the difference, and a thin class per member names it.
//
// The Queue... operations build the write requests the window's actions send (the bodies are
// in HeronRequests.h) and queue them with the reads that follow them. They may be called on the
// GUI thread while the communication thread decodes: writes are never lost.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/framework/OrvoGainBlocks_v2.h"
#include "devices/models/heron/HeronParameters.h"
#include "devices/models/heron/HeronRequests.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <map>
#include <memory>

namespace Heron {
// Refreshes an edit area stays held after its Accept.
inline constexpr uint8_t EditCountdown = 30;
} // namespace Heron

inline constexpr TOrvoEditArea HeronEditAreas[] {
    { "status", 3, 7, 0, Heron::EditCountdown },
    { "configuration", 4, 8, 1, Heron::EditCountdown },
    { "engineering", 5, 9, 2, Heron::EditCountdown },
    { "serial number", 6, 10, 3, 0 },
};

inline constexpr TOrvoCmd HeronNReadOrder[] {
    { OrvoCommand::Init, 0 },
    { OrvoCommand::Init, 1 },
    { OrvoCommand::Status, 0 },
    { OrvoCommand::Config, 0 },
    { OrvoCommand::Config, 1 },
    { OrvoCommand::Config, 2 },
    { OrvoCommand::Info, 0 },
    { OrvoCommand::Vars, 0 },
};
inline constexpr TOrvoPollPage HeronNPollPages[] {
    { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Status, 2 },
    { TOrvoFrameKind::Info, 0 },
    { TOrvoFrameKind::Config, 0 },
    { TOrvoFrameKind::Config, 1 },
    { TOrvoFrameKind::Config, 2 },
    { TOrvoFrameKind::Config, 15 },
    { TOrvoFrameKind::Init, 0 },
    { TOrvoFrameKind::Init, 1 },
    { TOrvoFrameKind::Vars, 0 },
    { TOrvoFrameKind::Vars, 1 },
};
inline constexpr TOrvoCmd HeronLReadOrder[] {
    { OrvoCommand::Init, 0 },
    { OrvoCommand::Init, 1 },
    { OrvoCommand::Status, 0 },
    { OrvoCommand::Config, 0 },
    { OrvoCommand::Config, 1 },
    { OrvoCommand::Config, 2 },
    { OrvoCommand::Info, 0 },
};
inline constexpr TOrvoPollPage HeronLPollPages[] {
    { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Info, 0 },
    { TOrvoFrameKind::Config, 0 },
    { TOrvoFrameKind::Config, 1 },
    { TOrvoFrameKind::Config, 2 },
    { TOrvoFrameKind::Init, 0 },
    { TOrvoFrameKind::Init, 1 },
};
inline constexpr TOrvoCmd HeronKReadOrder[] {
    { OrvoCommand::Init, 0 },
    { OrvoCommand::Init, 1 },
    { OrvoCommand::Status, 0 },
    { OrvoCommand::Status, 1 },
    { OrvoCommand::Config, 0 },
    { OrvoCommand::Config, 1 },
    { OrvoCommand::Config, 3 },
    { OrvoCommand::Info, 0 },
    { OrvoCommand::Vars, 0 },
};
inline constexpr TOrvoPollPage HeronKPollPages[] {
    { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Status, 1 },
    { TOrvoFrameKind::Info, 0 },
    { TOrvoFrameKind::Config, 0 },
    { TOrvoFrameKind::Config, 1 },
    { TOrvoFrameKind::Config, 3 },
    { TOrvoFrameKind::Init, 0 },
    { TOrvoFrameKind::Init, 1 },
    { TOrvoFrameKind::Vars, 0 },
};
inline constexpr uint8_t HeronPriorityCommands[] { OrvoCommand::StatusWrite,
    OrvoCommand::ConfigWrite, OrvoCommand::SerialNumberWrite, OrvoCommand::EngineeringWrite,
    OrvoCommand::Block64Write };
inline constexpr uint8_t HeronFilterKinds[] { 1, 3, 5, 7, 8, 9, 11, 12, 15 };

namespace Heron {
inline constexpr TOrvoFramesRate CreationRates { 7, 7, 7, 7, 7 };
// Once the window has built its views.
inline constexpr TOrvoFramesRate ViewRates { 120, 100, 70, 10, 10 };
// The technical user: the status page slower than for the default user, the variables faster.
inline constexpr TOrvoFramesRate TechnicalRates { 100, 50, 17, 15, 4 };
// HeronK polls its variables page at the identity pages' period.
inline constexpr TOrvoFramesRate KViewRates { 120, 100, 70, 10, 120 };
inline constexpr TOrvoFramesRate KTechnicalRates { 100, 50, 17, 15, 100 };

constexpr TOrvoDeviceDefinition Definition(const char* name, std::span<const TOrvoCmd> readOrder,
    std::span<const TOrvoPollPage> polls, uint8_t synthesizers, uint16_t blockSize,
    const TOrvoFramesRate& view, const TOrvoFramesRate& technical)
{
    return { .ModelName = name,
        .ReadOrder = readOrder,
        .InitialRequests = {},
        .PollPages = polls,
        .StartRates = CreationRates,
        .FirstReadRates = view,
        .TechnicalRates = technical,
        .DefaultUserRates = view,
        .TableWriteRate = 5,
        .PriorityCommands = HeronPriorityCommands,
        .FilterKinds = HeronFilterKinds,
        .SynthesizerCount = synthesizers,
        .BlockSize = blockSize,
        .BlockWriteCommand = OrvoCommand::Block64Write,
        .BlockWriteUnit = TableWriteUnit,
        .IdentityBlockCount = 0,
        .EditAreas = HeronEditAreas };
}
} // namespace Heron

inline constexpr TOrvoDeviceDefinition HeronNDefinition = Heron::Definition(
    "HeronN", HeronNReadOrder, HeronNPollPages, 28, 128, Heron::ViewRates, Heron::TechnicalRates);
inline constexpr TOrvoDeviceDefinition HeronMDefinition = Heron::Definition(
    "HeronM", HeronNReadOrder, HeronNPollPages, 28, 128, Heron::ViewRates, Heron::TechnicalRates);
inline constexpr TOrvoDeviceDefinition HeronQ_TDefinition = Heron::Definition(
    "HeronQ_T", HeronNReadOrder, HeronNPollPages, 4, 128, Heron::ViewRates, Heron::TechnicalRates);
inline constexpr TOrvoDeviceDefinition HeronLDefinition = Heron::Definition(
    "HeronL", HeronLReadOrder, HeronLPollPages, 16, 128, Heron::ViewRates, Heron::TechnicalRates);
inline constexpr TOrvoDeviceDefinition HeronKDefinition = Heron::Definition(
    "HeronK", HeronKReadOrder, HeronKPollPages, 16, 64, Heron::KViewRates, Heron::KTechnicalRates);

class TClassOrvoDeviceInfoHeron : public TClassOrvoDeviceInfo
{
public:
    THeronMember Member() const { return fTraits.Member; }
    const Heron::TMemberTraits& Traits() const { return fTraits; }

    Heron::TStatusRecords Status() const;
    THeronNStatusGral StatusGral() const;
    THeronNChainStatus StatusChainUplink() const;
    THeronNChainStatus StatusChainDownlink() const;
    THeronNOkStatus IsolationControlStatus() const;
    THeronNOkStatus VoltRFLowStatus() const;
    THeronNBatteryStatus BatteryStatus() const;
    THeronNDoorSensorStatus DoorSensorStatus() const;
    THeronNTemperatureStatus TemperatureStatus() const;
    THeronKModemStatus ModemStatus() const;
    THeronNAlarmsEnabled AlarmsEnabled() const;
    THeronNDeviceInfo InfoChainUplink() const;
    THeronNDeviceInfo InfoChainDownlink() const;
    std::array<uint8_t, 16> HwDAC() const;
    uint8_t DeviceSynthesizersCount() const;
    QString DeviceFilterDescription() const;
    // The configurable values as the device last reported them.
    THeronNConfigurableInformation DeviceConfigurableInformation() const;
    // The window's staging record for the values it is about to write.
    THeronNConfigurableInformation ToSetDeviceConfigurableInformation() const;
    void SetToSetDeviceConfigurableInformation(const THeronNConfigurableInformation& value);

    // Numbered from 1; nullptr beyond the model's status slots (28; HeronK, HeronL: 16).
    TClassOrvoAttenuator_v2* Attenuator(int n);
    TClassOrvoAGC_v2* AGC(int n);

    // Status tab Accept: the status write, then a read of status page 0 (and HeronK's page 1).
    bool QueueStatusWrite(const THeronNConfigurableInformation& c);
    // A live change of a synthesizer offset or one of the nine bytes: page 0, leading byte 0.
    bool QueueConfigPage0Write(const THeronNConfigurableInformation& c);
    // A change of the power table, its offsets or power saving: page 2 (clamped), carrying
    // only those values of `c`; the rest as the device reported them (LiveConfigPage2Body).
    bool QueueConfigPage2Write(const THeronNConfigurableInformation& c);
    // Configuration tab Accept: page 15 (where the model has it), 1, 2, then 0 with leading
    // byte 1 (HeronK: 0, 1, 3), then reads of the configuration pages.
    bool QueueConfigurationWrite(const THeronNConfigurableInformation& c);
    // 0x57 with the serial number as given: eight digits, with or without the region. False, and
    // nothing queued, for anything else (a part of one would replace the device's own).
    bool QueueSerialNumberWrite(const QString& serialNumber);
    // HeronQ_T's PA buttons: one press, one byte with one switch bit. False on other members,
    // whose protocol carries no PA switch.
    bool QueuePaControl(bool uplink, bool on);
    // The writes of a whole table in 64-byte units (0x88), then a new reading.
    bool QueueTableWrite(const TQuintarOrvoDeviceParametersClass& table);

    // Production mode: "Leer Parametros" reads the image in 64-byte blocks (0x87, 0 to 66); the
    // replies are kept apart from the parameter table (whose blocks may be 128 bytes) and each
    // gives one line of hexadecimal text (block number and data).
    bool QueueProductionRead();
    // The next production-mode line, or an empty text.
    QString GetProdModeLines();
    // The image production mode has read, as far as it has (64-byte blocks by number).
    std::map<int, QByteArray> ProductionBlocks() const;
    // "Escribir Parametros": each line a block write of hexadecimal text: the block number
    // (word) and 64 bytes, 132 digits. Nothing is queued unless every line is sound; otherwise
    // the problems, one per bad line, naming the line. The bodies queued go to `queued`.
    QStringList QueueProductionWrite(const QStringList& lines, QList<QByteArray>* queued = nullptr);
    // "Fix": writes an image in 64-byte blocks over the identity. Refused (with the reason)
    // when the image is not this model's: its model string differs, or it is not this
    // model's size. The bodies queued go to `queued`.
    QString QueueFixImage(const QByteArray& image, QList<QByteArray>* queued = nullptr);
    // The 64-byte block writes (0x88) not yet handed to the line: those in the task list and
    // any write still waiting to enter it; -1 while the task list is busy (ask again later).
    int BlockWritesWaiting();
    // The image the console read at start-up, this model's size: what "Fix" writes back.
    QByteArray ReadImage() const;

    void UpdateDeviceInformationFromParameters() override;

protected:
    TClassOrvoDeviceInfoHeron(const TOrvoDeviceDefinition& definition,
        std::unique_ptr<TQuintarOrvoDeviceParametersClass> parameters, THeronMember member);
    void DecodeReply(TOrvoReply& reply) override;

    // Called with the records lock held by the member's UpdateDeviceInformationFromParameters.
    template <class TData> void UpdateChainsFromParameters(const TData& data)
    {
        fInfoChainUplink = { data.DeviceUplinkGaindb, data.DeviceUplinkPowerdbm,
            data.DeviceUplinkAttenuationRangedb, data.DeviceUplinkAGCAttenuationRangedb };
        fInfoChainDownlink = { data.DeviceDownlinkGaindb, data.DeviceDownlinkPowerdbm,
            data.DeviceDownlinkAttenuationRangedb, data.DeviceDownlinkAGCAttenuationRangedb };
        fSynthesizersCount = data.DeviceSynthesizersCount;
        fDeviceFilterDescription = data.DeviceFilterDescription.Text();
        fStatus.Battery.IsInstalled = data.IsBatteryInstalled != 0;
        fStatus.DoorSensor.IsInstalled = data.IsDoorSensorInstalled != 0;
        fStatus.Temperature.IsInstalled = data.IsTemperatureSensorInstalled != 0;
    }
    // The filters' AGC blocks, attenuators and gains from the 9-byte records.
    template <std::size_t N>
    void BindGainBlocks(
        const std::array<TOrvoFilterDefinition9, N>& records, uint8_t ulGain, uint8_t dlGain)
    {
        for (std::size_t i = 0; i < N; ++i) {
            TClassOrvoFilter_v2* filter = Filter(int(i + 1));
            if (!filter)
                continue;
            const TOrvoFilterDefinition9& r = records[i];
            filter->SetAGC(0, AGC(r.AGCIndexUplink));
            filter->SetAGC(1, AGC(r.AGCIndexDownlink));
            filter->SetAttenuator(0, Attenuator(r.AttIndexUplink));
            filter->SetAttenuator(1, Attenuator(r.AttIndexDownlink));
            filter->SetGain(0, ulGain);
            filter->SetGain(1, dlGain);
        }
    }

private:
    template <std::size_t N> std::array<Heron::TSynthesizerReport, N> SynthesizerReports();
    void AfterStatusPage0();
    void DecodeProductionBlock(TOrvoByteReader& r, const QByteArray& frame);
    bool QueueReadBacks(std::initializer_list<TOrvoCmd> reads);

    const Heron::TMemberTraits& fTraits;
    Heron::TStatusRecords fStatus;
    THeronNDeviceInfo fInfoChainUplink;
    THeronNDeviceInfo fInfoChainDownlink;
    std::array<uint8_t, 16> fhwDAC {};
    uint8_t fSynthesizersCount = 0;
    QString fDeviceFilterDescription;
    THeronNConfigurableInformation fDeviceConfigurableInformation;
    THeronNConfigurableInformation fToSetDeviceConfigurableInformation;
    std::vector<std::unique_ptr<TClassOrvoAttenuator_v2>> fAttenuator;
    std::vector<std::unique_ptr<TClassOrvoAGC_v2>> fAGC;
    QStringList fProdModeLines;
    std::map<int, QByteArray> fProductionBlocks;
};

class TClassOrvoDeviceInfoHeronN : public TClassOrvoDeviceInfoHeron
{
public:
    TClassOrvoDeviceInfoHeronN();
    THeronNParametersStruct ParametersData();
    void UpdateDeviceInformationFromParameters() override;
};

class TClassOrvoDeviceInfoHeronM : public TClassOrvoDeviceInfoHeron
{
public:
    TClassOrvoDeviceInfoHeronM();
    THeronMParametersStruct ParametersData();
    void UpdateDeviceInformationFromParameters() override;
};

class TClassOrvoDeviceInfoHeronQ_T : public TClassOrvoDeviceInfoHeron
{
public:
    TClassOrvoDeviceInfoHeronQ_T();
    THeronQ_TParametersStruct ParametersData();
    void UpdateDeviceInformationFromParameters() override;
};

class TClassOrvoDeviceInfoHeronL : public TClassOrvoDeviceInfoHeron
{
public:
    TClassOrvoDeviceInfoHeronL();
    THeronLParametersStruct ParametersData();
    void UpdateDeviceInformationFromParameters() override;
};

class TClassOrvoDeviceInfoHeronK : public TClassOrvoDeviceInfoHeron
{
public:
    TClassOrvoDeviceInfoHeronK();
    THeronKParametersStruct ParametersData();
    void UpdateDeviceInformationFromParameters() override;
};
