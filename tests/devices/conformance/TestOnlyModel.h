#pragma once
// A model that exists only in the tests: a level meter with one status page (level and alarm)
// and one write (the level), a configuration file of one line, a simulated device and a window.
// It lives wholly in this folder and is registered by one line, as a new family would be: the
// registry, the conformance suite, the simulator and the window factory take it from there.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/registry/OrvoModelRegistry.h"

inline constexpr char TestOnlyModelName[] = "TestOnlyMeter";

class TClassOrvoDeviceInfoTestOnly : public TClassOrvoDeviceInfo
{
public:
    TClassOrvoDeviceInfoTestOnly();

    uint8_t Level() const
    {
        const TRecordsLock lock = LockRecords();
        return fLevel;
    }
    bool Alarm() const
    {
        const TRecordsLock lock = LockRecords();
        return fAlarm;
    }

protected:
    void DecodeReply(TOrvoReply& reply) override;

private:
    uint8_t fLevel = 0;
    bool fAlarm = false;
};

// The registry entry; registering it (true when it was not registered before); and the window
// the device window factory makes for the model (registering the model first if need be).
TOrvoModel TestOnlyModelEntry();
bool RegisterTestOnlyModel();
bool RegisterTestOnlyWindow();
