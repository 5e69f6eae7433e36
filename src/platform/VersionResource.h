#pragma once
// The program's version. Windows programs carry it in a version resource; this build carries
// the same number as a compile-time constant, which is what every edition reports.

#include <QString>

// "major.minor.release.build" of the running program.
QString OwnProgramVersionText();
// The version of the given program file: the build's own version when it names this program
// (by full path or by base name), empty for any other file.
QString ProgramFileVersionText(const QString& fileName);
