/*
 * Tests TOrvoPOrvoIniFile_v2, the settings object stored in the INI file named OrvoIni::FileName.
 * The tests drive it through the program's start sequence (ReadFromFile, then Flush) and check
 * both its accessors and the exact bytes left on disk. Values outside their ranges fall back to
 * defaults. Write-back follows the Windows layout: CR LF, existing lines in place, new keys at the
 * end of their section. Some switches exist as keys only while on. Some setters write at once and
 * others only store until Flush, and connection strings passed to SetConnectionParameters are
 * split into the separate keys. The last test covers PasswordHash, which keeps only salted hashes
 * of the administration password.
 */
#include "support/QStringPrinter.h"
#include "common/OrvoConstantes.h"
#include "config/OrvoPOrvoIniFile_v2.h"
#include "config/PasswordHash.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Exact bytes of a first start in an empty folder: every connection and general key at its
// default, in this order. No Configuration keys appear, since those are written only when not at
// their defaults.
const QByteArray FirstStartFile = "[Connection]\r\n"
                                  "Type=COM\r\n"
                                  "ComPortNumber=1\r\n"
                                  "Baudrate=38400\r\n"
                                  "FlowControl=NONE\r\n"
                                  "NETADDRESS=127.0.0.1\r\n"
                                  "NetPort=2000\r\n"
                                  "Retries=3\r\n"
                                  "Timeout=100\r\n"
                                  "[General]\r\n"
                                  "UpdatePath=..\\kzk\r\n"
                                  "LogEnabled=0\r\n"
                                  "SearchForUpdates=1\r\n";

class Settings : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(OrvoIni::FileName); }
    QByteArray contents() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QByteArray& bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // What the program does at start: read, then write back normalized.
    std::unique_ptr<TOrvoPOrvoIniFile_v2> start() const
    {
        auto s = std::make_unique<TOrvoPOrvoIniFile_v2>(path());
        // ReadFromFile only loads, and a missing file is accepted; Flush writes the normalized
        // file that most tests then inspect.
        s->ReadFromFile();
        s->Flush();
        return s;
    }
};

TEST_F(Settings, FirstStartWritesEveryKeyWithItsDefault)
{
    // The folder is empty, so this start creates the file.
    const auto s = start();
    EXPECT_EQ(contents(), FirstStartFile);
    EXPECT_FALSE(s->FileIsReadOnly());
    // For COM the string is kind;port;baud;flow-control constant;timeout;retries, matching the
    // file's Type, ComPortNumber, Baudrate, FlowControl, Timeout and Retries.
    EXPECT_EQ(s->GetConnectionParameters(),
        QStringLiteral("COM;1;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3"));
    EXPECT_EQ(s->UpdatePath(), QStringLiteral("..\\kzk"));
    EXPECT_TRUE(s->SearchForUpdates());
    EXPECT_EQ(s->UserType(), TUserType::Default);
    // A second start changes nothing.
    start();
    EXPECT_EQ(contents(), FirstStartFile);
}

TEST_F(Settings, ReadsAFileWrittenByTheWindowsFunctions)
{
    // As the Windows build leaves it: CR LF, its own key order, spaces, other cases, extra keys.
    write("[Connection]\r\n"
          "Type=COM\r\n"
          "ComPortNumber=5\r\n"
          "Baudrate=115200\r\n"
          "FlowControl=RTSANDCTS\r\n"
          "NETADDRESS=10.0.0.7\r\n"
          "NetPort=2101\r\n"
          "Retries=7\r\n"
          "timeout = 250\r\n"
          "\r\n"
          "[General]\r\n"
          "UpdatePath=\\\\server\\share\\kzk\r\n"
          "LogEnabled=1\r\n"
          "SearchForUpdates=0\r\n"
          "Installer=left by another tool\r\n"
          "[Configuration]\r\n"
          "ChangeModel=1\r\n"
          "UserType=Technical\r\n");
    const auto s = start();
    // "timeout = 250" is found despite its case and spaces and becomes the fifth field, and
    // RTSANDCTS in the file maps to its flow-control constant.
    EXPECT_EQ(s->GetConnectionParameters(),
        QStringLiteral("COM;5;115200;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS;250;7"));
    EXPECT_EQ(s->NetAddress(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(s->NetPort(), 2101);
    // The doubled backslashes in the source give a path starting with two backslashes, kept
    // unchanged.
    EXPECT_EQ(s->UpdatePath(), QStringLiteral("\\\\server\\share\\kzk"));
    EXPECT_TRUE(s->LogEnabled());
    EXPECT_FALSE(s->SearchForUpdates());
    EXPECT_TRUE(s->ChangeModelEnabled());
    EXPECT_EQ(s->UserType(), TUserType::Technical);
    // Writing back keeps the file as the Windows build would: values raw, lines in place.
    EXPECT_EQ(contents(),
        QByteArray("[Connection]\r\n"
                   "Type=COM\r\n"
                   "ComPortNumber=5\r\n"
                   "Baudrate=115200\r\n"
                   "FlowControl=RTSANDCTS\r\n"
                   "NETADDRESS=10.0.0.7\r\n"
                   "NetPort=2101\r\n"
                   "Retries=7\r\n"
                   "Timeout=250\r\n"
                   "\r\n"
                   "[General]\r\n"
                   "UpdatePath=\\\\server\\share\\kzk\r\n"
                   "LogEnabled=1\r\n"
                   "SearchForUpdates=0\r\n"
                   "Installer=left by another tool\r\n"
                   "[Configuration]\r\n"
                   "ChangeModel=1\r\n"
                   "UserType=Technical\r\n"));
}

TEST_F(Settings, DefaultUserTypeAndClearedChangeModelRemoveTheirKeys)
{
    write("[Configuration]\r\nChangeModel=1\r\nUserType=Engineer\r\n");
    const auto s = start();
    // After a start both keys are still present, in their original order.
    EXPECT_TRUE(contents().contains("ChangeModel=1\r\nUserType=Engineer\r\n"));
    s->SetUserType(TUserType::Default);
    s->SetChangeModelEnabled(false);
    // ChangeModel is gone without a Flush, so clearing it writes at once.
    EXPECT_FALSE(contents().contains("ChangeModel"));
    s->Flush();
    // UserType goes only on Flush, so SetUserType just stores.
    EXPECT_FALSE(contents().contains("UserType"));
    // Deleting the keys leaves the [Configuration] header at the top of the file.
    EXPECT_TRUE(contents().startsWith("[Configuration]\r\n[Connection]\r\n"));
    s->SetUserType(TUserType::Engineer);
    s->SetChangeModelEnabled(true);
    s->Flush();
    // Both keys return under the kept header, ChangeModel first because its setter wrote before
    // the Flush that adds UserType.
    EXPECT_TRUE(contents().startsWith("[Configuration]\r\nChangeModel=1\r\nUserType=Engineer\r\n"));
}

// The catalogue's server keys belong to whoever set them up; the console only switches the tab.
TEST_F(Settings, CatalogueEnabledIsAKeyOnlyWhileOnAndTheServerKeysStay)
{
    const QByteArray server = "[Catalogue]\r\nHost=fb.example.com\r\nDatabase=/srv/c.fdb\r\n";
    // Enabled follows the server keys, which the settings only read and keep.
    write(server + "Enabled=1\r\n");
    auto s = start();
    EXPECT_TRUE(s->CatalogueEnabled());
    // The leading "\n" makes the search match a whole key at a line start, not a longer name
    // ending in "Enabled".
    EXPECT_TRUE(contents().contains("\nEnabled=1\r\n"));
    s->SetCatalogueEnabled(false);
    // A fresh start reads the file, proving the setter wrote at once.
    EXPECT_FALSE(start()->CatalogueEnabled());
    EXPECT_TRUE(contents().startsWith(server));
    // Off is stored by removing the key, not by writing Enabled=0.
    EXPECT_FALSE(contents().contains("\nEnabled="));
    // The earlier object is still alive; switching on appends Enabled=1 after the server keys
    // again.
    s->SetCatalogueEnabled(true);
    EXPECT_TRUE(start()->CatalogueEnabled());
    EXPECT_TRUE(contents().startsWith(server + "Enabled=1\r\n"));
    write(server + "Enabled=0\r\n");
    // A hand-written Enabled=0 reads as off, and that start's Flush removes the line.
    EXPECT_FALSE(start()->CatalogueEnabled());
    EXPECT_FALSE(contents().contains("\nEnabled="));
}

TEST_F(Settings, SingleKeySettersWriteAtOnce)
{
    // There is no Flush here, so the file receives only what the setters write themselves.
    TOrvoPOrvoIniFile_v2 s(path());
    s.ReadFromFile();
    s.SetLogEnabled(true);
    // The file is created holding just the General section and this one key.
    EXPECT_EQ(contents(), QByteArray("[General]\r\nLogEnabled=1\r\n"));
    s.SetTimeout(300);
    s.SetRetries(9);
    s.SetConnectionType(fctTCPIP);
    s.SetComPortNumber(4); // stores only
    // [Connection] is appended after [General] with keys in call order; ComPortNumber is absent
    // because its setter did not write.
    EXPECT_EQ(contents(),
        QByteArray("[General]\r\nLogEnabled=1\r\n[Connection]\r\nTimeout=300\r\nRetries=9\r\n"
                   "Type=TCPIP\r\n"));
    // The stored port is still visible in memory.
    EXPECT_EQ(s.ComPortNumber(), 4);
}

TEST_F(Settings, AReadOnlyFileKeepsTheChosenValuesForTheRun)
{
    start();
    // The file produced by the start becomes read-only.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadUser);
    TOrvoPOrvoIniFile_v2 s(path());
    s.ReadFromFile();
    // Loading does not set the flag; only a failed write does.
    EXPECT_FALSE(s.FileIsReadOnly());
    s.Flush();
    EXPECT_TRUE(s.FileIsReadOnly());
    const QString chosen
        = QStringLiteral("COM;3;9600;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR;200;2");
    // The new values are kept in memory even though the writes fail.
    s.SetConnectionParameters(chosen);
    s.Flush();
    EXPECT_EQ(s.GetConnectionParameters(), chosen);
    EXPECT_TRUE(s.FileIsReadOnly());
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    // The file still holds the first-start bytes.
    EXPECT_EQ(contents(), FirstStartFile);
    // The flag records that a write failed during the run, even after the file is writable again.
    s.Flush();
    EXPECT_TRUE(s.FileIsReadOnly());
}

TEST_F(Settings, FlowControlAndKindSurviveARestart)
{
    write("[Connection]\r\nFlowControl=RTSANDCTS\r\n");
    EXPECT_TRUE(
        start()->GetConnectionParameters().contains(ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS));
    EXPECT_TRUE(contents().contains("FlowControl=RTSANDCTS\r\n"));

    write("[Connection]\r\nType=USB\r\n");
    // For USB and SMS the string is an empty first field followed by Retries, so Retries=5 gives
    // ";5".
    EXPECT_EQ(start()->GetConnectionParameters(), QStringLiteral(";3"));
    write("[Connection]\r\nType=SMS\r\nRetries=5\r\n");
    EXPECT_EQ(start()->GetConnectionParameters(), QStringLiteral(";5"));
    write("[Connection]\r\nType=UDPIP\r\nNETADDRESS=192.168.1.9\r\nNetPort=4001\r\n");
    // For UDPIP the string is kind;address;port;retries.
    EXPECT_EQ(start()->GetConnectionParameters(), QStringLiteral("UDPIP;192.168.1.9;4001;3"));
}

TEST_F(Settings, ASerialStringKeepsAPackedDataKind)
{
    write("[Connection]\r\nType=UDPIP\r\n");
    const auto s = start();
    // A serial string arrives while the file says UDPIP.
    s->SetConnectionParameters(
        QStringLiteral("COM;6;57600;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR;120;4"));
    s->Flush();
    // The kind stays UDPIP while every serial field takes the string's value.
    EXPECT_EQ(s->ConnectionType(), fctUDPIP);
    EXPECT_EQ(s->ComPortNumber(), 6);
    EXPECT_EQ(s->BaudRate(), 57600);
    EXPECT_EQ(s->FlowControl(), FlowControl_DTRandDSR);
    EXPECT_EQ(s->Timeout(), 120);
    EXPECT_EQ(s->Retries(), 4);
    EXPECT_TRUE(contents().contains("Type=UDPIP\r\n"));

    // A TCPIP string changes the kind, and Type is written without a Flush.
    s->SetConnectionParameters(QStringLiteral("TCPIP;10.1.2.3;5000;2"));
    EXPECT_EQ(s->ConnectionType(), fctTCPIP);
    EXPECT_EQ(s->NetAddress(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(s->NetPort(), 5000);
    EXPECT_TRUE(contents().contains("Type=TCPIP\r\n"));
}

TEST_F(Settings, FastModeTravelsInTheStringAndIsAKeyOnlyWhileOn)
{
    const QString plain
        = QStringLiteral("COM;1;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3");
    auto s = start();
    EXPECT_FALSE(s->FastMode());

    // A seventh field FAST switches fast mode on and is echoed back in the string.
    s->SetConnectionParameters(plain + QStringLiteral(";FAST"));
    EXPECT_TRUE(s->FastMode());
    EXPECT_EQ(s->GetConnectionParameters(), plain + QStringLiteral(";FAST"));
    // Written at once, in the connection section, and back after a restart.
    QByteArray withKey = FirstStartFile;
    // The new key goes to the end of [Connection], right after Timeout and before [General].
    withKey.replace("Timeout=100\r\n", "Timeout=100\r\nFastMode=1\r\n");
    EXPECT_EQ(contents(), withKey);
    // The key was written at once, so a restart finds it on.
    EXPECT_TRUE(start()->FastMode());

    // The six-field string is the plain form: fast mode off, and the file as it always was.
    s->SetConnectionParameters(plain);
    EXPECT_FALSE(s->FastMode());
    EXPECT_EQ(contents(), FirstStartFile);
    EXPECT_EQ(s->GetConnectionParameters(), plain);

    // Any non-zero number turns it on, as for the other switches; a file written by hand with
    // FastMode=0 is normalized to the file without the key.
    write(QByteArray(FirstStartFile).replace("Timeout=100\r\n", "Timeout=100\r\nFastMode=7\r\n"));
    EXPECT_TRUE(start()->FastMode());
    write(QByteArray(FirstStartFile).replace("Timeout=100\r\n", "Timeout=100\r\nFastMode=0\r\n"));
    EXPECT_FALSE(start()->FastMode());
    EXPECT_EQ(contents(), FirstStartFile);
}

TEST_F(Settings, APortLocationIsKeptBesideTheWindowsPortNumber)
{
    {
        // Without ReadFromFile, this object starts from defaults; the three-field string carries a
        // device path instead of a number.
        TOrvoPOrvoIniFile_v2 fresh(path());
        fresh.SetConnectionParameters(QStringLiteral("COM;/dev/ttyUSB1;9600"));
        fresh.Flush();
        // The number keeps its default of 1, and the path is written right after it.
        EXPECT_TRUE(contents().contains("ComPortNumber=1\r\nComPortName=/dev/ttyUSB1\r\n"));
        // Emptying the file lets the next start write the first-start layout.
        write({});
    }
    const auto s = start();
    s->SetConnectionParameters(
        QStringLiteral("COM;/dev/serial/by-id/usb-Acme_UART_A1-if00-port0;115200;"
                       "ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3"));
    s->Flush();
    // A path leaves ComPortNumber at its earlier value of 1.
    EXPECT_EQ(s->ComPortNumber(), 1);
    // A key new to an existing file goes to the end of its section, as on Windows.
    EXPECT_TRUE(contents().contains("Timeout=100\r\n"
                                    "ComPortName=/dev/serial/by-id/usb-Acme_UART_A1-if00-port0\r\n"
                                    "[General]"));
    TOrvoPOrvoIniFile_v2 again(path());
    again.ReadFromFile();
    // After a re-read the path stands in the port field again.
    EXPECT_EQ(again.GetConnectionParameters(),
        QStringLiteral("COM;/dev/serial/by-id/usb-Acme_UART_A1-if00-port0;115200;"
                       "ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3"));
    // Choosing a numbered port again removes the location.
    again.SetConnectionParameters(
        QStringLiteral("COM;4;115200;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3"));
    again.Flush();
    // Choosing a numbered port removes the name line and writes the new number.
    EXPECT_FALSE(contents().contains("ComPortName"));
    EXPECT_TRUE(contents().contains("ComPortNumber=4\r\n"));
}

// One connection string and the string the settings must report after setting it.
struct StringCase
{
    const char* text;
    const char* after; // the connection string the settings give afterwards
};

TEST_F(Settings, BrokenConnectionStringsLeaveSettingsUsable)
{
    const char* before = "COM;1;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3";
    // Invalid strings leave the previous string in place. "COM;300;9600" takes the baud rate but
    // keeps port 1, because 300 is above the accepted 255. Relative paths and paths with ".." are
    // refused.
    const StringCase cases[] = {
        { "", before },
        { "COM", before },
        { "USB;5", before },
        { "com;4;9600;x;100;3", before }, // kinds are upper case
        { "COM;;abc;;;", before },
        { "COM;0;-9600;UNKNOWN;0;-1", before },
        { "COM;300;9600", "COM;1;9600;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3" },
        { "COM;relative/tty;38400", before },
        { "COM;/dev/../etc/passwd;38400", before },
        { "COM;7;19200;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS;150;20",
            "COM;7;19200;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS;150;20" },
    };
    for (const auto& c : cases) {
        // Each case starts from an empty file; checking again after a re-read proves the kept
        // string was also written.
        write({});
        const auto s = start();
        s->SetConnectionParameters(QString::fromLatin1(c.text));
        s->Flush();
        EXPECT_EQ(s->GetConnectionParameters(), QString::fromLatin1(c.after)) << c.text;
        TOrvoPOrvoIniFile_v2 reread(path());
        reread.ReadFromFile();
        EXPECT_EQ(reread.GetConnectionParameters(), QString::fromLatin1(c.after)) << c.text;
    }
}

struct ValueCase
{
    const char* line;
    const char* connection; // connection string read back
};

TEST_F(Settings, ValuesOutOfRangeGiveTheDefault)
{
    const char* defaults = "COM;1;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3";
    // Each case adds one line to [Connection]. The cases show the accepted ranges: ports 1 to 255,
    // retries from 0 below 256, positive timeouts and baud rates, flow control in any case, and
    // port names that are absolute with no ';'.
    const ValueCase cases[] = {
        { "ComPortNumber=0", defaults },
        { "ComPortNumber=256", defaults },
        { "ComPortNumber=-3", defaults },
        { "ComPortNumber=COM4", defaults },
        { "ComPortNumber=255", "COM;255;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3" },
        { "Baudrate=0", defaults },
        { "Baudrate=99999999999", defaults },
        { "Baudrate=fast", defaults },
        { "Retries=256", defaults },
        { "Retries=0", "COM;1;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;0" },
        { "Timeout=0", defaults },
        { "Timeout=-100", defaults },
        { "Type=SERIAL", defaults },
        { "FlowControl=XONXOFF", defaults },
        { "FlowControl=dtranddsr",
            "COM;1;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR;100;3" },
        { "ComPortName=ttyUSB0", defaults },
        { "ComPortName=/dev/ttyUSB0;x", defaults },
        { "ComPortName=/dev/ttyACM0",
            "COM;/dev/ttyACM0;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3" },
    };
    for (const auto& c : cases) {
        write(QByteArray("[Connection]\r\n") + c.line + "\r\n");
        const auto s = start();
        EXPECT_EQ(s->GetConnectionParameters(), QString::fromLatin1(c.connection)) << c.line;
    }

    // A port past 65535, an address containing ';', words where numbers are expected, an unknown
    // user type and an ill-formed password hash each fall back to their defaults.
    write("[Connection]\r\nNetPort=70000\r\nNETADDRESS=1.2.3.4;9\r\n"
          "[General]\r\nLogEnabled=yes\r\nSearchForUpdates=-2\r\n"
          "[Configuration]\r\nChangeModel=true\r\nUserType=Administrator\r\n"
          "AdministrationPassword=kol\r\n");
    const auto s = start();
    EXPECT_EQ(s->NetPort(), 2000);
    EXPECT_EQ(s->NetAddress(), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(s->LogEnabled());
    EXPECT_TRUE(s->SearchForUpdates()); // any non-zero number is true
    EXPECT_FALSE(s->ChangeModelEnabled());
    EXPECT_EQ(s->UserType(), TUserType::Default);
    // A malformed stored hash is replaced by the built-in one.
    EXPECT_EQ(s->AdministrationPasswordHash(), BuiltInAdministrationPasswordHash());
}

TEST_F(Settings, CorruptOrBinaryFilesGiveDefaultsAndLoseNothing)
{
    // 4096 random bytes, different on every run.
    QByteArray binary(4096, '\0');
    auto* rng = QRandomGenerator::global();
    for (char& c : binary)
        c = char(rng->bounded(256));
    // Make sure no accidental section header of ours survives in the noise.
    binary.replace('[', '(');
    write(binary);
    const auto s = start();
    EXPECT_EQ(s->GetConnectionParameters(),
        QStringLiteral("COM;1;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3"));
    EXPECT_FALSE(s->FileIsReadOnly());
    // The foreign bytes stay; the settings are appended and read back on the next start.
    const QByteArray after = contents();
    // The settings are appended after the noise, which stays.
    EXPECT_TRUE(after.contains(FirstStartFile));
    s->SetConnectionParameters(
        QStringLiteral("COM;2;9600;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3"));
    s->Flush();
    // The next start finds the appended sections behind the noise.
    EXPECT_EQ(start()->GetConnectionParameters(),
        QStringLiteral("COM;2;9600;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3"));

    // Text without any structure reads as defaults as well.
    write("this is not\r\n=an ini\r\n[\r\n]=[\r\n[Connection\r\nType\r\n");
    EXPECT_EQ(start()->ConnectionType(), fctCOM);
}

TEST_F(Settings, AdministrationPasswordIsKeptOnlyAsAHash)
{
    const auto s = start();
    EXPECT_EQ(s->AdministrationPasswordHash(), BuiltInAdministrationPasswordHash());
    // The built-in hash is never written to the file.
    EXPECT_FALSE(contents().contains("AdministrationPassword"));

    const QString own = PasswordHash::Make(QStringLiteral("s3cret!"), 2000);
    write(FirstStartFile + "[Configuration]\r\nAdministrationPassword=" + own.toLatin1() + "\r\n");
    const auto t = start();
    EXPECT_EQ(t->AdministrationPasswordHash(), own);
    // A hash found in the file is kept and written back as it was.
    EXPECT_TRUE(contents().contains(own.toLatin1()));
    EXPECT_FALSE(contents().contains("s3cret"));
}

TEST(PasswordHash, ChecksWithoutKeepingThePassword)
{
    const QString h = PasswordHash::Make(QStringLiteral("Pa55word"), 1000);
    EXPECT_TRUE(PasswordHash::IsWellFormed(h));
    EXPECT_FALSE(h.contains(QStringLiteral("Pa55word")));
    EXPECT_TRUE(PasswordHash::Matches(QStringLiteral("Pa55word"), h));
    EXPECT_FALSE(PasswordHash::Matches(QStringLiteral("PA55WORD"), h));
    // An empty password never matches.
    EXPECT_FALSE(PasswordHash::Matches(QString(), h));
    // Two hashes of one password differ by their salt.
    EXPECT_NE(PasswordHash::Make(QStringLiteral("Pa55word"), 1000), h);
    // The bad forms are an empty string, a non-hex third field, another scheme name, an empty last
    // field and a very large second field.
    for (const char* bad : { "", "pbkdf2-sha256$1000$zz$00", "md5$1$00$00",
             "pbkdf2-sha256$1$0011223344556677$", "pbkdf2-sha256$999999999$00$00" })
        EXPECT_FALSE(PasswordHash::Matches(QStringLiteral("x"), QString::fromLatin1(bad))) << bad;
}

} // namespace
