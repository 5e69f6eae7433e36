// Typing into a bounded box: a number beyond the range becomes the nearest end of the range
// instead of losing the keystroke that crossed it.

#include "gui/common/ClampingSpinBox.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ClampingSpinBox, TypedNumbersAreBroughtIntoTheRange)
{
    struct Case
    {
        const char* typed;
        int value;
    };
    const Case cases[] = {
        { "17", 17 }, { "25", 18 }, // a plain box keeps "2"
        { "180", 18 }, { "-3", 0 }, { "0", 0 },
        { "7x", 7 }, // a letter is refused, the number before it stays
    };
    for (const Case& c : cases) {
        TClampingSpinBox box;
        box.setRange(0, 18);
        box.setValue(9);
        box.show();
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        QTest::keyClick(&box, Qt::Key_Enter);
        EXPECT_EQ(box.value(), c.value) << c.typed;
        EXPECT_EQ(box.text(), QString::number(c.value)) << c.typed;
    }
}

} // namespace
