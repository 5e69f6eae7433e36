/*
 * Builds the field lists that map members of the Swift family's configurable-information records
 * to a setting name, range, display format, edit area and caption, and for some fields a
 * live-write request. Each list is made on the first call and then kept in a function-local
 * static, so every caller gets the same list by reference. The two alarm boards start from one
 * shared list, which each model completes with its own minimum-TX field and extras.
 * AlarmBoardConfigFields picks between those two lists by the device's type. SwiftX's list holds
 * the filter and four alarm-enable bits read through accessors, and Martin's names its threshold
 * arrays by index.
 */
#include "devices/models/swift/SwiftFieldLists.h"

#include "devices/models/swift/SwiftDeviceInfo.h"
#include "devices/models/swift/SwiftRequests.h"

#include <array>
#include <cstddef>
#include <span>

namespace {

using TAlarmConfig = TSwiftZConfigurableInformation;
using TSwiftConfig = TSwiftConfigurableInformation;
using TMartinConfig = TMartinConfigurableInformation;

// Every entry's name is the member path after this prefix, the same one ConfigFieldName prepends,
// so the two must stay equal for names built either way to match.
#define SWIFT_CONFIG_ENTRY(Record, Member)                                                         \
    ORVO_FIELD_ENTRY(Record, "fDeviceConfigurableInformation.", Member)

// Tenths, as the spin boxes show them: dB or dBm with one decimal, moved in half units where
// the window's spin moves so.
constexpr TOrvoFieldFormat HalfDb = OrvoDecimalFormat("dB", 1, 10, 1, 5);
// With this scaling a stored 125 shows as 12.5 dBm, and the last argument moves the spin by 5
// tenths, that is 0.5 dBm.
constexpr TOrvoFieldFormat HalfDbm = OrvoDecimalFormat("dBm", 1, 10, 1, 5);
// Scales like HalfDbm but takes no step argument, for spins that don't move in half units.
constexpr TOrvoFieldFormat TenthDbm = OrvoDecimalFormat("dBm", 1, 10, 1);
// The slope the boards keep in thousandths, shown with four decimals as the window shows it.
constexpr TOrvoFieldFormat Multiplier = OrvoDecimalFormat("", 1, 1000, 4);
// The slave timeout's byte counts 200 ms.
constexpr TOrvoFieldFormat SlaveTimeout = OrvoDecimalFormat("ms", 200, 1, 0);

// Value k stands for 2^k samples, 0 to 6. The alarm boards offer all seven, while SwiftX cuts the
// list to its own maximum index.
constexpr std::array<TOrvoFieldChoice, 7> FilterChoices { {
    { 0, "1 Sample" },
    { 1, "2 Samples" },
    { 2, "4 Samples" },
    { 3, "8 Samples" },
    { 4, "16 Samples" },
    { 5, "32 Samples" },
    { 6, "64 Samples" },
} };
// The values are UartMode bytes. SwiftZ offers all five; SwiftY offers only the first three,
// through the interfaces count.
constexpr std::array<TOrvoFieldChoice, 5> InterfaceChoices { {
    { 0, "RS485 Master" },
    { 1, "RS485 Slave" },
    { 2, "RS232 Slave" },
    { 3, "RS232 Slave HW" },
    { 4, "No Communication" },
} };
// Only the SwiftZ list uses these choices.
constexpr std::array<TOrvoFieldChoice, 4> RS485IdChoices { {
    { 0, "BOARD #1" },
    { 1, "BOARD #2" },
    { 2, "BOARD #3" },
    { 3, "BOARD #4" },
} };

// A board's presets as the choices of its board type, captioned as the Hardware tab lists them.
template <std::size_t N>
std::array<TOrvoFieldChoice, N> swiftBoardTypeChoices(
    const std::array<TBoardTypePreset, N>& presets)
{
    // Value k is the preset's position and its caption the preset's Name, so the board-type byte
    // picks a preset by index. N follows the array, so a new preset adds a choice with no change
    // here.
    std::array<TOrvoFieldChoice, N> choices {};
    for (std::size_t k = 0; k < N; ++k)
        choices[k] = { int(k), presets[k].Name };
    return choices;
}

// What both alarm boards set alike; `minimumTx` is the member's, `interfaces` the number of
// interfaces the board's window offers.
TOrvoFieldList<TAlarmConfig> sharedAlarmBoardFields(TOrvoField<TAlarmConfig> minimumTx,
    std::span<const TOrvoFieldChoice> boardTypes, int interfaces)
{
    // Entries keep this order, with minimumTx placed fourth. UartMode's range and choices both
    // follow interfaces, which must lie between 1 and InterfaceChoices.size() for first() to take
    // a valid prefix. Both callers keep boardTypes in function statics that live as long as the
    // lists. The slave-timeout byte shows as byte × 200 ms, so 3 reads as 600 ms, and it carries
    // SwiftZ::SetUartTimeouts as its live write.
    return {
        SWIFT_CONFIG_ENTRY(TAlarmConfig, vrcon)
            .Range(0, 31)
            .In("configuration")
            .Titled("Vref A/D")
            .LiveWrite(SwiftZ::SetVref),
        SWIFT_CONFIG_ENTRY(TAlarmConfig, Multiplicador)
            .Shown(Multiplier)
            .In("calibration point 2")
            .Titled("Multiplier"),
        SWIFT_CONFIG_ENTRY(TAlarmConfig, UmbralRetLoss)
            .Range(Swift::ReturnLossThresholdMin, Swift::ReturnLossThresholdMax)
            .Shown(HalfDb)
            .In("return loss")
            .Titled("Return Loss Threshold"),
        std::move(minimumTx),
        SWIFT_CONFIG_ENTRY(TAlarmConfig, UmbralCtaCantMediciones)
            .Range(1, 100)
            .In("return loss")
            .Titled("Alarm Sensitivity"),
        SWIFT_CONFIG_ENTRY(TAlarmConfig, NivelAlarmaTxPowerLow)
            .Range(Swift::PowerLimitMin, Swift::PowerLimitMax)
            .Shown(HalfDbm)
            .In("power low")
            .Titled("Power LOW Level"),
        SWIFT_CONFIG_ENTRY(TAlarmConfig, AdSampleRatio)
            .Range(0, int(FilterChoices.size()) - 1)
            .Shown(OrvoChoiceFormat(FilterChoices))
            .In("power filter")
            .Titled("Power Reading Filtering"),
        SWIFT_CONFIG_ENTRY(TAlarmConfig, RelayLogicaConfig)
            .Range(0, 255)
            .In("relay logic")
            .Titled("Relays"),
        SWIFT_CONFIG_ENTRY(TAlarmConfig, TimeOutUartSlave_ms)
            .Range(0, 255)
            .Shown(OrvoIntegerFormat("ms"))
            .In("slave timeout")
            .Titled("Master Mode Timeout"),
        SWIFT_CONFIG_ENTRY(TAlarmConfig, TimeoutUartSlaveCommErrort200ms_MasterCommRetries)
            .Range(SwiftZ::SlaveTimeoutMin200ms, SwiftZ::SlaveTimeoutMax200ms)
            .Shown(SlaveTimeout)
            .In("slave timeout")
            .Titled("Slave Mode Timeout")
            .LiveWrite(SwiftZ::SetUartTimeouts),
        SWIFT_CONFIG_ENTRY(TAlarmConfig, UartMode)
            .Range(0, interfaces - 1)
            .Shown(OrvoChoiceFormat(std::span(InterfaceChoices).first(std::size_t(interfaces))))
            .In("rs485 address")
            .Titled("Communication Interface"),
        SWIFT_CONFIG_ENTRY(TAlarmConfig, BoardType)
            .Range(0, int(boardTypes.size()) - 1)
            .Shown(OrvoChoiceFormat(boardTypes))
            .In("board type")
            .Titled("Board Type"),
    };
}

} // namespace

namespace SwiftFamily {

// Gives the same name that SWIFT_CONFIG_ENTRY produces; for example, "RS485Address" becomes
// "fDeviceConfigurableInformation.RS485Address". Martin's limits append an index to it.
QString ConfigFieldName(const char* member)
{
    return QStringLiteral("fDeviceConfigurableInformation.") + QLatin1String(member);
}

// Here the minimum-TX field uses the power-limit range in half-dBm steps. The list then gains a
// time limit of 0 to 7200 × 60 = 432000 seconds, and the RS485 ID with SetInterface as its live
// write; the SwiftY list has neither.
const TOrvoFieldList<TSwiftZConfigurableInformation>& SwiftZConfigFields()
{
    static const auto boardTypes = swiftBoardTypeChoices(SwiftZ::BoardTypePresets);
    static const TOrvoFieldList<TAlarmConfig> fields = [] {
        TOrvoFieldList<TAlarmConfig> f
            = sharedAlarmBoardFields(SWIFT_CONFIG_ENTRY(TAlarmConfig, UmbralRetLowPowerTxMin)
                                         .Range(Swift::PowerLimitMin, Swift::PowerLimitMax)
                                         .Shown(HalfDbm)
                                         .In("return loss")
                                         .Titled("Minimum TX Power for VSWR Detection"),
                boardTypes, int(InterfaceChoices.size()));
        // Whole seconds here; the board's 56/6 carries tenths.
        f.push_back(SWIFT_CONFIG_ENTRY(TAlarmConfig, UmbralTxLowerPowerTimeLow)
                        .Range(0, 7200 * 60)
                        .Shown(OrvoIntegerFormat("s"))
                        .In("power low")
                        .Titled("Time Limit to Trigger Alarm"));
        f.push_back(SWIFT_CONFIG_ENTRY(TAlarmConfig, RS485Address)
                        .Range(0, int(RS485IdChoices.size()) - 1)
                        .Shown(OrvoChoiceFormat(RS485IdChoices))
                        .In("rs485 address")
                        .Titled("RS485 ID")
                        .LiveWrite(SwiftZ::SetInterface));
        return f;
    }();
    return fields;
}

// Same record type as SwiftZ, but here minimum TX takes the agreed byte range in plain tenths.
const TOrvoFieldList<TSwiftZConfigurableInformation>& SwiftYConfigFields()
{
    static const auto boardTypes = swiftBoardTypeChoices(SwiftY::BoardTypePresets);
    // The SwiftY's Hardware tab offers the first three interfaces only.
    static const TOrvoFieldList<TAlarmConfig> fields
        = sharedAlarmBoardFields(SWIFT_CONFIG_ENTRY(TAlarmConfig, UmbralRetLowPowerTxMin)
                                     .Range(Swift::BytePowerAgreedMin, Swift::BytePowerAgreedMax)
                                     .Shown(TenthDbm)
                                     .In("return loss")
                                     .Titled("Minimum TX Power for VSWR Detection"),
            boardTypes, 3);
    return fields;
}

// Only a device whose dynamic type is, or derives from, TClassOrvoDeviceInfoSwiftZ gets the SwiftZ
// list; any other device gets the SwiftY list.
const TOrvoFieldList<TSwiftZConfigurableInformation>& AlarmBoardConfigFields(
    const TClassOrvoDeviceInfo& device)
{
    return dynamic_cast<const TClassOrvoDeviceInfoSwiftZ*>(&device) ? SwiftZConfigFields()
                                                                    : SwiftYConfigFields();
}

// All Swift fields sit in the configuration area, and only Vref carries a live write. With
// TenthDbm, M's range of -500 to 300 reads as -50.0 to 30.0 dBm, and the A/D offsets take raw
// counts from 0 to 1023.
const TOrvoFieldList<TSwiftConfigurableInformation>& SwiftConfigFields()
{
    static const TOrvoFieldList<TSwiftConfig> fields {
        SWIFT_CONFIG_ENTRY(TSwiftConfig, vrcon)
            .Range(0, 31)
            .In("configuration")
            .Titled("Vref A/D")
            .LiveWrite(Swift::SetVref),
        SWIFT_CONFIG_ENTRY(TSwiftConfig, bAislado)
            .Range(0, 1023)
            .In("configuration")
            .Titled("Offset AD Reverse"),
        SWIFT_CONFIG_ENTRY(TSwiftConfig, bAcoplado)
            .Range(0, 1023)
            .In("configuration")
            .Titled("Offset AD Forward"),
        SWIFT_CONFIG_ENTRY(TSwiftConfig, M)
            .Range(-500, 300)
            .Shown(TenthDbm)
            .In("configuration")
            .Titled("Minimum"),
        SWIFT_CONFIG_ENTRY(TSwiftConfig, Multiplicador)
            .Shown(Multiplier)
            .In("configuration")
            .Titled("Multiplier"),
        SWIFT_CONFIG_ENTRY(TSwiftConfig, Umbral)
            .Range(Swift::ReturnLossThresholdMin, Swift::ReturnLossThresholdMax)
            .Shown(HalfDb)
            .In("configuration")
            .Titled("Return Loss Threshold"),
        SWIFT_CONFIG_ENTRY(TSwiftConfig, UmbralPtx)
            .Range(Swift::BytePowerAgreedMin, Swift::BytePowerAgreedMax)
            .Shown(TenthDbm)
            .In("configuration")
            .Titled("Minimum TX Power"),
        SWIFT_CONFIG_ENTRY(TSwiftConfig, UmbralCtaCantMediciones)
            .Range(1, 100)
            .In("configuration")
            .Titled("Alarm Sensitivity"),
        SWIFT_CONFIG_ENTRY(TSwiftConfig, NivelAlarmaTxPowerLow)
            .Range(Swift::PowerLimitMin, Swift::PowerLimitMax)
            .Shown(HalfDbm)
            .In("configuration")
            .Titled("TX Power LOW Level"),
    };
    return fields;
}

// Holds only SwiftX's own fields. The filter choices are cut to FilterIndexMax + 1 entries so that
// its range and choices agree.
const TOrvoFieldList<TSwiftConfigurableInformation>& SwiftXConfigFields()
{
    static const TOrvoFieldList<TSwiftConfig> fields = [] {
        TOrvoFieldList<TSwiftConfig> f {
            SWIFT_CONFIG_ENTRY(TSwiftConfig, ADCantSamples)
                .Range(0, SwiftX::FilterIndexMax)
                .Shown(OrvoChoiceFormat(std::span(FilterChoices).first(SwiftX::FilterIndexMax + 1)))
                .In("power filter")
                .Titled("Power Reading Filtering"),
        };
        // names and captions are matched by position for k from 0 to 3, so both arrays need four
        // entries in the same order.
        const char* const names[] { "AlarmAntennaEnabled", "AlarmOverloadEnabled",
            "AlarmCommErrorEnabled", "AlarmTxPowerLowEnabled" };
        const char* const captions[] { "Antenna", "Overload", "Communication Error",
            "Tx Power Low" };
        for (int k = 0; k < 4; ++k) {
            // The flags are not members, so the entry is built by hand: its name has no
            // fDeviceConfigurableInformation. prefix, and reading, writing and JSON go through the
            // mask accessors.
            TOrvoField<TSwiftConfig> bit;
            bit.Field.Name = QString::fromLatin1(names[k]);
            bit.Get = [k](const TSwiftConfig& c) { return int64_t(c.AlarmEnabledMask(k)); };
            // Any nonzero value sets the flag and zero clears it. Each lambda captures k by value,
            // so every entry keeps its own index.
            bit.Set = [k](TSwiftConfig& c, int64_t v) { c.SetAlarmEnabledMask(k, v != 0); };
            bit.Json = [k](const TSwiftConfig& c) { return QJsonValue(c.AlarmEnabledMask(k)); };
            f.push_back(std::move(bit)
                            .Shown(OrvoFlagFormat())
                            .In("alarm enable")
                            .Titled(QString::fromLatin1(captions[k])));
        }
        return f;
    }();
    return fields;
}

const TOrvoFieldList<TMartinConfigurableInformation>& MartinConfigFields()
{
    static const TOrvoFieldList<TMartinConfig> fields = [] {
        // The limits are named from 1, as the window's ISense rows are.
        const auto limit
            = [](TOrvoField<TMartinConfig> f, const char* member, int k, const char* side) {
                  // This replaces the macro's name with an index counted from 1, so ADUmbralMin[0]
                  // becomes fDeviceConfigurableInformation.ADUmbralMin[1], titled ISense 1 low.
                  f.Field.Name = ConfigFieldName(member) + QStringLiteral("[%1]").arg(k);
                  return std::move(f)
                      .Range(0, 1023)
                      .In("configuration")
                      .Titled(QStringLiteral("ISense %1 %2").arg(k).arg(QLatin1String(side)));
              };
        // The limits run low then upper for each of the three rows. The mask's range of 0 to 7
        // allows any mix of its three lowest bits.
        return TOrvoFieldList<TMartinConfig> {
            limit(SWIFT_CONFIG_ENTRY(TMartinConfig, ADUmbralMin[0]), "ADUmbralMin", 1, "low"),
            limit(SWIFT_CONFIG_ENTRY(TMartinConfig, ADUmbralMax[0]), "ADUmbralMax", 1, "upper"),
            limit(SWIFT_CONFIG_ENTRY(TMartinConfig, ADUmbralMin[1]), "ADUmbralMin", 2, "low"),
            limit(SWIFT_CONFIG_ENTRY(TMartinConfig, ADUmbralMax[1]), "ADUmbralMax", 2, "upper"),
            limit(SWIFT_CONFIG_ENTRY(TMartinConfig, ADUmbralMin[2]), "ADUmbralMin", 3, "low"),
            limit(SWIFT_CONFIG_ENTRY(TMartinConfig, ADUmbralMax[2]), "ADUmbralMax", 3, "upper"),
            SWIFT_CONFIG_ENTRY(TMartinConfig, AlarmsEnabledMaskByte)
                .Range(0, 7)
                .In("configuration")
                .Titled("Enabled"),
        };
    }();
    return fields;
}

} // namespace SwiftFamily

#undef SWIFT_CONFIG_ENTRY
