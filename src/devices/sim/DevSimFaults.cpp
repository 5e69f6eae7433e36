/*
 * Turns fault texts into faults and picks those that apply to a request. ParseDevSimFault checks
 * the whole text against one pattern, then looks up the kind in a table that also gives each
 * kind's default value. FaultsFor filters a list by request number and keeps its order.
 */
#include "devices/sim/DevSimFaults.h"

#include <QRegularExpression>

namespace {

struct KindName
{
    const char* name;
    TDevSimFaultKind kind;
    int defaultValue;
};

// The value here is used when the text gives none.
constexpr KindName Kinds[] = {
    { "noreply", TDevSimFaultKind::NoReply, 0 },
    { "badcrc", TDevSimFaultKind::BadCrc, 0 },
    { "split", TDevSimFaultKind::Split, 150 },
    { "garbage", TDevSimFaultKind::Garbage, 5 },
    { "wrongpage", TDevSimFaultKind::WrongPage, 0 },
    { "hangup", TDevSimFaultKind::HangUp, 0 },
    { "alarm", TDevSimFaultKind::Alarm, 1 },
};

} // namespace

std::optional<TDevSimFault> ParseDevSimFault(const QString& text, QString* error)
{
    // Groups: 1 is the kind, 2 the value, 3 the first request, 4 the dash of a range, 5 its last
    // request. The digit limits keep every toInt within int.
    static const QRegularExpression form(
        QStringLiteral("^([a-z]+)(?:=([0-9]{1,6}))?(?:@([0-9]{1,9})(?:(-)([0-9]{1,9})?)?)?$"));
    // Trimmed and lowered, so ' BadCRC@2 ' matches as badcrc@2.
    const auto m = form.match(text.trimmed().toLower());
    if (!m.hasMatch()) {
        if (error)
            *error = QStringLiteral("'%1' is not a fault (KIND[=VALUE][@N|@N-|@N-M])").arg(text);
        return std::nullopt;
    }
    for (const KindName& k : Kinds) {
        if (m.captured(1) != QLatin1String(k.name))
            continue;
        TDevSimFault fault;
        fault.Kind = k.kind;
        fault.Value = m.captured(2).isEmpty() ? k.defaultValue : m.captured(2).toInt();
        if (!m.captured(3).isEmpty()) {
            fault.First = m.captured(3).toInt();
            const bool range = !m.captured(4).isEmpty();
            // '@4' gives 4 to 4, '@4-' gives 4 to INT_MAX, and '@4-7' gives 4 to 7. With no '@'
            // the defaults First 1 and Last INT_MAX stay.
            fault.Last = !range ? fault.First
                                : (m.captured(5).isEmpty() ? INT_MAX : m.captured(5).toInt());
        }
        // Rejects texts such as '@0' and '@5-3'.
        if (fault.First < 1 || fault.Last < fault.First) {
            if (error)
                *error = QStringLiteral("'%1': requests are counted from 1").arg(text);
            return std::nullopt;
        }
        return fault;
    }
    if (error)
        *error = QStringLiteral("'%1': unknown fault (noreply, badcrc, split, garbage, wrongpage, "
                                "hangup, alarm)")
                     .arg(text);
    return std::nullopt;
}

std::vector<TDevSimFault> FaultsFor(const std::vector<TDevSimFault>& faults, int request)
{
    std::vector<TDevSimFault> out;
    for (const TDevSimFault& f : faults)
        if (f.AppliesTo(request))
            out.push_back(f);
    return out;
}
