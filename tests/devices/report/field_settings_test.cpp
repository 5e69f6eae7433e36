// Setting device fields by name: which assignments are refused and why, how the accepted ones
// are grouped into the Accepts of their edit areas, and that every model's writable fields are
// among the fields it reports.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/report/OrvoFieldSettings.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Values and names for "m"; "slave" in lower case still maps to 1, as the first test shows.
constexpr std::array ModeChoices { TOrvoFieldChoice { 0, "Master" },
    TOrvoFieldChoice { 1, "Slave" } };

// Each entry gives a name, an area, a minimum and a maximum, then optionally a true/false flag, a
// text refusal with its example, and a format. "f" takes true or false, "t" is a text checked by
// its refusal, "d" holds tenths of dB, and "ip" and "apn" are texts by their format.
const std::vector<TOrvoWritableField> Writable {
    { QStringLiteral("a"), QStringLiteral("status"), 0, 18 },
    { QStringLiteral("f"), QStringLiteral("status"), 0, 1, true },
    { QStringLiteral("c"), QStringLiteral("configuration"), -5, 255 },
    { QStringLiteral("t"), QStringLiteral("serial number"), 0, 0, false,
        [](const QString& text) {
            // An empty string accepts the text; any other string is the reason given, as in "t
            // takes three characters, not 'abcd'".
            return text.size() == 3 ? QString() : QStringLiteral("three characters");
        },
        QStringLiteral("abc") },
    // Tenths of dB the window moves in half dBs.
    { QStringLiteral("d"), QStringLiteral("configuration"), 0, 300, false, {}, {},
        OrvoDecimalFormat("dB", 1, 10, 1, 5) },
    { QStringLiteral("m"), QStringLiteral("configuration"), 0, 1, false, {}, {},
        OrvoChoiceFormat(ModeChoices) },
    { QStringLiteral("ip"), QStringLiteral("configuration"), 0, 0, false, {}, {},
        OrvoTextFormat(TOrvoFieldKind::IPv4, 0) },
    { QStringLiteral("apn"), QStringLiteral("configuration"), 0, 0, false, {}, {},
        OrvoTextFormat(TOrvoFieldKind::Text, 16) },
};
// Names the device reports. "r" is listed here but is not writable, so it is refused as read-only;
// a name in neither list is refused as having no field.
const QStringList Known { QStringLiteral("a"), QStringLiteral("f"), QStringLiteral("c"),
    QStringLiteral("t"), QStringLiteral("r"), QStringLiteral("d"), QStringLiteral("m"),
    QStringLiteral("ip"), QStringLiteral("apn") };

// Splits each text at its first '=': "t=" gives the name "t" and an empty value.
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
    // Areas come in the order their first field is named (configuration from "c", then status,
    // then serial number), and fields keep their named order within each area. "d=10.5dB" becomes
    // 105 tenths and "f=on" becomes 1.
    const TOrvoFieldSettingPlan plan = OrvoPlanFieldSettings(
        Assignments({ "c=-5", "a=18", "t=123", "f=on", "d=10.5dB", "m=slave", "ip=10.1.2.3" }),
        Writable, Known);
    // Prints any problems, one per line, when the check fails.
    EXPECT_TRUE(plan.Problems.isEmpty()) << plan.Problems.join(QLatin1Char('\n')).toStdString();
    // A text goes as it is, even one that reads as a number.
    const QList<TOrvoAreaChanges> expected {
        { QStringLiteral("configuration"),
            { { QStringLiteral("c"), -5 }, { QStringLiteral("d"), 105 }, { QStringLiteral("m"), 1 },
                { QStringLiteral("ip"), 0, QStringLiteral("10.1.2.3") } } },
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
    // Each message names the field, what it takes and the text given, then adds the nearest values
    // it holds or a note on the unit where one applies.
    const Case cases[] = {
        { { "x=1" }, "this device has no field x" },
        { { "r=1" }, "r is read-only" },
        { { "a=19" }, "a takes a whole number from 0 to 18, not '19'" },
        { { "a=-1" }, "a takes a whole number from 0 to 18, not '-1'" },
        { { "c=-6" }, "c takes a whole number from -5 to 255, not '-6'" },
        { { "f=2" }, "f takes true or false, not '2'" },
        { { "a=true" }, "a takes a whole number from 0 to 18, not 'true'" },
        { { "a=1.5" },
            "a takes a whole number from 0 to 18, not '1.5': the nearest it holds: 1 or 2" },
        { { "a=1dB" }, "a takes a whole number from 0 to 18, not '1dB': it takes no unit" },
        { { "d=10.3" },
            "d takes a decimal from 0.0 to 30.0 dB in steps of 0.5, not '10.3': the nearest it "
            "holds: 10.0 dB or 10.5 dB" },
        { { "d=10.5dBm" },
            "d takes a decimal from 0.0 to 30.0 dB in steps of 0.5, not '10.5dBm': its unit is "
            "dB" },
        { { "d=31" }, "d takes a decimal from 0.0 to 30.0 dB in steps of 0.5, not '31'" },
        { { "m=Repeater" }, "m takes one of Master (0), Slave (1), not 'Repeater'" },
        { { "ip=10.0.0.256" }, "ip takes an IPv4 address such as 192.168.1.10, not '10.0.0.256'" },
        { { "ip=7" }, "ip takes an IPv4 address such as 192.168.1.10, not '7'" },
        { { "apn=internet.example.operator" },
            "apn takes a text of up to 16 characters, not 'internet.example.operator'" },
        { { "a=1", "a=2" }, "a is given more than once" },
        { { "t=abcd" }, "t takes three characters, not 'abcd'" },
        { { "t=" }, "t takes three characters, not ''" },
        // A refusal anywhere keeps the good assignments from being written too.
        { { "a=1", "c=3", "x=1" }, "this device has no field x" },
    };
    // Every case must yield exactly one problem and no areas at all.
    for (const Case& c : cases) {
        const TOrvoFieldSettingPlan plan
            = OrvoPlanFieldSettings(Assignments(c.assignments), Writable, Known);
        EXPECT_EQ(plan.Problems, QStringList { QString::fromLatin1(c.problem) }) << c.problem;
        EXPECT_TRUE(plan.Areas.isEmpty()) << c.problem;
    }
}

// A program sets what it reads: every writable field of a model is one its fields name, with a
// range and an area the model's Accept knows.
TEST(FieldSettings, EveryWritableFieldIsAReportedField)
{
    // Only models with writable fields take part.
    for (const TOrvoModel& m : OrvoModels()) {
        if (!m.Settings.Fields)
            continue;
        ASSERT_TRUE(m.Fields) << m.Name.toStdString();
        ASSERT_TRUE(m.Settings.Accept) << m.Name.toStdString();
        const std::unique_ptr<TClassOrvoDeviceInfo> device = m.CreateDevice();
        QStringList names;
        // The identity fields that every report shows count along with the model's own fields.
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
            // A text field's own example must pass its own refusal.
            if (w.IsText())
                EXPECT_TRUE(w.TextRefusal(w.Example).isEmpty()) << w.Name.toStdString();
            // Every writable field names an area, since accepted changes are grouped by it.
            EXPECT_FALSE(w.Area.isEmpty()) << w.Name.toStdString();
        }
    }
}

} // namespace
