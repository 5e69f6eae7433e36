#include "devices/report/OrvoFieldSettings.h"

#include <QSet>

#include <algorithm>

std::optional<int> OrvoParseFieldValue(const QString& text)
{
    if (text == QLatin1String("true"))
        return 1;
    if (text == QLatin1String("false"))
        return 0;
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

TOrvoFieldSettingPlan OrvoPlanFieldSettings(const QList<TOrvoFieldAssignment>& assignments,
    const std::vector<TOrvoWritableField>& writable, const QStringList& knownNames)
{
    TOrvoFieldSettingPlan plan;
    QSet<QString> named;
    for (const TOrvoFieldAssignment& a : assignments) {
        if (named.contains(a.Name)) {
            plan.Problems << QStringLiteral("%1 is given more than once").arg(a.Name);
            continue;
        }
        named.insert(a.Name);
        const auto field = std::find_if(writable.begin(), writable.end(),
            [&a](const TOrvoWritableField& f) { return f.Name == a.Name; });
        if (field == writable.end()) {
            plan.Problems << (knownNames.contains(a.Name)
                    ? QStringLiteral("%1 is read-only").arg(a.Name)
                    : QStringLiteral("this device has no field %1").arg(a.Name));
            continue;
        }
        const std::optional<int> v = OrvoParseFieldValue(a.Value);
        const bool isFlag = a.Value == QLatin1String("true") || a.Value == QLatin1String("false");
        if (!v || (isFlag && !field->Flag)) {
            plan.Problems << (field->Flag
                    ? QStringLiteral("%1 is true or false, not '%2'").arg(a.Name, a.Value)
                    : QStringLiteral("%1 is a whole number, not '%2'").arg(a.Name, a.Value));
            continue;
        }
        if (*v < field->Minimum || *v > field->Maximum) {
            plan.Problems << (field->Flag
                    ? QStringLiteral("%1 is true or false, not '%2'").arg(a.Name, a.Value)
                    : QStringLiteral("%1 takes %2 to %3, not %4")
                          .arg(a.Name)
                          .arg(field->Minimum)
                          .arg(field->Maximum)
                          .arg(*v));
            continue;
        }
        auto area = std::find_if(plan.Areas.begin(), plan.Areas.end(),
            [&field](const TOrvoAreaChanges& c) { return c.Area == field->Area; });
        if (area == plan.Areas.end()) {
            plan.Areas.append({ field->Area, {} });
            area = plan.Areas.end() - 1;
        }
        area->Changes.append({ a.Name, *v });
    }
    if (!plan.Problems.isEmpty())
        plan.Areas.clear();
    return plan;
}
