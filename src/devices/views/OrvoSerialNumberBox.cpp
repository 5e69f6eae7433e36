#include "devices/views/OrvoSerialNumberBox.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

void OrvoSetUpSerialNumberBox(QLineEdit* box)
{
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,8}[A-Za-z0-9]{0,2}")), box));
}
