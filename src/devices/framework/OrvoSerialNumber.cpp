#include "devices/framework/OrvoSerialNumber.h"

#include <QRegularExpression>

QString OrvoSerialNumberProblem(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QLatin1String(OrvoSerialNumberPattern)));
    if (text.isEmpty() || !pattern.match(text).hasMatch())
        return QStringLiteral("up to eight digits, then a region of up to two letters or digits");
    return {};
}
