/*
 * Builds the byte bodies of a Heron's status, configuration, PA-control, serial-number and table
 * writes from its configurable information, choosing each page layout by model. It also decodes
 * the synthesizer state byte and user offset of replies into settings and live synthesizer
 * objects. The write builders take the record by const reference and work on copies, so switching
 * unused synthesizers off and clamping the power-save level affect only what is sent. Per-model
 * traits, the power-saving levels and the PA state names and voltages are small helpers.
 */
#include "devices/models/heron/HeronRequests.h"

#include "devices/framework/QuintarOrvoDeviceParametersClass.h"
#include "devices/framework/Synthesizer41xxOrvoInfo.h"
#include "devices/models/heron/HeronFieldLists.h"

#include <algorithm>

namespace Heron {

// Keeps the whole state byte as reported; only bit 0 is turned into the on flag.
void TSynthesizerReported::Decode(const Wire& w, THeronNSynthesizerSetting& s)
{
    const uint8_t state = std::get<0>(w);
    s.SynthesizerON = (state & 0x01) != 0;
    s.SynthesizerStatusByte = state;
    s.SynthesizerChannel = std::get<1>(w);
}

// Either pointer may be null; each one that is set gets the same data, with bits 1, 2 and 3 mapped
// to OK, lock-detect failure and communication failure.
void TSynthesizerReported::Decode(const Wire& w, TSynthesizerReport& s)
{
    const uint8_t state = std::get<0>(w);
    if (s.Synthesizer) {
        TClassSynthesizer41xxOrvoInfo& synthesizer = *s.Synthesizer;
        synthesizer.SetSynthOn((state & 0x01) != 0);
        synthesizer.Status().SetSynthOk((state & 0x02) != 0);
        synthesizer.Status().SetSynthLDFailure((state & 0x04) != 0);
        synthesizer.Status().SetSynthCommFailure((state & 0x08) != 0);
        synthesizer.SetChannel(std::get<1>(w));
    }
    if (s.Setting)
        Decode(w, *s.Setting);
}

// Only a state of 1 or 2 changes the on flag and status byte; any other value leaves them as they
// were, while the channel is always taken.
void TSynthesizerWritten::Decode(const Wire& w, THeronNSynthesizerSetting& s)
{
    const uint8_t state = std::get<0>(w);
    if (state == 1 || state == 2)
        s.SetOn(state == 1);
    s.SynthesizerChannel = std::get<1>(w);
}

void TUserOffset::Decode(int16_t v, TSynthesizerReport& s)
{
    if (s.Synthesizer)
        s.Synthesizer->Status().SetNUserOffset(v);
    if (s.Setting)
        s.Setting->UserOffset = v;
}

// Returns references to function-local statics, so callers can keep them; any value that matches
// none of the first four cases gets q.
const TMemberTraits& Traits(THeronMember member)
{
    static const TMemberTraits k { THeronMember::K, 16, 16, false, false };
    static const TMemberTraits l { THeronMember::L, 16, 16, false, false };
    static const TMemberTraits m { THeronMember::M, 28, 28, false, false };
    static const TMemberTraits n { THeronMember::N, 28, 28, true, true };
    static const TMemberTraits q { THeronMember::Q_T, 28, 4, true, true };
    switch (member) {
    case THeronMember::K:
        return k;
    case THeronMember::L:
        return l;
    case THeronMember::M:
        return m;
    case THeronMember::N:
        return n;
    case THeronMember::Q_T:
        break;
    }
    return q;
}

// Never negative: an offset of PowerTableRows - 1 or more gives 0.
int MaxPowerOffLevel(int ulOffset)
{
    return std::max(0, PowerTableRows - 1 - ulOffset);
}

// Only lowers the power-off level, and only when it is above the limit set by the uplink offset;
// it never raises it.
void ClampPowerTableOffsets(THeronNConfigurableInformation& c)
{
    const int most = MaxPowerOffLevel(c.OffsetPowerTable_UL);
    if (c.OffsetPowerTable_ULPowerOff > most)
        c.OffsetPowerTable_ULPowerOff = uint8_t(most);
}

// Example: ulOffset 10, offLevel 5, onDrop 2 gives {5, 3, 15, 13}; nothing is clamped, so an
// onDrop larger than offLevel gives a negative on level.
TPowerSavingLevels PowerSavingLevels(int ulOffset, int offLevel, int onDrop)
{
    const int on = offLevel - onDrop;
    return { offLevel, on, ulOffset + offLevel, ulOffset + on };
}

namespace {
bool sixteenSlots(THeronMember member)
{
    return member == THeronMember::K || member == THeronMember::L;
}

// N must not exceed HeronMaxSynthesizers, since copy_n reads N entries from the source.
template <std::size_t N>
std::array<THeronNSynthesizerSetting, N> firstSettings(const THeronNConfigurableInformation& c)
{
    std::array<THeronNSynthesizerSetting, N> s {};
    std::copy_n(c.Synthesizer.begin(), N, s.begin());
    return s;
}
} // namespace

// A negative count is treated as 0, which switches every synthesizer off; with 4 in use, entries 4
// to 27 are sent off with status byte 2.
QByteArray StatusWriteBody(
    THeronMember member, const THeronNConfigurableInformation& c, int synthesizersInUse)
{
    THeronNConfigurableInformation written = c;
    for (int i = std::max(0, synthesizersInUse); i < HeronMaxSynthesizers; ++i)
        written.Synthesizer[std::size_t(i)].SetOn(false);
    if (sixteenSlots(member))
        return OrvoEncodePage<TStatusWrite16>(written);
    return OrvoEncodePage<TStatusWrite28>(written);
}

// HeronL carries only the first 16 settings; the other non-K models carry all 28.
QByteArray ConfigPage0Body(
    THeronMember member, uint8_t lead, const THeronNConfigurableInformation& c)
{
    switch (member) {
    case THeronMember::K:
        return OrvoEncodePage<TConfigPage0K>(c);
    case THeronMember::L:
        return OrvoEncodePage<TOffsetsWrite>(lead, c, firstSettings<16>(c));
    default:
        return OrvoEncodePage<TOffsetsWrite>(lead, c, c.Synthesizer);
    }
}

QByteArray ConfigPage1Body(THeronMember member, const THeronNConfigurableInformation& c)
{
    if (member == THeronMember::K)
        return OrvoEncodePage<TConfigPage1K>(c);
    return OrvoEncodePage<TConfigPage1>(c);
}

// Every layout receives the clamped copy; HeronM sends only the head of the page.
QByteArray ConfigPage2Body(THeronMember member, const THeronNConfigurableInformation& c)
{
    THeronNConfigurableInformation clamped = c;
    ClampPowerTableOffsets(clamped);
    switch (member) {
    case THeronMember::L:
        return OrvoEncodePage<TConfigPage2L>(clamped);
    case THeronMember::M:
        return OrvoEncodePage<TConfigPage2Head>(clamped);
    default:
        return OrvoEncodePage<TConfigPage2Write>(clamped);
    }
}

// Starts from the device's report, then takes the edited power table and each field whose
// LiveWritePage is 2, so other edits are not sent; going through ConfigPage2Body also applies the
// clamp.
QByteArray LiveConfigPage2Body(THeronMember member,
    const THeronNConfigurableInformation& reported, const THeronNConfigurableInformation& edited)
{
    THeronNConfigurableInformation live = reported;
    live.PowerOutTable = edited.PowerOutTable;
    for (const TConfigurationField& f : ConfigurationFields(member, 0)) {
        if (f.LiveWritePage == 2)
            f.Set(live, f.Get(edited));
    }
    return ConfigPage2Body(member, live);
}

// Unlike ConfigPage2Body, encodes c as given, without ClampPowerTableOffsets.
QByteArray ConfigPage2HeadBody(const THeronNConfigurableInformation& c)
{
    return OrvoEncodePage<TConfigPage2Head>(c);
}

QByteArray ConfigPage3Body(uint8_t lead, const THeronNConfigurableInformation& c)
{
    return OrvoEncodePage<TOffsetsWrite>(lead, c, firstSettings<16>(c));
}

QByteArray ConfigPage15Body(const THeronNConfigurableInformation& c)
{
    return OrvoEncodePage<TConfigPage15>(c);
}

// Each call sets exactly one of the four bits.
QByteArray PaControlBody(bool uplink, bool on)
{
    using namespace HeronQ_T;
    const uint8_t control
        = uplink ? (on ? PaUplinkOn : PaUplinkOff) : (on ? PaDownlinkOn : PaDownlinkOff);
    return OrvoEncodePage<TPaControlWrite>(control);
}

// Truncated to 10 bytes; shorter serials are sent as they are, without padding.
QByteArray SerialNumberBody(const QString& serialNumber)
{
    return serialNumber.toLatin1().left(HeronSerialNumberWriteSize);
}

QList<QByteArray> TableWriteBodies(const TQuintarOrvoDeviceParametersClass& table)
{
    return OrvoTableWriteBodies(table, TableWriteUnit);
}

// Unlisted states, such as 6 to 9, give an empty string.
QString PAStateName(uint8_t state)
{
    switch (state) {
    case 0:
        return QStringLiteral("PAoff");
    case 1:
        return QStringLiteral("PA turning on");
    case 2:
        return QStringLiteral("PA turnon stage1");
    case 3:
        return QStringLiteral("PA turnon stage1 wait");
    case 4:
        return QStringLiteral("PA turnon stage2");
    case 5:
        return QStringLiteral("PA turning OFF");
    case 10:
        return QStringLiteral("PA ON");
    case 30:
        return QStringLiteral("PA to overload");
    case 31:
        return QStringLiteral("PA Overload");
    case 50:
        return QStringLiteral("PA PwrSaving init");
    case 51:
        return QStringLiteral("PA PwrSaving");
    case 52:
        return QStringLiteral("PA PwrSaving Wait to reconnect");
    default:
        return QString();
    }
}

// Maps the 8-bit count onto 0 to 3.3 V: 255 gives 3.3 V and 128 about 1.66 V.
double PAForwardVolts(uint8_t ad)
{
    return ad * 3.3 / 255;
}

} // namespace Heron
