#pragma once
// The console's settings file "install.ini": the last connection, logging, the update check, the
// user mode and its permissions. Read whole into fields, single keys written when a setting
// changes, every key written by Flush.
//
// The Windows keys and their order are those of the Windows build, so one file serves both.
// Linux adds one key: a port there is a system location (/dev/ttyUSB0), which the numeric
// ComPortNumber cannot hold; ComPortName carries it, and is present only while a location is
// the chosen port. The administration password is kept only as a salted hash
// (AdministrationPassword), written only when it differs from the built-in one.
//
// Enabled=1 in [Catalogue] lets engineer users see the model catalogue's Device Model tab; the
// section's other keys say where the catalogue is (OrvoCatalogueSettingsFromIni). Enabled is
// present only while it is on, as FastMode is.
//
// FastMode=1 in [Connection] switches the link's fast mode on. The key is present only while it
// is on, so the file of a console that never uses fast mode is the same as before it existed,
// and the Windows build, which does not know the key, leaves it alone.

#include "common/OrvoTypesandConstants.h"
#include "config/IniFile.h"

#include <QString>

#include <cstdint>

namespace OrvoIni {
inline const QString SectionConnection = QStringLiteral("Connection");
inline const QString SectionGeneral = QStringLiteral("General");
inline const QString SectionConfiguration = QStringLiteral("Configuration");
inline const QString SectionCatalogue = QStringLiteral("Catalogue");

inline const QString KeyType = QStringLiteral("Type");
inline const QString KeyComPortNumber = QStringLiteral("ComPortNumber");
inline const QString KeyComPortName = QStringLiteral("ComPortName");
inline const QString KeyBaudrate = QStringLiteral("Baudrate");
inline const QString KeyFlowControl = QStringLiteral("FlowControl");
inline const QString KeyNetAddress = QStringLiteral("NETADDRESS");
inline const QString KeyNetPort = QStringLiteral("NetPort");
inline const QString KeyRetries = QStringLiteral("Retries");
inline const QString KeyTimeout = QStringLiteral("Timeout");
inline const QString KeyFastMode = QStringLiteral("FastMode");
inline const QString KeyUpdatePath = QStringLiteral("UpdatePath");
inline const QString KeyLogEnabled = QStringLiteral("LogEnabled");
inline const QString KeySearchForUpdates = QStringLiteral("SearchForUpdates");
inline const QString KeyChangeModel = QStringLiteral("ChangeModel");
inline const QString KeyUserType = QStringLiteral("UserType");
inline const QString KeyAdministrationPassword = QStringLiteral("AdministrationPassword");
inline const QString KeyCatalogueEnabled = QStringLiteral("Enabled");

inline const QString FileName = QStringLiteral("install.ini");
// What the user is told at each connect while FileIsReadOnly is set.
inline const QString ReadOnlyMessage
    = QStringLiteral("Orvo Inifile is readonly or blocked by another process. Changes to "
                     "Connection Properties will not be saved.");

inline constexpr uint8_t DefaultComPortNumber = 1;
inline constexpr int32_t DefaultBaudRate = 38400;
inline const QString DefaultNetAddress = QStringLiteral("127.0.0.1");
inline constexpr uint16_t DefaultNetPort = 2000;
inline constexpr uint8_t DefaultRetries = 3;
inline constexpr int32_t DefaultTimeout = 100;
inline const QString DefaultUpdatePath = QStringLiteral("..\\kzk");
} // namespace OrvoIni

// "COM", "USB", "SMS", "UDPIP", "TCPIP"; FromText gives false for any other word.
QString ConnectionTypeText(TOrvoConnectionType type);
bool ConnectionTypeFromText(const QString& text, TOrvoConnectionType& type);
// "NONE", "RTSANDCTS", "DTRANDDSR".
QString FlowControlText(TOrvoCommSerialPortDirectFlowControl flow);
bool FlowControlFromText(const QString& text, TOrvoCommSerialPortDirectFlowControl& flow);
// "Default", "Technical", "Engineer".
QString UserTypeText(TUserType type);
bool UserTypeFromText(const QString& text, TUserType& type);

// A port location typed by the user or read from the file: an absolute, clean path without the
// connection string's separator or control characters. Anything else is not used as a port.
bool IsValidPortLocation(const QString& location);

class TOrvoPOrvoIniFile_v2 : public TIniFile
{
public:
    // Binds to the file; reads nothing yet.
    explicit TOrvoPOrvoIniFile_v2(const QString& fileName);

    // Every field to its default, then every key present. Never fails: a missing, unreadable
    // or corrupt file, a missing key or a value out of range gives the default.
    void ReadFromFile();
    // Writes every key in the file's order, in one atomic replacement of the file.
    void Flush();

    QString GetConnectionParameters() const;
    void SetConnectionParameters(const QString& value);

    bool LogEnabled() const { return fLogEnabled; }
    void SetLogEnabled(bool v);
    TOrvoConnectionType ConnectionType() const { return fConnectionType; }
    void SetConnectionType(TOrvoConnectionType v);
    uint8_t ComPortNumber() const { return fComPortNumber; }
    void SetComPortNumber(uint8_t v) { fComPortNumber = v; }
    // Empty unless a system location is the chosen port.
    const QString& ComPortName() const { return fComPortName; }
    TOrvoCommSerialPortDirectFlowControl FlowControl() const { return fFlowControl; }
    void SetFlowControl(TOrvoCommSerialPortDirectFlowControl v) { fFlowControl = v; }
    int32_t BaudRate() const { return fBaudRate; }
    void SetBaudRate(int32_t v) { fBaudRate = v; }
    const QString& NetAddress() const { return fNetAddress; }
    uint16_t NetPort() const { return fNetPort; }
    uint8_t Retries() const { return fRetries; }
    void SetRetries(uint8_t v);
    int32_t Timeout() const { return fTimeout; }
    void SetTimeout(int32_t v);
    bool FastMode() const { return fFastMode; }
    void SetFastMode(bool v);
    const QString& UpdatePath() const { return fUpdatePath; }
    bool SearchForUpdates() const { return fSearchForUpdates; }
    void SetSearchForUpdates(bool v) { fSearchForUpdates = v; }
    // A write has failed during this run; never cleared.
    bool FileIsReadOnly() const { return fFileIsReadOnly; }
    bool ChangeModelEnabled() const { return fChangeModelEnabled; }
    void SetChangeModelEnabled(bool v);
    TUserType UserType() const { return fUserType; }
    void SetUserType(TUserType v) { fUserType = v; }
    bool CatalogueEnabled() const { return fCatalogueEnabled; }
    void SetCatalogueEnabled(bool v);
    // The salted hash the administration password is checked against.
    const QString& AdministrationPasswordHash() const { return fAdministrationPasswordHash; }

private:
    void SetDefaults();
    // Every write goes through here: a refused write marks the file read-only for the run and
    // is otherwise dropped, so the settings in memory stay in force.
    void Guarded(const std::function<bool(TIniText&)>& change);
    void WriteKey(const QString& section, const QString& key, const QString& value);
    bool WriteAll(TIniText& text) const;

    bool fLogEnabled = false;
    TOrvoConnectionType fConnectionType = fctCOM;
    uint8_t fComPortNumber = OrvoIni::DefaultComPortNumber;
    QString fComPortName;
    TOrvoCommSerialPortDirectFlowControl fFlowControl = FlowControl_None;
    int32_t fBaudRate = OrvoIni::DefaultBaudRate;
    QString fNetAddress = OrvoIni::DefaultNetAddress;
    uint16_t fNetPort = OrvoIni::DefaultNetPort;
    uint8_t fRetries = OrvoIni::DefaultRetries;
    int32_t fTimeout = OrvoIni::DefaultTimeout;
    bool fFastMode = false;
    QString fUpdatePath = OrvoIni::DefaultUpdatePath;
    bool fSearchForUpdates = true;
    bool fFileIsReadOnly = false;
    bool fChangeModelEnabled = false;
    TUserType fUserType = TUserType::Default;
    bool fCatalogueEnabled = false;
    QString fAdministrationPasswordHash;
};
