/*
 * Reads a catalogue definition held as "NAME=value" lines. OrvoCatalogueSummaryOf builds the
 * Device Model tab's summary by looking up each wanted name with OrvoCatalogueValue. It parses the
 * eight nominal values as catalogue numbers.
 */
#include "devices/catalogue/OrvoCatalogueDefinition.h"

#include "devices/catalogue/OrvoCatalogueNumber.h"

const std::array<const char*, 8> OrvoCatalogueNominalNames { "DEVICEUPLINKGAIN",
    "DEVICEDOWNLINKGAIN", "DEVICEUPLINKPOWER", "DEVICEDOWNLINKPOWER", "DEVICEUPLINKATTRANGE",
    "DEVICEDOWNLINKATTRANGE", "DEVICEUPLINKAGCATTRANGE", "DEVICEDOWNLINKAGCATTRANGE" };

QString OrvoCatalogueValue(const QStringList& lines, const QString& name)
{
    for (const QString& line : lines) {
        // Only the first '=' splits a line, so a value may itself contain '='. Lines without one
        // are skipped. The first line whose trimmed name matches wins, and later duplicates are
        // ignored.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed() == name)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

TOrvoCatalogueSummary OrvoCatalogueSummaryOf(const QString& ciu, const QStringList& lines)
{
    TOrvoCatalogueSummary s;
    s.CIU = ciu.trimmed();
    s.CustomerModel = OrvoCatalogueValue(lines, QStringLiteral("DEVICECUSTOMERMODEL"));
    s.Description = OrvoCatalogueValue(lines, QStringLiteral("DEVICEDESCRIPTION"));
    s.FilterDescription = OrvoCatalogueValue(lines, QStringLiteral("DEVICEFILTERSDESCRIPTION"));
    // A missing or non-numeric value gives 0, and the cast keeps only the low byte: "300" gives
    // 300, stored as 44.
    for (std::size_t i = 0; i < s.Nominal.size(); ++i)
        s.Nominal[i] = uint8_t(OrvoCatalogueNumber(
            OrvoCatalogueValue(lines, QString::fromLatin1(OrvoCatalogueNominalNames[i]))));
    return s;
}
