#pragma once
// A PloverX parameter table built from a catalogue definition instead of a device: the
// definition's named parameters ("NAME=value" lines) fill both records and the configurable
// information that is written with it.

#include "devices/models/catalogue/OrvoCatalogueNumber.h"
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
    // Stores the catalogue identifier in the table.
    void SetCIU(const QString& text);
    // Fills the normal record, the binary image and the configurable information from the
    // lines. A missing name reads as an empty value, hence 0 or an empty text. Always true.
    bool MoveDatabaseParametersToStruct();

    const TPloverConfigurableInformation& ConfigurableInformation() const
    {
        return fConfigurableInformation;
    }

    // The value of a name as written in the definition, trimmed; empty when the name is missing.
    QString Value(const QString& name) const;

private:
    QStringList fParamsListFromDatabase;
    TPloverConfigurableInformation fConfigurableInformation;
};
