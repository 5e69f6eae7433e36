#pragma once
// A PloverX parameter table built from a catalogue definition instead of a device: the
// definition's named parameters ("NAME=value" lines) fill both records and the configurable
// information that is written with it.
//
// Only what the definition gives is changed: the records start from a base (the connected
// device's table and configuration as it reported them; zeros when none is set), so a name the
// definition leaves out, or leaves empty, keeps the device's own bytes instead of writing zeros
// over them.

#include "devices/catalogue/OrvoCatalogueNumber.h"
#include "devices/models/plover/PloverRecords.h"
#include "devices/models/plover/PloverXParameters.h"

#include <QString>
#include <QStringList>

class TClassPloverXConfigDevice : public TPloverXParametersClass
{
public:
    // One "NAME=value" line of the definition.
    void Add(const QString& line);
    void ClearParams();
    const QStringList& ParamsListFromDatabase() const { return fParamsListFromDatabase; }
    // What each definition is applied to.
    void SetBase(
        const TPloverXParametersStruct& table, const TPloverConfigurableInformation& configuration);
    // Stores the catalogue identifier in the table.
    void SetCIU(const QString& text);
    // Empty when the definition can be written into a PloverX; otherwise why not: the names it
    // lacks that a PloverX needs (the synthesizer count, and each counted synthesizer's type,
    // start frequency, step and channel range), or a count beyond the four synthesizers.
    QString DefinitionProblem() const;
    // Fills the normal record, the binary image and the configurable information from the base
    // and the lines. Always true.
    bool MoveDatabaseParametersToStruct();

    const TPloverConfigurableInformation& ConfigurableInformation() const
    {
        return fConfigurableInformation;
    }

    // The value of a name as written in the definition, trimmed; empty when the name is missing.
    QString Value(const QString& name) const;

private:
    QStringList fParamsListFromDatabase;
    TPloverXParametersStruct fBaseTable {};
    TPloverConfigurableInformation fBaseConfiguration;
    TPloverConfigurableInformation fConfigurableInformation;
};
