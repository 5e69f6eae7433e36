#pragma once
// The parts of the configuration report the Plover and PloverX files word alike.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>

namespace PloverFamily {

// The title and the lines both reports open with: AGC references, the synthesizer offsets and
// the AD points, numbered from 01.
QStringList ConfigurationReportOpening(uint8_t agcUplink, uint8_t agcDownlink,
    std::span<const int16_t> synthesizerOffsets, std::span<const uint8_t> adPoints);

// A table under its title: one line per step, the step right-aligned in stepWidth.
template <std::size_t N>
void AppendReportTable(
    QStringList& lines, const QString& title, const std::array<uint8_t, N>& table, int stepWidth)
{
    lines << title;
    for (std::size_t i = 0; i < N; ++i)
        lines << QStringLiteral("  ") + QString::number(i).rightJustified(stepWidth)
                + QStringLiteral("dB") + QString::number(table[i]).rightJustified(7);
}

} // namespace PloverFamily
