// What the console computes from a Heron's records rather than copies: the PA forward detectors
// in volts and the PA state machines' state names, as the Analog page shows them, read --json
// prints them and the report states them.

#include "HeronGolden.h"
#include "devices/models/heron/HeronDeviceInfo.h"
#include "devices/models/heron/HeronRequests.h"
#include "devices/registry/OrvoModelReport.h"
#include "support/QStringPrinter.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The 8-bit converter spans 3.3 V; the window and the JSON round to hundredths.
TEST(HeronComputedValues, PAForwardVoltsAtTheEdgesOfTheConverter)
{
    struct TCase
    {
        uint8_t Ad;
        double Volts;
        double Shown;
    };
    const TCase cases[] {
        { 0, 0.0, 0.0 },
        { 1, 3.3 / 255, 0.01 },
        { 77, 77 * 3.3 / 255, 1.0 },
        { 0x5A, 90 * 3.3 / 255, 1.16 },
        { 128, 128 * 3.3 / 255, 1.66 },
        { 255, 3.3, 3.3 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Ad));
        EXPECT_DOUBLE_EQ(Heron::PAForwardVolts(c.Ad), c.Volts);
        EXPECT_EQ(OrvoJsonDecimal(Heron::PAForwardVolts(c.Ad), 2).toDouble(), c.Shown);
    }
}

// The members with detectors print both chains' volts from status page 2, null until it has
// come; HeronK and HeronL have none and print no such name.
TEST(HeronComputedValues, ReadJsonAndTheReportGiveThePAVoltsOfTheMembersThatHaveThem)
{
    struct TCase
    {
        const char* Model;
        std::function<std::unique_ptr<TClassOrvoDeviceInfoHeron>()> Make;
        QByteArray Page2; // status page 2, or empty for a member without detectors
    };
    const TCase cases[] {
        { "HeronQ_T", [] { return std::make_unique<TClassOrvoDeviceInfoHeronQ_T>(); },
            Octets({ 0x80, 0xFF, 10, 11, 0, 0 }) },
        { "HeronN", [] { return std::make_unique<TClassOrvoDeviceInfoHeronN>(); },
            Octets({ 0x80, 0xFF, 10, 11, 0, 0 }) },
        { "HeronM", [] { return std::make_unique<TClassOrvoDeviceInfoHeronM>(); },
            Octets({ 0x80, 0xFF }) },
        { "HeronL", [] { return std::make_unique<TClassOrvoDeviceInfoHeronL>(); }, {} },
        { "HeronK", [] { return std::make_unique<TClassOrvoDeviceInfoHeronK>(); }, {} },
    };
    const QString ul = QStringLiteral("UplinkPAForwardVolts");
    const QString dl = QStringLiteral("DownlinkPAForwardVolts");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Model);
        std::unique_ptr<TClassOrvoDeviceInfoHeron> d = c.Make();
        if (c.Page2.isEmpty()) {
            EXPECT_FALSE(OrvoModelJson(*d).contains(ul));
            EXPECT_FALSE(OrvoModelReport(*d)
                             .join(QLatin1Char('\n'))
                             .contains(QStringLiteral("PA forward power")));
            continue;
        }
        EXPECT_TRUE(OrvoModelJson(*d).value(ul).isNull());
        EXPECT_TRUE(OrvoModelReport(*d).contains(
            QStringLiteral("PA forward power: uplink not read, downlink not read")));
        d->ProcessOrvoFrame(HeronReply(0x32, 2, c.Page2));
        const QJsonObject json = OrvoModelJson(*d);
        EXPECT_EQ(json.value(ul).toDouble(), 1.66);
        EXPECT_EQ(json.value(dl).toDouble(), 3.3);
        EXPECT_TRUE(OrvoModelReport(*d).contains(
            QStringLiteral("PA forward power: uplink A/D 128 (1.66 V), downlink A/D 255 (3.30 V)")))
            << OrvoModelReport(*d).join(QLatin1Char('\n')).toStdString();
        // The state machines' states by name, where the member reports them: state 11 has
        // none.
        const bool machines = c.Page2.size() == 6;
        EXPECT_EQ(json.contains(QStringLiteral("UplinkPAState")), machines);
        if (!machines)
            continue;
        EXPECT_EQ(json.value(QStringLiteral("UplinkPAState")).toString(), QStringLiteral("PA ON"));
        EXPECT_TRUE(json.value(QStringLiteral("DownlinkPAState")).isNull());
        EXPECT_TRUE(OrvoModelReport(*d).contains(
            QStringLiteral("PA state: uplink PA ON, downlink state 11")));
    }
}

// The names the Analog page shows for the PA state machines' states; a state without a name
// shows nothing (the page keeps what it showed).
TEST(HeronComputedValues, PAStateNames)
{
    struct TCase
    {
        uint8_t State;
        const char* Name;
    };
    const TCase cases[] {
        { 0, "PAoff" },
        { 5, "PA turning OFF" },
        { 10, "PA ON" },
        { 31, "PA Overload" },
        { 52, "PA PwrSaving Wait to reconnect" },
        { 6, "" },
        { 11, "" },
        { 53, "" },
        { 255, "" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Heron::PAStateName(c.State), QString::fromLatin1(c.Name)) << int(c.State);
}

// The power-saving levels the power page shows and the rows of the 60-row power table they
// point at from the uplink offset; a power-off level may point no further than the last row.
TEST(HeronComputedValues, PowerSavingLevelsAndTheirRows)
{
    struct TCase
    {
        int Ul, Off, OnDrop;
        Heron::TPowerSavingLevels Expected;
    };
    const TCase cases[] {
        { 20, 15, 5, { 15, 10, 35, 30 } },
        { 0, 0, 0, { 0, 0, 0, 0 } },
        { 0, 3, 5, { 3, -2, 3, -2 } },
        { 59, 0, 0, { 0, 0, 59, 59 } },
        { 50, 20, 1, { 20, 19, 70, 69 } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Ul << " " << c.Off << " " << c.OnDrop);
        const Heron::TPowerSavingLevels l = Heron::PowerSavingLevels(c.Ul, c.Off, c.OnDrop);
        EXPECT_EQ(l.Off, c.Expected.Off);
        EXPECT_EQ(l.On, c.Expected.On);
        EXPECT_EQ(l.OffRow, c.Expected.OffRow);
        EXPECT_EQ(l.OnRow, c.Expected.OnRow);
    }
    EXPECT_EQ(Heron::MaxPowerOffLevel(0), 59);
    EXPECT_EQ(Heron::MaxPowerOffLevel(50), 9);
    EXPECT_EQ(Heron::MaxPowerOffLevel(59), 0);
    EXPECT_EQ(Heron::MaxPowerOffLevel(255), 0);
    THeronNConfigurableInformation config;
    config.OffsetPowerTable_UL = 50;
    config.OffsetPowerTable_ULPowerOff = 10;
    Heron::ClampPowerTableOffsets(config);
    EXPECT_EQ(config.OffsetPowerTable_ULPowerOff, 9);
    config.OffsetPowerTable_ULPowerOff = 9;
    Heron::ClampPowerTableOffsets(config);
    EXPECT_EQ(config.OffsetPowerTable_ULPowerOff, 9);
}

TEST(HeronComputedValues, ReadJsonAndTheReportGiveThePowerSavingOnLevel)
{
    TClassOrvoDeviceInfoHeronN n;
    EXPECT_TRUE(OrvoModelJson(n).value(QStringLiteral("PowerSavingOnLevel")).isNull());
    EXPECT_TRUE(OrvoModelReport(n).contains(QStringLiteral("Power saving: not read")));
    // Power-off level 15, power-on 5 below it.
    n.ProcessOrvoFrame(HeronReply(0x39, 2, GoldenConfigPage2N()));
    EXPECT_EQ(OrvoModelJson(n).value(QStringLiteral("PowerSavingOnLevel")).toInt(), 10);
    EXPECT_TRUE(OrvoModelReport(n).contains(
        QStringLiteral("Power saving: off level 15 dB, on level 10 dB")));
    TClassOrvoDeviceInfoHeronK k;
    EXPECT_FALSE(OrvoModelJson(k).contains(QStringLiteral("PowerSavingOnLevel")));
}

} // namespace
