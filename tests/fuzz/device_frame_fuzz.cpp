// Any bytes as a device reply, framed correctly so the decoder itself is reached: decoding gives
// a defined result and never reads past the reply.

#include "DeviceReplyFuzz.h"
#include "devices/framework/TestModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TClassOrvoDeviceInfoTestModel device;
    return FuzzDeviceReply(device, data, size);
}
