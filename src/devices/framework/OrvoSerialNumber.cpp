/*
 * Checks text that is to be written whole: anchoredPattern makes each pattern match only the
 * entire text, so "12345678" passes RegionOptional but fails WithRegion, and "1234567KR" fails
 * both.
 */
#include "devices/framework/OrvoSerialNumber.h"

#include <QRegularExpression>

QString OrvoSerialNumberProblem(const QString& text, TOrvoSerialNumberForm form)
{
    // Static, so each pattern is built only once.
    static const QRegularExpression withRegion(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{8}[A-Za-z0-9]{2}")));
    static const QRegularExpression regionOptional(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{8}([A-Za-z0-9]{2})?")));
    if (form == TOrvoSerialNumberForm::WithRegion) {
        if (!withRegion.match(text).hasMatch())
            return QStringLiteral("eight digits and a region of two letters or digits");
    } else if (!regionOptional.match(text).hasMatch()) {
        return QStringLiteral("eight digits, with or without a region of two letters or digits");
    }
    return {};
}
