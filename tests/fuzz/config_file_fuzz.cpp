// Any text as a device configuration file: loading decides all or nothing without crashing,
// and every page it would write has exactly the bytes its write carries.

#include "devices/configfile/OrvoConfigurationFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QList<OrvoConfigurationFile::TPageSpec> pages = { { 0, 17 }, { 1, 86 }, { 2, 4 } };
    const auto r = OrvoConfigurationFile::Parse(text, pages);
    if (!r.Complete && (!r.Pages.isEmpty() || r.SerialNumber))
        std::abort();
    for (const auto& p : r.Pages) {
        bool known = false;
        for (const auto& spec : pages)
            known = known || (spec.Page == p.first && spec.ByteCount == p.second.size());
        if (!known)
            std::abort();
    }
    if (r.SerialNumber && r.SerialNumber->size() != 8)
        std::abort();
    return 0;
}
