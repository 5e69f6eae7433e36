#pragma once
// The pieces of a device report for people that every model prints the same way: identity and
// versions, the synthesizers and filters, and a short synthesizer status for monitor lines. A
// model's own report (its registry entry's Report) is built from these around its own lines.

#include "devices/framework/ClassOrvoDeviceInfo.h"

#include <QString>
#include <QStringList>

namespace OrvoReport {

// A device text as people read it: up to its first zero byte, without surrounding blanks.
QString Shown(const QString& text);
// "label:" padded to one column, then the value.
QString Field(const QString& label, const QString& value);
// "+3" / "-2" / "+0".
QString Signed(int v);
// A value from a page that has not been decoded yet (a page counted as read when it was queued,
// or another form of it) is said to be missing, never shown as the zero the records start with.
QString IfRead(bool read, const QString& text);

// Model, serial number, device type, customer model, description, the catalogue id when asked
// for, firmware and hardware.
QStringList IdentityLines(TClassOrvoDeviceInfo& device, bool catalogueId);
// The synthesizers (1 to `synthesizers`) with chain, state, channel and frequency, then the
// filters with the synthesizers they use.
QStringList RadioLines(TClassOrvoDeviceInfo& device, int synthesizers);
// Identity and versions, then every synthesizer and filter: the report of a model that has no
// report of its own.
QStringList GenericReport(TClassOrvoDeviceInfo& device);
// " S1 on ch 12 S2 off ch 0 ..." for every synthesizer the device has.
QString SynthesizerStatus(TClassOrvoDeviceInfo& device);

} // namespace OrvoReport
