#include "devices/models/plover/PloverConfigFile.h"

#include "devices/configfile/OrvoConfigurationFile.h"

namespace {

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

template <std::size_t N>
void appendTable(
    QStringList& lines, const QString& title, const std::array<uint8_t, N>& table, int stepWidth)
{
    lines << title;
    for (std::size_t i = 0; i < N; ++i)
        lines << QStringLiteral("  ") + QString::number(i).rightJustified(stepWidth)
                + QStringLiteral("dB") + QString::number(table[i]).rightJustified(7);
}

} // namespace

namespace Plover {

QStringList ConfigurationReport(const TPloverConfiguration& c)
{
    using OrvoConfigurationFile::Dashes;
    QStringList lines { Dashes(46), QStringLiteral(" Configuration "), Dashes(46) };
    lines << QStringLiteral("AGC VRCON UL: ") + QString::number(c.AGCVRCON_UL)
          << QStringLiteral("AGC VRCON DL: ") + QString::number(c.AGCVRCON_DL);
    for (int n = 0; n < 2; ++n)
        lines << QStringLiteral("Synthesizer (") + twoDigits(n + 1) + QStringLiteral(") Offset = ")
                + QString::number(c.SynthesizerOffset[std::size_t(n)]);
    for (int n = 0; n < 5; ++n)
        lines << QStringLiteral("AD PowerOutTable Value[") + twoDigits(n + 1)
                + QStringLiteral("] = ") + QString::number(c.ADPowerOutTable[std::size_t(n)]);
    lines << QStringLiteral("PWM dutycycle = ") + QString::number(c.PWMDutyCycle);
    lines << Dashes(46) << QStringLiteral(" Manual Attenuator Table") << Dashes(46);
    appendTable(lines, QStringLiteral(" Att      DAC"), c.AttenuationTable, 2);
    lines << Dashes(46) << QStringLiteral("  AGC Attenuation Table") << Dashes(46);
    appendTable(lines, QStringLiteral(" AGC      A/D"), c.AGCTable, 3);
    lines << Dashes(46);
    return lines;
}

QString ConfigurationFileText(
    const QString& customerModel, const QString& serialNumber, const TPloverConfiguration& c)
{
    const QString model = customerModel.left(customerModel.indexOf(QChar(0)));
    QStringList lines = OrvoConfigurationFile::ReportHeader(model, serialNumber);
    lines << ConfigurationReport(c);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace Plover
