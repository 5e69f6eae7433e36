#pragma once
// The console ships in several editions that differ only in branding. The program file's base
// name chooses one: "porvo" runs the default edition, and the same program installed under
// another edition's name runs that edition.

#include <QList>
#include <QString>

#include <cstdint>

struct TOrvoEdition
{
    QString Key; // the program's base name in upper case; also its key in the update list
    QString LongName; // splash text and application title
    QString ProductName; // window caption
    QString InstallerLocation; // opened by the download link
    QString OwnerLine; // the splash's third line
    int SplashPicture = 0; // 0 the maker's own picture, 1 and 2 the partners' pictures
    uint32_t TextColour = 0; // 0xRRGGBB; the core has no colour type
};

// The address of the update list, over HTTPS so that a network in between cannot fake a release.
inline const QString OrvoUpdateListUrl
    = QStringLiteral("https://updates.dirazovi.example/porvo/lastversions.txt");

const QList<TOrvoEdition>& OrvoEditions();
const TOrvoEdition& DefaultOrvoEdition();

// The part of a program file's name before its first ".", without folders, in upper case.
QString ProgramBaseName(const QString& programFile);
// The edition whose key is the program's base name; the default edition for any other name.
const TOrvoEdition& EditionForProgram(const QString& programFile);
// The running program's edition.
const TOrvoEdition& CurrentOrvoEdition();
