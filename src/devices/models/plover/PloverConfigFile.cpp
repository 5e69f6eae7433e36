/*
 * Builds the Plover's readable configuration report, which is the family opening, the PWM duty
 * cycle, and the manual attenuation and AGC tables between dash rules, and puts the report header
 * in front of it to form the saved file text.
 */
#include "devices/models/plover/PloverConfigFile.h"

#include "devices/configfile/OrvoConfigurationFile.h"
#include "devices/models/plover/PloverFamilyConfigFile.h"

namespace Plover {

QStringList ConfigurationReport(const TPloverConfiguration& c)
{
    using OrvoConfigurationFile::Dashes;
    QStringList lines = PloverFamily::ConfigurationReportOpening(
        c.AGCVRCON_UL, c.AGCVRCON_DL, c.SynthesizerOffset, c.ADPowerOutTable);
    lines << QStringLiteral("PWM dutycycle = ") + QString::number(c.PWMDutyCycle);
    lines << Dashes(46) << QStringLiteral(" Manual Attenuator Table") << Dashes(46);
    PloverFamily::AppendReportTable(lines, QStringLiteral(" Att      DAC"), c.AttenuationTable, 2);
    lines << Dashes(46) << QStringLiteral("  AGC Attenuation Table") << Dashes(46);
    PloverFamily::AppendReportTable(lines, QStringLiteral(" AGC      A/D"), c.AGCTable, 3);
    lines << Dashes(46);
    return lines;
}

QString ConfigurationFileText(
    const QString& customerModel, const QString& serialNumber, const TPloverConfiguration& c)
{
    // The model stops at its first NUL; indexOf returns -1 when there is none, and left(-1) keeps
    // the whole string.
    const QString model = customerModel.left(customerModel.indexOf(QChar(0)));
    QStringList lines = OrvoConfigurationFile::ReportHeader(model, serialNumber);
    lines << ConfigurationReport(c);
    // The last line also ends with CR LF.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace Plover
