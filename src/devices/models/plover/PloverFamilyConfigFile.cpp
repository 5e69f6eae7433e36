/*
 * Builds the lines that open a configuration report: a title between dashed lines, the two AGC
 * references, then one numbered line for each synthesizer offset and one for each AD point, in the
 * order given.
 */
#include "devices/models/plover/PloverFamilyConfigFile.h"

#include "devices/configfile/OrvoConfigurationFile.h"

namespace PloverFamily {

QStringList ConfigurationReportOpening(uint8_t agcUplink, uint8_t agcDownlink,
    std::span<const int16_t> synthesizerOffsets, std::span<const uint8_t> adPoints)
{
    using OrvoConfigurationFile::Dashes;
    // Pads to two digits, so the third entry reads 03; from 100 on the number is wider, not cut.
    const auto twoDigits
        = [](std::size_t n) { return QStringLiteral("%1").arg(int(n), 2, 10, QLatin1Char('0')); };
    QStringList lines { Dashes(46), QStringLiteral(" Configuration "), Dashes(46) };
    lines << QStringLiteral("AGC VRCON UL: ") + QString::number(agcUplink)
          << QStringLiteral("AGC VRCON DL: ") + QString::number(agcDownlink);
    // Numbers start at 01 while indexes start at 0; an empty span adds no lines.
    for (std::size_t n = 0; n < synthesizerOffsets.size(); ++n)
        lines << QStringLiteral("Synthesizer (") + twoDigits(n + 1) + QStringLiteral(") Offset = ")
                + QString::number(synthesizerOffsets[n]);
    for (std::size_t n = 0; n < adPoints.size(); ++n)
        lines << QStringLiteral("AD PowerOutTable Value[") + twoDigits(n + 1)
                + QStringLiteral("] = ") + QString::number(adPoints[n]);
    return lines;
}

} // namespace PloverFamily
