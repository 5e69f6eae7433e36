// Any bytes as the update list fetched from the server: a defined version, never a crash.

#include "config/CheckLatestSoftwareVersion.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray list(reinterpret_cast<const char*>(data), qsizetype(size));
    ReadVersionFromList(list, QStringLiteral("PORVO"));
    ReadVersionFromList(list, QString());
    return 0;
}
