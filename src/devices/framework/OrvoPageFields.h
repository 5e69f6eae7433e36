#pragma once
// A reply page or write body declared once, as the ordered list of the record fields it carries,
// and used three ways: the console decodes replies with it, builds write bodies with it, and the
// simulated device serves the page and applies the write with it. A page is a struct with one
// template that hands each field, in wire order, to a visitor:
//
//   struct TFooPage2 {
//       template <class V, class Chain> static void Fields(V& v, Chain& uplink, Chain& downlink)
//       { v(uplink.PowerOffset); v(downlink.PowerOffset); }
//   };
//   OrvoDecodePage<TFooPage2>(reader, fUplink, fDownlink);   // the console, from a reply
//   OrvoEncodePage<TFooPage2>(uplink, downlink);             // a write body, or a simulated reply
//
// Fields are integers (little-endian, their own size) and byte arrays. Decoding stores whole
// fields only, in order, and stops at the first field that does not lie wholly inside the data:
// that field and every one after it keep their values. What a page does beyond its bytes (bits
// the device reports differently from how they are written, values skipped while their edit area
// is open) stays in a small hook of the model beside the declaration.
//
// Because the console and its simulator share the declaration, their agreement proves nothing
// about the layout: the golden byte fixtures of each model pin it.

#include "devices/framework/OrvoByteReader.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <type_traits>

namespace OrvoPageFieldsDetail {

struct TReader
{
    TOrvoByteReader& Reader;
    bool Ok = true;
    template <class T> void operator()(T& value) { Ok = Ok && Reader.Read(value); }
};

struct TWriter
{
    QByteArray& Bytes;
    template <class T> void operator()(const T& value)
    {
        if constexpr (std::is_integral_v<T>) {
            for (std::size_t i = 0; i < sizeof(T); ++i)
                Bytes.append(char(uint8_t(std::make_unsigned_t<T>(value) >> (8 * i))));
        } else {
            for (const uint8_t b : value)
                Bytes.append(char(b));
        }
    }
};

struct TSizer
{
    qsizetype Size = 0;
    template <class T> constexpr void operator()(const T&) { Size += qsizetype(sizeof(T)); }
};

} // namespace OrvoPageFieldsDetail

// Decodes the page's fields from the reader into the records; false when the data ended before
// the last field (the reader is then failed, as after any short read).
template <class TPage, class... TRecords> bool OrvoDecodePage(TOrvoByteReader& r, TRecords&... records)
{
    OrvoPageFieldsDetail::TReader v { r };
    TPage::Fields(v, records...);
    return v.Ok;
}

// The page's bytes from the records.
template <class TPage, class... TRecords> QByteArray OrvoEncodePage(const TRecords&... records)
{
    QByteArray bytes;
    OrvoPageFieldsDetail::TWriter v { bytes };
    TPage::Fields(v, records...);
    return bytes;
}

// How many bytes the page carries, from any records of the right types (a constant expression
// with default-made records, for a static_assert against the size the device documents).
template <class TPage, class... TRecords>
constexpr qsizetype OrvoPageSize(const TRecords&... records)
{
    OrvoPageFieldsDetail::TSizer v;
    TPage::Fields(v, records...);
    return v.Size;
}

// Applies a write body to the records (the simulated device's side): only a body that carries
// every field changes anything.
template <class TPage, class... TRecords>
bool OrvoApplyPageWrite(const QByteArray& body, TRecords&... records)
{
    if (body.size() < OrvoPageSize<TPage>(records...))
        return false;
    TOrvoByteReader r(body, 0, body.size(), 0);
    return OrvoDecodePage<TPage>(r, records...);
}
