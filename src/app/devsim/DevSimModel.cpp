/*
 * Turns a simulated identity into the model that answers for it: a fixed table pairs family names
 * with factory functions, a case-insensitive lookup picks one, and an identity-only model is the
 * fallback for any other name. It also has a helper that puts a one-byte length in front of a
 * serial number.
 */
#include "DevSimModel.h"

#include "DevSimIdentityModel.h"
#include "DevSimPlover.h"
#include "DevSimPloverX.h"

const std::vector<TDevSimModelEntry>& DevSimModelFamilies()
{
    static const std::vector<TDevSimModelEntry> families {
        { QStringLiteral("PloverX"), CreateDevSimPloverX },
        { QStringLiteral("Plover"), CreateDevSimPlover },
    };
    return families;
}

std::unique_ptr<TDevSimModel> CreateDevSimModel(const TDevSimIdentity& identity)
{
    // Decoded as Latin-1 and trimmed, so " plover " selects Plover.
    const QString name = QString::fromLatin1(identity.ModelName).trimmed();
    for (const TDevSimModelEntry& entry : DevSimModelFamilies()) {
        if (entry.ModelName.compare(name, Qt::CaseInsensitive) == 0)
            return entry.Create(identity);
    }
    return std::make_unique<TDevSimIdentityModel>(identity);
}

QByteArray SerialNumberPrefix(const QByteArray& serialNumber)
{
    // Capped at 255 bytes so the length fits in the one prefix byte: "SIM0000001" becomes byte 10
    // followed by the ten characters.
    const QByteArray sn = serialNumber.left(255);
    return QByteArray(1, char(sn.size())) + sn;
}
