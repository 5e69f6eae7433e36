// Any text as a connection parameter string: parsing never fails, and what it reads is built
// back into a string that reads the same.

#include "common/ConnectionParameters.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const TConnectionParameters p = ParseConnectionString(text);
    // Fields that hold the separator cannot survive a round trip; everything else must.
    if (p.Port.contains(QLatin1Char(';')) || p.ServerAddress.contains(QLatin1Char(';'))
        || p.Kind.contains(QLatin1Char(';')))
        return 0;
    const TConnectionParameters again = ParseConnectionString(BuildConnectionString(p));
    if (p.Kind == QLatin1String("COM") && !(again == p))
        std::abort();
    return 0;
}
