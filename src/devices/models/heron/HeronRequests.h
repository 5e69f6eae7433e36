#pragma once
// The write bodies of the Heron models, built from the page declarations of HeronPages.h. The
// window, the command-line tool, the configuration file and the simulated devices all build
// and read them through these functions.

#include "devices/models/heron/HeronPages.h"
#include "devices/models/heron/HeronRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TQuintarOrvoDeviceParametersClass;

namespace Heron {

// What tells the members apart where their pages and writes differ.
struct TMemberTraits
{
    THeronMember Member;
    // Synthesizer slots of the status page and write (HeronQ_T reports 28 slots for its 4
    // synthesizers).
    int StatusSlots;
    // Synthesizers of the table.
    int Synthesizers;
    // Status page 2 carries the PA state machines and flags.
    bool StatusStateMachines;
    // Configuration page 2 ends with the two "ShowInformation" flags, and its write carries the
    // slave address and both flags after the head.
    bool ShowInformation;
};

const TMemberTraits& Traits(THeronMember member);

// The power table's rows, 0 to 59. The power-saving levels point into it from the uplink
// offset: the power-off level at offset + level, the power-on level below that.
inline constexpr int PowerTableRows = 60;
// The highest power-off level that still points into the table from `ulOffset`.
int MaxPowerOffLevel(int ulOffset);
// If the power-off level would point past the power table (offset + level above 59), the level
// is brought back to the table's last row.
void ClampPowerTableOffsets(THeronNConfigurableInformation& c);
// The power-saving levels as the power page shows them (dB): the power-off level as set, the
// power-on level the power-off level less `onDrop`; and the power table rows they point at from
// the uplink offset, which may lie outside the table.
struct TPowerSavingLevels
{
    int Off = 0;
    int On = 0;
    int OffRow = 0;
    int OnRow = 0;
};
TPowerSavingLevels PowerSavingLevels(int ulOffset, int offLevel, int onDrop);

// 0x29 index 0: every slot beyond the synthesizers in use goes as off.
QByteArray StatusWriteBody(
    THeronMember member, const THeronNConfigurableInformation& c, int synthesizersInUse);
// 0x38 index 0 with its leading byte (0 for a live change, 1 when the tab is accepted); HeronK's
// page 0 has no leading byte (its offsets are page 3).
QByteArray ConfigPage0Body(
    THeronMember member, uint8_t lead, const THeronNConfigurableInformation& c);
QByteArray ConfigPage1Body(THeronMember member, const THeronNConfigurableInformation& c);
// The window's page-2 write: HeronN and HeronQ_T 89 bytes, HeronM 86, HeronL 67. The power-table
// offsets are clamped first.
QByteArray ConfigPage2Body(THeronMember member, const THeronNConfigurableInformation& c);
// The page-2 write a power-table control sends as it changes, before the Accept: the values
// the device reported, but for those of the controls that write at once (the power table, its
// offsets, power saving and its times) as edited. The others, the slave address and the link
// settings among them, reach the device only with the Accept, which a Cancel can still stop.
QByteArray LiveConfigPage2Body(THeronMember member,
    const THeronNConfigurableInformation& reported, const THeronNConfigurableInformation& edited);
// Page 2 as a configuration file writes it: the 86-byte head.
QByteArray ConfigPage2HeadBody(const THeronNConfigurableInformation& c);
// HeronK's page 3: leading byte, 16 offsets, the nine bytes, the alarms-enabled word.
QByteArray ConfigPage3Body(uint8_t lead, const THeronNConfigurableInformation& c);
QByteArray ConfigPage15Body(const THeronNConfigurableInformation& c);
// HeronQ_T's PA control byte (0x29 index 15) for one press: exactly one switch bit.
QByteArray PaControlBody(bool uplink, bool on);
// 0x57 index 0: the serial number as given (eight characters, or ten with the region), never
// padded: a file's eight-character SN0 goes out as eight. A longer text is cut to ten.
QByteArray SerialNumberBody(const QString& serialNumber);

// Production mode reads the image in 64-byte blocks 0 to 66 (0x87), on every member: the
// devices' memory holds that much whatever the size of their image.
inline constexpr int ProductionBlockCount = 67;
inline constexpr int ProductionBlockSize = 64;

// The 0x88 bodies that write a whole table: the block number (word) and 64 bytes of the image
// at block × 64, for every 64-byte unit the image covers, whatever block size the table is read
// in (the devices take 64-byte writes only).
inline constexpr uint16_t TableWriteUnit = 64;
QList<QByteArray> TableWriteBodies(const TQuintarOrvoDeviceParametersClass& table);

// The name of a PA state machine's state (status page 2 of HeronN and HeronQ_T), or an empty
// text for a state without one.
QString PAStateName(uint8_t state);

// HeronN, HeronM and HeronQ_T report their PAs' forward power detectors (status page 2).
inline constexpr bool HasPAForwardDetectors(THeronMember m)
{
    return m == THeronMember::N || m == THeronMember::M || m == THeronMember::Q_T;
}
// A PA's forward power detector reading in volts: the 8-bit converter spans
// 3.3 V, reading x 3.3 / 255.
double PAForwardVolts(uint8_t ad);

} // namespace Heron
