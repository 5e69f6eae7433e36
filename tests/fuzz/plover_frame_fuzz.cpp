// Any bytes as a reply to a Plover, framed correctly so its decoder is reached (seeded with the
// replies of a simulated Plover): decoding gives a defined result and never reads past the reply,
// and the command cycle goes on.

#include "DeviceReplyFuzz.h"
#include "devices/models/plover/PloverDeviceInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TClassOrvoDeviceInfoPlover device;
    return FuzzFamilyDeviceReply(device, data, size);
}
