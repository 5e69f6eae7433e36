// Any bytes as a received frame: the check gives one of its defined answers, an accepted frame
// unpacks to exactly its payload, and nothing reads outside the bytes given.

#include "link/OrvoProtocol.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray frame(reinterpret_cast<const char*>(data), qsizetype(size));
    TOrvoProtocol codec;
    codec.SetInputOrvoFrame(frame);
    if (codec.InputErrorCode() > fecInvalidFrame)
        std::abort();
    if (codec.InputErrorCode() == fecOK) {
        if (codec.InputFrame() != frame.mid(3, frame.size() - 6))
            std::abort();
        // What was accepted must survive being framed again.
        if (BuildOrvoFrame(codec.InputFrame(), frame.at(0) == 'f') != frame)
            std::abort();
    }
    return 0;
}
