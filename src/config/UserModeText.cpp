/*
 * Returns the status-bar suffix for a user type, with a leading space; Default gives an empty
 * string.
 */
#include "config/UserModeText.h"

QString UserModeText(TUserType type)
{
    switch (type) {
    case TUserType::Technical:
        return QStringLiteral(" Technical Mode");
    case TUserType::Engineer:
        return QStringLiteral(" Engineer Mode");
    case TUserType::Default:
        break;
    }
    return {};
}
