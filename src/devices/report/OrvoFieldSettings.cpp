#include "devices/report/OrvoFieldSettings.h"

#include "devices/report/OrvoDeviceFields.h"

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

namespace {

// Why `value` does not fit `field`, or empty after putting it into `change`.
QString valueProblem(
    const TOrvoWritableField& field, const QString& value, TOrvoFieldChange& change)
{
    const QString& name = field.Name;
    if (field.IsText()) {
        const QString problem = field.TextProblem(value);
        if (!problem.isEmpty())
            return QStringLiteral("%1 takes %2, not '%3'").arg(name, problem, value);
        change.Text = value;
        return {};
    }
    const std::optional<int> v = OrvoParseFieldValue(value);
    const bool isFlag = value == QLatin1String("true") || value == QLatin1String("false");
    if (!v || (isFlag && !field.Flag) || (field.Flag && (*v < field.Minimum || *v > field.Maximum)))
        return field.Flag ? QStringLiteral("%1 is true or false, not '%2'").arg(name, value)
                          : QStringLiteral("%1 is a whole number, not '%2'").arg(name, value);
    if (*v < field.Minimum || *v > field.Maximum)
        return QStringLiteral("%1 takes %2 to %3, not %4")
            .arg(name)
            .arg(field.Minimum)
            .arg(field.Maximum)
            .arg(*v);
    change.Value = *v;
    return {};
}

} // namespace

bool OrvoFieldValueMayFit(const QString& name, const QString& value)
{
    return OrvoParseFieldValue(value) || OrvoReport::IdentityTextNames().contains(name);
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
        TOrvoFieldChange change { a.Name, 0, {} };
        const QString problem = valueProblem(*field, a.Value, change);
        if (!problem.isEmpty()) {
            plan.Problems << problem;
            continue;
        }
        auto area = std::find_if(plan.Areas.begin(), plan.Areas.end(),
            [&field](const TOrvoAreaChanges& c) { return c.Area == field->Area; });
        if (area == plan.Areas.end()) {
            plan.Areas.append({ field->Area, {} });
            area = plan.Areas.end() - 1;
        }
        area->Changes.append(change);
    }
    if (!plan.Problems.isEmpty())
        plan.Areas.clear();
    return plan;
}
