// Any bytes as a reply to a Plover, framed correctly so its decoder is reached (seeded with the
// replies of a simulated Plover): decoding gives a defined result and never reads past the reply,
// and the command cycle goes on.

#include "devices/models/plover/PloverDeviceInfo.h"
#include "link/OrvoProtocol.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TClassOrvoDeviceInfoPlover device;
    const QByteArray payload(reinterpret_cast<const char*>(data), qsizetype(size));
    if (payload.size() >= 2)
        device.ProcessOrvoFrame(BuildOrvoFrame(payload, true));
    device.ProcessOrvoFrame(payload);
    {
        const auto lock = device.LockRecords();
        device.UpdateDeviceInformationFromParameters();
    }
    device.GetNextTask();
    return 0;
}
