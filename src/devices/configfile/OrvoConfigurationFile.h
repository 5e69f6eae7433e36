#pragma once
// The device configuration text file: a report for people, never read back, followed by the
// machine section that holds the bytes of every configuration page write and the serial number.
//
//   -----------------------------------------------------  (53)
//     Quintar Repeater - Configuration Information
//   -----------------------------------------------------
//
//    Device Model: <customer model>
//    SerialNumber: <serial number>
//
//   <the model's report, sections ruled with 46 dashes>
//   -------------------------------------------------------  (55)
//   Binary
//   -------------------------------------------------------
//   CFG0=v,v,...
//   ...
//   SN0=<serial number as stored>
//
// Loading is all or nothing for the set of tagged lines, then page by page: a page with fewer
// values than its write carries is skipped, and the serial number is written only when it has
// exactly the stored length the device takes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace OrvoConfigurationFile {

QString Dashes(int count);

// The report header: dash rules, title, model and serial number, ending with an empty line.
QStringList ReportHeader(const QString& customerModel, const QString& serialNumber);

// One machine-section page line: "CFG" + page + "=" and the byte values separated by ",".
// Signed pages show bytes 128..255 as negative values. With `trailingSeparator` every value is
// followed by "," (the format some pages have always had).
QString PageLine(
    int page, const QByteArray& bytes, bool signedValues = false, bool trailingSeparator = false);

// The dash rules and "Binary" title that open the machine section.
QStringList MachineSectionHeader();
QString SerialNumberLine(const QString& storedSerialNumber);

// The name a save dialog proposes: trimmed customer model + "_SN" + serial number + ".txt".
// Characters a file name cannot carry are replaced, so a device's text never picks a folder.
QString DefaultFileName(const QString& customerModel, const QString& serialNumber);

struct TPageSpec
{
    int Page = 0;
    int ByteCount = 0; // how many bytes its write request carries
};

struct TLoadedConfiguration
{
    // False when a tagged line of the set was missing: nothing may be written at all.
    bool Complete = false;
    // The pages that had all their values, in the order of the specs given.
    QList<QPair<int, QByteArray>> Pages;
    // Set only when the text after "SN0=" has exactly the accepted length.
    std::optional<QString> SerialNumber;
    // Pages skipped because they had too few values.
    QList<int> IncompletePages;
};

// Reads lines up to the first one holding "CFG" + the first page; each following line must
// hold the next page tag in order and then "SN0". Values are taken up to the first empty
// field; a value that is not a number counts as 0 and keeps its low byte.
TLoadedConfiguration Parse(const QString& text, const QList<TPageSpec>& pages,
    const QList<int>& serialNumberLengths = { 8 });

// The values after the first "=" of a line, up to the first empty field.
QList<int> LineValues(const QString& line);

} // namespace OrvoConfigurationFile
