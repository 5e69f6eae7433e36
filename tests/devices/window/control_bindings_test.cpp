// Controls bound to record fields: a refresh shows the record without counting as an edit, and
// what the user set comes back into the record in the field's own type.

#include "devices/window/OrvoControlBindings.h"
#include "devices/window/OrvoTabEditor.h"

#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// Each field of TRecord has a different type (signed 16-bit, fixed byte array, string, bool,
// byte), so one record exercises each binding helper: Member for whole fields, Element for one
// array slot, Text for the string.
struct TRecord
{
    int16_t Offset = 0;
    std::array<uint8_t, 3> Table {};
    QString Name;
    bool On = false;
    uint8_t Duty = 0;
};

using B = TOrvoControlBindings<TRecord>;

// This overload of AddSpin takes only the object name, the range and the accessor, with no caption
// or unit.
TEST(ControlBindings, RefreshIsSilentAndCollectKeepsEachFieldsType)
{
    QWidget parent;
    B bindings;
    // Empty is true until the first control is added.
    EXPECT_TRUE(bindings.Empty());
    QSpinBox* offset = bindings.AddSpin(
        &parent, QStringLiteral("speOffset"), -32768, 32767, B::Member(&TRecord::Offset));
    // Each slot of Table gets its own spin box bound by index, named "speatt00db", "speatt01db"
    // and "speatt02db" by arg(i).
    std::array<QSpinBox*, 3> table {};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = bindings.AddSpin(
            &parent, QStringLiteral("speatt0%1db").arg(i), 0, 255, B::Element(&TRecord::Table, i));
    EXPECT_FALSE(bindings.Empty());
    // The object name passed to AddSpin becomes the widget's object name, which is why findChild
    // locates the control bound to slot 1.
    EXPECT_EQ(parent.findChild<QSpinBox*>(QStringLiteral("speatt01db")), table[1]);
    EXPECT_EQ(offset->minimum(), -32768);

    // The spy watches table[2] because the refresh moves it from 0 to 200; a refresh that emitted
    // valueChanged would leave a count of 1 here.
    QSignalSpy changes(table[2], &QSpinBox::valueChanged);
    bindings.Refresh(TRecord { -300, { 1, 2, 200 }, {}, false, 0 });
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(offset->value(), -300);
    EXPECT_EQ(table[2]->value(), 200);

    // These setValue calls stand in for the user's edits before Collect reads them back.
    offset->setValue(-5);
    table[0]->setValue(255);
    // Collected starts from different values, {7, {9, 9, 9}}, so each field that reads back proves
    // Collect wrote it: Offset becomes -5, Table[0] becomes 255, and Table[1] and Table[2] take 2
    // and 200, which the refresh left in their spin boxes.
    TRecord collected { 7, { 9, 9, 9 }, {}, false, 0 };
    bindings.Collect(collected);
    EXPECT_EQ(collected.Offset, -5);
    EXPECT_EQ(collected.Table, (std::array<uint8_t, 3> { 255, 2, 200 }));
}

// Captions come from the binding; texts, switches and sliders refresh silently like spin boxes,
// and a switch's text follows its state whether the refresh or the user set it.
TEST(ControlBindings, CaptionsTextsSwitchesAndSliders)
{
    // Here AddSpin takes one structure of name, caption, unit, minimum, maximum and accessor;
    // CaptionText joins caption and unit as "UL Gain [dB]".
    QWidget parent;
    B bindings;
    QSpinBox* gain = bindings.AddSpin(&parent,
        { QStringLiteral("speGain"), QStringLiteral("UL Gain"), QStringLiteral("dB"), 0, 30,
            B::Member(&TRecord::Offset) });
    // The 4 passed here becomes the line edit's maxLength, checked below.
    QLineEdit* name = bindings.AddText(
        &parent, QStringLiteral("edtName"), QStringLiteral("Name"), 4, B::Text(&TRecord::Name));
    // A switch shows its third text ("ON") when checked and its fourth ("OFF") when not; it starts
    // unchecked, so it reads "OFF".
    QAbstractButton* on = bindings.AddSwitch(&parent, QStringLiteral("btnOn"), QStringLiteral("PA"),
        QStringLiteral("ON"), QStringLiteral("OFF"), B::Member(&TRecord::On));
    // Duty has an empty unit, so its caption would carry no brackets.
    QSlider* duty = bindings.AddSlider(&parent,
        { QStringLiteral("tbDuty"), QStringLiteral("Duty"), QString(), 0, 255,
            B::Member(&TRecord::Duty) });
    EXPECT_EQ(gain->maximum(), 30);
    EXPECT_EQ(bindings.CaptionText(gain), QStringLiteral("UL Gain [dB]"));
    // For a switch, AddCaption shows the caption "PA" in a separate label, while the button itself
    // shows ON or OFF.
    EXPECT_EQ(bindings.AddCaption(&parent, on)->text(), QStringLiteral("PA"));
    EXPECT_EQ(name->maxLength(), 4);
    EXPECT_EQ(on->text(), QStringLiteral("OFF"));
    // Controls lists the widgets in the order they were added, whatever their kind.
    EXPECT_EQ(bindings.Controls(), (std::vector<QWidget*> { gain, name, on, duty }));

    QSignalSpy toggles(on, &QAbstractButton::toggled);
    QSignalSpy edits(name, &QLineEdit::textChanged);
    QSignalSpy moves(duty, &QSlider::valueChanged);
    // One refresh sets all four controls; the summed spies must stay at zero for texts, switches
    // and sliders alike.
    bindings.Refresh(TRecord { 12, {}, QStringLiteral("ab"), true, 99 });
    EXPECT_EQ(toggles.count() + edits.count() + moves.count(), 0);
    EXPECT_EQ(name->text(), QStringLiteral("ab"));
    EXPECT_TRUE(on->isChecked());
    EXPECT_EQ(on->text(), QStringLiteral("ON"));
    EXPECT_EQ(duty->value(), 99);

    // A user click flips the switch back to unchecked, and its text follows just as it did after
    // the refresh.
    on->click();
    EXPECT_EQ(on->text(), QStringLiteral("OFF"));
    name->setText(QStringLiteral("xyz"));
    duty->setValue(7);
    // Offset collects as 12 because gain still holds the refreshed value; only name, on and duty
    // were changed after the refresh.
    TRecord collected;
    bindings.Collect(collected);
    EXPECT_EQ(collected.Offset, 12);
    EXPECT_EQ(collected.Name, QStringLiteral("xyz"));
    EXPECT_FALSE(collected.On);
    EXPECT_EQ(collected.Duty, 7);
}

// An edit area watches its bound controls: the user's changes start its edit, refreshes do not,
// and other controls on the same tab (a scroll bar) are none of its business.
TEST(ControlBindings, AnEditAreaWatchesItsBoundControls)
{
    QWidget tab;
    B bindings;
    QSpinBox* gain
        = bindings.AddSpin(&tab, QStringLiteral("speGain"), 0, 30, B::Member(&TRecord::Offset));
    QLineEdit* name
        = bindings.AddText(&tab, QStringLiteral("edtName"), QString(), 8, B::Text(&TRecord::Name));
    // The scroll bar shares the tab with the bound controls but is not in Controls(), so the
    // editor never sees its changes.
    auto* scroll = new QScrollBar(Qt::Vertical, &tab);
    scroll->setRange(0, 100);
    auto* edit = new QPushButton(&tab);
    auto* cancel = new QPushButton(&tab);
    // The editor is built from the edit and cancel buttons, the shared logical state and the area
    // description.
    TOrvoLogicalInformation state;
    const TOrvoEditArea area { "status", 3, 7, 0, 5 };
    TOrvoTabEditor editor(edit, cancel, state, area, {});
    // Controls() returns a vector built at call time, so only controls bound before this call are
    // watched.
    editor.Watch(bindings.Controls());

    scroll->setValue(40);
    bindings.Refresh(TRecord { 9, {}, QStringLiteral("ab"), false, 0 });
    EXPECT_FALSE(editor.IsEditing());
    // A typed character is a user change and puts the editor into editing.
    QTest::keyClicks(name, QStringLiteral("c"));
    EXPECT_TRUE(editor.IsEditing());
    editor.Cancel();
    // After Cancel, a plain setValue also starts the edit again: only the refresh path is silent,
    // so the editor tells refreshes apart by their silence, not by keyboard input.
    gain->setValue(10);
    EXPECT_TRUE(editor.IsEditing());
}

} // namespace

namespace {

// A record declared with a field list: the controls made from it take the field's kind, range,
// step and unit, show the raw value in those units, and write back the raw value set would.
struct TListed
{
    uint8_t Time = 0; // tenths of a second
    int16_t Threshold = 0; // tenths of dB, moved in half dBs
    // Mode holds the raw choice value, not the combo index: raw 2 is the second entry, "Slave".
    uint8_t Mode = 0;
    uint8_t Enabled = 0;
    // Volts is shown as a computed, read-only label; 128 raw gives 128 × 33 / 2550 ≈ 1.656, shown
    // with two decimals as "1.66".
    uint8_t Volts = 0;
    QString Address;
};

// The choice values 0 and 2 are not consecutive, so the combo must map raw values to entries by
// value and not by position.
constexpr std::array ListedModes { TOrvoFieldChoice { 0, "Master" },
    TOrvoFieldChoice { 2, "Slave" } };

// Every macro entry is named with the "r." prefix ("r.Time" and so on), the names AddField looks
// up below. Address is built by hand with its own text getter and setter and an IPv4 format. Only
// Time asks for a live write, to page 2.
TOrvoFieldList<TListed> ListedFields()
{
    TOrvoField<TListed> address;
    address.Field.Name = QStringLiteral("r.Address");
    address.Field.Area = QStringLiteral("configuration");
    address.Field.Format = OrvoTextFormat(TOrvoFieldKind::IPv4, 0);
    address.GetText = [](const TListed& r) { return r.Address; };
    address.SetText = [](TListed& r, const QString& v) { r.Address = v; };
    return {
        ORVO_FIELD_ENTRY(TListed, "r.", Time)
            .Shown(OrvoDecimalFormat("s", 1, 10, 1))
            .In(QStringLiteral("configuration"))
            .Titled(QStringLiteral("Time"))
            .LiveWrite(2),
        ORVO_FIELD_ENTRY(TListed, "r.", Threshold)
            .Range(0, 300)
            .Shown(OrvoDecimalFormat("dB", 1, 10, 1, 5))
            .In(QStringLiteral("configuration")),
        ORVO_FIELD_ENTRY(TListed, "r.", Mode)
            .Shown(OrvoChoiceFormat(ListedModes))
            .In(QStringLiteral("configuration")),
        ORVO_FIELD_ENTRY(TListed, "r.", Enabled)
            .Shown(OrvoFlagFormat())
            .In(QStringLiteral("configuration"))
            .Titled(QStringLiteral("Enabled")),
        ORVO_FIELD_ENTRY(TListed, "r.", Volts).Shown(OrvoComputedFormat("V", 33, 2550, 2)),
        address,
    };
}

TEST(ControlBindings, ControlsMadeFromAFieldListTakeTheFieldsUnits)
{
    QWidget parent;
    TOrvoControlBindings<TListed> bindings;
    const TOrvoFieldList<TListed> list = ListedFields();
    QList<int> liveWrites;
    // The live-write callback is set before any field is added and receives the page number given
    // to LiveWrite.
    bindings.SetLiveWrite([&liveWrites](int page) { liveWrites << page; });
    // qobject_cast yields null if a field produced another widget kind, and the ASSERT below stops
    // the test before any null is used.
    auto* time = qobject_cast<QDoubleSpinBox*>(
        bindings.AddField(&parent, list, QStringLiteral("r.Time"), QStringLiteral("speTime")));
    auto* threshold = qobject_cast<QDoubleSpinBox*>(bindings.AddField(
        &parent, list, QStringLiteral("r.Threshold"), QStringLiteral("speThreshold")));
    auto* mode = qobject_cast<QComboBox*>(
        bindings.AddField(&parent, list, QStringLiteral("r.Mode"), QStringLiteral("cmbMode")));
    auto* enabled = qobject_cast<QCheckBox*>(bindings.AddField(
        &parent, list, QStringLiteral("r.Enabled"), QStringLiteral("chkEnabled")));
    auto* volts = qobject_cast<QLabel*>(
        bindings.AddField(&parent, list, QStringLiteral("r.Volts"), QStringLiteral("lblVolts")));
    auto* address = qobject_cast<QLineEdit*>(bindings.AddField(
        &parent, list, QStringLiteral("r.Address"), QStringLiteral("edtAddress")));
    ASSERT_TRUE(time && threshold && mode && enabled && volts && address);

    // Time's maximum 25.5 is 255, the largest uint8_t, shown in tenths; its step and decimals
    // follow the format, one tenth and one place.
    EXPECT_EQ(time->maximum(), 25.5);
    EXPECT_EQ(time->singleStep(), 0.1);
    EXPECT_EQ(time->decimals(), 1);
    // Threshold's Range(0, 300) in tenths gives 30.0, and its step of 5 tenths gives 0.5.
    EXPECT_EQ(threshold->maximum(), 30.0);
    EXPECT_EQ(threshold->singleStep(), 0.5);
    EXPECT_EQ(bindings.CaptionText(time), QStringLiteral("Time [s]"));
    EXPECT_EQ(enabled->text(), QStringLiteral("Enabled"));

    // In tenths, raw 25 shows as 2.5 and raw 105 as 10.5; Mode 2 selects "Slave" and Enabled 1
    // checks the box.
    bindings.Refresh(TListed { 25, 105, 2, 1, 128, QStringLiteral("10.0.0.1") });
    EXPECT_EQ(time->value(), 2.5);
    EXPECT_EQ(threshold->value(), 10.5);
    EXPECT_EQ(mode->currentText(), QStringLiteral("Slave"));
    EXPECT_TRUE(enabled->isChecked());
    EXPECT_EQ(volts->text(), QStringLiteral("1.66"));
    EXPECT_EQ(address->text(), QStringLiteral("10.0.0.1"));
    EXPECT_TRUE(liveWrites.isEmpty()) << "a refresh is no change of the user's";

    // Setting 0.3 on the live field fires the callback once with page 2; the later changes to
    // non-live fields add nothing.
    time->setValue(0.3);
    EXPECT_EQ(liveWrites, QList<int> { 2 });
    threshold->setValue(29.5);
    mode->setCurrentIndex(0);
    enabled->setChecked(false);
    address->setText(QStringLiteral("192.168.1.10"));
    TListed collected;
    bindings.Collect(collected);
    // The displayed 0.3 comes back as raw 3 and 29.5 as raw 295, each in its field's own integer
    // type.
    EXPECT_EQ(collected.Time, 3);
    EXPECT_EQ(collected.Threshold, 295);
    EXPECT_EQ(collected.Mode, 0);
    EXPECT_EQ(collected.Enabled, 0);
    EXPECT_EQ(collected.Address, QStringLiteral("192.168.1.10"));
    EXPECT_EQ(liveWrites, QList<int> { 2 }) << "only the time is written at once";

    // The same value typed in the window and given to set is the same raw number.
    const TOrvoWritableField& field = OrvoFindField(list, QStringLiteral("r.Time"))->Field;
    // The text parser used for set commands turns "0.3" into the same raw number the window
    // collected.
    EXPECT_EQ(
        OrvoParseFieldText(field.Format, field.Minimum, field.Maximum, QStringLiteral("0.3")).Raw,
        int64_t(collected.Time));

    // An address box lets only the start of an address be typed.
    address->clear();
    // The address box accepts "10." but rejects the letter, so "10.a" leaves only "10.".
    QTest::keyClicks(address, QStringLiteral("10.a"));
    EXPECT_EQ(address->text(), QStringLiteral("10."));
    // Each control knows its field, for the checks over every window.
    const auto bound = bindings.BoundFields();
    // Every field in the list was bound exactly once, so the pair count equals the list size;
    // pairs come in add order, which puts Threshold at index 1.
    ASSERT_EQ(bound.size(), list.size());
    EXPECT_EQ(bound[1].second, QStringLiteral("r.Threshold"));
}

} // namespace
