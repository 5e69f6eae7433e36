#pragma once
// A small reader and writer for the Windows initialization-file format ("[Section]" lines, then
// "Key=Value" lines). QSettings does not fit: it sorts keys, escapes backslashes and renames the
// General section. This one behaves like the platform's own functions, so a file can move
// between the Windows and the Linux build unchanged:
// - section and key names match without regard to case; the first matching section counts;
// - a value is read trimmed and raw (no escapes), one pair of enclosing quotes removed;
// - a changed key stays on its line, a new key goes after the last entry of its section and a
//   new section at the end of the file; every other line (comments, unknown keys, even garbage)
//   is kept byte for byte;
// - lines end in CR LF when written; LF, CR LF and CR are all accepted when read.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The lines of one initialization file, in memory.
class TIniText
{
public:
    TIniText() = default;
    explicit TIniText(const QByteArray& bytes);

    QByteArray ToBytes() const;

    bool HasKey(const QString& section, const QString& key) const;
    // The value as written in the file, trimmed; `def` when the key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // False (and nothing changes) when a name or the value holds a line break or a NUL, which
    // would otherwise break the file into lines of someone else's choosing.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    // Removes every line of that key in the section; nothing happens when there is none.
    void DeleteKey(const QString& section, const QString& key);

private:
    // [begin, end) line range of the first section with that name, header line excluded.
    bool FindSection(const QByteArray& section, qsizetype& begin, qsizetype& end) const;
    qsizetype FindKey(qsizetype begin, qsizetype end, const QByteArray& key) const;

    QList<QByteArray> flines;
};

// An initialization file on disk. Every operation reads the file again, as the platform's
// functions do, so changes made by hand or by another program in between are kept.
// Writes replace the file atomically: a crash mid-write leaves the old file, never half a file.
class TIniFile
{
public:
    explicit TIniFile(const QString& fileName);
    virtual ~TIniFile() = default;

    const QString& FileName() const { return fFileName; }

    // Larger files are not settings files; they are neither read nor overwritten.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    enum class TLoadResult { Loaded, Missing, Unreadable };
    // A missing file gives an empty text; an unreadable or oversized one too, reported as such.
    TLoadResult Load(TIniText& text) const;
    // False when the platform refuses the write (read-only or locked file, folder not writable).
    bool Store(const TIniText& text) const;
    // Load, change, store; false when the file could not be read or written. A file that exists
    // but cannot be read is never replaced, so nothing in it is lost.
    bool Update(const std::function<bool(TIniText&)>& change) const;

private:
    QString fFileName;
};
