/*
 * Covers kinds 1 and 5, which have only a start box and take the window's width from the filter, 8
 * channels here. The table test applies one action to a fresh viewer per case and checks both
 * synthesizers and the single change event. The other tests check the bandwidth display, the lock
 * and the chain panels.
 */
#include "ViewerFixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Channels 1..100 on a 25 kHz raster, a fixed width of 8 channels, A at 10 and B at 77.
TBenchSpec StartOnlySpec(uint8_t kind)
{
    TBenchSpec spec;
    spec.Kind = kind;
    spec.Synthesizers = 2;
    spec.BwMinHz = 8 * 25000;
    spec.BwMaxHz = 20 * 25000;
    spec.Channels = { 10, 77, 0, 0 };
    return spec;
}

// Kind 1 moves A alone except when centring, where B follows; kind 5 always moves both. Up puts
// the window (start plus the filter's width) against the top of the band, Low against the bottom.
TEST(StartOnlyViewers, WhereEachActionPutsAAndB)
{
    struct Case
    {
        uint8_t kind;
        const char* action; // a button, or "type:<text>" then Enter, or "key:up"
        int a, b;
    };
    // A typed start is not pulled back to fit the width: 95 stays 95, and 500 is only cropped to
    // the box maximum of 100. Up instead places the window's end at 100, so the start is 100 - 8 =
    // 92. Center gives 46, for a window of 46..54.
    const Case cases[] = {
        { 1, "type:95", 95, 77 },
        { 1, "type:500", 100, 77 },
        { 1, "key:up", 11, 77 },
        { 1, "btnLower", 1, 77 },
        { 1, "btnUpper", 92, 77 },
        { 1, "btnCenter", 46, 46 },
        { 5, "type:95", 95, 95 },
        { 5, "key:up", 11, 11 },
        { 5, "btnLower", 1, 1 },
        { 5, "btnUpper", 92, 92 },
        { 5, "btnCenter", 46, 46 },
    };
    for (const Case& c : cases) {
        TViewerUnderTest v(StartOnlySpec(c.kind));
        auto* start = v.Get<QSpinBox>("speStartChannel");
        const QString action = QLatin1String(c.action);
        if (action.startsWith(QLatin1String("type:")))
            TypeAndPress(start, action.mid(5));
        else if (action == QLatin1String("key:up"))
            QTest::keyClick(start, Qt::Key_Up);
        else
            v.Click(c.action);
        const std::string name = std::to_string(c.kind) + " " + c.action;
        EXPECT_EQ(v.Channel(0), c.a) << name;
        EXPECT_EQ(v.Channel(1), c.b) << name;
        EXPECT_EQ(start->value(), c.a) << name;
        EXPECT_EQ(v.Changes.Count, 1) << name;
    }
}

TEST(StartOnlyViewers, Kind1ShowsItsFixedBandwidthAndAsFrequency)
{
    TViewerUnderTest v(StartOnlySpec(1));
    auto* bandwidth = v.Get<QDoubleSpinBox>("speBandwidth");
    // Kind 1's bandwidth is fixed: the box is read-only at 8 × 0.025 = 0.2 MHz, and there is no
    // lock checkbox. Channel 10 starts at 851.0125 + 9 × 0.025 = 851.2375 MHz.
    EXPECT_TRUE(bandwidth->isReadOnly());
    EXPECT_DOUBLE_EQ(bandwidth->value(), 0.2);
    EXPECT_EQ(v.Viewer->findChild<QCheckBox*>(), nullptr);
    EXPECT_EQ(
        v.Get<QLineEdit>("edtChain1StartFreq")->text(), QLatin1Char(' ') + Number(851.2375, 4));
    // B, present but not moved by a typed start, still shows in the status text.
    EXPECT_EQ(v.Get<QLineEdit>("edtStatus")->text(), QStringLiteral(" Uplink 800 [4113] / [4114]"));
}

TEST(StartOnlyViewers, Kind5ShowsNarrowBandwidthsInKHz)
{
    struct Case
    {
        uint32_t bwMax;
        const char* caption;
        int decimals;
        double shown;
    };
    // The unit depends on the maximum, not the value. A maximum below 1 MHz switches the box to
    // kHz with 3 decimals, so 200000 Hz shows as 200.000. A maximum of 1000000 keeps MHz, showing
    // 0.2 with 4 decimals.
    const Case cases[] = { { 500000, "Bandwidth [KHz]", 3, 200.0 },
        { 999999, "Bandwidth [KHz]", 3, 200.0 }, { 1000000, "Bandwidth [MHz]", 4, 0.2 } };
    for (const Case& c : cases) {
        TBenchSpec spec = StartOnlySpec(5);
        spec.BwMinHz = 200000;
        spec.BwMaxHz = c.bwMax;
        TViewerUnderTest v(spec);
        EXPECT_EQ(v.Get<QLabel>("lblBandwidth")->text(), QLatin1String(c.caption)) << c.bwMax;
        auto* bandwidth = v.Get<QDoubleSpinBox>("speBandwidth");
        EXPECT_EQ(bandwidth->decimals(), c.decimals) << c.bwMax;
        EXPECT_DOUBLE_EQ(bandwidth->value(), c.shown) << c.bwMax;
    }
    TBenchSpec spec = StartOnlySpec(5);
    spec.BwMinHz = 200000;
    spec.BwMaxHz = 500000;
    TViewerUnderTest v(spec);
    // The text check confirms that the kHz value is formatted with three decimals.
    EXPECT_EQ(v.Get<QDoubleSpinBox>("speBandwidth")->text(), Number(200.0, 3));
}

TEST(StartOnlyViewers, Kind5CannotBeUnlocked)
{
    TViewerUnderTest v(StartOnlySpec(5));
    auto* lock = v.Get<QCheckBox>("cbxBwLock");
    // Kind 5 starts locked, and a click neither unlocks it nor raises a change event.
    EXPECT_TRUE(lock->isChecked());
    v.Click("cbxBwLock");
    EXPECT_TRUE(lock->isChecked());
    EXPECT_TRUE(v.Bench->Filter().BwLocked());
    EXPECT_TRUE(v.Get<QDoubleSpinBox>("speBandwidth")->isReadOnly());
    EXPECT_EQ(lock->text(), QStringLiteral("Locked"));
    EXPECT_EQ(v.Changes.Count, 0);
}

TEST(StartOnlyViewers, Kind5ChainPanelsFollowAAndB)
{
    TBenchSpec spec = StartOnlySpec(5);
    // The chains make A's panel Uplink and B's panel Downlink. With the band starting at 806 MHz,
    // the second panel's start shows channel 10 at 806 + 9 × 0.025 = 806.225 MHz.
    spec.Chains = { 'U', 'D', 'D', 'D' };
    spec.StartFrequency = 806000000;
    TViewerUnderTest v(spec);
    EXPECT_EQ(v.Get<QLabel>("lblChain1")->text(), QStringLiteral("Uplink"));
    EXPECT_EQ(v.Get<QLabel>("lblChain2")->text(), QStringLiteral("Downlink"));
    EXPECT_EQ(
        v.Get<QLineEdit>("edtChain2StartFreq")->text(), QLatin1Char(' ') + Number(806.225, 4));
}

} // namespace
