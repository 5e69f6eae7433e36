#pragma once
// The PloverX configuration file ("Save Repeater Information" / "Update Repeater Information"):
// the report and machine section it is saved with, and the writes loading it queues. The window
// and the command-line tool both save ConfigurationFileText and load through
// ConfigurationLoadPlan, so the two always agree.

#include "devices/configfile/OrvoModelConfigurationFile.h"
#include "devices/models/plover/PloverRecords.h"
#include "link/OrvoProtocol.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>


namespace PloverX {

// The model's report after the common header: AGC references, offsets, AD points, PWM, the
// attenuation and AGC tables per chain, power and gain offsets.
QStringList ConfigurationReport(const TPloverConfigurableInformation& c,
    const TPloverXDeviceInfo& uplink, const TPloverXDeviceInfo& downlink);

// The machine section: CFG0 (17 values, the PA byte in its write form), CFG1 (86 values, each
// followed by
// ","), CFG2 (4 signed values), SN0 (the serial number as stored).
QStringList MachineSection(const TPloverConfigurableInformation& c,
    const TPloverXDeviceInfo& uplink, const TPloverXDeviceInfo& downlink,
    const QString& serialNumber);

// The whole file: header, report, machine section; lines end with CR LF, as the file has always
// been written, so it reads the same on every system.
QString ConfigurationFileText(const QString& customerModel, const QString& serialNumber,
    const TPloverConfigurableInformation& c, const TPloverXDeviceInfo& uplink,
    const TPloverXDeviceInfo& downlink);

using TPlannedWrite = TOrvoPlannedWrite;
using TConfigurationLoadPlan = TOrvoConfigurationLoadPlan;

// The writes in the order they are queued (page 1, page 2, the serial number, page 0; each only
// when it is whole and sound), then reads of configuration pages 0 to 2.
// A page is left out when it has fewer values than its write carries, or when one of the values
// it needs is not a whole number between -128 and 255: writing a zero in place of a damaged
// calibration value would change the device without anyone noticing.
TConfigurationLoadPlan ConfigurationLoadPlan(const QString& text);

} // namespace PloverX
