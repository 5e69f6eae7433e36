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
// Fields are integers (little-endian, their own size), arrays of integers and the small helpers
// below. Decoding stores whole fields only, in order, and stops at the first field that does not
// lie wholly inside the data: that field and every one after it keep their values. An array, a
// tuple and a hooked field count as one field. What a page does beyond its bytes (bits the device
// reports differently from how they are written, values skipped while their edit area is open)
// stays in a small hook of the model beside the declaration.
//
// Because the console and its simulator share the declaration, their agreement proves nothing
// about the layout: the golden byte fixtures of each model pin it.

#include "devices/framework/OrvoByteReader.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

// A value the page always carries the same (a marker or end byte of a write): written as given,
// passed over when decoded, so a device that sends another value loses none of the fields after
// it.
template <class T> struct TOrvoConstant
{
    T Value;
};
template <class T> constexpr TOrvoConstant<T> OrvoConstant(T value)
{
    return { value };
}

// N bytes without meaning (reserved, or zeros up to the fixed length of a write body): written
// as zeros, passed over when decoded.
template <std::size_t N> struct TOrvoReserved
{
};

// Elements [First, First + Count) of an array record, for a page that carries only part of what
// another page reports (a write that takes fewer points than the reply shows).
template <std::size_t First, std::size_t Count, class TArray> struct TOrvoArrayPart
{
    TArray& Array;
};
template <std::size_t First, std::size_t Count, class TArray>
constexpr TOrvoArrayPart<First, Count, TArray> OrvoArrayPart(TArray& array)
{
    static_assert(First + Count <= std::tuple_size_v<std::remove_const_t<TArray>>);
    return { array };
}

// A field the console must not overwrite while the user edits it: with `skip` set, decoding
// passes over its bytes (they must still lie inside the data, like any field) and keeps the
// record. Encoding always writes it.
template <class TField> struct TOrvoSkippedWhen
{
    bool Skip;
    TField Field;
};
template <class TField> constexpr auto OrvoSkippedWhen(bool skip, TField&& field)
{
    return TOrvoSkippedWhen<TField> { skip, std::forward<TField>(field) };
}

// A field whose wire value is not a record's value as it stands (bits packed or reported
// differently from how they are written, or one value that must reach several places): the
// hook `THook` names the wire type (`Wire`: an integer, an array of integers or a tuple of
// integers, decoded all together or not at all) and converts:
//   static Wire Encode(const TRecords&...);          static void Decode(const Wire&, TRecords&...);
// Decode runs only once the whole wire value arrived.
template <class THook, class... TRecords> struct TOrvoHooked
{
    std::tuple<TRecords&...> Records;
};
template <class THook, class... TRecords>
constexpr TOrvoHooked<THook, TRecords...> OrvoHook(TRecords&... records)
{
    return { std::tie(records...) };
}

namespace OrvoPageFieldsDetail {

// The bytes a field takes on the wire, by its type.
struct TWire
{
    template <class T> struct TTag
    {
    };
    template <class T> static constexpr qsizetype Size()
    {
        return SizeOf(TTag<std::remove_cvref_t<T>> {});
    }

    template <class T> static constexpr qsizetype SizeOf(TTag<T>)
    {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
        return qsizetype(sizeof(T));
    }
    template <class T, std::size_t N> static constexpr qsizetype SizeOf(TTag<std::array<T, N>>)
    {
        return qsizetype(N) * Size<T>();
    }
    template <class... T> static constexpr qsizetype SizeOf(TTag<std::tuple<T...>>)
    {
        return (qsizetype(0) + ... + Size<T>());
    }
    template <class T> static constexpr qsizetype SizeOf(TTag<TOrvoConstant<T>>)
    {
        return Size<T>();
    }
    template <std::size_t N> static constexpr qsizetype SizeOf(TTag<TOrvoReserved<N>>)
    {
        return qsizetype(N);
    }
    template <std::size_t First, std::size_t Count, class A>
    static constexpr qsizetype SizeOf(TTag<TOrvoArrayPart<First, Count, A>>)
    {
        return qsizetype(Count) * Size<typename std::remove_const_t<A>::value_type>();
    }
    template <class F> static constexpr qsizetype SizeOf(TTag<TOrvoSkippedWhen<F>>)
    {
        return Size<F>();
    }
    template <class H, class... R> static constexpr qsizetype SizeOf(TTag<TOrvoHooked<H, R...>>)
    {
        return Size<typename H::Wire>();
    }
};

// Decoding: each field is checked whole against the data first, then filled.
struct TReader
{
    TOrvoByteReader& Reader;
    bool Ok = true;

    template <class T> void operator()(T&& field)
    {
        if (!Ok)
            return;
        const qsizetype size = TWire::Size<T>();
        if (!Reader.Has(size)) {
            Reader.Skip(size); // fails the reader, as a short read does
            Ok = false;
            return;
        }
        Fill(field);
    }

    template <class T> void Fill(T& value) requires std::is_integral_v<T> { Reader.Read(value); }
    template <class T, std::size_t N> void Fill(std::array<T, N>& values)
    {
        for (T& v : values)
            Fill(v);
    }
    template <class... T> void Fill(std::tuple<T...>& values)
    {
        std::apply([this](auto&... v) { (Fill(v), ...); }, values);
    }
    template <class T> void Fill(const TOrvoConstant<T>&) { Reader.Skip(TWire::Size<T>()); }
    template <std::size_t N> void Fill(const TOrvoReserved<N>&) { Reader.Skip(qsizetype(N)); }
    template <std::size_t First, std::size_t Count, class A>
    void Fill(const TOrvoArrayPart<First, Count, A>& part)
    {
        for (std::size_t i = First; i < First + Count; ++i)
            Fill(part.Array[i]);
    }
    template <class F> void Fill(TOrvoSkippedWhen<F>& f)
    {
        if (f.Skip)
            Reader.Skip(TWire::Size<F>());
        else
            Fill(f.Field);
    }
    template <class H, class... R> void Fill(const TOrvoHooked<H, R...>& hooked)
    {
        typename H::Wire wire {};
        Fill(wire);
        std::apply(
            [&wire](R&... records) { H::Decode(std::as_const(wire), records...); }, hooked.Records);
    }
};

struct TWriter
{
    QByteArray& Bytes;

    template <class T> void operator()(const T& field) { Put(field); }

    template <class T> void Put(const T& value) requires std::is_integral_v<T>
    {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            Bytes.append(char(uint8_t(std::make_unsigned_t<T>(value) >> (8 * i))));
    }
    template <class T, std::size_t N> void Put(const std::array<T, N>& values)
    {
        for (const T& v : values)
            Put(v);
    }
    template <class... T> void Put(const std::tuple<T...>& values)
    {
        std::apply([this](const auto&... v) { (Put(v), ...); }, values);
    }
    template <class T> void Put(const TOrvoConstant<T>& constant) { Put(constant.Value); }
    template <std::size_t N> void Put(const TOrvoReserved<N>&) { Bytes.append(qsizetype(N), '\0'); }
    template <std::size_t First, std::size_t Count, class A>
    void Put(const TOrvoArrayPart<First, Count, A>& part)
    {
        for (std::size_t i = First; i < First + Count; ++i)
            Put(part.Array[i]);
    }
    template <class F> void Put(const TOrvoSkippedWhen<F>& f) { Put(f.Field); }
    template <class H, class... R> void Put(const TOrvoHooked<H, R...>& hooked)
    {
        Put(std::apply([](const R&... records) { return typename H::Wire(H::Encode(records...)); },
            hooked.Records));
    }
};

struct TSizer
{
    qsizetype Size = 0;
    template <class T> constexpr void operator()(const T&) { Size += TWire::Size<T>(); }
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
