#pragma once
// Window controls bound to the fields of a record: each binding names its control, gives its
// range and says which record field it shows and sets. A window declares a control once, here,
// and the bindings do the three things every control needs: build it, refresh it from the
// device's record without firing its change signals, and collect the user's value into the record
// that is written. The window's edit area watches the controls like any other.
//
//   using B = TOrvoControlBindings<TFooConfig>;
//   grid->addWidget(fTables.AddSpin(panel, "speatt00db", 0, 255,
//       B::Element(&TFooConfig::AttenuationTable, 0)), 1, 0);
//   fTables.Refresh(device->Configuration());     // a refresh tick
//   TFooConfig c = device->Configuration();
//   fTables.Collect(c);                             // Accept
//   device->QueueConfigurationWrite(c);

#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QSpinBox>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

template <class TRecord> class TOrvoControlBindings
{
public:
    // Which field of the record a control shows and sets.
    struct TField
    {
        std::function<int(const TRecord&)> Get;
        std::function<void(TRecord&, int)> Set;
    };

    // A whole-number member of the record.
    template <class T> static TField Member(T TRecord::*member)
    {
        return { [member](const TRecord& r) { return int(r.*member); },
            [member](TRecord& r, int v) { r.*member = T(v); } };
    }
    // Element i of an array member of the record.
    template <class T, std::size_t N>
    static TField Element(std::array<T, N> TRecord::*member, std::size_t i)
    {
        return { [member, i](const TRecord& r) { return int((r.*member)[i]); },
            [member, i](TRecord& r, int v) { (r.*member)[i] = T(v); } };
    }

    // A spin box named `objectName`, in [min, max], bound to `field`. The window places it;
    // controls are made in the order they are added, which is their tab order.
    QSpinBox* AddSpin(QWidget* parent, const QString& objectName, int min, int max, TField field)
    {
        QSpinBox* box = NamedSpin(parent, objectName, min, max);
        fBindings.push_back({ box, std::move(field) });
        return box;
    }

    bool Empty() const { return fBindings.empty(); }

    // Shows the record's values without firing change signals (a refresh is not an edit).
    void Refresh(const TRecord& record) const
    {
        for (const TBinding& b : fBindings)
            SetControlValueSilently(b.Control, b.Field.Get(record));
    }

    // Puts the controls' values into the record.
    void Collect(TRecord& record) const
    {
        for (const TBinding& b : fBindings)
            b.Field.Set(record, b.Control->value());
    }

private:
    struct TBinding
    {
        QSpinBox* Control;
        TField Field;
    };
    std::vector<TBinding> fBindings;
};
