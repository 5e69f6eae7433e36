// Controls bound to record fields: a refresh shows the record without counting as an edit, and
// what the user set comes back into the record in the field's own type.

#include "devices/window/OrvoControlBindings.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

struct TRecord
{
    int16_t Offset = 0;
    std::array<uint8_t, 3> Table {};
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
    bindings.Refresh(TRecord { -300, { 1, 2, 200 } });
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(offset->value(), -300);
    EXPECT_EQ(table[2]->value(), 200);

    offset->setValue(-5);
    table[0]->setValue(255);
    TRecord collected { 7, { 9, 9, 9 } };
    bindings.Collect(collected);
    EXPECT_EQ(collected.Offset, -5);
    EXPECT_EQ(collected.Table, (std::array<uint8_t, 3> { 255, 2, 200 }));
}

} // namespace
