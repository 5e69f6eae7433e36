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
//
// A control bound to an entry of the record's field list takes only the list, the field's name
// and an object name: its kind, range, step, unit and caption are the field's, and so are what
// orvo-cli set takes and prints for it.
//
//   fConfig.SetLiveWrite([this](int page) { QueueConfigPageWrite(page); });
//   QWidget* time = fConfig.AddField(panel, fooFields, "fConfig.PowerSavingTime",
//       "tabConfiguration_spePowerSavingTime");

#include "devices/report/OrvoFieldList.h"
#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QSpinBox>
#include <QString>

#include <cmath>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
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

    // A control made for the field's kind: a spin box for a whole number, a decimal spin box
    // with the field's decimals and step for a scaled value, a check box for a flag, a combo box
    // for a choice, a line edit that takes only the field's form for a text or an address, and
    // a label for a computed value. Its range is the field's, in the units it shows.
    QWidget* AddField(QWidget* parent, const TOrvoFieldList<TRecord>& list, const QString& name,
        const QString& objectName)
    {
        const TOrvoField<TRecord>* f = OrvoFindField(list, name);
        Q_ASSERT_X(f, "AddField", qPrintable(name));
        if (!f)
            return nullptr;
        const TOrvoFieldFormat format = f->Field.ShownFormat();
        QWidget* control = nullptr;
        switch (format.Kind) {
        case TOrvoFieldKind::Integer: {
            QSpinBox* box
                = NamedSpin(parent, objectName, int(ShownNumber(format, f->Field.Minimum)),
                    int(ShownNumber(format, f->Field.Maximum)));
            box->setSingleStep(format.Step);
            BindField(
                box, *f,
                [box](const TRecord&, int64_t v, const TOrvoFieldFormat& fm) {
                    SetControlValueSilently(box, int(ShownNumber(fm, v)));
                },
                [box](const TOrvoFieldFormat& fm) { return int64_t(box->value()) - fm.Offset; });
            QObject::connect(box, &QSpinBox::valueChanged, box, [this, box] { UserChanged(box); });
            return box;
        }
        case TOrvoFieldKind::Decimal: {
            QDoubleSpinBox* box
                = NamedDoubleSpin(parent, objectName, OrvoFieldShownValue(format, f->Field.Minimum),
                    OrvoFieldShownValue(format, f->Field.Maximum),
                    OrvoFieldShownValue(format, format.Step - format.Offset), format.Decimals);
            BindField(
                box, *f,
                [box](const TRecord&, int64_t v, const TOrvoFieldFormat& fm) {
                    SetControlValueSilently(box, OrvoFieldShownValue(fm, v));
                },
                [box](const TOrvoFieldFormat& fm) {
                    return int64_t(std::llround(box->value() * fm.Denominator / fm.Numerator))
                        - fm.Offset;
                });
            QObject::connect(
                box, &QDoubleSpinBox::valueChanged, box, [this, box] { UserChanged(box); });
            return box;
        }
        case TOrvoFieldKind::Flag: {
            auto* check = new QCheckBox(f->Field.Caption, parent);
            check->setObjectName(objectName);
            BindField(
                check, *f,
                [check](const TRecord&, int64_t v, const TOrvoFieldFormat&) {
                    SetControlValueSilently(check, v != 0);
                },
                [check](const TOrvoFieldFormat&) { return int64_t(check->isChecked() ? 1 : 0); });
            QObject::connect(
                check, &QCheckBox::toggled, check, [this, check] { UserChanged(check); });
            return check;
        }
        case TOrvoFieldKind::Choice: {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(objectName);
            for (const TOrvoFieldChoice& c : format.Choices)
                combo->addItem(QString::fromUtf8(c.Caption), c.Value);
            BindField(combo, *f,
                [combo](const TRecord&, int64_t v, const TOrvoFieldFormat&) {
                    // A value no choice has shows no choice, and is written back as it was.
                    SetControlValueSilently(combo, combo->findData(int(v)));
                },
                {});
            fBindings.back().Collect = [combo, set = f->Set](TRecord& r) {
                if (combo->currentIndex() >= 0)
                    set(r, combo->currentData().toInt());
            };
            QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                [this, combo] { UserChanged(combo); });
            return combo;
        }
        case TOrvoFieldKind::Computed: {
            QLabel* label = NamedLabel(parent, objectName);
            fBindings.push_back({ label, f->Field.Caption, QString::fromUtf8(format.Unit),
                [label, get = f->Get, format](
                    const TRecord& r) { label->setText(OrvoFieldShownText(format, get(r))); },
                [](TRecord&) {}, f->Field.Name, f->LiveWritePage });
            return label;
        }
        case TOrvoFieldKind::Text:
        case TOrvoFieldKind::IPv4:
        case TOrvoFieldKind::Mac:
        case TOrvoFieldKind::SerialNumber: {
            auto* edit = new QLineEdit(parent);
            edit->setObjectName(objectName);
            if (format.Length > 0)
                edit->setMaxLength(format.Length);
            if (const QString pattern = TextPattern(format.Kind); !pattern.isEmpty())
                edit->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(pattern), edit));
            fBindings.push_back({ edit, f->Field.Caption, QString(),
                [edit, get = f->GetText](const TRecord& r) {
                    if (get)
                        SetControlValueSilently(edit, get(r));
                },
                [edit, set = f->SetText](TRecord& r) {
                    if (set)
                        set(r, edit->text());
                },
                f->Field.Name, f->LiveWritePage });
            QObject::connect(
                edit, &QLineEdit::editingFinished, edit, [this, edit] { UserChanged(edit); });
            return edit;
        }
        }
        return control;
    }

    // A field of the list shown on a slider, or a flag on a checkable push button that shows
    // onText or offText: the control's look is the window's, its range and caption the field's.
    QSlider* AddSlider(QWidget* parent, const TOrvoFieldList<TRecord>& list, const QString& name,
        const QString& objectName)
    {
        const TOrvoField<TRecord>& f = FieldNamed(list, name);
        QSlider* slider = AddSlider(parent,
            { objectName, f.Field.Caption, QString::fromUtf8(f.Field.Format.Unit), f.Field.Minimum,
                f.Field.Maximum, ValueOf(f) });
        Adopt(slider, f);
        QObject::connect(
            slider, &QSlider::valueChanged, slider, [this, slider] { UserChanged(slider); });
        return slider;
    }
    QAbstractButton* AddSwitch(QWidget* parent, const TOrvoFieldList<TRecord>& list,
        const QString& name, const QString& objectName, const QString& onText,
        const QString& offText)
    {
        const TOrvoField<TRecord>& f = FieldNamed(list, name);
        QAbstractButton* button
            = AddSwitch(parent, objectName, f.Field.Caption, onText, offText, ValueOf(f));
        Adopt(button, f);
        QObject::connect(
            button, &QAbstractButton::toggled, button, [this, button] { UserChanged(button); });
        return button;
    }

    // Called with the field's page when the user changes a control whose field is written at
    // once (a refresh changes nothing, so it never fires).
    void SetLiveWrite(std::function<void(int page)> write) { fLiveWrite = std::move(write); }

    // Each bound control and the name of its field, for the checks that every control takes
    // what its field does; controls bound without a field list have an empty name.
    std::vector<std::pair<QWidget*, QString>> BoundFields() const
    {
        std::vector<std::pair<QWidget*, QString>> bound;
        for (const TBinding& b : fBindings)
            bound.push_back({ b.Control, b.FieldName });
        return bound;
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
        QString FieldName = {};
        std::optional<int> LiveWritePage = {};
    };

    static const TOrvoField<TRecord>& FieldNamed(
        const TOrvoFieldList<TRecord>& list, const QString& name)
    {
        const TOrvoField<TRecord>* f = OrvoFindField(list, name);
        Q_ASSERT_X(f, "TOrvoControlBindings", qPrintable(name));
        return *f;
    }
    static TField ValueOf(const TOrvoField<TRecord>& f)
    {
        return { [get = f.Get](const TRecord& r) { return int(get(r)); },
            [set = f.Set](TRecord& r, int v) {
                if (set)
                    set(r, v);
            } };
    }
    void Adopt(QWidget* control, const TOrvoField<TRecord>& f)
    {
        for (TBinding& b : fBindings) {
            if (b.Control == control) {
                b.FieldName = f.Field.Name;
                b.LiveWritePage = f.LiveWritePage;
            }
        }
    }

    static double ShownNumber(const TOrvoFieldFormat& format, int64_t raw)
    {
        return OrvoFieldShownValue(format, raw);
    }

    // What a line edit lets the user type: any start of the field's form.
    static QString TextPattern(TOrvoFieldKind kind)
    {
        switch (kind) {
        case TOrvoFieldKind::IPv4:
            return QStringLiteral("[0-9]{0,3}(\\.[0-9]{0,3}){0,3}");
        case TOrvoFieldKind::Mac:
            return QStringLiteral("[0-9A-Fa-f]{0,2}([:-][0-9A-Fa-f]{0,2}){0,5}");
        default:
            return QStringLiteral("[ -~]*");
        }
    }

    template <class TControl>
    void BindField(TControl* control, const TOrvoField<TRecord>& f,
        std::function<void(const TRecord&, int64_t, const TOrvoFieldFormat&)> show,
        std::function<int64_t(const TOrvoFieldFormat&)> value)
    {
        const TOrvoFieldFormat format = f.Field.ShownFormat();
        fBindings.push_back({ control, f.Field.Caption, QString::fromUtf8(format.Unit),
            [show, get = f.Get, format](const TRecord& r) { show(r, get(r), format); },
            [value, set = f.Set, format](TRecord& r) {
                if (value && set)
                    set(r, value(format));
            },
            f.Field.Name, f.LiveWritePage });
    }

    void UserChanged(QWidget* control)
    {
        if (!fLiveWrite)
            return;
        for (const TBinding& b : fBindings) {
            if (b.Control == control && b.LiveWritePage)
                fLiveWrite(*b.LiveWritePage);
        }
    }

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
    std::function<void(int)> fLiveWrite;
};
