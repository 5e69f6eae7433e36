#pragma once

#include "logging/OrvoLog.h"

// The in-memory queue that links, device classes and windows own; it is drained by whoever
// drives its producer, never flushed by itself.
class TOrvoLogMem : public TOrvoLog
{
public:
    using TOrvoLog::TOrvoLog;
    void Flush() override { }
};
