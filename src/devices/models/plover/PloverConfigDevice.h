#pragma once
// The Plover's catalogue target. The catalogue holds no Plover definitions the console can map,
// so loading one changes nothing and reports success.

#include "devices/models/plover/PloverParameters.h"

#include <QString>
#include <QStringList>

class TClassPloverConfigDevice : public TPloverParametersClass
{
public:
    void Add(const QString& line) { fParamsListFromDatabase << line; }
    void ClearParams() { fParamsListFromDatabase.clear(); }
    bool MoveDatabaseParametersToStruct() { return true; }

private:
    QStringList fParamsListFromDatabase;
};
