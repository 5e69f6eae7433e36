#include "link/OrvoComm_v2.h"

#include <thread>

TClassOrvoComm_v2::TClassOrvoComm_v2()
    : fProtocol(std::make_unique<TOrvoProtocol>())
    , fLog(std::make_unique<TOrvoLogMem>())
{
}

TClassOrvoComm_v2::~TClassOrvoComm_v2() = default;

void TClassOrvoComm_v2::LogLine(const QString& text)
{
    // The queue is busy only for the few instructions of another Add or take, and a full queue
    // (nobody draining it) gives up after the same short bound.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (fLog->Add(text))
            return;
        std::this_thread::yield();
    }
}
