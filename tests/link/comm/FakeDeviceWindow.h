/*
 * Stands in for a device window in communication-thread tests. GetNextTask returns one fixed
 * framed request, up to a limit. ProcessOrvoFrame records every reply and can refuse the first
 * few. Every other interface member is an inert stub. One mutex guards the counters and the reply
 * list, because the overrides and the test's readers may run on different threads.
 */
#pragma once
// The least a device window does for the communication thread: hand out tasks and take replies.

#include "link/IOrvoDeviceInterface.h"
#include "link/OrvoProtocol.h"
#include "support/DetachedCopy.h"

#include <QList>

#include <mutex>

class FakeDeviceWindow : public IOrvoDeviceInterface
{
public:
    // Every call of GetNextTask hands out this payload's frame, `taskLimit` times at most.
    explicit FakeDeviceWindow(const QByteArray& payload, int taskLimit = 1 << 30)
        : fTask(BuildOrvoFrame(payload))
        , fTaskLimit(taskLimit)
    {
    }

    // The first `count` replies are refused.
    void RefuseFirst(int count)
    {
        std::lock_guard<std::mutex> lock(fMutex);
        // Set this before replies arrive; ProcessOrvoFrame then returns false for that many
        // replies and counts them down.
        fRefuse = count;
    }
    QList<QByteArray> Frames() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return DetachedCopy(fFrames);
    }
    int TasksGiven() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fTasksGiven;
    }

    bool RefreshDeviceForm() override { return true; }
    bool GetLogEnabled() const override { return false; }
    void SetLogEnabled(bool) override { }
    QString GetLogName() const override { return {}; }
    void SetLogName(const QString&) override { }
    bool GetIsUpdatingForm() const override { return false; }
    void SetIsUpdatingForm(bool) override { }
    bool GetIsUpdatingDeviceInfo() const override { return false; }
    void SetIsUpdatingDeviceInfo(bool) override { }
    uint8_t GetFramesReadPercentage() const override { return 0; }
    void SetFramesReadPercentage(uint8_t) override { }
    bool GetDeviceInformationReadComplete() const override { return false; }
    void SetDeviceInformationReadComplete(bool) override { }
    bool GetDeviceClassesCreated() const override { return false; }
    void SetDeviceClassesCreated(bool) override { }
    QString GetNextLog() override { return {}; }
    void Log(const QString&) override { }
    QString GetId() const override { return QStringLiteral("0"); }

    bool ProcessOrvoFrame(const QByteArray& value) override
    {
        std::lock_guard<std::mutex> lock(fMutex);
        // A reply is recorded before any refusal is decided, so Frames holds refused replies as
        // well as accepted ones.
        fFrames.append(value);
        if (fRefuse > 0) {
            --fRefuse;
            return false;
        }
        return true;
    }

    QByteArray GetNextTask() override
    {
        std::lock_guard<std::mutex> lock(fMutex);
        // Once the limit is reached, the method returns an empty array and stops counting. With
        // the default limit of 2^30, the limit is practically never reached.
        if (fTasksGiven >= fTaskLimit)
            return {};
        ++fTasksGiven;
        return fTask;
    }

private:
    // Declared mutable so the const readers Frames and TasksGiven can lock it.
    mutable std::mutex fMutex;
    QByteArray fTask;
    int fTaskLimit;
    int fTasksGiven = 0;
    int fRefuse = 0;
    QList<QByteArray> fFrames;
};
