/*
 * Exercises three widget helpers on real Qt widgets. SetControlValueSilently must set spin boxes,
 * combo boxes, check boxes, line edits, sliders and checkable tool buttons without emitting their
 * change signals, and must return false for a null or unsupported widget. EnableChildren must
 * switch only a container's direct children. FindParentFrame must find a TOrvoFrame no more than
 * twenty parents up. Child widgets are owned by their stack-allocated parents, so each test cleans
 * up on exit.
 */
#include "gui/common/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(SetControlValueSilently, SetsValuesWithoutFiringSignals)
{
    QSpinBox spin;
    spin.setRange(0, 100);
    // Each spy is created before its silent set, so any signal that set emitted would be counted;
    // all six spies are checked together afterwards.
    QSignalSpy spinSpy(&spin, &QSpinBox::valueChanged);
    EXPECT_TRUE(SetControlValueSilently(&spin, 42));
    EXPECT_EQ(spin.value(), 42);

    QComboBox combo;
    combo.addItems({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    QSignalSpy comboSpy(&combo, &QComboBox::currentIndexChanged);
    EXPECT_TRUE(SetControlValueSilently(&combo, 2));
    EXPECT_EQ(combo.currentIndex(), 2);
    // Setting by text selects the item with that text, which moves the index from 2 back to 1.
    EXPECT_TRUE(SetControlValueSilently(&combo, QStringLiteral("b")));
    EXPECT_EQ(combo.currentIndex(), 1);

    QCheckBox check;
    QSignalSpy checkSpy(&check, &QCheckBox::toggled);
    EXPECT_TRUE(SetControlValueSilently(&check, true));
    EXPECT_TRUE(check.isChecked());

    QLineEdit edit;
    QSignalSpy editSpy(&edit, &QLineEdit::textChanged);
    // The extra colour is applied to the edit's Base palette role, as the check two lines down
    // shows.
    EXPECT_TRUE(SetControlValueSilently(&edit, QStringLiteral("851.0125"), Qt::yellow));
    EXPECT_EQ(edit.text(), QStringLiteral("851.0125"));
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(Qt::yellow));

    QSlider slider;
    slider.setRange(0, 20);
    QSignalSpy sliderSpy(&slider, &QSlider::valueChanged);
    EXPECT_TRUE(SetControlValueSilently(&slider, 7));
    EXPECT_EQ(slider.value(), 7);

    QToolButton speed;
    speed.setCheckable(true);
    QSignalSpy speedSpy(&speed, &QToolButton::toggled);
    EXPECT_TRUE(SetControlValueSilently(&speed, true));
    EXPECT_TRUE(speed.isChecked());

    // No spy may have recorded anything, so no blocked signal leaked through any of the six
    // control kinds.
    for (QSignalSpy* s : { &spinSpy, &comboSpy, &checkSpy, &editSpy, &sliderSpy, &speedSpy })
        EXPECT_EQ(s->count(), 0);
    // Signals work again afterwards.
    spin.setValue(1);
    EXPECT_EQ(spinSpy.count(), 1);
    // A null pointer and a plain QWidget, which is none of the supported controls, both return
    // false.
    EXPECT_FALSE(SetControlValueSilently(nullptr, 1));
    QWidget plain;
    EXPECT_FALSE(SetControlValueSilently(&plain, 1));
}

TEST(EnableChildren, OnlyDirectChildren)
{
    QWidget container;
    auto* a = new QLineEdit(&container);
    auto* inner = new QWidget(&container);
    auto* deep = new QLineEdit(inner);
    EnableChildren(&container, false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    // The grandchild is disabled through its parent, not touched itself.
    EXPECT_FALSE(deep->isEnabled());
    // Qt sets WA_ForceDisabled only on a widget disabled explicitly, so its absence here shows the
    // grandchild inherits its disabled state from inner; that is why re-enabling the children
    // re-enables it too.
    EXPECT_FALSE(deep->testAttribute(Qt::WA_ForceDisabled));
    EnableChildren(&container, true);
    EXPECT_TRUE(deep->isEnabled());
    // A null container must be accepted without a crash.
    EnableChildren(nullptr, true);
}

TEST(FindParentFrame, SearchesAtMostTwentyParents)
{
    TOrvoFrame frame;
    QWidget* w = &frame;
    // Nineteen nested widgets under the frame, so the edit created below them has the frame as its
    // twentieth ancestor.
    for (int i = 0; i < 19; ++i)
        w = new QWidget(w);
    auto* near = new QLineEdit(w); // frame is its 20th parent
    EXPECT_EQ(FindParentFrame(near), &frame);
    auto* far = new QLineEdit(near); // 21st
    // One level deeper the frame is the twenty-first ancestor, past the search limit, so nothing
    // is found.
    EXPECT_EQ(FindParentFrame(far), nullptr);
    QLineEdit orphan;
    EXPECT_EQ(FindParentFrame(&orphan), nullptr);
    EXPECT_EQ(FindParentFrame(nullptr), nullptr);
}

} // namespace
