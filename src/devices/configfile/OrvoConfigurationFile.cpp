/*
 * Builds the lines of the configuration text file and reads its machine section back into page
 * bytes. The writers are independent. Parse finds the first page's tag, requires each spec's tag
 * on the following lines in order and then SN0, and only then decodes the pages through
 * LineValues, keeping each value's low byte. A page with too few values is listed in
 * IncompletePages while the others still load.
 */
#include "devices/configfile/OrvoConfigurationFile.h"

#include "common/quintarfunctions.h"

namespace OrvoConfigurationFile {

QString Dashes(int count)
{
    return QString(count, QLatin1Char('-'));
}

QStringList ReportHeader(const QString& customerModel, const QString& serialNumber)
{
    return { Dashes(53), QStringLiteral("  Quintar Repeater - Configuration Information"),
        Dashes(53), QString(), QStringLiteral(" Device Model: ") + TrimText(customerModel),
        QStringLiteral(" SerialNumber: ") + TrimText(serialNumber), QString() };
}

QString PageLine(int page, const QByteArray& bytes, bool signedValues, bool trailingSeparator)
{
    QStringList values;
    values.reserve(bytes.size());
    // Signed pages show byte 0xFF as -1; unsigned ones show it as 255.
    for (char c : bytes)
        values << QString::number(signedValues ? int(int8_t(c)) : int(uint8_t(c)));
    QString line = QStringLiteral("CFG") + QString::number(page) + QLatin1Char('=')
        + values.join(QLatin1Char(','));
    // An empty page gets no lone comma after the "=".
    if (trailingSeparator && !values.isEmpty())
        line += QLatin1Char(',');
    return line;
}

QStringList MachineSectionHeader()
{
    return { Dashes(55), QStringLiteral("Binary"), Dashes(55) };
}

QString SerialNumberLine(const QString& storedSerialNumber)
{
    return QStringLiteral("SN0=") + storedSerialNumber;
}

QString DefaultFileName(const QString& customerModel, const QString& serialNumber)
{
    QString name
        = TrimText(customerModel) + QStringLiteral("_SN") + serialNumber + QStringLiteral(".txt");
    for (QChar& c : name) {
        // Control characters and the characters that path syntax reserves become '_'. Model "A/B"
        // with serial 12345678 gives "A_B_SN12345678.txt".
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return name;
}

QList<int> LineValues(const QString& line)
{
    QList<int> out;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return out;
    const QStringList fields = line.mid(eq + 1).split(QLatin1Char(','));
    for (const QString& f : fields) {
        // Stops at the first empty field, so a trailing comma ends the list cleanly. A gap in the
        // middle drops the rest: "CFG0=1,2,,3" gives {1, 2}.
        if (TrimText(f).isEmpty())
            break;
        out << StrToIntSafe(f);
    }
    return out;
}

namespace {
QString tagOf(int page)
{
    return QStringLiteral("CFG") + QString::number(page);
}
} // namespace

TLoadedConfiguration Parse(
    const QString& text, const QList<TPageSpec>& pages, const QList<int>& serialNumberLengths)
{
    TLoadedConfiguration out;
    if (pages.isEmpty())
        return out;
    // Lines written with CRLF endings lose their '\r', so tag and serial number checks see the
    // same text either way.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    qsizetype first = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Tags are matched anywhere in the line, so report lines above the machine section are
        // passed over until the first page's tag appears.
        if (lines.at(i).contains(tagOf(pages.first().Page))) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return out;
    // The tagged lines follow each other in the model's order, then the serial number.
    QStringList tagged;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        const qsizetype i = first + k;
        // A missing or out-of-order tag returns with Complete false and no pages, so nothing is
        // written.
        if (i >= lines.size() || !lines.at(i).contains(tagOf(pages.at(k).Page)))
            return out;
        tagged << lines.at(i);
    }
    const qsizetype snIndex = first + pages.size();
    if (snIndex >= lines.size() || !lines.at(snIndex).contains(QStringLiteral("SN0")))
        return out;
    // Set only once every tag and SN0 sit on consecutive lines. Pages are decoded after this.
    out.Complete = true;

    for (qsizetype k = 0; k < pages.size(); ++k) {
        const QList<int> values = LineValues(tagged.at(k));
        const TPageSpec& spec = pages.at(k);
        if (values.size() < spec.ByteCount) {
            out.IncompletePages << spec.Page;
            continue;
        }
        QByteArray bytes;
        bytes.reserve(spec.ByteCount);
        // Values past ByteCount are ignored, and each kept value is cut to its low byte: -1
        // becomes 255 and 300 becomes 44.
        for (int v = 0; v < spec.ByteCount; ++v)
            bytes.append(char(values.at(v) & 0xFF));
        out.Pages.append({ spec.Page, bytes });
    }
    const QString snLine = lines.at(snIndex);
    const QString sn = snLine.mid(snLine.indexOf(QLatin1Char('=')) + 1);
    // Without an '=', indexOf gives -1 and mid(0) would return the whole line, hence the check.
    // The length must be one of the accepted ones, 8 by default.
    if (snLine.contains(QLatin1Char('=')) && serialNumberLengths.contains(int(sn.size())))
        out.SerialNumber = sn;
    return out;
}

} // namespace OrvoConfigurationFile
