#pragma once
// Fixed texts shared by the connection dialog, the settings file and the links.

#include <QString>

inline const QString ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE
    = QStringLiteral("ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE");
inline const QString ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS
    = QStringLiteral("ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS");
inline const QString ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR
    = QStringLiteral("ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR");

inline constexpr char ConnectionFieldSeparator = ';';
