/*
 * Maps the settings file's keys to typed fields and back. ReadFromFile resets every field, loads
 * the text once and takes a key only when it parses and fits its field's range. The setters
 * defined here change the field first and then rewrite their key through Guarded, which reloads,
 * edits and stores the file; Flush rewrites all keys the same way, and any refused write sets
 * fFileIsReadOnly. The word tables translate enum values to the words in the file, and the
 * connection string is converted to and from the fields by GetConnectionParameters and
 * SetConnectionParameters.
 */
#include "config/OrvoPOrvoIniFile_v2.h"

#include "common/ConnectionParameters.h"
#include "common/OrvoConstantes.h"
#include "common/quintarfunctions.h"
#include "config/PasswordHash.h"

#include <QDir>

#include <limits>
#include <optional>

using namespace OrvoIni;

namespace {

// One word of the file and the enum value it stands for; the tables below are searched front to
// back in both directions.
struct TWord
{
    const char* Text;
    int Value;
};

// The first entry of each table is also WordOf's fallback, so an unknown value is written as COM,
// NONE or Default.
constexpr TWord ConnectionTypeWords[] = {
    { "COM", fctCOM },
    { "USB", fctUSB },
    { "SMS", fctSMS },
    { "UDPIP", fctUDPIP },
    { "TCPIP", fctTCPIP },
};
constexpr TWord FlowControlWords[] = {
    { "NONE", FlowControl_None },
    { "RTSANDCTS", FlowControl_RTSandCTS },
    { "DTRANDDSR", FlowControl_DTRandDSR },
};
constexpr TWord UserTypeWords[] = {
    { "Default", int(TUserType::Default) },
    { "Technical", int(TUserType::Technical) },
    { "Engineer", int(TUserType::Engineer) },
};

// Falling back to the first word means the file always gets a word that ValueOf can read back.
template <std::size_t N> QString WordOf(const TWord (&words)[N], int value)
{
    for (const TWord& w : words) {
        if (w.Value == value)
            return QString::fromLatin1(w.Text);
    }
    return QString::fromLatin1(words[0].Text);
}

// Hand-edited files write "engineer" as readily as "Engineer"; the word is what counts.
template <std::size_t N> std::optional<int> ValueOf(const TWord (&words)[N], const QString& text)
{
    for (const TWord& w : words) {
        // The first entry whose word matches wins; for example, " engineer " is trimmed and
        // matches Engineer.
        if (text.trimmed().compare(QLatin1String(w.Text), Qt::CaseInsensitive) == 0)
            return w.Value;
    }
    return std::nullopt;
}

// A decimal number within [low, high], or nothing: a value that does not fit its field is not
// silently cut down to one that does (ComPortNumber=260 is not port 4).
std::optional<int64_t> IntegerIn(const QString& text, int64_t low, int64_t high)
{
    bool ok = false;
    // Only base 10 is accepted, so "0x10" and an empty or missing value give nothing. With the
    // range 1 to 255, ComPortNumber=260 is rejected and the field keeps its default.
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

QString BoolText(bool v)
{
    // Read back by ReadFromFile's boolean reader, which treats any non-zero number as true.
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

bool HasControlCharacters(const QString& s)
{
    for (const QChar c : s) {
        // Tab, CR, LF, NUL and DEL count; characters above 0x7F are allowed.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

// A network address ends up as one field of the connection string.
bool IsValidNetAddress(const QString& s)
{
    // A separator inside the address would split it and shift every later field of the connection
    // string. An empty string passes this check.
    return !HasControlCharacters(s) && !s.contains(QLatin1Char(ConnectionFieldSeparator));
}

} // namespace

QString ConnectionTypeText(TOrvoConnectionType type)
{
    return WordOf(ConnectionTypeWords, type);
}

// On failure `type` is left untouched, so the caller's earlier value stays in force; ReadFromFile
// relies on this.
bool ConnectionTypeFromText(const QString& text, TOrvoConnectionType& type)
{
    const auto v = ValueOf(ConnectionTypeWords, text);
    if (v)
        type = TOrvoConnectionType(*v);
    return v.has_value();
}

QString FlowControlText(TOrvoCommSerialPortDirectFlowControl flow)
{
    return WordOf(FlowControlWords, flow);
}

bool FlowControlFromText(const QString& text, TOrvoCommSerialPortDirectFlowControl& flow)
{
    const auto v = ValueOf(FlowControlWords, text);
    if (v)
        flow = TOrvoCommSerialPortDirectFlowControl(*v);
    return v.has_value();
}

QString UserTypeText(TUserType type)
{
    return WordOf(UserTypeWords, int(type));
}

bool UserTypeFromText(const QString& text, TUserType& type)
{
    const auto v = ValueOf(UserTypeWords, text);
    if (v)
        type = TUserType(*v);
    return v.has_value();
}

bool IsValidPortLocation(const QString& location)
{
    // For example, "/dev/ttyUSB0" passes, while "COM3" is not absolute. "/dev/../dev/ttyS0" and
    // "/dev/tty/" are changed by cleanPath and so fail the equality check, and " /dev/ttyS0" fails
    // the trim check.
    return !location.isEmpty() && location.size() <= 1024 && location.trimmed() == location
        && QDir::isAbsolutePath(location) && QDir::cleanPath(location) == location
        && !location.contains(QLatin1Char(ConnectionFieldSeparator))
        && !HasControlCharacters(location);
}

TOrvoPOrvoIniFile_v2::TOrvoPOrvoIniFile_v2(const QString& fileName)
    : TIniFile(fileName)
{
    // The in-class initialisers leave the password hash empty; SetDefaults gives it the built-in
    // hash.
    SetDefaults();
}

void TOrvoPOrvoIniFile_v2::SetDefaults()
{
    fLogEnabled = false;
    fConnectionType = fctCOM;
    fComPortNumber = DefaultComPortNumber;
    fComPortName.clear();
    fFlowControl = FlowControl_None;
    fBaudRate = DefaultBaudRate;
    fNetAddress = DefaultNetAddress;
    fNetPort = DefaultNetPort;
    fRetries = DefaultRetries;
    fTimeout = DefaultTimeout;
    fFastMode = false;
    fUpdatePath = DefaultUpdatePath;
    fSearchForUpdates = true;
    fChangeModelEnabled = false;
    fUserType = TUserType::Default;
    fCatalogueEnabled = false;
    // WriteAll compares against this same value to decide whether the hash is written at all.
    fAdministrationPasswordHash = BuiltInAdministrationPasswordHash();
}

void TOrvoPOrvoIniFile_v2::ReadFromFile()
{
    // Resetting first means that keys missing from the file now don't keep values from an earlier
    // read. fFileIsReadOnly is not part of this reset.
    SetDefaults();
    TIniText ini;
    // The load result is ignored: a missing or unreadable file yields an empty text, so every
    // field keeps its default.
    Load(ini);

    const auto text = [&ini](const QString& section, const QString& key) {
        return ini.ReadString(section, key, QString());
    };
    const auto integer = [&](const QString& section, const QString& key, int64_t low,
                             int64_t high) { return IntegerIn(text(section, key), low, high); };
    // Any non-zero number is true; a value that is no number leaves the default.
    const auto boolean = [&](const QString& section, const QString& key, bool& field) {
        // The full 64-bit range is allowed, so 2 and -1 both mean true. "yes", or a number too
        // long for 64 bits, leaves the default.
        if (const auto v = integer(section, key, std::numeric_limits<int64_t>::min(),
                std::numeric_limits<int64_t>::max()))
            field = *v != 0;
    };
    constexpr int64_t int32Max = std::numeric_limits<int32_t>::max();

    ConnectionTypeFromText(text(SectionConnection, KeyType), fConnectionType);
    // A port outside 1 to 255 leaves DefaultComPortNumber.
    if (const auto v = integer(SectionConnection, KeyComPortNumber, 1, 255))
        fComPortNumber = uint8_t(*v);
    // SetDefaults has cleared the name, so an empty or invalid location leaves no name, and the
    // numbered port is used.
    if (const QString name = text(SectionConnection, KeyComPortName); IsValidPortLocation(name))
        fComPortName = name;
    if (const auto v = integer(SectionConnection, KeyBaudrate, 1, int32Max))
        fBaudRate = int32_t(*v);
    FlowControlFromText(text(SectionConnection, KeyFlowControl), fFlowControl);
    if (ini.HasKey(SectionConnection, KeyNetAddress)) {
        if (const QString a = text(SectionConnection, KeyNetAddress); IsValidNetAddress(a))
            fNetAddress = a;
    }
    // Port 0 is accepted here, while the baud rate and the time-out must be at least 1.
    if (const auto v = integer(SectionConnection, KeyNetPort, 0, 65535))
        fNetPort = uint16_t(*v);
    if (const auto v = integer(SectionConnection, KeyRetries, 0, 255))
        fRetries = uint8_t(*v);
    if (const auto v = integer(SectionConnection, KeyTimeout, 1, int32Max))
        fTimeout = int32_t(*v);
    boolean(SectionConnection, KeyFastMode, fFastMode);

    // Taken as written, even when empty; no check is applied to the path.
    if (ini.HasKey(SectionGeneral, KeyUpdatePath))
        fUpdatePath = text(SectionGeneral, KeyUpdatePath);
    boolean(SectionGeneral, KeyLogEnabled, fLogEnabled);
    boolean(SectionGeneral, KeySearchForUpdates, fSearchForUpdates);

    boolean(SectionConfiguration, KeyChangeModel, fChangeModelEnabled);
    UserTypeFromText(text(SectionConfiguration, KeyUserType), fUserType);
    // A hash that is not well formed is ignored, and the built-in hash stays in force.
    if (const QString h = text(SectionConfiguration, KeyAdministrationPassword);
        PasswordHash::IsWellFormed(h))
        fAdministrationPasswordHash = h;
    boolean(SectionCatalogue, KeyCatalogueEnabled, fCatalogueEnabled);
}

bool TOrvoPOrvoIniFile_v2::WriteAll(TIniText& ini) const
{
    // Keys are written in the file's order, so on an empty file each new key lands after the
    // previous one. Because && stops at the first refused write, no later WriteString runs after
    // it, but the DeleteKey calls in the else branches still do.
    bool ok = ini.WriteString(SectionConnection, KeyType, ConnectionTypeText(fConnectionType))
        && ini.WriteString(SectionConnection, KeyComPortNumber, QString::number(fComPortNumber));
    // Removing the key when no location is chosen keeps ComPortName in the file only while a
    // location is the port.
    if (fComPortName.isEmpty())
        ini.DeleteKey(SectionConnection, KeyComPortName);
    else
        ok = ok && ini.WriteString(SectionConnection, KeyComPortName, fComPortName);
    ok = ok && ini.WriteString(SectionConnection, KeyBaudrate, QString::number(fBaudRate))
        && ini.WriteString(SectionConnection, KeyFlowControl, FlowControlText(fFlowControl))
        && ini.WriteString(SectionConnection, KeyNetAddress, fNetAddress)
        && ini.WriteString(SectionConnection, KeyNetPort, QString::number(fNetPort))
        && ini.WriteString(SectionConnection, KeyRetries, QString::number(fRetries))
        && ini.WriteString(SectionConnection, KeyTimeout, QString::number(fTimeout));
    if (fFastMode)
        ok = ok && ini.WriteString(SectionConnection, KeyFastMode, BoolText(true));
    else
        ini.DeleteKey(SectionConnection, KeyFastMode);
    ok = ok && ini.WriteString(SectionGeneral, KeyUpdatePath, fUpdatePath)
        && ini.WriteString(SectionGeneral, KeyLogEnabled, BoolText(fLogEnabled))
        && ini.WriteString(SectionGeneral, KeySearchForUpdates, BoolText(fSearchForUpdates));
    if (fChangeModelEnabled)
        ok = ok && ini.WriteString(SectionConfiguration, KeyChangeModel, BoolText(true));
    else
        ini.DeleteKey(SectionConfiguration, KeyChangeModel);
    // Default is stored as a missing key, which ReadFromFile reads back as Default.
    if (fUserType != TUserType::Default)
        ok = ok && ini.WriteString(SectionConfiguration, KeyUserType, UserTypeText(fUserType));
    else
        ini.DeleteKey(SectionConfiguration, KeyUserType);
    // When the hash equals the built-in one, nothing is written and no delete is made, so an
    // AdministrationPassword line already in the file stays as it is.
    if (fAdministrationPasswordHash != BuiltInAdministrationPasswordHash())
        ok = ok
            && ini.WriteString(
                SectionConfiguration, KeyAdministrationPassword, fAdministrationPasswordHash);
    if (fCatalogueEnabled)
        ok = ok && ini.WriteString(SectionCatalogue, KeyCatalogueEnabled, BoolText(true));
    else
        ini.DeleteKey(SectionCatalogue, KeyCatalogueEnabled);
    return ok;
}

void TOrvoPOrvoIniFile_v2::Flush()
{
    // The whole rewrite happens inside a single Update, so it is one reload, edit and store.
    Guarded([this](TIniText& ini) { return WriteAll(ini); });
}

void TOrvoPOrvoIniFile_v2::Guarded(const std::function<bool(TIniText&)>& change)
{
    // The flag is only ever set, never cleared, so one refused write marks the file for the rest
    // of the run.
    if (!Update(change))
        fFileIsReadOnly = true;
}

void TOrvoPOrvoIniFile_v2::WriteKey(
    const QString& section, const QString& key, const QString& value)
{
    Guarded([&](TIniText& ini) { return ini.WriteString(section, key, value); });
}

void TOrvoPOrvoIniFile_v2::SetLogEnabled(bool v)
{
    // The field changes before the write, so the new value stays in force in memory even when the
    // file refuses it.
    fLogEnabled = v;
    WriteKey(SectionGeneral, KeyLogEnabled, BoolText(v));
}

void TOrvoPOrvoIniFile_v2::SetConnectionType(TOrvoConnectionType v)
{
    fConnectionType = v;
    WriteKey(SectionConnection, KeyType, ConnectionTypeText(v));
}

void TOrvoPOrvoIniFile_v2::SetRetries(uint8_t v)
{
    fRetries = v;
    WriteKey(SectionConnection, KeyRetries, QString::number(v));
}

void TOrvoPOrvoIniFile_v2::SetTimeout(int32_t v)
{
    fTimeout = v;
    WriteKey(SectionConnection, KeyTimeout, QString::number(v));
}

void TOrvoPOrvoIniFile_v2::SetFastMode(bool v)
{
    fFastMode = v;
    // Switching off deletes the key and reports success, since DeleteKey has no failure; the store
    // that follows can still fail.
    Guarded([v](TIniText& ini) {
        if (v)
            return ini.WriteString(SectionConnection, KeyFastMode, BoolText(true));
        ini.DeleteKey(SectionConnection, KeyFastMode);
        return true;
    });
}

void TOrvoPOrvoIniFile_v2::SetChangeModelEnabled(bool v)
{
    fChangeModelEnabled = v;
    Guarded([v](TIniText& ini) {
        if (v)
            return ini.WriteString(SectionConfiguration, KeyChangeModel, BoolText(true));
        ini.DeleteKey(SectionConfiguration, KeyChangeModel);
        return true;
    });
}

void TOrvoPOrvoIniFile_v2::SetCatalogueEnabled(bool v)
{
    fCatalogueEnabled = v;
    Guarded([v](TIniText& ini) {
        if (v)
            return ini.WriteString(SectionCatalogue, KeyCatalogueEnabled, BoolText(true));
        ini.DeleteKey(SectionCatalogue, KeyCatalogueEnabled);
        return true;
    });
}

QString TOrvoPOrvoIniFile_v2::GetConnectionParameters() const
{
    TConnectionParameters p;
    p.Retries = fRetries;
    // Retries is set for every kind; the other fields are filled only for the chosen kind.
    switch (fConnectionType) {
    case fctCOM:
        p.Kind = ConnectionTypeText(fctCOM);
        // A system location takes precedence over the number; for example, "/dev/ttyUSB0" is used
        // instead of "1".
        p.Port = fComPortName.isEmpty() ? QString::number(fComPortNumber) : fComPortName;
        p.BaudRate = fBaudRate;
        p.FlowControl = fFlowControl;
        p.TimeOut = fTimeout;
        p.FastMode = fFastMode;
        break;
    case fctUDPIP:
    case fctTCPIP:
        p.Kind = ConnectionTypeText(fConnectionType);
        p.ServerAddress = fNetAddress;
        p.ServerPort = fNetPort;
        break;
    case fctUSB:
    case fctSMS:
        // The first field stays empty: the dialog then offers its own defaults.
        break;
    }
    return BuildConnectionString(p);
}

void TOrvoPOrvoIniFile_v2::SetConnectionParameters(const QString& value)
{
    const TConnectionParameters p = ParseConnectionString(value);
    TOrvoConnectionType kind = fctCOM;
    // The kind must already be an exact, upper-case word: "com" or " COM" is rejected, even though
    // ConnectionTypeFromText alone would accept it.
    if (!ConnectionTypeFromText(p.Kind, kind) || p.Kind != p.Kind.trimmed().toUpper())
        return;
    // A field that is missing, no number or out of its setting's range leaves the setting as it
    // was: a damaged string must not turn into port 0 or a zero time-out in the file.
    const QString sep { QLatin1Char(ConnectionFieldSeparator) };
    const auto number = [&](int n, int64_t low, int64_t high) {
        // Numbers are read from the raw field by its index, so the range check applies to the text
        // as written in the string.
        return IntegerIn(GetField(value, n, sep), low, high);
    };

    if (kind == fctUDPIP || kind == fctTCPIP) {
        // Only Type is written to the file here; the address and port change only in memory and
        // reach the file at the next Flush.
        SetConnectionType(kind);
        if (IsValidNetAddress(p.ServerAddress))
            fNetAddress = p.ServerAddress;
        if (const auto v = number(3, 0, 65535))
            fNetPort = uint16_t(*v);
        return;
    }
    // A USB string reaches this point and changes nothing; in particular, the connection type is
    // not switched.
    if (kind != fctCOM && kind != fctSMS)
        return;

    // The kind itself stays: only the serial details of the string are taken.
    if (const auto v = number(2, 1, 255)) {
        // A number in field 2 chooses a numbered port and clears any location; otherwise a valid
        // location such as "/dev/ttyUSB0" is taken. Both changes stay in memory, since
        // SetComPortNumber writes nothing.
        SetComPortNumber(uint8_t(*v));
        fComPortName.clear();
    } else if (IsValidPortLocation(p.Port)) {
        fComPortName = p.Port;
    }
    if (const auto v = number(3, 1, std::numeric_limits<int32_t>::max()))
        fBaudRate = int32_t(*v);
    // Only one of the three exact keywords is taken; any other text leaves the flow control as it
    // was.
    const QString flowKeyword = GetField(value, 4, sep);
    if (flowKeyword == ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE
        || flowKeyword == ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS
        || flowKeyword == ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR)
        fFlowControl = FlowControlFromKeyword(flowKeyword);
    // The modem form carries no time-out: its fifth field is the retries.
    if (kind == fctSMS) {
        // Unlike the serial details above, the retries are written to the file at once through
        // SetRetries.
        if (const auto v = number(5, 0, 255))
            SetRetries(uint8_t(*v));
        return;
    }
    // In the serial form, field 5 is the time-out and field 6 the retries; both are written to the
    // file at once.
    if (const auto v = number(5, 1, std::numeric_limits<int32_t>::max()))
        SetTimeout(int32_t(*v));
    if (const auto v = number(6, 0, 255))
        SetRetries(uint8_t(*v));
    // Unlike the numbers, fast mode has no damaged form: a string without its field is the
    // plain serial form, which means fast mode off.
    SetFastMode(p.FastMode);
}
