/*
 * Runs typed entries and button clicks against kinds 9 and 11, whose viewers have both a start box
 * and an end box, using the shared TViewerUnderTest fixture. Kind 9 moves B along with A, so B
 * ends at the value in the start box. Kind 11 leaves B at 77. Both kinds keep the window between
 * the 4-channel and 20-channel limits.
 */
#include "ViewerFixture.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Channels 1..100 on a 25 kHz raster; a fixed width of 4 channels, at most 20; A at 50 and B at
// 77 (kind 11 leaves B alone).
TBenchSpec StartEndSpec(uint8_t kind)
{
    TBenchSpec spec;
    spec.Kind = kind;
    spec.Synthesizers = 2;
    spec.BwMinHz = 4 * 25000;
    spec.BwMaxHz = 20 * 25000;
    spec.Channels = { 50, 77, 0, 0 };
    return spec;
}

TEST(StartEndViewers, TypedWindowsAndPositioning)
{
    struct Case
    {
        uint8_t kind;
        const char* action; // "start:<text>", "end:<text>" (Enter) or a button
        int start, end; // the boxes
        int b; // where B ends up
    };
    // Traced with the 4-channel minimum: an end of 30 pulls the start from 50 down to 26. An end
    // of 90 would be 40 wide, so the start rises to 70. A start of 98 plus 4 channels passes 100,
    // so the window becomes 96..100.
    const Case cases[] = {
        // An end typed below the start first pulls the start down to it.
        { 9, "end:30", 26, 30, 26 },
        { 11, "end:30", 26, 30, 77 },
        { 9, "end:60", 50, 60, 50 },
        { 9, "end:90", 70, 90, 70 },
        { 9, "start:98", 96, 100, 96 },
        { 11, "start:20", 20, 40, 77 }, // at most 20 wide
        { 9, "btnLower", 1, 5, 1 },
        { 9, "btnUpper", 96, 100, 96 },
        { 9, "btnCenter", 48, 52, 48 },
        { 11, "btnUpper", 96, 100, 77 },
    };
    for (const Case& c : cases) {
        TViewerUnderTest v(StartEndSpec(c.kind));
        const QString action = QLatin1String(c.action);
        if (action.startsWith(QLatin1String("start:")))
            TypeAndPress(v.Get<QSpinBox>("speStartChannel"), action.mid(6));
        else if (action.startsWith(QLatin1String("end:")))
            TypeAndPress(v.Get<QSpinBox>("speEndChannel"), action.mid(4));
        else
            v.Click(c.action);
        const std::string name = std::to_string(c.kind) + " " + c.action;
        EXPECT_EQ(v.Get<QSpinBox>("speStartChannel")->value(), c.start) << name;
        EXPECT_EQ(v.Get<QSpinBox>("speEndChannel")->value(), c.end) << name;
        EXPECT_EQ(v.Channel(0), c.start) << name;
        EXPECT_EQ(v.Channel(1), c.b) << name;
        EXPECT_EQ(v.Changes.Count, 1) << name;
    }
}

TEST(StartEndViewers, RefreshShowsTheFiltersOwnWidth)
{
    TViewerUnderTest v(StartEndSpec(9));
    auto* end = v.Get<QSpinBox>("speEndChannel");
    // The end box shows the start plus the filter's own 4-channel width, 50 + 4 = 54, and the
    // bandwidth box shows 4 × 0.025 = 0.1 MHz. After the device moves A to 60 the end follows to
    // 64, whose frequency is 851.0125 + 63 × 0.025 = 852.5875 MHz.
    EXPECT_EQ(end->value(), 54);
    EXPECT_DOUBLE_EQ(v.Get<QDoubleSpinBox>("speBandwidth")->value(), 0.1);
    v.Bench->Sint(0).SetChannel(60);
    EXPECT_EQ(v.Get<QSpinBox>("speStartChannel")->value(), 60);
    EXPECT_EQ(end->value(), 64);
    EXPECT_EQ(v.Get<QLineEdit>("edtChain2EndFreq")->text(), QLatin1Char(' ') + Number(852.5875, 4));
    EXPECT_EQ(v.Changes.Count, 0);
}

TEST(StartEndViewers, StatusListsTheSynthesizersUsed)
{
    // Kind 9 lists both synthesizers in the status text, while kind 11, which drives only A, lists
    // one.
    EXPECT_EQ(TViewerUnderTest(StartEndSpec(9), ViewModeUser).Get<QLineEdit>("edtStatus")->text(),
        QStringLiteral(" Uplink 800 - [4113 / 4114]"));
    EXPECT_EQ(TViewerUnderTest(StartEndSpec(11)).Get<QLineEdit>("edtStatus")->text(),
        QStringLiteral(" Uplink 800 [4113]"));
}

} // namespace
