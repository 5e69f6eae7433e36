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

struct TRecord
{
    int16_t Offset = 0;
    std::array<uint8_t, 3> Table {};
    QString Name;
    bool On = false;
    uint8_t Duty = 0;
};

using B = TOrvoControlBindings<TRecord>;

TEST(ControlBindings, RefreshIsSilentAndCollectKeepsEachFieldsType)
{
    QWidget parent;
    B bindings;
    EXPECT_TRUE(bindings.Empty());
    QSpinBox* offset = bindings.AddSpin(
        &parent, QStringLiteral("speOffset"), -32768, 32767, B::Member(&TRecord::Offset));
    std::array<QSpinBox*, 3> table {};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = bindings.AddSpin(&parent, QStringLiteral("speatt0%1db").arg(i), 0, 255,
            B::Element(&TRecord::Table, i));
    EXPECT_FALSE(bindings.Empty());
    EXPECT_EQ(parent.findChild<QSpinBox*>(QStringLiteral("speatt01db")), table[1]);
    EXPECT_EQ(offset->minimum(), -32768);

    QSignalSpy changes(table[2], &QSpinBox::valueChanged);
    bindings.Refresh(TRecord { -300, { 1, 2, 200 }, {}, false, 0 });
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(offset->value(), -300);
    EXPECT_EQ(table[2]->value(), 200);

    offset->setValue(-5);
    table[0]->setValue(255);
    TRecord collected { 7, { 9, 9, 9 }, {}, false, 0 };
    bindings.Collect(collected);
    EXPECT_EQ(collected.Offset, -5);
    EXPECT_EQ(collected.Table, (std::array<uint8_t, 3> { 255, 2, 200 }));
}

// Captions come from the binding; texts, switches and sliders refresh silently like spin boxes,
// and a switch's text follows its state whether the refresh or the user set it.
TEST(ControlBindings, CaptionsTextsSwitchesAndSliders)
{
    QWidget parent;
    B bindings;
    QSpinBox* gain = bindings.AddSpin(&parent,
        { QStringLiteral("speGain"), QStringLiteral("UL Gain"), QStringLiteral("dB"), 0, 30,
            B::Member(&TRecord::Offset) });
    QLineEdit* name = bindings.AddText(
        &parent, QStringLiteral("edtName"), QStringLiteral("Name"), 4, B::Text(&TRecord::Name));
    QAbstractButton* on = bindings.AddSwitch(&parent, QStringLiteral("btnOn"), QStringLiteral("PA"),
        QStringLiteral("ON"), QStringLiteral("OFF"), B::Member(&TRecord::On));
    QSlider* duty = bindings.AddSlider(&parent,
        { QStringLiteral("tbDuty"), QStringLiteral("Duty"), QString(), 0, 255,
            B::Member(&TRecord::Duty) });
    EXPECT_EQ(gain->maximum(), 30);
    EXPECT_EQ(bindings.CaptionText(gain), QStringLiteral("UL Gain [dB]"));
    EXPECT_EQ(bindings.AddCaption(&parent, on)->text(), QStringLiteral("PA"));
    EXPECT_EQ(name->maxLength(), 4);
    EXPECT_EQ(on->text(), QStringLiteral("OFF"));
    EXPECT_EQ(bindings.Controls(), (std::vector<QWidget*> { gain, name, on, duty }));

    QSignalSpy toggles(on, &QAbstractButton::toggled);
    QSignalSpy edits(name, &QLineEdit::textChanged);
    QSignalSpy moves(duty, &QSlider::valueChanged);
    bindings.Refresh(TRecord { 12, {}, QStringLiteral("ab"), true, 99 });
    EXPECT_EQ(toggles.count() + edits.count() + moves.count(), 0);
    EXPECT_EQ(name->text(), QStringLiteral("ab"));
    EXPECT_TRUE(on->isChecked());
    EXPECT_EQ(on->text(), QStringLiteral("ON"));
    EXPECT_EQ(duty->value(), 99);

    on->click();
    EXPECT_EQ(on->text(), QStringLiteral("OFF"));
    name->setText(QStringLiteral("xyz"));
    duty->setValue(7);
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
    auto* scroll = new QScrollBar(Qt::Vertical, &tab);
    scroll->setRange(0, 100);
    auto* edit = new QPushButton(&tab);
    auto* cancel = new QPushButton(&tab);
    TOrvoLogicalInformation state;
    const TOrvoEditArea area { "status", 3, 7, 0, 5 };
    TOrvoTabEditor editor(edit, cancel, state, area, {});
    editor.Watch(bindings.Controls());

    scroll->setValue(40);
    bindings.Refresh(TRecord { 9, {}, QStringLiteral("ab"), false, 0 });
    EXPECT_FALSE(editor.IsEditing());
    QTest::keyClicks(name, QStringLiteral("c"));
    EXPECT_TRUE(editor.IsEditing());
    editor.Cancel();
    gain->setValue(10);
    EXPECT_TRUE(editor.IsEditing());
}

} // namespace
