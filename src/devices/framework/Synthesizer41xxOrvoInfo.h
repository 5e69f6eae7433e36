#pragma once
// A synthesizer of the device: its definition from the parameter table and its live state.
// The device-information object owns it; filters and windows only point to it.

#include "devices/framework/OrvoNotifyEvent.h"
#include "devices/framework/Synthesizer41xxConfigData.h"
#include "devices/framework/Synthesizer41xxOrvoStatus.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>

class TClassSynthesizer41xxOrvoInfo : public TOrvoComponent
{
public:
    uint16_t Channel() const { return fStatus.Channel(); }
    bool SynthOn() const { return fStatus.SynthOn(); }
    bool SynthOff() const { return fStatus.SynthOff(); }
    bool SynthOK() const { return fStatus.SynthOk(); }
    bool SynthLDFailure() const { return fStatus.SynthLDFailure(); }
    bool SynthCommFailure() const { return fStatus.SynthCommFailure(); }

    // Without a bound handler these only store. With one, they store and raise it (with this
    // synthesizer as sender) only when the value really changes, so a poll that repeats the
    // device's state does not refresh the views.
    void SetChannel(uint16_t value);
    void SetSynthOn(bool value);
    void SetSynthOff(bool value);
    void SetSynthOK(bool value);
    void SetSynthLDFailure(bool value);
    void SetSynthCommFailure(bool value);

    // A status reply's flags byte (bit 0 on, then bit 1 off: the synthesizer ends up off exactly
    // when bit 1 is set) and channel.
    void ApplyStatusReply(uint8_t flags, uint16_t channel);
    // The three bytes a status write carries for this synthesizer: 1 (on) or 2 (off), then the
    // channel, low byte first.
    void AppendStatusWrite(QByteArray& body) const;

    // Divider total: NStart + NOffset + NUserOffset + SynthesizerChannelJump * Channel.
    int64_t NTotal() const;
    // StepSize * NTotal.
    int64_t FrequencyHz() const;
    // The frequency in MHz with six decimals and the locale's separator.
    QString FrequencyMHzText(const QLocale& locale = QLocale()) const;

    TClassSynthesizer41xxOrvoStatus& Status() { return fStatus; }
    const TClassSynthesizer41xxOrvoStatus& Status() const { return fStatus; }
    TClassSynthesizer41xxConfigData& Structure() { return fStructure; }
    const TClassSynthesizer41xxConfigData& Structure() const { return fStructure; }
    const TNotifyEvent& OnSynthStatusChange() const { return fOnSynthStatusChange; }
    void SetOnSynthStatusChange(TNotifyEvent value) { fOnSynthStatusChange = std::move(value); }

private:
    template <class Apply> void Change(bool differs, Apply apply);

    TNotifyEvent fOnSynthStatusChange;
    TClassSynthesizer41xxOrvoStatus fStatus;
    TClassSynthesizer41xxConfigData fStructure;
};
