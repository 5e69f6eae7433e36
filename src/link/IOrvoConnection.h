#pragma once
// The communication thread as the supervisor sees it: started once, watched every tick, asked to
// finish and waited for. The supervisor needs nothing else of it, which lets its transitions be
// driven by a scripted stand-in instead of a real thread and a real device.

#include <cstdint>

class IOrvoDeviceInterface;

// Where the conversation is. Its numbers appear in the activity log when a thread hangs.
enum class TThreadState : uint8_t {
    Open = 0, // opening the link
    Identify0 = 1, // asking 1E 00
    Identify1 = 2, // asking 1E 01
    WaitWindow = 3, // the model is known; waiting for its window
    Cycle = 4, // the command cycle
    Stopping = 5,
    Stopped = 6,
    Halted = 7, // a step failed for good
};

class IOrvoConnection
{
public:
    virtual ~IOrvoConnection() = default;

    virtual void Start() = 0;
    // Ends the conversation after the current round; may be called again and from any thread.
    virtual void Finish() = 0;
    // True from creation until the conversation's loop has ended.
    virtual bool Enabled() const = 0;
    // The thread has returned from its work and may be destroyed.
    virtual bool IsFinished() const = 0;
    virtual TThreadState State() const = 0;
    // The current device window; null when there is none.
    virtual void SetDeviceWindow(IOrvoDeviceInterface* window) = 0;

    // The conversation has ended, by a stop or by a failure.
    bool Ended() const
    {
        const TThreadState s = State();
        return s == TThreadState::Stopped || s == TThreadState::Halted;
    }
};
