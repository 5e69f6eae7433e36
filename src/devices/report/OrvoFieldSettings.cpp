/*
 * Turns name=value assignments into changes grouped by area, checking each value against its
 * writable field's text rule or format and raw range. Any problem at all empties the plan's areas,
 * so the caller gets either every change or none, together with every problem found.
 * OrvoShownFieldValue formats a reported JSON value the way the field is shown.
 */
#include "devices/report/OrvoFieldSettings.h"

#include "devices/report/OrvoDeviceFields.h"

#include <QSet>

#include <algorithm>

TOrvoFieldFormat TOrvoWritableField::ShownFormat() const
{
    // A flag is always shown as a flag, whatever format it declares. A field with its own text
    // check but a non-text format is shown as text.
    if (Flag)
        return OrvoFlagFormat();
    if (TextProblem && !Format.IsText())
        return OrvoTextFormat(TOrvoFieldKind::Text, 0);
    return Format;
}

QString TOrvoWritableField::TextRefusal(const QString& text) const
{
    // The field's own check comes first; the format's text rule runs only when that check found
    // nothing.
    QString problem = TextProblem ? TextProblem(text) : QString();
    if (problem.isEmpty() && Format.IsText())
        problem = OrvoFieldTextProblem(Format, text);
    return problem;
}

QString OrvoShownFieldValue(const TOrvoWritableField& field, const QJsonValue& reported)
{
    if (reported.isString())
        return reported.toString();
    if (reported.isBool())
        return reported.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // JSON numbers arrive as doubles and are truncated toward zero before formatting, so 12.7 is
    // shown as the raw value 12.
    if (reported.isDouble())
        return OrvoFieldShownText(field.ShownFormat(), qint64(reported.toDouble()));
    // Null, arrays and objects all print as "null".
    return QStringLiteral("null");
}

namespace {

// Why `value` does not fit `field`, or empty after putting it into `change`. Every refusal names
// the field and says what it takes: its kind, range and unit.
QString valueProblem(
    const TOrvoWritableField& field, const QString& value, TOrvoFieldChange& change)
{
    const QString& name = field.Name;
    const TOrvoFieldFormat format = field.ShownFormat();
    // A text field skips number parsing: only change.Text is set, and Value keeps the 0 the caller
    // gave it.
    if (field.IsText()) {
        const QString problem = field.TextRefusal(value);
        if (!problem.isEmpty())
            return QStringLiteral("%1 takes %2, not '%3'").arg(name, problem, value);
        change.Text = value;
        return {};
    }
    // Parsing uses the shown format, so a flag field parses as a flag within its 0 to 1 range.
    const TOrvoParsedField parsed = OrvoParseFieldText(format, field.Minimum, field.Maximum, value);
    if (!parsed.Raw) {
        QString problem
            = QStringLiteral("%1 takes %2, not '%3'")
                  .arg(name, OrvoFieldTakes(format, field.Minimum, field.Maximum), value);
        if (!parsed.Hint.isEmpty())
            problem += QStringLiteral(": ") + parsed.Hint;
        return problem;
    }
    change.Value = int(*parsed.Raw);
    return {};
}

} // namespace

TOrvoFieldSettingPlan OrvoPlanFieldSettings(const QList<TOrvoFieldAssignment>& assignments,
    const std::vector<TOrvoWritableField>& writable, const QStringList& knownNames)
{
    TOrvoFieldSettingPlan plan;
    QSet<QString> named;
    for (const TOrvoFieldAssignment& a : assignments) {
        // The first assignment of a name is kept; each later one adds a problem and is otherwise
        // ignored.
        if (named.contains(a.Name)) {
            plan.Problems << QStringLiteral("%1 is given more than once").arg(a.Name);
            continue;
        }
        named.insert(a.Name);
        const auto field = std::find_if(writable.begin(), writable.end(),
            [&a](const TOrvoWritableField& f) { return f.Name == a.Name; });
        if (field == writable.end()) {
            // knownNames tells a name that exists only for reading apart from one the device does
            // not have.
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
        // Areas appear in the order their first change arrives, and the changes within an area
        // keep the order of the assignments.
        auto area = std::find_if(plan.Areas.begin(), plan.Areas.end(),
            [&field](const TOrvoAreaChanges& c) { return c.Area == field->Area; });
        if (area == plan.Areas.end()) {
            plan.Areas.append({ field->Area, {} });
            area = plan.Areas.end() - 1;
        }
        area->Changes.append(change);
    }
    // Cleared here so that an earlier valid change is never applied when a later assignment
    // failed.
    if (!plan.Problems.isEmpty())
        plan.Areas.clear();
    return plan;
}
