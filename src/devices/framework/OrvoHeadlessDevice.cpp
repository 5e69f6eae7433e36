/*
 * Forwards the device object's tasks and replies for a caller without a window, counts decoded
 * replies and feeds the optional observers.
 */
#include "devices/framework/OrvoHeadlessDevice.h"

TOrvoHeadlessDevice::TOrvoHeadlessDevice(std::unique_ptr<TClassOrvoDeviceInfo> device)
    : fDevice(std::move(device))
{
}

bool TOrvoHeadlessDevice::RefreshDeviceForm()
{
    return true;
}

bool TOrvoHeadlessDevice::ProcessOrvoFrame(const QByteArray& value)
{
    // exchange returns the previous flag, so while one decode is running a second frame is refused
    // without touching the device.
    if (fIsUpdatingDeviceInfo.exchange(true))
        return false;
    const bool ok = fDevice->ProcessOrvoFrame(value);
    fIsUpdatingDeviceInfo.store(false);
    if (ok) {
        ++fRepliesDecoded;
        if (fFrameObserver)
            fFrameObserver(value);
        // The command and index are read only from a frame long enough to contain the index byte.
        if (fReplyObserver && value.size() > TOrvoReply::IndexPosition)
            fReplyObserver({ uint8_t(value.at(TOrvoReply::CmdPosition)),
                uint8_t(value.at(TOrvoReply::IndexPosition)) });
    }
    return ok;
}

QByteArray TOrvoHeadlessDevice::GetNextTask()
{
    QByteArray task = fDevice->GetNextTask();
    if (fTaskObserver && !task.isEmpty())
        fTaskObserver(task);
    return task;
}
