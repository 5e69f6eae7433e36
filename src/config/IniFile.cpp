#include "config/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// Notepad and other editors put a byte-order mark before the first line; it must not hide the
// first section header.
QByteArray Significant(const QByteArray& line, bool first)
{
    QByteArray s = line.trimmed();
    if (first && s.startsWith(Utf8Bom))
        s = s.mid(Utf8Bom.size()).trimmed();
    return s;
}

bool SameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name of a "[Name]" line, or false when the line is not a section header.
bool SectionName(const QByteArray& significant, QByteArray& name)
{
    if (!significant.startsWith('['))
        return false;
    const qsizetype close = significant.indexOf(']');
    name = significant.mid(1, close < 0 ? -1 : close - 1).trimmed();
    return true;
}

// Key and raw value of a "Key=Value" line; comment lines and lines without a key are not entries.
bool SplitEntry(const QByteArray& significant, QByteArray& key, QByteArray& value)
{
    if (significant.startsWith(';') || significant.startsWith('['))
        return false;
    const qsizetype eq = significant.indexOf('=');
    if (eq <= 0)
        return false;
    key = significant.left(eq).trimmed();
    value = significant.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

QString Decode(const QByteArray& bytes)
{
    // Files written by this program are UTF-8; files written on Windows use the ANSI code page,
    // whose bytes are kept as they are by Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

bool SafeText(const QString& s)
{
    for (const QChar c : s) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            return false;
    }
    return true;
}

} // namespace

TIniText::TIniText(const QByteArray& bytes)
{
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r')
            continue;
        flines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        flines.append(bytes.mid(start));
}

QByteArray TIniText::ToBytes() const
{
    QByteArray out;
    for (const QByteArray& line : flines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

bool TIniText::FindSection(const QByteArray& section, qsizetype& begin, qsizetype& end) const
{
    QByteArray name;
    for (qsizetype i = 0; i < flines.size(); ++i) {
        if (!SectionName(Significant(flines.at(i), i == 0), name) || !SameName(name, section))
            continue;
        begin = i + 1;
        end = begin;
        while (end < flines.size() && !SectionName(Significant(flines.at(end), false), name))
            ++end;
        return true;
    }
    return false;
}

qsizetype TIniText::FindKey(qsizetype begin, qsizetype end, const QByteArray& key) const
{
    QByteArray k, v;
    for (qsizetype i = begin; i < end; ++i) {
        if (SplitEntry(Significant(flines.at(i), i == 0), k, v) && SameName(k, key))
            return i;
    }
    return -1;
}

bool TIniText::HasKey(const QString& section, const QString& key) const
{
    qsizetype begin = 0, end = 0;
    return FindSection(section.toUtf8(), begin, end) && FindKey(begin, end, key.toUtf8()) >= 0;
}

QString TIniText::ReadString(const QString& section, const QString& key, const QString& def) const
{
    qsizetype begin = 0, end = 0;
    if (!FindSection(section.toUtf8(), begin, end))
        return def;
    const qsizetype at = FindKey(begin, end, key.toUtf8());
    if (at < 0)
        return def;
    QByteArray k, value;
    SplitEntry(Significant(flines.at(at), at == 0), k, value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return Decode(value);
}

bool TIniText::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (!SafeText(section) || !SafeText(key) || !SafeText(value) || key.trimmed().isEmpty()
        || section.trimmed().isEmpty())
        return false;
    const QByteArray line = key.toUtf8() + '=' + value.toUtf8();
    qsizetype begin = 0, end = 0;
    if (!FindSection(section.toUtf8(), begin, end)) {
        flines.append('[' + section.toUtf8() + ']');
        flines.append(line);
        return true;
    }
    const qsizetype at = FindKey(begin, end, key.toUtf8());
    if (at >= 0) {
        flines[at] = line;
        return true;
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    qsizetype insertAt = begin;
    for (qsizetype i = begin; i < end; ++i) {
        if (!flines.at(i).trimmed().isEmpty())
            insertAt = i + 1;
    }
    flines.insert(insertAt, line);
    return true;
}

void TIniText::DeleteKey(const QString& section, const QString& key)
{
    qsizetype begin = 0, end = 0;
    if (!FindSection(section.toUtf8(), begin, end))
        return;
    for (qsizetype at = FindKey(begin, end, key.toUtf8()); at >= 0;
         at = FindKey(at, end, key.toUtf8())) {
        flines.removeAt(at);
        --end;
    }
}

TIniFile::TIniFile(const QString& fileName)
    : fFileName(fileName)
{
}

TIniFile::TLoadResult TIniFile::Load(TIniText& text) const
{
    text = TIniText();
    QFile file(fFileName);
    if (!file.exists())
        return TLoadResult::Missing;
    if (file.size() > MaxFileSize || !file.open(QIODevice::ReadOnly))
        return TLoadResult::Unreadable;
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize || file.error() != QFileDevice::NoError)
        return TLoadResult::Unreadable;
    text = TIniText(bytes);
    return TLoadResult::Loaded;
}

bool TIniFile::Store(const TIniText& text) const
{
    // Replacing the file by rename would succeed on a read-only file in a writable folder. The
    // Windows read-only attribute stops every user, administrators included; a file without the
    // owner's write permission is its equivalent here, whoever runs the program.
    const QFileInfo info(fFileName);
    if (info.exists()
        && (!info.isFile() || !info.isWritable() || !(info.permissions() & QFile::WriteOwner)))
        return false;
    QSaveFile file(fFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.ToBytes();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool TIniFile::Update(const std::function<bool(TIniText&)>& change) const
{
    TIniText text;
    if (Load(text) == TLoadResult::Unreadable)
        return false;
    if (!change(text))
        return false;
    return Store(text);
}
