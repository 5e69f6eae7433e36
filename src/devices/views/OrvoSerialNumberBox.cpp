/*
 * Installs a validator built from the shared serial-number pattern; the box is the validator's
 * parent, so it lives as long as the box.
 */
#include "devices/views/OrvoSerialNumberBox.h"

#include "devices/framework/OrvoSerialNumber.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

void OrvoSetUpSerialNumberBox(QLineEdit* box)
{
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QLatin1String(OrvoSerialNumberPattern)), box));
}
