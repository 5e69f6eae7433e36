#pragma once
// One entry per field of a record, declared once in the model's folder beside its pages: its name
// (the one read --json prints and set takes), how to get and set it on the record, its format
// (kind, unit, step), its raw range, its edit area, the page its control writes at once, and its
// caption. orvo-cli set, fields, the JSON of a record and the window's bound controls are all
// made from the list, so none of them can disagree with another about a field.
//
//   using F = TOrvoField<TFooConfig>;
//   const TOrvoFieldList<TFooConfig> fooFields {
//       ORVO_FIELD_ENTRY(TFooConfig, "fConfig.", Gain)
//           .Range(0, 30).Shown(OrvoIntegerFormat("dB")).In("configuration").Titled("Gain"),
//       ORVO_FIELD_ENTRY(TFooConfig, "fConfig.", PowerSavingTime)
//           .Shown(OrvoDecimalFormat("s", 1, 10, 1)).In("configuration").LiveWrite(2),
//   };
//
// A range left out is the member's whole type. ORVO_FIELD_ENTRY refuses, when it is compiled, a
// member that is no whole number; every list's range is checked against its member by the
// conformance suite (the minimum and maximum must come back from the record unchanged).

#include "devices/report/OrvoDeviceFields.h"
#include "devices/report/OrvoFieldSettings.h"

#include <QJsonValue>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

template <class TRecord> struct TOrvoField
{
    // Name, area (empty for a read-only field), raw range, format and caption.
    TOrvoWritableField Field;
    std::function<int64_t(const TRecord&)> Get;
    std::function<void(TRecord&, int64_t)> Set;
    // The value as read --json prints it (a flag declared as a byte stays a number there).
    std::function<QJsonValue(const TRecord&)> Json;
    // Texts and addresses.
    std::function<QString(const TRecord&)> GetText = {};
    std::function<void(TRecord&, const QString&)> SetText = {};
    // The page its control writes as soon as it changes, before any Accept; none for a field
    // written only by its area's Accept.
    std::optional<int> LiveWritePage = {};
    // The pages its value comes from, where they are not those of its record.
    std::optional<QList<TOrvoCmd>> Pages = {};

    TOrvoField Range(int64_t minimum, int64_t maximum) &&
    {
        Field.Minimum = int(minimum);
        Field.Maximum = int(maximum);
        return std::move(*this);
    }
    TOrvoField Shown(const TOrvoFieldFormat& format) &&
    {
        Field.Format = format;
        Field.Flag = format.Kind == TOrvoFieldKind::Flag;
        if (Field.Flag) {
            Field.Minimum = 0;
            Field.Maximum = 1;
        }
        return std::move(*this);
    }
    TOrvoField Named(const QString& name) &&
    {
        Field.Name = name;
        return std::move(*this);
    }
    TOrvoField In(const QString& area) &&
    {
        Field.Area = area;
        return std::move(*this);
    }
    TOrvoField Titled(const QString& caption) &&
    {
        Field.Caption = caption;
        return std::move(*this);
    }
    TOrvoField From(const QList<TOrvoCmd>& pages) &&
    {
        Pages = pages;
        return std::move(*this);
    }
    TOrvoField LiveWrite(int page) &&
    {
        LiveWritePage = page;
        return std::move(*this);
    }

    bool Writable() const { return !Field.Area.isEmpty() && (Set || SetText); }
    const QString& Name() const { return Field.Name; }
};

template <class TRecord> using TOrvoFieldList = std::vector<TOrvoField<TRecord>>;

namespace OrvoFieldListDetail {

template <class T> constexpr bool WholeNumber = std::is_integral_v<T> || std::is_enum_v<T>;

template <class T> constexpr int64_t Lowest()
{
    if constexpr (std::is_same_v<T, bool>)
        return 0;
    else
        return int64_t(std::numeric_limits<T>::lowest());
}
template <class T> constexpr int64_t Highest()
{
    if constexpr (std::is_same_v<T, bool>)
        return 1;
    else if constexpr (sizeof(T) >= sizeof(int))
        return std::numeric_limits<int>::max(); // the range is held as int
    else
        return int64_t(std::numeric_limits<T>::max());
}

} // namespace OrvoFieldListDetail

// The field `name` of a record, reached by `access`, a function that returns the member itself for
// a record of either constness (`[i](auto& r) -> auto& { return r.Synthesizer[i].UserOffset; }`).
// Its range starts as the member type's whole range.
template <class TRecord, class TAccess>
TOrvoField<TRecord> OrvoFieldAt(const QString& name, TAccess access)
{
    using TMember = std::remove_cvref_t<decltype(access(std::declval<TRecord&>()))>;
    static_assert(::OrvoFieldListDetail::WholeNumber<TMember>,
        "a field entry holds a whole number, flag or choice");
    TOrvoField<TRecord> f;
    f.Field.Name = name;
    f.Field.Minimum = int(OrvoFieldListDetail::Lowest<TMember>());
    f.Field.Maximum = int(OrvoFieldListDetail::Highest<TMember>());
    f.Get = [access](const TRecord& r) { return int64_t(access(r)); };
    f.Set = [access](TRecord& r, int64_t v) { access(r) = TMember(v); };
    f.Json = [access](const TRecord& r) { return ::OrvoJsonValue(access(r)); };
    return f;
}

// The member at `Path` of `Record` (a nested member or an array element: Synthesizer[3].Offset),
// named Prefix + Path.
#define ORVO_FIELD_ENTRY(Record, Prefix, Path)                                                     \
    (::OrvoFieldAt<Record>(                                                                        \
        QStringLiteral(Prefix #Path), [](auto& r) -> auto& { return r.Path; }))

// A member read --json prints but nothing sets (a table, a text): the list names it so the JSON
// of the record comes from the list alone.
#define ORVO_JSON_ENTRY(Record, Prefix, Path)                                                      \
    ([] {                                                                                          \
        ::TOrvoField<Record> f;                                                                    \
        f.Field.Name = QStringLiteral(Prefix #Path);                                               \
        f.Field.Format = OrvoComputedFormat("");                                                   \
        f.Json = [](const Record& r) { return ::OrvoJsonValue(r.Path); };                          \
        return f;                                                                                  \
    }())

// The entry of that name, or nullptr.
template <class TRecord>
const TOrvoField<TRecord>* OrvoFindField(const TOrvoFieldList<TRecord>& list, const QString& name)
{
    for (const TOrvoField<TRecord>& f : list) {
        if (f.Field.Name == name)
            return &f;
    }
    return nullptr;
}

// What set may change, and how each change goes into the record (numbers; texts are written by
// writes of their own).
template <class TRecord>
TOrvoFieldSetters<TRecord> OrvoFieldSettersOf(const TOrvoFieldList<TRecord>& list)
{
    TOrvoFieldSetters<TRecord> setters;
    for (const TOrvoField<TRecord>& f : list) {
        if (f.Writable() && f.Set)
            setters.push_back({ f.Field, [set = f.Set](TRecord& r, int v) { set(r, v); } });
    }
    return setters;
}

// The fields of the list for read --json, from the record the device's getter returns, known once
// `pages` (or an entry's own) have been decoded. A name `out` has already (a synthesizer's offset,
// reported with its synthesizer) is not added again.
template <class TDevice, class TRecord>
void OrvoAddListFields(TOrvoDeviceFields& out, TRecord (TDevice::*get)() const,
    const QList<TOrvoCmd>& pages, const TOrvoFieldList<TRecord>& list)
{
    for (const TOrvoField<TRecord>& f : list) {
        const bool known = std::any_of(out.begin(), out.end(),
            [&f](const TOrvoDeviceField& o) { return o.Name == f.Field.Name; });
        if (known || !f.Json)
            continue;
        out.push_back({ f.Field.Name, f.Pages.value_or(pages),
            [get, json = f.Json](TClassOrvoDeviceInfo& device) {
                return json((static_cast<const TDevice&>(device).*get)());
            } });
    }
}

// The page the control of field `name` writes at once, if any.
template <class TRecord>
std::optional<int> OrvoLiveWritePage(const TOrvoFieldList<TRecord>& list, const QString& name)
{
    const TOrvoField<TRecord>* f = OrvoFindField(list, name);
    return f ? f->LiveWritePage : std::nullopt;
}
