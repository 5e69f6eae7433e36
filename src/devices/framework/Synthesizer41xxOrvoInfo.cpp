/*
 * Keeps a synthesizer's live state and its definition together, turns status replies into state
 * and state into status writes, and derives the divider total and the frequency from both. Every
 * setter goes through Change, which stores the value and raises the bound handler only on a real
 * change. The status object underneath keeps on and off opposite and OK and the failures paired,
 * so one setter can change a flag that another one reads.
 */
#include "devices/framework/Synthesizer41xxOrvoInfo.h"

#include "common/quintarfunctions.h"

#include "devices/framework/OrvoByteReader.h"

// `differs` is worked out by the caller before apply runs, from the value as it was. With no
// handler, the value is stored even when it is equal. With a handler, an equal value is neither
// stored nor announced.
template <class Apply> void TClassSynthesizer41xxOrvoInfo::Change(bool differs, Apply apply)
{
    if (!fOnSynthStatusChange) {
        apply();
        return;
    }
    if (!differs)
        return;
    apply();
    // A copy: the handler may rebind or clear the event while it runs.
    const TNotifyEvent handler = fOnSynthStatusChange;
    handler(this);
}

void TClassSynthesizer41xxOrvoInfo::SetChannel(uint16_t value)
{
    Change(value != fStatus.Channel(), [&] { fStatus.SetChannel(value); });
}

void TClassSynthesizer41xxOrvoInfo::SetSynthOn(bool value)
{
    Change(value != fStatus.SynthOn(), [&] { fStatus.SetSynthOn(value); });
}

void TClassSynthesizer41xxOrvoInfo::SetSynthOff(bool value)
{
    Change(value != fStatus.SynthOff(), [&] { fStatus.SetSynthOff(value); });
}

void TClassSynthesizer41xxOrvoInfo::SetSynthOK(bool value)
{
    Change(value != fStatus.SynthOk(), [&] { fStatus.SetSynthOk(value); });
}

void TClassSynthesizer41xxOrvoInfo::SetSynthLDFailure(bool value)
{
    Change(value != fStatus.SynthLDFailure(), [&] { fStatus.SetSynthLDFailure(value); });
}

void TClassSynthesizer41xxOrvoInfo::SetSynthCommFailure(bool value)
{
    Change(value != fStatus.SynthCommFailure(), [&] { fStatus.SetSynthCommFailure(value); });
}

// Order matters, because SetSynthOff runs last and sets on to its opposite. Flags 0x00:
// SetSynthOn(false) turns on off, then SetSynthOff(false) turns it back on. Flags 0x03 ends off.
// Each setter may raise the handler separately, so one reply can raise it up to three times.
void TClassSynthesizer41xxOrvoInfo::ApplyStatusReply(uint8_t flags, uint16_t channel)
{
    SetSynthOn((flags & 0x01) != 0);
    SetSynthOff((flags & 0x02) != 0);
    SetChannel(channel);
}

void TClassSynthesizer41xxOrvoInfo::AppendStatusWrite(QByteArray& body) const
{
    body.append(char(SynthOn() ? 1 : 2));
    OrvoAppendU16(body, Channel());
}

// Summed in 64 bits after the casts. Example: NStart 1000, NOffset -2, NUserOffset 0, jump 2 and
// channel 5 give 1000 - 2 + 0 + 2 * 5 = 1008.
int64_t TClassSynthesizer41xxOrvoInfo::NTotal() const
{
    return int64_t(fStructure.NStart()) + fStructure.NOffset() + fStatus.NUserOffset()
        + int64_t(fStructure.SynthesizerChannelJump()) * fStatus.Channel();
}

// Example: StepSize 25000 and NTotal 1008 give 25 200 000 Hz, which FrequencyMHzText divides down
// to 25.2 MHz.
int64_t TClassSynthesizer41xxOrvoInfo::FrequencyHz() const
{
    return int64_t(fStructure.StepSize()) * NTotal();
}

QString TClassSynthesizer41xxOrvoInfo::FrequencyMHzText(const QLocale& locale) const
{
    return FormatFixed(double(FrequencyHz()) / 1e6, 6, locale);
}
