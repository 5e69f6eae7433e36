#pragma once
// The Heron configuration file ("Save Repeater Information" / "Update Repeater Information"):
// nine report sections for people, then the machine section (CFG0, CFG1, CFG2, CFG15 and SN0;
// HeronL has no CFG15, HeronK no file). The window and the command-line tool both save
// ConfigurationFileText and load through ConfigurationLoadPlan, so the two always agree.
//
// Loading checks the whole file before anything is queued: a missing line, a page with the
// wrong number of values, a value that is not a whole number between -128 and 255, or a serial
// number that is neither 8 nor 10 characters long writes nothing at all, and says what is wrong.

#include "devices/configfile/OrvoModelConfigurationFile.h"
#include "devices/models/heron/HeronRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Heron {

// Baud rates the window lists; any other value a device reports is kept as it is.
QString BaudRateText(uint32_t baud);

QString ConfigurationFileText(THeronMember member, const QString& customerModel,
    const QString& serialNumber, const THeronNConfigurableInformation& c);

TOrvoConfigurationLoadPlan ConfigurationLoadPlan(THeronMember member, const QString& text);

// The page bodies the file carries, as the writes send them.
QByteArray FileConfigPage0Body(THeronMember member, const THeronNConfigurableInformation& c);
QByteArray FileConfigPage2Body(THeronMember member, const THeronNConfigurableInformation& c);

// The registry's entry: empty for HeronK.
TOrvoModelConfigurationFile ConfigurationFile(THeronMember member);

} // namespace Heron
