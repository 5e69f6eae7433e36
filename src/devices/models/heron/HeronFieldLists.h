#pragma once
// The fields of a Heron's configuration record, each declared once: its name (the one read --json
// prints and orvo-cli set takes), raw range, format as the window shows it, edit area, the page its
// control writes at once, and the window's caption. orvo-cli set, read --json, the configuration
// file and the window's configuration controls are all made from these lists.

#include "devices/framework/OrvoDeviceTypes.h"
#include "devices/models/heron/HeronRecords.h"
#include "devices/report/OrvoFieldList.h"

#include <QList>
#include <QString>

#include <vector>

namespace Heron {

using TConfigurationField = TOrvoField<THeronNConfigurableInformation>;
using TConfigurationFieldList = TOrvoFieldList<THeronNConfigurableInformation>;

inline const QString StatusArea = QStringLiteral("status");
inline const QString ConfigurationArea = QStringLiteral("configuration");

// The power-saving time: a byte of tenths of a second, shown 0.0 to 25.5 s.
inline constexpr TOrvoFieldFormat PowerSavingTimeFormat = OrvoDecimalFormat("s", 1, 10, 1);
// The power-saving time's field, which the configuration file prints in seconds.
extern const QString PowerSavingTimeField;
// The user offset of a synthesizer, as far as the window's track bar and spin edit go.
inline constexpr int SynthesizerOffsetLimit = 32000;

// Fields that come from the same pages, as read --json says where each value comes from. A group
// without pages is not printed by read --json: its fields are printed from elsewhere (a
// synthesizer's offset) or only edited in the window.
struct TConfigurationFieldGroup
{
    QList<TOrvoCmd> Pages;
    TConfigurationFieldList Fields;
};

// The configuration record's fields of a member, page by page, with the user offsets of its first
// `synthesizers` synthesizers.
std::vector<TConfigurationFieldGroup> ConfigurationFieldGroups(
    THeronMember member, int synthesizers);
// The same, group after group.
TConfigurationFieldList ConfigurationFields(THeronMember member, int synthesizers);

} // namespace Heron
