#pragma once
// The application flags record: how the supervisor on the main thread and the communication
// thread talk without waiting for each other. Every field has one writer (ThdLedOn is set by the
// thread and cleared by the main window); atomics make that hand-over well defined between
// threads without any lock in the polling paths.

#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>

// A text written by one thread and read by another. Only touched when a device is identified or
// a connection is reset, so the short lock never sits in a polling path.
class TSharedText
{
public:
    QString Get() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fValue;
    }
    void Set(const QString& value)
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fValue = value;
    }
    bool IsEmpty() const { return Get().isEmpty(); }

private:
    mutable std::mutex fMutex;
    QString fValue;
};

struct TAPPFlags
{
    std::atomic<uint8_t> ThdVisualSmachine { 1 }; // supervisor state, 0 to 11
    std::atomic<bool> ThdVisualEnabled { false };
    std::atomic<bool> StopComm { false };
    std::atomic<bool> Connecting { false };
    TSharedText OrvoDeviceClassName; // written by the communication thread
    std::atomic<bool> TaskCreateDevice { false }; // written by the communication thread
    std::atomic<bool> OrvoDeviceCreated { false }; // written by the supervisor
    std::atomic<bool> TaskStartConnection { false };
    std::atomic<bool> TaskAutomaticStopConnection { false };
    std::atomic<bool> TaskStopConnection { false };
    std::atomic<bool> TaskEndApplication { false };
    std::atomic<bool> ThdVisualEnded { false };
    std::atomic<bool> ThdLedOn { false }; // a valid reply since the last blink
    // Written by the communication thread: the device has stopped answering (TOrvoAnswerWatch).
    std::atomic<bool> DeviceNotAnswering { false };
    std::atomic<bool> ThdVersionCheckStarted { false };
    std::atomic<bool> ThdVersionCheckRead { false };
};

// The one record of the running program.
inline TAPPFlags AppFlags;
