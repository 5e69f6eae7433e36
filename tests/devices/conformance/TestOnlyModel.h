#pragma once
// A model that exists only in the tests: a level meter with one status page (level and alarm)
// and one write (the level), a configuration file of one line, a simulated device and a window.
// It also reaches what no built-in model has yet: a master with three slave meters, each
// reporting its own level and hours on status page 1 addressed per unit, and a production image
// of three 64-byte blocks read apart from its (empty) parameter table.
// It lives wholly in this folder and is registered by one line, as a new family would be: the
// registry, the conformance suite, the simulator and the window factory take it from there.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/registry/OrvoModelRegistry.h"

inline constexpr char TestOnlyModelName[] = "TestOnlyMeter";
inline constexpr uint8_t TestOnlyUnitCount = 4;
inline constexpr uint8_t TestOnlyUnitPage = 1;

struct TTestOnlyUnit
{
    uint8_t Level = 0;
    uint16_t Hours = 0;
};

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
    // Unit 0 (the master) to TestOnlyUnitCount - 1.
    TTestOnlyUnit Unit(int unit) const
    {
        const TRecordsLock lock = LockRecords();
        return fUnits.at(std::size_t(unit));
    }

protected:
    void DecodeReply(TOrvoReply& reply) override;

private:
    uint8_t fLevel = 0;
    bool fAlarm = false;
    std::array<TTestOnlyUnit, TestOnlyUnitCount> fUnits {};
};

// The registry entry; registering it (true when it was not registered before); and the window
// the device window factory makes for the model (registering the model first if need be).
TOrvoModel TestOnlyModelEntry();
bool RegisterTestOnlyModel();
bool RegisterTestOnlyWindow();
