/*
 * Moves a synthesizer definition from its table record into the config data object and renders
 * that object as log text. FillSynthesizerDefinition copies each record field through the object's
 * setters, turning zero-terminated byte arrays into texts and flag bytes into booleans.
 * SynthesizerStructureLogLines then reads the getters back into 25 labelled lines, using the small
 * helpers for hexadecimal, True/False and register-selector names.
 */
#include "devices/framework/Synthesizer41xxDefinition.h"

#include "common/quintarfunctions.h"

#include <algorithm>

namespace {

// Takes the bytes before the first zero byte, or all N when none is zero: {'A', 'B', 0, 'C'} gives
// "AB".
template <std::size_t N> TFixedString<N> textUpToZero(const std::array<uint8_t, N>& bytes)
{
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t(0));
    TFixedString<N> text;
    text.SetBytes(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(end - bytes.begin())));
    return text;
}

// Upper-case hex padded to at least four digits and never cut: 0x1A gives "0x001A", and a 24-bit
// register value 0x12345 gives "0x12345".
QString hex4(uint32_t value)
{
    return QStringLiteral("0x")
        + QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString regToProgramText(TSynthesizer41xxRegToProgramList value)
{
    switch (value) {
    case TSynthesizer41xxRegToProgramList::isRF1:
        return QStringLiteral("RF1");
    case TSynthesizer41xxRegToProgramList::isRF2:
        return QStringLiteral("RF2");
    // Any value other than RF1 or RF2 shows as IF.
    default:
        return QStringLiteral("IF");
    }
}

} // namespace

void FillSynthesizerDefinition(
    TClassSynthesizer41xxConfigData& d, const TSynthesizer41xxDefinitionRecord& r)
{
    d.SetBand(textUpToZero(r.Band));
    d.SetDescription(textUpToZero(r.Description));
    d.SetSawFilterModelName(textUpToZero(r.SawFilterModelName));
    d.SetSynthesizerTypeCode(r.SynthesizerTypeCode);
    d.SetRegMainConfiguration(r.RegMainConfiguration.Value());
    d.SetRegPhaseDetectorGain(r.RegPhaseDetectorGain.Value());
    d.SetRegRDivider(r.RegRDivider);
    // The register selector and the chain are nested objects, set in place through their
    // accessors.
    d.RegToProgram().SetRegToProgram(r.RegToProgram);
    d.SetNStart(r.NStart.Value());
    d.SetNOffset(r.NOffset);
    d.Chain().SetChain(r.SynthesizerChain);
    // Any non-zero byte counts as on, so a table byte of 2 sets the flag.
    d.SetFrequencyReadOnly(r.FrequencyReadOnly != 0);
    d.SetFixedBw(r.FixedBw != 0);
    d.SetSynthesizerPowerOnReadOnly(r.SynthesizerPowerOnReadOnly != 0);
    d.SetBwMin(r.BwMin);
    d.SetBwMax(r.BwMax);
    d.SetChannelMin(r.ChannelMin);
    d.SetChannelMax(r.ChannelMax);
    d.SetFilterGuardBand(r.FilterGuardBand);
    d.SetSawFilterBw(r.SawFilterBw);
    d.SetStartFrequency(r.StartFrequency);
    d.SetStepSize(r.StepSize);
    d.SetSynthesizerChannelJump(r.SynthesizerChannelJump);
    d.SetTemperatureSintNShift(r.TemperatureSintNShift);
}

QStringList SynthesizerStructureLogLines(
    int n, const TClassSynthesizer41xxConfigData& d, const QLocale& locale)
{
    // Generic, so each integer width, signed or unsigned, goes through a single QString::number
    // call.
    const auto dec = [](auto v) { return QString::number(v); };
    // A synthesizer of no chain has the zero character, which does not belong in a text file.
    const char chain = d.Chain().ChainChar();
    const QString chainText = chain ? QString(QLatin1Char(chain)) : QString();
    // The list order is the line order of the log. Frequencies print twice: a StartFrequency of
    // 1842500000 Hz is divided by 1e6 and passed to FormatFixed with 6 places along with the
    // locale, giving 1842.5 MHz, and a step of 200000 Hz is divided by 1e3 with 3 places, giving
    // 200 KHz.
    return {
        QStringLiteral("Synthesizer [") + dec(n) + QStringLiteral("] Structure"),
        QStringLiteral("Synthesizer Type Code = ") + dec(d.SynthesizerTypeCode()),
        QStringLiteral("MainConfiguration = ") + hex4(d.RegMainConfiguration()),
        QStringLiteral("PhaseDetectorGain = ") + hex4(d.RegPhaseDetectorGain()),
        QStringLiteral("RDivider = ") + dec(d.RegRDivider()),
        QStringLiteral("RegToProgram = ") + regToProgramText(d.RegToProgram().ValueList()),
        QStringLiteral("NStart = ") + dec(d.NStart()),
        QStringLiteral("NOffset = ") + dec(d.NOffset()),
        QStringLiteral("Chain = ") + chainText,
        QStringLiteral("Freq. Read Only = ") + trueFalse(d.FrequencyReadOnly()),
        QStringLiteral("Fixed Bw = ") + trueFalse(d.FixedBw()),
        QStringLiteral("PowerOnOff ReadOnly = ") + trueFalse(d.SynthesizerPowerOnReadOnly()),
        QStringLiteral("BwMin = ") + dec(d.BwMin()) + QStringLiteral(" Hz"),
        QStringLiteral("BwMax = ") + dec(d.BwMax()) + QStringLiteral(" Hz"),
        QStringLiteral("ChannelMin = ") + dec(d.ChannelMin()),
        QStringLiteral("ChannelMax = ") + dec(d.ChannelMax()),
        QStringLiteral("Filter Guard Band = ") + dec(d.FilterGuardBand()),
        QStringLiteral("SawFilterBw = ") + dec(d.SawFilterBw()),
        QStringLiteral("StartFrequency = ") + dec(d.StartFrequency()) + QStringLiteral(" Hz = ")
            + FormatFixed(double(d.StartFrequency()) / 1e6, 6, locale) + QStringLiteral(" MHz"),
        QStringLiteral("Stepsize = ") + dec(d.StepSize()) + QStringLiteral(" Hz = ")
            + FormatFixed(double(d.StepSize()) / 1e3, 3, locale) + QStringLiteral(" KHz"),
        QStringLiteral("SynthesizerChannelJump = ") + dec(d.SynthesizerChannelJump()),
        QStringLiteral("Temperature Shift N = ") + dec(d.TemperatureSintNShift()),
        QStringLiteral("Description = ") + d.Description().Text(),
        QStringLiteral("Band = ") + d.Band().Text(),
        QStringLiteral("SawFilterModelName = ") + d.SawFilterModelName().Text(),
    };
}
