// Golden bytes of the shared wire hooks: for each hook, bytes written out by hand and the value
// they mean. A case marked Both must decode to its value and encode back to its bytes; Read
// cases are bytes a device may send that the console never writes, Write cases values that the
// wire cannot carry whole. Every readable case is also cut short at each length, which must
// leave the record as it was.

#include "devices/framework/OrvoWireHooks.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class TWireHookWay
{
    Both,
    Read,
    Write,
};

template <class T> struct TWireHookCase
{
    const char* Hex;
    T Value;
    TWireHookWay Way = TWireHookWay::Both;
};

// A page of one hooked field on one record.
template <class THook> struct TWireHookOnePage
{
    template <class V, class R> static constexpr void Fields(V& v, R& r) { v(OrvoHook<THook>(r)); }
};

// A one-field page cut short stores nothing.
template <class T> T WireHookNothingStored(const T&, const T& before, qsizetype)
{
    return before;
}

// `before` differs from every case's value, so a decode that stored nothing shows. `cut` gives
// what a page cut after n bytes leaves in the record.
template <class TPage, class T>
void ExpectWireHookCases(const std::vector<TWireHookCase<T>>& cases, const T& before,
    T (*cut)(const T& value, const T& before, qsizetype n) = WireHookNothingStored<T>)
{
    for (const TWireHookCase<T>& c : cases) {
        SCOPED_TRACE(c.Hex);
        const QByteArray bytes = QByteArray::fromHex(c.Hex);
        ASSERT_EQ(bytes.size(), OrvoPageSize<TPage>(before));
        if (c.Way != TWireHookWay::Read) {
            EXPECT_EQ(OrvoEncodePage<TPage>(c.Value).toHex(), bytes.toHex());
        }
        if (c.Way == TWireHookWay::Write)
            continue;
        for (qsizetype n = 0; n <= bytes.size(); ++n) {
            SCOPED_TRACE(n);
            const QByteArray data = bytes.left(n);
            TOrvoByteReader r(data, 0, data.size(), 0);
            T decoded = before;
            EXPECT_EQ(OrvoDecodePage<TPage>(r, decoded), n == bytes.size());
            EXPECT_EQ(decoded, n == bytes.size() ? c.Value : cut(c.Value, before, n));
        }
    }
}

constexpr auto WireRead = TWireHookWay::Read;
constexpr auto WireWrite = TWireHookWay::Write;

TEST(WireHooks, U24LowByteFirst)
{
    ExpectWireHookCases<TWireHookOnePage<TOrvoU24>, uint32_t>(
        {
            { "000000", 0 },
            { "010000", 1 },
            { "00c201", 115200 }, // 0x01C200
            { "403800", 14400 }, // 0x003840
            { "563412", 0x123456 },
            { "ffffff", 0xFFFFFF },
            { "050000", 0x01000005, WireWrite }, // bits above 24 are not sent
        },
        0xABCDEF01);
}

TEST(WireHooks, BaudRateIsTheU24)
{
    static_assert(std::is_same_v<TOrvoBaudRate, TOrvoU24>);
    ExpectWireHookCases<TWireHookOnePage<TOrvoBaudRate>, uint32_t>(
        { { "802500", 9600 }, { "009600", 38400 }, { "00c201", 115200 } }, 1);
}

TEST(WireHooks, SignedByteInAWiderRecord)
{
    ExpectWireHookCases<TWireHookOnePage<TOrvoSignedByte>, int16_t>(
        {
            { "00", 0 },
            { "7f", 127 },
            { "80", -128 },
            { "ff", -1 },
            { "fd", -3 },
            { "2c", 300, WireWrite }, // 0x012C: its low byte
            { "d4", -300, WireWrite }, // 0xFED4
        },
        1000);
    ExpectWireHookCases<TWireHookOnePage<TOrvoSignedByte>, int32_t>(
        { { "e2", -30 }, { "1e", 30 } }, 1000);
}

TEST(WireHooks, LowByteOfAWord)
{
    ExpectWireHookCases<TWireHookOnePage<TOrvoLowByteOfWord>, uint8_t>(
        {
            { "0000", 0 },
            { "3400", 0x34 },
            { "ff00", 0xFF },
            { "3412", 0x34, WireRead }, // the high byte is dropped
        },
        0x99);
}

TEST(WireHooks, FlagByteReadsAnyNonZeroAsOn)
{
    ExpectWireHookCases<TWireHookOnePage<TOrvoFlagByte>, bool>(
        { { "01", true }, { "02", true, WireRead }, { "ff", true, WireRead } }, false);
    ExpectWireHookCases<TWireHookOnePage<TOrvoFlagByte>, bool>({ { "00", false } }, true);
}

TEST(WireHooks, FlagByteOnlyOneReadsOnlyOneAsOn)
{
    ExpectWireHookCases<TWireHookOnePage<TOrvoFlagByteOnlyOne>, bool>(
        { { "00", false }, { "02", false, WireRead }, { "ff", false, WireRead } }, true);
    ExpectWireHookCases<TWireHookOnePage<TOrvoFlagByteOnlyOne>, bool>({ { "01", true } }, false);
}

struct TWireHookSwitches
{
    bool Low = false;
    bool High = false;
    bool operator==(const TWireHookSwitches&) const = default;
};
struct TWireHookSwitchesPage
{
    template <class V, class R> static constexpr void Fields(V& v, R& r)
    {
        v(OrvoHook<TOrvoFlagBits<0, 6>>(r.Low, r.High));
    }
};

TEST(WireHooks, FlagBitsOfOneByte)
{
    ExpectWireHookCases<TWireHookSwitchesPage, TWireHookSwitches>(
        {
            { "00", { false, false } },
            { "01", { true, false } },
            { "40", { false, true } },
            { "41", { true, true } },
            { "be", { false, false }, WireRead }, // 1011 1110: every other bit
            { "ff", { true, true }, WireRead },
        },
        { true, true });
}

TEST(WireHooks, TextZeroPadded)
{
    const auto text = [](const char* s) {
        TFixedString<8> t;
        t.SetBytes(s);
        return t;
    };
    ExpectWireHookCases<TWireHookOnePage<TOrvoText<8>>, TFixedString<8>>(
        {
            { "0000000000000000", text("") },
            { "4142000000000000", text("AB") },
            { "2041422000000000", text(" AB ") }, // blanks are kept as they are
            { "4142434445464748", text("ABCDEFGH") }, // all eight, no zero byte
            { "4142004344000000", text("AB"), WireRead }, // ends at the first zero byte
        },
        text("zzzzzzz"));
    // Trimmed: blanks around the text go both ways.
    ExpectWireHookCases<TWireHookOnePage<TOrvoText<8, true>>, TFixedString<8>>(
        {
            { "61706e0000000000", text("apn") },
            { "6120620000000000", text("a b") },
            { "2061706e20200000", text("apn"), WireRead },
            { "61706e0000000000", text("  apn "), WireWrite },
        },
        text("zzzzzzz"));
}

TEST(WireHooks, TextIntoARecordOfAnotherLength)
{
    TFixedString<10> longer;
    longer.SetBytes("ABCDEFGHIJ");
    ExpectWireHookCases<TWireHookOnePage<TOrvoText<4>>, TFixedString<10>>(
        { { "41424344", longer, WireWrite } }, {});
    TFixedString<3> shorter;
    shorter.SetBytes("ABC");
    ExpectWireHookCases<TWireHookOnePage<TOrvoText<5>>, TFixedString<3>>(
        { { "4142434445", shorter, WireRead } }, {});
}

TEST(WireHooks, MacAddressByteFiveFirst)
{
    ExpectWireHookCases<TWireHookOnePage<TOrvoMacAddress>, TOrvoMacAddressBytes>(
        {
            // Received as 1, 2, 3, 4, 5, 6: byte 5 is 1, byte 0 is 6.
            { "010203040506", { 6, 5, 4, 3, 2, 1 } },
            { "5e4d3c2b1a00", { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E } },
            { "000000000000", {} },
        },
        { 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE });
}

TEST(WireHooks, IPv4InEitherOctetOrder)
{
    const uint32_t before = 0x01020304;
    ExpectWireHookCases<TWireHookOnePage<TOrvoIPv4FirstOctetFirst>, uint32_t>(
        {
            { "c0a8010a", 0xC0A8010A }, // 192.168.1.10
            { "ffffff00", 0xFFFFFF00 }, // 255.255.255.0
            { "0a400307", 0x0A400307 }, // 10.64.3.7
            { "00000000", 0 },
        },
        before);
    ExpectWireHookCases<TWireHookOnePage<TOrvoIPv4LastOctetFirst>, uint32_t>(
        {
            { "0a01a8c0", 0xC0A8010A }, // 192.168.1.10
            { "00ffffff", 0xFFFFFF00 }, // 255.255.255.0
            { "0703400a", 0x0A400307 }, // a modem's 10.64.3.7: d, c, b, a
            { "00000000", 0 },
        },
        before);
}

// 00:1A:2B:3C:4D:5E, 192.168.1.10 / 255.255.255.0, gateway 192.168.1.1, DNS 8.8.8.8 and
// 8.8.4.4.
TOrvoEthernetAddresses WireHookOfficeAddresses(bool dhcp)
{
    return { { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E }, dhcp, 0xC0A8010A, 0xFFFFFF00, 0xC0A80101,
        0x08080808, 0x08080404 };
}

// The block cut after n bytes: the fields that arrived whole, none after the first one cut.
TOrvoEthernetAddresses WireHookEthernetCut(
    const TOrvoEthernetAddresses& value, const TOrvoEthernetAddresses& before, qsizetype n)
{
    TOrvoEthernetAddresses r = before;
    if (n < 6)
        return r;
    r.Ethernet_SerializerMacAddress = value.Ethernet_SerializerMacAddress;
    if (n < 7)
        return r;
    r.Ethernet_DHCPEnabled = value.Ethernet_DHCPEnabled;
    uint32_t TOrvoEthernetAddresses::*const addresses[] { &TOrvoEthernetAddresses::Ethernet_FixedIP,
        &TOrvoEthernetAddresses::Ethernet_Mask, &TOrvoEthernetAddresses::Ethernet_Gateway,
        &TOrvoEthernetAddresses::Ethernet_PrimaryDNS, &TOrvoEthernetAddresses::Ethernet_SecondaryDNS };
    for (qsizetype i = 0; i < 5 && n >= 11 + 4 * i; ++i)
        r.*addresses[i] = value.*addresses[i];
    return r;
}

TEST(WireHooks, EthernetAddressesInEitherOctetOrder)
{
    const TOrvoEthernetAddresses before { { 9, 9, 9, 9, 9, 9 }, true, 9, 9, 9, 9, 9 };
    ExpectWireHookCases<TOrvoEthernetAddressFields<TOrvoOctetOrder::FirstOctetFirst>,
        TOrvoEthernetAddresses>(
        {
            { "5e4d3c2b1a00" // MAC, byte 5 first
              "00" // flags: DHCP off
              "c0a8010a" // fixed IP
              "ffffff00" // mask
              "c0a80101" // gateway
              "08080808" // primary DNS
              "08080404", // secondary DNS
                WireHookOfficeAddresses(false) },
            { "5e4d3c2b1a00"
              "01" // DHCP on
              "c0a8010a"
              "ffffff00"
              "c0a80101"
              "08080808"
              "08080404",
                WireHookOfficeAddresses(true) },
            { "5e4d3c2b1a00"
              "03" // DHCP on, and a bit the console does not know: written back as 1
              "c0a8010a"
              "ffffff00"
              "c0a80101"
              "08080808"
              "08080404",
                WireHookOfficeAddresses(true), WireRead },
        },
        before, WireHookEthernetCut);
    ExpectWireHookCases<TOrvoEthernetAddressFields<TOrvoOctetOrder::LastOctetFirst>,
        TOrvoEthernetAddresses>(
        {
            { "5e4d3c2b1a00" // MAC, byte 5 first, as in the other order
              "00" // flags: DHCP off
              "0a01a8c0" // fixed IP
              "00ffffff" // mask
              "0101a8c0" // gateway
              "08080808" // primary DNS
              "04040808", // secondary DNS
                WireHookOfficeAddresses(false) },
        },
        before, WireHookEthernetCut);
}

// A network device as the families lay one out: a status page reports the addresses in use and
// the modem's (last octet first), a configuration page the configured addresses, a host name and
// the UDP port, and the configuration write carries that page's layout back.
struct TWireHookNetworkDevice
{
    TOrvoEthernetAddresses EthernetInUse;
    uint16_t UDPPortInUse = 0;
    uint32_t ModemIPInUse = 0;
    TOrvoEthernetAddresses Ethernet;
    STR16 Hostname;
    uint16_t UDPPort = 0;
};
struct TWireHookNetworkStatusPage
{
    template <class V, class D> static constexpr void Fields(V& v, D& d)
    {
        TOrvoEthernetAddressFields<TOrvoOctetOrder::FirstOctetFirst>::Fields(v, d.EthernetInUse);
        v(d.UDPPortInUse);
        v(OrvoHook<TOrvoIPv4LastOctetFirst>(d.ModemIPInUse));
    }
};
struct TWireHookNetworkConfigPage
{
    template <class V, class D> static constexpr void Fields(V& v, D& d)
    {
        TOrvoEthernetAddressFields<TOrvoOctetOrder::FirstOctetFirst>::Fields(v, d.Ethernet);
        v(OrvoHook<TOrvoText<16>>(d.Hostname));
        v(d.UDPPort);
    }
};
static_assert(OrvoPageSize<TWireHookNetworkStatusPage>(TWireHookNetworkDevice {}) == 33);
static_assert(OrvoPageSize<TWireHookNetworkConfigPage>(TWireHookNetworkDevice {}) == 45);

// DHCP on: the device uses a leased 10.0.0.57 while its configuration keeps 192.168.1.10.
const char* const WireHookLeasedStatus = "5e4d3c2b1a00" // MAC
                                         "01" // DHCP on
                                         "0a000039" // 10.0.0.57
                                         "ff000000" // 255.0.0.0
                                         "0a000001" // gateway 10.0.0.1
                                         "0a000001" // DNS 10.0.0.1
                                         "00000000" // no second DNS
                                         "8813" // UDP port 5000
                                         "0703400a"; // modem 10.64.3.7
const char* const WireHookConfigured = "5e4d3c2b1a00" // MAC
                                       "01" // DHCP on
                                       "c0a8010a" // 192.168.1.10
                                       "ffffff00" // 255.255.255.0
                                       "c0a80101" // gateway 192.168.1.1
                                       "08080808" // DNS 8.8.8.8
                                       "08080404" // DNS 8.8.4.4
                                       "72657065617465722d37000000000000" // "repeater-7"
                                       "8913"; // UDP port 5001

TEST(WireHooks, AddressesInUseStayApartFromTheConfiguredOnes)
{
    TWireHookNetworkDevice d;
    const QByteArray status = QByteArray::fromHex(WireHookLeasedStatus);
    const QByteArray config = QByteArray::fromHex(WireHookConfigured);
    TOrvoByteReader statusReader(status, 0, status.size(), 0);
    ASSERT_TRUE(OrvoDecodePage<TWireHookNetworkStatusPage>(statusReader, d));
    TOrvoByteReader configReader(config, 0, config.size(), 0);
    ASSERT_TRUE(OrvoDecodePage<TWireHookNetworkConfigPage>(configReader, d));

    EXPECT_TRUE(d.EthernetInUse.Ethernet_DHCPEnabled);
    EXPECT_EQ(d.EthernetInUse.Ethernet_FixedIP, 0x0A000039u);
    EXPECT_EQ(d.EthernetInUse.Ethernet_SecondaryDNS, 0u);
    EXPECT_EQ(d.UDPPortInUse, 5000);
    EXPECT_EQ(d.ModemIPInUse, 0x0A400307u);
    EXPECT_EQ(d.Ethernet, WireHookOfficeAddresses(true));
    EXPECT_EQ(d.Hostname.Text(), QStringLiteral("repeater-7"));
    EXPECT_EQ(d.UDPPort, 5001);

    // Decoding the status page again, after the configuration, changes nothing configured.
    TOrvoByteReader again(status, 0, status.size(), 0);
    ASSERT_TRUE(OrvoDecodePage<TWireHookNetworkStatusPage>(again, d));
    EXPECT_EQ(d.Ethernet, WireHookOfficeAddresses(true));

    // The write sends the configured addresses exactly, none of the leased ones.
    const QByteArray write = OrvoEncodePage<TWireHookNetworkConfigPage>(d);
    EXPECT_EQ(write.toHex(), config.toHex());
    EXPECT_FALSE(write.contains(QByteArray::fromHex("0a000039")));
}

} // namespace
