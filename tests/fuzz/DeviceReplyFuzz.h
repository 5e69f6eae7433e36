#pragma once
// One input of a device-reply fuzz target: the bytes once framed correctly, so the model's own
// decoder is reached, and once as they came, so the frame checks are too; then whatever the
// target also exercises on the decoded records, and the next task, so the command cycle goes on.
// What the input left behind is then cleared, as the window and the thread would clear it: the
// log lines, taken from the queue, and the tasks it queued. Kept, both pile up over the inputs;
// and an input that leaves memory allocated makes the fuzzer look for a leak after it, which
// costs more than the input itself.

#include "link/OrvoProtocol.h"

#include <cstddef>
#include <cstdint>

template <class TDevice, class AfterDecode>
int FuzzDeviceReply(TDevice& device, const uint8_t* data, size_t size, AfterDecode afterDecode)
{
    const QByteArray payload(reinterpret_cast<const char*>(data), qsizetype(size));
    if (payload.size() >= 2)
        device.ProcessOrvoFrame(BuildOrvoFrame(payload, true));
    device.ProcessOrvoFrame(payload);
    afterDecode();
    device.GetNextTask();
    device.ClearAllTasks();
    while (!device.GetNextLog().isEmpty()) { }
    return 0;
}

template <class TDevice> int FuzzDeviceReply(TDevice& device, const uint8_t* data, size_t size)
{
    return FuzzDeviceReply(device, data, size, [] { });
}

// The family models also rebuild their information from the table the replies filled.
template <class TDevice>
int FuzzFamilyDeviceReply(TDevice& device, const uint8_t* data, size_t size)
{
    return FuzzDeviceReply(device, data, size, [&device] {
        const auto lock = device.LockRecords();
        device.UpdateDeviceInformationFromParameters();
    });
}
