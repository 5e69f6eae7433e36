#pragma once
// What a program may change in a device by field name (orvo-cli set), and how. Each writable
// field belongs to one edit area of the model's window (its status tab, its configuration tab)
// and is written exactly as that area's Accept writes it: the model builds the area's write
// bodies from the device's records as they are, with the named fields changed, using the
// request builders its window uses, and queues them and their reads back in the window's order.
// The names are those of OrvoDeviceFields.h, so a program sets what it reads.

#include "devices/configfile/OrvoModelConfigurationFile.h"
#include "devices/framework/OrvoFieldFormat.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TClassOrvoDeviceInfo;

struct TOrvoWritableField
{
    QString Name;
    // The edit area whose Accept writes the field ("status", "configuration").
    QString Area;
    // The raw range, as the record holds it.
    int Minimum = 0;
    int Maximum = 0;
    // True or false (1 or 0) rather than a number; the same as a flag Format.
    bool Flag = false;
    // Set for a text rather than a number (the range is then not used): what is wrong with a
    // text, empty when the field takes it.
    std::function<QString(const QString&)> TextProblem = {};
    // A text the field takes, for the help and for the tests that write every field.
    QString Example = {};
    // How the window shows the field, and so what set takes: its kind, unit and step.
    TOrvoFieldFormat Format = {};
    // The caption the window gives it, for fields; empty where the name says it.
    QString Caption = {};
    bool IsText() const { return bool(TextProblem) || Format.IsText(); }
    // Why a text does not fit the field (its own check, then its kind's form and length), or
    // an empty text.
    QString TextRefusal(const QString& text) const;
    // The format, with a flag or text said by the members above.
    TOrvoFieldFormat ShownFormat() const;
};

struct TOrvoFieldChange
{
    QString Name;
    int Value = 0;
    // The value of a text field.
    QString Text = {};
    bool operator==(const TOrvoFieldChange&) const = default;
};

// What one area's Accept queued: its writes in the order queued, then the pages it reads back.
// Queued is false when a request could not be queued.
struct TOrvoAcceptedWrites
{
    QList<TOrvoPlannedWrite> Writes;
    QList<TOrvoCmd> ReadBacks;
    bool Queued = false;
};

struct TOrvoModelSettings
{
    // The fields of this device that can be written, with their ranges (they may depend on what
    // the device reported: its synthesizers and their channels).
    std::function<std::vector<TOrvoWritableField>(TClassOrvoDeviceInfo&)> Fields;
    // Does what the window's Accept of `area` does, with `changes` (fields of that area, in
    // range) applied to the device's current records.
    std::function<TOrvoAcceptedWrites(
        TClassOrvoDeviceInfo&, const QString& area, const QList<TOrvoFieldChange>& changes)>
        Accept;
    // Optional: why the changes of `area` cannot go to this device as it was read (a value their
    // write needs that the device never reported), or an empty text. Asked of every area before
    // anything is written, so a refusal writes nothing at all.
    std::function<QString(
        TClassOrvoDeviceInfo&, const QString& area, const QList<TOrvoFieldChange>& changes)>
        Refusal = {};
};

// One NAME=VALUE as given.
struct TOrvoFieldAssignment
{
    QString Name;
    QString Value;
};

// The changes of one edit area.
struct TOrvoAreaChanges
{
    QString Area;
    QList<TOrvoFieldChange> Changes;
    bool operator==(const TOrvoAreaChanges&) const = default;
};

struct TOrvoFieldSettingPlan
{
    // The areas in the order their first field was named, each with its changes in the order
    // given.
    QList<TOrvoAreaChanges> Areas;
    // One sentence per refused assignment; when there is any, nothing may be written.
    QStringList Problems;
};

// The value of a changed field as set prints it: in the field's shown units, a text as it is.
QString OrvoShownFieldValue(const TOrvoWritableField& field, const QJsonValue& reported);

// Checks every assignment against the writable fields and the names the device has
// (`knownNames`: every field it reports, to tell a read-only field from an unknown name), and
// groups the changes by area. A text field's value goes into the change's Text.
TOrvoFieldSettingPlan OrvoPlanFieldSettings(const QList<TOrvoFieldAssignment>& assignments,
    const std::vector<TOrvoWritableField>& writable, const QStringList& knownNames);

// Applies the changes whose names `setters` knows to `record`: the model's table of how each of
// an area's fields goes into the record its write bodies are built from.
template <class TRecord>
using TOrvoFieldSetters
    = std::vector<std::pair<TOrvoWritableField, std::function<void(TRecord&, int)>>>;

// As below, for every area.
template <class TRecord>
void OrvoApplyFieldChanges(TRecord& record, const TOrvoFieldSetters<TRecord>& setters,
    const QList<TOrvoFieldChange>& changes)
{
    OrvoApplyFieldChanges(record, setters, QString(), changes);
}

// For a table that holds the fields of several areas: only the fields of `area` apply (an empty
// area: every field).
template <class TRecord>
void OrvoApplyFieldChanges(TRecord& record, const TOrvoFieldSetters<TRecord>& setters,
    const QString& area, const QList<TOrvoFieldChange>& changes)
{
    for (const TOrvoFieldChange& c : changes) {
        for (const auto& [field, set] : setters) {
            if ((area.isEmpty() || field.Area == area) && field.Name == c.Name)
                set(record, c.Value);
        }
    }
}

// The fields a table of setters can write, in its order.
template <class TRecord>
std::vector<TOrvoWritableField> OrvoWritableFields(const TOrvoFieldSetters<TRecord>& setters)
{
    std::vector<TOrvoWritableField> fields;
    for (const auto& entry : setters)
        fields.push_back(entry.first);
    return fields;
}

// The same for several tables, table after table.
template <class TRecord>
std::vector<TOrvoWritableField> OrvoWritableFields(
    const std::vector<TOrvoFieldSetters<TRecord>>& tables)
{
    std::vector<TOrvoWritableField> fields;
    for (const TOrvoFieldSetters<TRecord>& setters : tables) {
        for (const auto& entry : setters)
            fields.push_back(entry.first);
    }
    return fields;
}
