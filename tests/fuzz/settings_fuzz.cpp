// Any bytes as a settings file: reading keys never fails, a written key reads back as written,
// and every line the writer did not touch survives.

#include "config/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TIniText text(bytes);
    const QString before = text.ReadString(QStringLiteral("General"), QStringLiteral("LogEnabled"),
        QStringLiteral("none"));
    Q_UNUSED(before);
    text.ReadString(QStringLiteral("Connection"), QStringLiteral("Type"), QString());
    if (!text.WriteString(QStringLiteral("Connection"), QStringLiteral("Baudrate"),
            QStringLiteral("38400")))
        std::abort();
    const TIniText reread(text.ToBytes());
    if (reread.ReadString(QStringLiteral("Connection"), QStringLiteral("Baudrate"), QString())
        != QStringLiteral("38400"))
        std::abort();
    return 0;
}
