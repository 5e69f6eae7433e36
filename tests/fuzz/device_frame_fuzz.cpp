// Any bytes as a device reply, framed correctly so the decoder itself is reached: decoding gives
// a defined result and never reads past the reply.

#include "devices/framework/TestModel.h"
#include "link/OrvoProtocol.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TClassOrvoDeviceInfoTestModel device;
    const QByteArray payload(reinterpret_cast<const char*>(data), qsizetype(size));
    if (payload.size() >= 2)
        device.ProcessOrvoFrame(BuildOrvoFrame(payload, true));
    device.ProcessOrvoFrame(payload);
    device.GetNextTask();
    return 0;
}
