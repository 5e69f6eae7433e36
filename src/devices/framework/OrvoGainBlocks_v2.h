#pragma once
// The attenuator and AGC blocks of a chain. They belong to the model that creates them; filters
// and the gain panel only point to them.

#include "devices/framework/OrvoNotifyEvent.h"

#include <cstdint>

class TClassOrvoAttenuator_v2 : public TOrvoComponent
{
public:
    TClassOrvoAttenuator_v2() = default;
    explicit TClassOrvoAttenuator_v2(uint8_t id)
        : fId(id)
    {
    }

    uint8_t ID() const { return fId; }
    void SetID(uint8_t value) { fId = value; }
    uint8_t db() const { return fAttenuationdb; }
    // Raises OnAttenuatorStatusChange, with this attenuator as sender, only on a real change.
    void Setdb(uint8_t value);
    const TNotifyEvent& OnAttenuatorStatusChange() const { return fOnAttenuatorStatusChange; }
    void SetOnAttenuatorStatusChange(TNotifyEvent value)
    {
        fOnAttenuatorStatusChange = std::move(value);
    }

private:
    uint8_t fId = 0;
    uint8_t fAttenuationdb = 0;
    TNotifyEvent fOnAttenuatorStatusChange;
};

// Stores without raising any event: its values are shown, never edited.
class TClassOrvoAGC_v2 : public TOrvoComponent
{
public:
    TClassOrvoAGC_v2() = default;
    explicit TClassOrvoAGC_v2(uint8_t id)
        : fId(id)
    {
    }

    uint8_t ID() const { return fId; }
    void SetID(uint8_t value) { fId = value; }
    uint8_t db() const { return fAttenuationdb; }
    void Setdb(uint8_t value) { fAttenuationdb = value; }
    uint16_t AD() const { return fAD; }
    void SetAD(uint16_t value) { fAD = value; }
    const TNotifyEvent& OnAGCStatusChange() const { return fOnAGCStatusChange; }
    void SetOnAGCStatusChange(TNotifyEvent value) { fOnAGCStatusChange = std::move(value); }

private:
    uint8_t fId = 0;
    uint8_t fAttenuationdb = 0;
    uint16_t fAD = 0;
    TNotifyEvent fOnAGCStatusChange;
};
