/*
 * Lets a spin box accept any whole number and bring it into range. NumberText strips the prefix,
 * suffix and blanks. validate accepts whatever the locale parses as a long long. valueFromText
 * clamps that number to the range.
 */
#include "gui/common/ClampingSpinBox.h"

#include <algorithm>

QString TClampingSpinBox::NumberText(const QString& text) const
{
    QString t = text;
    if (!prefix().isEmpty() && t.startsWith(prefix()))
        t.remove(0, prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
    return t.trimmed();
}

QValidator::State TClampingSpinBox::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    const QString t = NumberText(input);
    // An empty text or a lone sign is Intermediate, so typing "-3" can pass through "-" on its
    // way.
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+"))
        return QValidator::Intermediate;
    bool ok = false;
    locale().toLongLong(t, &ok);
    return ok ? QValidator::Acceptable : QValidator::Invalid;
}

int TClampingSpinBox::valueFromText(const QString& text) const
{
    bool ok = false;
    const qlonglong v = locale().toLongLong(NumberText(text), &ok);
    // Text that does not parse keeps the current value instead of jumping to a bound.
    if (!ok)
        return value();
    return int(std::clamp<qlonglong>(v, minimum(), maximum()));
}
