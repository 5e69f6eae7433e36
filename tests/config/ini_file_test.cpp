/*
 * Exercises the INI layer in two parts. TIniText parses bytes in memory, answers lookups, edits
 * keys in place and serializes with ToBytes. TIniFile loads a file from disk into a TIniText and
 * applies a change through Update. The text tests pin down the reading rules: names match without
 * regard to case, only the first section of a name is searched, comments and malformed lines are
 * skipped on read but kept on write, and line breaks or NUL in a key or value are refused. The
 * disk tests show when Update leaves the file untouched: a refused change, an unwritable target or
 * an oversized file.
 */
#include "support/QStringPrinter.h"
#include "config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Mixed-case section name shared by the text tests; lookups with "connection" or "TYPE" still find
// it because matching ignores case.
const QString S = QStringLiteral("Connection");

TEST(IniText, ReadsLikeThePlatformFunctions)
{
    // One input covers LF, CR LF and a lone CR as line ends, a UTF-8 byte-order mark before the
    // first header, and the same section twice in different case.
    const TIniText ini(QByteArray("\xEF\xBB\xBF[connection]\n"
                                  " type = COM \r\n"
                                  "; Timeout=5\r\n"
                                  "Quoted=\"  spaced  \"\r"
                                  "Path=..\\kzk\r\n"
                                  "[Connection]\r\n"
                                  "Timeout=7\r\n"
                                  "[Other]\r\n"
                                  "Timeout=9"));
    // Spaces around key and value are trimmed, and TYPE matches the stored "type".
    EXPECT_EQ(
        ini.ReadString(S, QStringLiteral("TYPE"), QStringLiteral("x")), QStringLiteral("COM"));
    // The enclosing quotes are stripped but the two spaces they protect on each side remain.
    EXPECT_EQ(ini.ReadString(S, QStringLiteral("Quoted"), {}), QStringLiteral("  spaced  "));
    // Backslashes are literal characters, not escapes.
    EXPECT_EQ(ini.ReadString(S, QStringLiteral("Path"), {}), QStringLiteral("..\\kzk"));
    // A commented line is no key, and only the first section of a name counts.
    EXPECT_EQ(
        ini.ReadString(S, QStringLiteral("Timeout"), QStringLiteral("d")), QStringLiteral("d"));
    // Lowercase section and key still match [Other] and Timeout, and the last line is read
    // although it has no line end.
    EXPECT_EQ(ini.ReadString(QStringLiteral("other"), QStringLiteral("timeout"), {}),
        QStringLiteral("9"));
    // A missing section answers false instead of failing.
    EXPECT_FALSE(ini.HasKey(QStringLiteral("Missing"), QStringLiteral("Type")));
}

TEST(IniText, WritesInPlaceAndKeepsEveryOtherLine)
{
    // A comment, a line without '=' and a blank line are included so the expected bytes can prove
    // none is dropped or moved.
    TIniText ini(QByteArray("; kept comment\r\n"
                            "[Connection]\r\n"
                            "Type=USB\r\n"
                            "garbage line\r\n"
                            "\r\n"
                            "[General]\r\n"
                            "UpdatePath=..\\kzk\r\n"));
    // The existing line is rewritten where it stands, taking the key spelling passed to the write.
    ASSERT_TRUE(ini.WriteString(S, QStringLiteral("TYPE"), QStringLiteral("COM")));
    // A new key lands after the section's last non-blank line: after "garbage line", before the
    // blank line that precedes [General].
    ASSERT_TRUE(ini.WriteString(S, QStringLiteral("Timeout"), QStringLiteral("100")));
    // An unknown section is appended at the end of the text together with its key.
    ASSERT_TRUE(ini.WriteString(
        QStringLiteral("Configuration"), QStringLiteral("UserType"), QStringLiteral("Engineer")));
    EXPECT_EQ(ini.ToBytes(),
        QByteArray("; kept comment\r\n"
                   "[Connection]\r\n"
                   "TYPE=COM\r\n"
                   "garbage line\r\n"
                   "Timeout=100\r\n"
                   "\r\n"
                   "[General]\r\n"
                   "UpdatePath=..\\kzk\r\n"
                   "[Configuration]\r\n"
                   "UserType=Engineer\r\n"));
}

TEST(IniText, DeleteRemovesEveryLineOfTheKeyInItsSectionOnly)
{
    // Bare LF line ends, UserType twice in [Configuration] in different case, and once more in
    // [Other].
    TIniText ini(QByteArray("[Configuration]\nUserType=Engineer\nChangeModel=1\nusertype=x\n"
                            "[Other]\nUserType=Technical\n"));
    // Both spellings go from [Configuration]; [Other] keeps its UserType because deletion is
    // confined to the named section.
    ini.DeleteKey(QStringLiteral("Configuration"), QStringLiteral("UserType"));
    // Deleting in an absent section changes nothing and adds no header.
    ini.DeleteKey(QStringLiteral("Missing"), QStringLiteral("UserType"));
    // The LF line ends come back as CR LF.
    EXPECT_EQ(ini.ToBytes(),
        QByteArray("[Configuration]\r\nChangeModel=1\r\n[Other]\r\nUserType=Technical\r\n"));
}

TEST(IniText, RefusesLineBreaksThatWouldInjectKeys)
{
    // Starts empty; the final ToBytes check proves every refused write left it so.
    TIniText ini;
    // Written raw, this value would open a new section and plant a key in it.
    const QString injected = QStringLiteral("COM\r\n[Configuration]\r\nUserType=Engineer");
    EXPECT_FALSE(ini.WriteString(S, QStringLiteral("Type"), injected));
    EXPECT_FALSE(ini.WriteString(S, QStringLiteral("Ty\npe"), QStringLiteral("COM")));
    // A NUL inside the value is refused as well.
    EXPECT_FALSE(ini.WriteString(S, QStringLiteral("Type"), QStringLiteral("a") + QChar(0)));
    // A key that is blank after trimming is refused.
    EXPECT_FALSE(ini.WriteString(S, QStringLiteral(" "), QStringLiteral("COM")));
    EXPECT_TRUE(ini.ToBytes().isEmpty());
}

TEST(IniText, KeepsAnsiBytesAndReadsUtf8)
{
    // A holds a byte that is not valid UTF-8, B valid UTF-8; both must read as the same QString,
    // so invalid UTF-8 is decoded by a single-byte fallback.
    TIniText ini(QByteArray("[General]\r\nA=Caf\xE9\r\nB=Caf\xC3\xA9\r\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("General"), QStringLiteral("A"), {}),
        QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("General"), QStringLiteral("B"), {}),
        QString::fromUtf8("Caf\xC3\xA9"));
    // Untouched lines come back byte for byte, whatever their code page.
    EXPECT_EQ(ini.ToBytes(), QByteArray("[General]\r\nA=Caf\xE9\r\nB=Caf\xC3\xA9\r\n"));
}

class IniFileOnDisk : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("install.ini")); }
    QByteArray contents() const
    {
        QFile f(path());
        // A file that cannot be opened reads as empty, so assertions cannot tell missing from
        // empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QByteArray& bytes) const
    {
        QFile f(path());
        // An ASSERT in a void helper returns only from the helper; the calling test carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

TEST_F(IniFileOnDisk, UpdateReplacesTheFileKeepingItsPermissionsAndLeavesNoTemporaryFile)
{
    write("[A]\r\nx=1\r\n");
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const TIniFile file(path());
    // Update runs the lambda on the loaded text and writes only when it returns true.
    ASSERT_TRUE(file.Update([](TIniText& t) { return t.WriteString("A", "y", "2"); }));
    EXPECT_EQ(contents(), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
    // Owner, group and other bits; the "user" bits depend on who runs the test.
    EXPECT_EQ(QFile::permissions(path()) & 0x7077,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Only install.ini remains in the folder after the replacement.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "install.ini" });
}

TEST_F(IniFileOnDisk, RefusedWritesLeaveTheFileAlone)
{
    write("[A]\r\nx=1\r\n");
    // Without write permission Update must fail and keep the bytes.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadUser);
    const TIniFile readOnly(path());
    EXPECT_FALSE(readOnly.Update([](TIniText& t) { return t.WriteString("A", "x", "2"); }));
    // Write permission is restored so the next case fails only because the change refuses itself.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(contents(), QByteArray("[A]\r\nx=1\r\n"));

    // A change that refuses itself writes nothing either.
    const TIniFile file(path());
    EXPECT_FALSE(file.Update([](TIniText& t) { return t.WriteString("A", "x", "a\nb"); }));
    EXPECT_EQ(contents(), QByteArray("[A]\r\nx=1\r\n"));

    // A folder where the file should be cannot be replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    // A folder occupies the path, so there is no file to replace.
    const TIniFile folder(dir.filePath(QStringLiteral("folder.ini")));
    EXPECT_FALSE(folder.Update([](TIniText& t) { return t.WriteString("A", "x", "2"); }));
}

TEST_F(IniFileOnDisk, AnOversizedFileIsNeitherReadNorOverwritten)
{
    // The ten-byte header is prepended to MaxFileSize + 10 filler bytes, so the file is 20 bytes
    // over the limit.
    QByteArray big(TIniFile::MaxFileSize + 10, 'x');
    big.prepend("[A]\r\nx=1\r\n");
    write(big);
    const TIniFile file(path());
    TIniText text;
    // The file is refused whole: the valid key at its start is not read either.
    EXPECT_EQ(file.Load(text), TIniFile::TLoadResult::Unreadable);
    EXPECT_FALSE(text.HasKey("A", "x"));
    EXPECT_FALSE(file.Update([](TIniText& t) { return t.WriteString("A", "x", "2"); }));
    // An unchanged size shows Update did not rewrite the file.
    EXPECT_EQ(QFileInfo(path()).size(), big.size());
}

TEST_F(IniFileOnDisk, MissingFileLoadsEmptyAndIsCreatedOnWrite)
{
    const TIniFile file(path());
    TIniText text;
    // A missing file is its own result, not an error, and the first successful Update creates the
    // file.
    EXPECT_EQ(file.Load(text), TIniFile::TLoadResult::Missing);
    EXPECT_TRUE(file.Update([](TIniText& t) { return t.WriteString("A", "x", "1"); }));
    EXPECT_EQ(contents(), QByteArray("[A]\r\nx=1\r\n"));
}

} // namespace
