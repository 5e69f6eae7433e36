#pragma once
// Wire hooks every family shares, used in page declarations like a family's own hooks:
//
//   v(OrvoHook<TOrvoU24>(c.BaudRate));
//   v(OrvoHook<TOrvoFlagBits<0, 1>>(c.AddRemoveInstalledDevices, c.DisableShowConfigTab));
//
// Each names its wire type and converts between it and the record's value, in both directions,
// so the console, the request builders and the simulated device agree on it by construction. A
// family keeps its own hook only for what no other family lays out the same way.
//
// Network settings: a record keeps an IPv4 address as one 32-bit number with its first octet in
// the most significant byte, and a MAC address as its six bytes, byte 0 first; the hooks turn
// those into whatever order a page carries. The addresses a device reports as in use (given by
// DHCP, say) and the ones it was configured with arrive on different pages: each page decodes
// into a record of its own (see TOrvoEthernetAddresses), and a write is declared on the
// configured record only, so an address the device merely uses is never sent back as its
// configuration.

#include "common/OrvoTypesandConstants.h"
#include "devices/framework/OrvoPageFields.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// An unsigned 24-bit number, low byte first; the record's bits above 24 are not sent.
struct TOrvoU24
{
    using Wire = std::array<uint8_t, 3>;
    static constexpr Wire Encode(const uint32_t& v)
    {
        return { uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16) };
    }
    static constexpr void Decode(const Wire& w, uint32_t& v)
    {
        v = uint32_t(w[0]) | uint32_t(w[1]) << 8 | uint32_t(w[2]) << 16;
    }
};

// Baud rates travel as 24-bit numbers (115200 does not fit in 16 bits). Where a page gives the
// rate a fourth byte, that byte means nothing: declare it as TOrvoReserved<1> after the rate.
using TOrvoBaudRate = TOrvoU24;

// One signed byte held in a wider signed record member (an offset or a power in dBm). A value
// outside -128..127 is sent as its low byte: the caller limits it where the user enters it.
struct TOrvoSignedByte
{
    using Wire = int8_t;
    template <class T> static constexpr Wire Encode(const T& v)
    {
        static_assert(std::is_signed_v<T>);
        return int8_t(uint8_t(v));
    }
    template <class T> static constexpr void Decode(const Wire& w, T& v)
    {
        static_assert(std::is_signed_v<T>);
        v = T(w);
    }
};

// A 16-bit word of which the record keeps only the low byte; written back with a zero high byte.
struct TOrvoLowByteOfWord
{
    using Wire = uint16_t;
    static constexpr Wire Encode(const uint8_t& v) { return v; }
    static constexpr void Decode(const Wire& w, uint8_t& v) { v = uint8_t(w); }
};

// A whole byte that is one switch: written as 1 or 0. Read as on when not 0, or, for a device
// that must be taken at its word (TOrvoFlagByteOnlyOne), only when it is exactly 1.
template <bool OnlyOne> struct TOrvoFlagByteReading
{
    using Wire = uint8_t;
    static constexpr Wire Encode(const bool& b) { return b ? 1 : 0; }
    static constexpr void Decode(const Wire& w, bool& b) { b = OnlyOne ? w == 1 : w != 0; }
};
using TOrvoFlagByte = TOrvoFlagByteReading<false>;
using TOrvoFlagByteOnlyOne = TOrvoFlagByteReading<true>;

// Single bits of one byte, each a switch of its own: OrvoHook<TOrvoFlagBits<0, 6>>(a, b) puts a
// in bit 0 and b in bit 6. The byte is written with only those bits set that are on; decoding
// reads those bits and leaves the others unread.
template <unsigned... Bits> struct TOrvoFlagBits
{
    static_assert(sizeof...(Bits) > 0 && ((Bits < 8) && ...));
    using Wire = uint8_t;
    template <class... B> static constexpr Wire Encode(const B&... on)
    {
        static_assert(sizeof...(B) == sizeof...(Bits) && (std::is_same_v<B, bool> && ...));
        return uint8_t((0u | ... | (on ? 1u << Bits : 0u)));
    }
    template <class... B> static constexpr void Decode(const Wire& w, B&... on)
    {
        static_assert(sizeof...(B) == sizeof...(Bits) && (std::is_same_v<B, bool> && ...));
        ((on = ((w >> Bits) & 1u) != 0), ...);
    }
};

// A text in N bytes: the characters up to the first zero byte, at most N, one byte each; written
// padded with zero bytes and cut at N. With Trimmed, blanks around the text are dropped both
// ways (a device that keeps a name as typed, with the user's spaces, must not get them back).
// The record is a TFixedString, which may hold fewer characters than the page (it keeps the
// first ones).
template <std::size_t N, bool Trimmed = false> struct TOrvoText
{
    using Wire = std::array<uint8_t, N>;
    template <std::size_t M> static Wire Encode(const TFixedString<M>& text)
    {
        const QByteArray bytes = Trimmed ? text.Bytes().trimmed() : text.Bytes();
        Wire w {};
        for (std::size_t i = 0; i < N && i < std::size_t(bytes.size()); ++i)
            w[i] = uint8_t(bytes.at(qsizetype(i)));
        return w;
    }
    template <std::size_t M> static void Decode(const Wire& w, TFixedString<M>& text)
    {
        std::size_t n = 0;
        while (n < N && w[n] != 0)
            ++n;
        const QByteArray bytes(reinterpret_cast<const char*>(w.data()), qsizetype(n));
        text.SetBytes(Trimmed ? bytes.trimmed() : bytes);
    }
};

// The six bytes of a MAC address, index 0 to 5 in the record; the devices send byte 5 first.
using TOrvoMacAddressBytes = std::array<uint8_t, 6>;
struct TOrvoMacAddress
{
    using Wire = std::array<uint8_t, 6>;
    static constexpr Wire Encode(const TOrvoMacAddressBytes& mac)
    {
        return { mac[5], mac[4], mac[3], mac[2], mac[1], mac[0] };
    }
    static constexpr void Decode(const Wire& w, TOrvoMacAddressBytes& mac)
    {
        mac = { w[5], w[4], w[3], w[2], w[1], w[0] };
    }
};

// An IPv4 address a.b.c.d, held as the number a << 24 | b << 16 | c << 8 | d. Devices send it
// either way round, and one device both ways on different pages (a modem address last octet
// first beside Ethernet addresses first octet first), so each field names its order.
enum class TOrvoOctetOrder
{
    FirstOctetFirst, // a, b, c, d
    LastOctetFirst, // d, c, b, a
};
template <TOrvoOctetOrder Order> struct TOrvoIPv4
{
    using Wire = std::array<uint8_t, 4>;
    static constexpr Wire Encode(const uint32_t& address)
    {
        const Wire firstOctetFirst { uint8_t(address >> 24), uint8_t(address >> 16),
            uint8_t(address >> 8), uint8_t(address) };
        return Order == TOrvoOctetOrder::FirstOctetFirst ? firstOctetFirst : Reversed(firstOctetFirst);
    }
    static constexpr void Decode(const Wire& w, uint32_t& address)
    {
        const Wire o = Order == TOrvoOctetOrder::FirstOctetFirst ? w : Reversed(w);
        address = uint32_t(o[0]) << 24 | uint32_t(o[1]) << 16 | uint32_t(o[2]) << 8 | uint32_t(o[3]);
    }

private:
    static constexpr Wire Reversed(const Wire& w) { return { w[3], w[2], w[1], w[0] }; }
};
using TOrvoIPv4FirstOctetFirst = TOrvoIPv4<TOrvoOctetOrder::FirstOctetFirst>;
using TOrvoIPv4LastOctetFirst = TOrvoIPv4<TOrvoOctetOrder::LastOctetFirst>;

// The Ethernet settings the network families lay out alike. A device holds two of these: the
// addresses it uses now (from DHCP when that is on), which only status pages report, and the
// ones it is configured with, which configuration pages report and writes send. Keeping them in
// separate records is what stops a write from turning a DHCP lease into a fixed configuration.
struct TOrvoEthernetAddresses
{
    TOrvoMacAddressBytes Ethernet_SerializerMacAddress {};
    bool Ethernet_DHCPEnabled = false;
    uint32_t Ethernet_FixedIP = 0;
    uint32_t Ethernet_Mask = 0;
    uint32_t Ethernet_Gateway = 0;
    uint32_t Ethernet_PrimaryDNS = 0;
    uint32_t Ethernet_SecondaryDNS = 0;
    bool operator==(const TOrvoEthernetAddresses&) const = default;
};

// The opening those pages share (27 bytes): the MAC address (byte 5 first), the flags byte (bit
// 0 DHCP; a write sends 1 or 0), then the fixed IP, mask, gateway, primary and secondary DNS in
// the page's octet order. What follows (the UDP port, a host name) differs by family and page.
template <TOrvoOctetOrder Order> struct TOrvoEthernetAddressFields
{
    template <class V, class R> static constexpr void Fields(V& v, R& r)
    {
        v(OrvoHook<TOrvoMacAddress>(r.Ethernet_SerializerMacAddress));
        v(OrvoHook<TOrvoFlagBits<0>>(r.Ethernet_DHCPEnabled));
        v(OrvoHook<TOrvoIPv4<Order>>(r.Ethernet_FixedIP));
        v(OrvoHook<TOrvoIPv4<Order>>(r.Ethernet_Mask));
        v(OrvoHook<TOrvoIPv4<Order>>(r.Ethernet_Gateway));
        v(OrvoHook<TOrvoIPv4<Order>>(r.Ethernet_PrimaryDNS));
        v(OrvoHook<TOrvoIPv4<Order>>(r.Ethernet_SecondaryDNS));
    }
};
static_assert(OrvoPageSize<TOrvoEthernetAddressFields<TOrvoOctetOrder::FirstOctetFirst>>(
                  TOrvoEthernetAddresses {})
    == 27);
