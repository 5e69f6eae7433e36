// Setting device fields by name: which assignments are refused and why, how the accepted ones
// are grouped into the Accepts of their edit areas, and that every model's writable fields are
// among the fields it reports.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/report/OrvoFieldSettings.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

const std::vector<TOrvoWritableField> Writable {
    { QStringLiteral("a"), QStringLiteral("status"), 0, 18 },
    { QStringLiteral("f"), QStringLiteral("status"), 0, 1, true },
    { QStringLiteral("c"), QStringLiteral("configuration"), -5, 255 },
    { QStringLiteral("t"), QStringLiteral("serial number"), 0, 0, false,
        [](const QString& text) {
            return text.size() == 3 ? QString() : QStringLiteral("three characters");
        },
        QStringLiteral("abc") },
};
const QStringList Known { QStringLiteral("a"), QStringLiteral("f"), QStringLiteral("c"),
    QStringLiteral("t"), QStringLiteral("r") };

QList<TOrvoFieldAssignment> Assignments(std::initializer_list<const char*> texts)
{
    QList<TOrvoFieldAssignment> out;
    for (const char* t : texts) {
        const QString s = QString::fromLatin1(t);
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        out.append({ s.left(eq), s.mid(eq + 1) });
    }
    return out;
}

TEST(FieldSettings, AcceptedChangesAreGroupedByAreaInTheOrderNamed)
{
    const TOrvoFieldSettingPlan plan = OrvoPlanFieldSettings(
        Assignments({ "c=-5", "a=18", "t=123", "f=true" }), Writable, Known);
    EXPECT_TRUE(plan.Problems.isEmpty()) << plan.Problems.join(QLatin1Char('\n')).toStdString();
    // A text goes as it is, even one that reads as a number.
    const QList<TOrvoAreaChanges> expected {
        { QStringLiteral("configuration"), { { QStringLiteral("c"), -5 } } },
        { QStringLiteral("status"), { { QStringLiteral("a"), 18 }, { QStringLiteral("f"), 1 } } },
        { QStringLiteral("serial number"), { { QStringLiteral("t"), 0, QStringLiteral("123") } } },
    };
    EXPECT_EQ(plan.Areas, expected);
}

TEST(FieldSettings, RefusedAssignmentsAreNamedAndLeaveNothingToWrite)
{
    struct Case
    {
        std::initializer_list<const char*> assignments;
        const char* problem;
    };
    const Case cases[] = {
        { { "x=1" }, "this device has no field x" },
        { { "r=1" }, "r is read-only" },
        { { "a=19" }, "a takes 0 to 18, not 19" },
        { { "a=-1" }, "a takes 0 to 18, not -1" },
        { { "c=-6" }, "c takes -5 to 255, not -6" },
        { { "f=2" }, "f is true or false, not '2'" },
        { { "a=true" }, "a is a whole number, not 'true'" },
        { { "a=1.5" }, "a is a whole number, not '1.5'" },
        { { "a=1", "a=2" }, "a is given more than once" },
        { { "t=abcd" }, "t takes three characters, not 'abcd'" },
        { { "t=" }, "t takes three characters, not ''" },
        // A refusal anywhere keeps the good assignments from being written too.
        { { "a=1", "c=3", "x=1" }, "this device has no field x" },
    };
    for (const Case& c : cases) {
        const TOrvoFieldSettingPlan plan
            = OrvoPlanFieldSettings(Assignments(c.assignments), Writable, Known);
        EXPECT_EQ(plan.Problems, QStringList { QString::fromLatin1(c.problem) }) << c.problem;
        EXPECT_TRUE(plan.Areas.isEmpty()) << c.problem;
    }
}

TEST(FieldSettings, ValuesAreWholeNumbersOrFlags)
{
    EXPECT_EQ(OrvoParseFieldValue(QStringLiteral("-32768")), -32768);
    EXPECT_EQ(OrvoParseFieldValue(QStringLiteral("true")), 1);
    EXPECT_EQ(OrvoParseFieldValue(QStringLiteral("false")), 0);
    for (const char* bad : { "", "1.5", "0x10", "True", "7dB" })
        EXPECT_FALSE(OrvoParseFieldValue(QString::fromLatin1(bad))) << bad;
}

// Before the device is known, a value that is no number or flag can only be for a text field,
// and those are the identity texts.
TEST(FieldSettings, OnlyAnIdentityTextTakesAWordBeforeTheDeviceIsKnown)
{
    EXPECT_TRUE(OrvoFieldValueMayFit(QStringLiteral("fSerialNumber"), QStringLiteral("1234AB")));
    EXPECT_TRUE(OrvoFieldValueMayFit(
        QStringLiteral("fStatusChainUplink.Attenuation"), QStringLiteral("7")));
    EXPECT_FALSE(OrvoFieldValueMayFit(
        QStringLiteral("fStatusChainUplink.Attenuation"), QStringLiteral("seven")));
}

// A program sets what it reads: every writable field of a model is one its fields name, with a
// range and an area the model's Accept knows.
TEST(FieldSettings, EveryWritableFieldIsAReportedField)
{
    for (const TOrvoModel& m : OrvoModels()) {
        if (!m.Settings.Fields)
            continue;
        ASSERT_TRUE(m.Fields) << m.Name.toStdString();
        ASSERT_TRUE(m.Settings.Accept) << m.Name.toStdString();
        const std::unique_ptr<TClassOrvoDeviceInfo> device = m.CreateDevice();
        QStringList names;
        for (const TOrvoDeviceField& f : OrvoReport::IdentityFields())
            names << f.Name;
        for (const TOrvoDeviceField& f : m.Fields(*device))
            names << f.Name;
        const std::vector<TOrvoWritableField> writable = m.Settings.Fields(*device);
        EXPECT_FALSE(writable.empty()) << m.Name.toStdString();
        for (const TOrvoWritableField& w : writable) {
            EXPECT_TRUE(names.contains(w.Name))
                << m.Name.toStdString() << " " << w.Name.toStdString();
            EXPECT_LE(w.Minimum, w.Maximum) << w.Name.toStdString();
            if (w.IsText())
                EXPECT_TRUE(w.TextProblem(w.Example).isEmpty()) << w.Name.toStdString();
            EXPECT_FALSE(w.Area.isEmpty()) << w.Name.toStdString();
        }
    }
}

} // namespace
