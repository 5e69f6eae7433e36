#pragma once
// The Plover configuration file ("Save"): a report for people only. It has no machine section
// and is never loaded back.

#include "devices/models/plover/PloverRecords.h"
#include "devices/models/plover/PloverRequests.h"

#include <QString>
#include <QStringList>

namespace Plover {

// AGC references, user offsets, AD points, PWM duty cycle, the attenuation and AGC tables.
QStringList ConfigurationReport(const TPloverConfiguration& c);
// Header and report; lines end with CR LF like the PloverX file.
QString ConfigurationFileText(
    const QString& customerModel, const QString& serialNumber, const TPloverConfiguration& c);

} // namespace Plover
