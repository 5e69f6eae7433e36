#include "devices/framework/OrvoPageFields.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TPageFieldsSample
{
    uint8_t A = 0;
    int16_t B = 0;
    std::array<uint8_t, 4> Points {};
    uint8_t Held = 0;
    bool On = false;
    uint16_t Channel = 0;
    std::array<int16_t, 2> Offsets {};
    bool operator==(const TPageFieldsSample&) const = default;
};

// On the wire 1 (on) or 2 (off), then the channel; a state byte of any other value leaves On.
struct TSampleStateHook
{
    using Wire = std::tuple<uint8_t, uint16_t>;
    static Wire Encode(const TPageFieldsSample& s) { return { s.On ? 1 : 2, s.Channel }; }
    static void Decode(const Wire& w, TPageFieldsSample& s)
    {
        if (std::get<0>(w) == 1 || std::get<0>(w) == 2)
            s.On = std::get<0>(w) == 1;
        s.Channel = std::get<1>(w);
    }
};

// Every helper once, each between plain fields, so a cut at each boundary shows what it stores.
struct TSamplePage
{
    template <class V, class S> static constexpr void Fields(V& v, S& s, const bool& editing)
    {
        v(s.A); // 0
        v(OrvoConstant<uint8_t>(0xA5)); // 1
        v(s.B); // 2..3
        v(OrvoArrayPart<1, 2>(s.Points)); // 4..5
        v(TOrvoReserved<2> {}); // 6..7
        v(OrvoSkippedWhen(editing, s.Held)); // 8
        v(OrvoHook<TSampleStateHook>(s)); // 9..11
        v(s.Offsets); // 12..15
    }
};
constexpr bool NotEditing = false;
static_assert(OrvoPageSize<TSamplePage>(TPageFieldsSample {}, NotEditing) == 16);

TPageFieldsSample sample()
{
    return { 0x11, -2, { 1, 2, 3, 4 }, 0x33, true, 0x0302, { -1, 0x0405 } };
}

const QByteArray SampleBytes = QByteArray::fromHex("11a5feff0203000033010203ffff0504");

TEST(PageFields, EncodesEachHelperInPlace)
{
    EXPECT_EQ(OrvoEncodePage<TSamplePage>(sample(), NotEditing).toHex(), SampleBytes.toHex());
    TPageFieldsSample off = sample();
    off.On = false;
    EXPECT_EQ(uint8_t(OrvoEncodePage<TSamplePage>(off, NotEditing).at(9)), 2);
}

// Cut at every length: a field is stored exactly when all its bytes arrived, and none after the
// first one cut; the constant, the reserved bytes and the part of the array outside the page
// never change.
TEST(PageFields, StoresWholeFieldsOnlyUpToTheFirstCut)
{
    struct TBoundary
    {
        qsizetype End; // the field is whole from this many bytes on
        bool (*Stored)(const TPageFieldsSample&);
    };
    const std::vector<TBoundary> fields {
        { 1, [](const TPageFieldsSample& s) { return s.A == 0x11; } },
        { 4, [](const TPageFieldsSample& s) { return s.B == -2; } },
        { 6, [](const TPageFieldsSample& s) { return s.Points[1] == 2 && s.Points[2] == 3; } },
        { 9, [](const TPageFieldsSample& s) { return s.Held == 0x33; } },
        { 12, [](const TPageFieldsSample& s) { return s.On && s.Channel == 0x0302; } },
        { 16,
            [](const TPageFieldsSample& s) {
                return s.Offsets == std::array<int16_t, 2> { -1, 0x0405 };
            } },
    };
    const TPageFieldsSample before { 0x99, 7, { 9, 9, 9, 9 }, 0x77, false, 5, { 6, 6 } };
    for (qsizetype n = 0; n <= SampleBytes.size(); ++n) {
        SCOPED_TRACE(n);
        const QByteArray data = SampleBytes.left(n);
        TOrvoByteReader r(data, 0, data.size(), 0);
        TPageFieldsSample s = before;
        EXPECT_EQ(OrvoDecodePage<TSamplePage>(r, s, NotEditing), n == SampleBytes.size());
        EXPECT_EQ(r.Ok(), n == SampleBytes.size());
        bool cut = false;
        for (const TBoundary& f : fields) {
            cut = cut || n < f.End;
            EXPECT_EQ(f.Stored(s), !cut) << "field ending at " << f.End;
        }
        EXPECT_EQ(s.Points[0], 9);
        EXPECT_EQ(s.Points[3], 9);
        if (n < 12) {
            EXPECT_FALSE(s.On);
            EXPECT_EQ(s.Channel, 5);
        }
    }
}

// A skipped field keeps its value, yet its bytes still count: the fields after it decode, and a
// page cut inside it stops there.
TEST(PageFields, SkippedFieldKeepsItsValueAndItsPlace)
{
    const bool editing = true;
    TPageFieldsSample s;
    s.Held = 0x77;
    TOrvoByteReader whole(SampleBytes, 0, SampleBytes.size(), 0);
    EXPECT_TRUE(OrvoDecodePage<TSamplePage>(whole, s, editing));
    EXPECT_EQ(s.Held, 0x77);
    EXPECT_EQ(s.Offsets, sample().Offsets);

    const QByteArray cut = SampleBytes.left(8);
    TPageFieldsSample t;
    TOrvoByteReader r(cut, 0, cut.size(), 0);
    EXPECT_FALSE(OrvoDecodePage<TSamplePage>(r, t, editing));
    EXPECT_EQ(t.Channel, 0);
}

// Bytes the page carries without meaning decode whatever they hold; a hook sees its whole wire
// value and decides what it keeps.
TEST(PageFields, ConstantAndReservedBytesAreNotChecked)
{
    QByteArray data = SampleBytes;
    data[1] = char(0x00);
    data[6] = char(0x7F);
    data[9] = char(0x03); // neither on nor off
    TPageFieldsSample s;
    s.On = true;
    TOrvoByteReader r(data, 0, data.size(), 0);
    EXPECT_TRUE(OrvoDecodePage<TSamplePage>(r, s, NotEditing));
    EXPECT_TRUE(s.On);
    EXPECT_EQ(s.Channel, 0x0302);
    EXPECT_EQ(s.Offsets, sample().Offsets);
}

TEST(PageFields, AppliesOnlyAWholeWrite)
{
    TPageFieldsSample s;
    EXPECT_FALSE(OrvoApplyPageWrite<TSamplePage>(SampleBytes.left(15), s, NotEditing));
    EXPECT_EQ(s, TPageFieldsSample {});
    EXPECT_TRUE(OrvoApplyPageWrite<TSamplePage>(SampleBytes + "\x01", s, NotEditing));
    TPageFieldsSample expected = sample();
    expected.Points = { 0, 2, 3, 0 };
    EXPECT_EQ(s, expected);
}

} // namespace
