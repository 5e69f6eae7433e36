/*
 * Turns a password into a "scheme$iterations$salt$key" string with PBKDF2-HMAC-SHA256, and checks
 * a password against such a string. Make clamps the iteration count, draws a 16-byte salt from the
 * system generator and writes the salt and the 32-byte derived key in hex. Matches and
 * IsWellFormed both go through Parse, which rejects a wrong scheme, an out-of-range count or a bad
 * salt or key. Matches then derives again with the stored salt and count and compares without
 * stopping at the first differing byte.
 */
#include "config/PasswordHash.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
// Bounds for hashes read from a file: a tiny count would make guessing cheap, a huge one
// would freeze the password dialog.
constexpr int MinIterations = 1000;
constexpr int MaxIterations = 10000000;

struct TParsed
{
    int Iterations = 0;
    QByteArray Salt;
    QByteArray Key;
};

bool Parse(const QString& hash, TParsed& out)
{
    // Surrounding spaces are dropped first. A stray or missing '$' changes the part count from
    // four, so the string is refused.
    const QStringList parts = hash.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != Scheme)
        return false;
    bool ok = false;
    out.Iterations = parts.at(1).toInt(&ok);
    if (!ok || out.Iterations < MinIterations || out.Iterations > MaxIterations)
        return false;
    out.Salt = QByteArray::fromHex(parts.at(2).toLatin1());
    out.Key = QByteArray::fromHex(parts.at(3).toLatin1());
    // fromHex skips characters that are not hex. Re-encoding and comparing with the lowercased
    // input refuses such characters and odd lengths, while uppercase hex still passes. The salt
    // needs at least 8 bytes and the key exactly 32.
    return out.Salt.size() >= 8 && out.Salt.toHex() == parts.at(2).toLatin1().toLower()
        && out.Key.size() == KeyBytes && out.Key.toHex() == parts.at(3).toLatin1().toLower();
}

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, KeyBytes);
}

// Takes as long for a near miss as for a far one.
bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    // Inputs of different lengths return at once. In Matches both sides are 32 bytes, so the whole
    // loop always runs.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace

namespace PasswordHash {

QString Make(const QString& password, int iterations)
{
    // A count outside the range is pulled to the nearest bound, so 500 becomes 1000 and 0 becomes
    // 1000.
    iterations = std::clamp(iterations, MinIterations, MaxIterations);
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    for (char& c : salt)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return Scheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toHex()) + QLatin1Char('$')
        + QString::fromLatin1(Derive(password, salt, iterations).toHex());
}

bool Matches(const QString& password, const QString& hash)
{
    TParsed p;
    if (!Parse(hash, p))
        return false;
    // The count stored in the hash sets the cost here, not DefaultIterations.
    return SameBytes(Derive(password, p.Salt, p.Iterations), p.Key);
}

bool IsWellFormed(const QString& hash)
{
    TParsed p;
    return Parse(hash, p);
}

} // namespace PasswordHash

QString BuiltInAdministrationPasswordHash()
{
    return QStringLiteral("pbkdf2-sha256$100000$1ffaf513af139ecd6671c24eb1d999ae$"
                          "b9c0c76df95d9f230b550ebd1773aeee3a077f091a901a28b1e8c3989cd4552f");
}
