#pragma once
// Window controls bound to the fields of a record: each binding names its control, gives its
// caption, unit and range and says which record field it shows and sets. A window declares a
// control once, here, and the bindings do what every control needs: build it (and its caption
// label), refresh it from the device's record without firing its change signals, and collect the
// user's value into the record that is written. The window's edit area watches the bound
// controls (Controls()).
//
//   using B = TOrvoControlBindings<TFooConfig>;
//   QSpinBox* box = fConfig.AddSpin(panel, { "tabConfiguration_speGain", "Gain", "dB", 0, 30,
//       B::Member(&TFooConfig::Gain) });
//   row->addWidget(fConfig.AddCaption(panel, box));   // "Gain [dB]"
//   fConfig.Refresh(device->Configuration());          // a refresh tick
//   TFooConfig c = device->Configuration();
//   fConfig.Collect(c);                                  // Accept
//   device->QueueConfigurationWrite(c);

#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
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
    struct TTextField
    {
        std::function<QString(const TRecord&)> Get;
        std::function<void(TRecord&, const QString&)> Set;
    };

    // A whole-number (or true/false) member of the record.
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
    // A text member of the record.
    static TTextField Text(QString TRecord::*member)
    {
        return { [member](const TRecord& r) { return r.*member; },
            [member](TRecord& r, const QString& v) { r.*member = v; } };
    }

    // A number control: its object name, caption and unit (the caption label reads
    // "Caption [unit]", or the caption alone without a unit), its range and its field.
    struct TNumber
    {
        QString ObjectName;
        QString Caption;
        QString Unit;
        int Minimum = 0;
        int Maximum = 0;
        TField Field;
    };

    // Controls are made in the order they are added, which is their tab order; the window
    // places them.
    QSpinBox* AddSpin(QWidget* parent, TNumber n)
    {
        QSpinBox* box = NamedSpin(parent, n.ObjectName, n.Minimum, n.Maximum);
        Bind(box, n.Caption, n.Unit, n.Field, [box] { return box->value(); });
        return box;
    }
    QSpinBox* AddSpin(QWidget* parent, const QString& objectName, int min, int max, TField field)
    {
        return AddSpin(parent, { objectName, QString(), QString(), min, max, std::move(field) });
    }
    QSlider* AddSlider(QWidget* parent, TNumber n)
    {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setObjectName(n.ObjectName);
        slider->setRange(n.Minimum, n.Maximum);
        Bind(slider, n.Caption, n.Unit, n.Field, [slider] { return slider->value(); });
        return slider;
    }
    // A checkable button showing onText or offText as it is checked or not.
    QAbstractButton* AddSwitch(QWidget* parent, const QString& objectName, const QString& caption,
        const QString& onText, const QString& offText, TField field)
    {
        QPushButton* button = NamedButton(parent, objectName, offText);
        button->setCheckable(true);
        const auto showState = [button, onText, offText] {
            button->setText(button->isChecked() ? onText : offText);
        };
        QObject::connect(button, &QAbstractButton::toggled, button, showState);
        fBindings.push_back({ button, caption, QString(),
            [button, get = field.Get, showState](const TRecord& r) {
                SetControlValueSilently(button, get(r) != 0);
                showState();
            },
            [button, set = field.Set](TRecord& r) { set(r, button->isChecked() ? 1 : 0); } });
        return button;
    }
    QLineEdit* AddText(QWidget* parent, const QString& objectName, const QString& caption,
        int maxLength, TTextField field)
    {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(objectName);
        edit->setMaxLength(maxLength);
        fBindings.push_back({ edit, caption, QString(),
            [edit, get = field.Get](const TRecord& r) { SetControlValueSilently(edit, get(r)); },
            [edit, set = field.Set](TRecord& r) { set(r, edit->text()); } });
        return edit;
    }

    // The text of a bound control's caption label: "Caption [unit]", or the caption alone.
    QString CaptionText(const QWidget* control) const
    {
        for (const TBinding& b : fBindings) {
            if (b.Control == control)
                return b.Unit.isEmpty()
                    ? b.Caption
                    : b.Caption + QStringLiteral(" [") + b.Unit + QLatin1Char(']');
        }
        return QString();
    }
    QLabel* AddCaption(QWidget* parent, const QWidget* control) const
    {
        return new QLabel(CaptionText(control), parent);
    }

    bool Empty() const { return fBindings.empty(); }
    std::vector<QWidget*> Controls() const
    {
        std::vector<QWidget*> controls;
        for (const TBinding& b : fBindings)
            controls.push_back(b.Control);
        return controls;
    }

    // Shows the record's values without firing change signals (a refresh is not an edit).
    void Refresh(const TRecord& record) const
    {
        for (const TBinding& b : fBindings)
            b.Refresh(record);
    }

    // Puts the controls' values into the record, in the order the controls were added.
    void Collect(TRecord& record) const
    {
        for (const TBinding& b : fBindings)
            b.Collect(record);
    }

private:
    struct TBinding
    {
        QWidget* Control;
        QString Caption;
        QString Unit;
        std::function<void(const TRecord&)> Refresh;
        std::function<void(TRecord&)> Collect;
    };

    template <class TControl, class TValue>
    void Bind(TControl* control, const QString& caption, const QString& unit, const TField& field,
        TValue value)
    {
        fBindings.push_back({ control, caption, unit,
            [control, get = field.Get](
                const TRecord& r) { SetControlValueSilently(control, get(r)); },
            [value, set = field.Set](TRecord& r) { set(r, value()); } });
    }

    std::vector<TBinding> fBindings;
};
