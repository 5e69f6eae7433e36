#pragma once
// The console's side of a conversation with a device, without a window: the communication
// thread and the model's device object behind a headless device, with every task, reply and
// reply frame recorded. The device is whatever the connection string and port factory reach: a
// simulator on a pseudo-terminal, or a simulated device inside the test. Every wait is bounded.

#include "devices/framework/OrvoHeadlessDevice.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "link/ThdCommunication.h"
#include "support/DetachedCopy.h"
#include "support/WaitFor.h"

#include <functional>
#include <memory>
#include <mutex>

class DeviceConversation
{
public:
    using TReplyHook = std::function<void(TOrvoCmd)>;

    DeviceConversation() = default;
    virtual ~DeviceConversation() { Disconnect(); }
    DeviceConversation(const DeviceConversation&) = delete;
    DeviceConversation& operator=(const DeviceConversation&) = delete;

    // Ends the conversation and drops the device object; the device goes on, and Connect starts
    // a new conversation with it.
    void Disconnect()
    {
        if (fThread) {
            fThread->Finish();
            fThread->wait(10000);
        }
        fThread.reset();
        fDevice.reset();
        fFlags.TaskCreateDevice.store(false);
        fFlags.OrvoDeviceCreated.store(false);
        fFlags.OrvoDeviceClassName.Set(QString());
    }

    // Runs on the communication thread after each decoded reply; install before Connect.
    void SetReplyHook(TReplyHook hook) { fReplyHook = std::move(hook); }

    // Starts the thread on `port`: identification, then the device object of the identified
    // model. Reply time-out 100 ms, 10 ms between rounds.
    bool ConnectTo(const QString& port, TSerialPortFactory factory, int ms)
    {
        fThread = std::make_unique<TThreadCommunication>(QStringLiteral("COM;") + port
                + QStringLiteral(";38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;10;3"),
            fFlags, std::move(factory));
        fThread->start();
        if (!WaitFor([this] { return fFlags.TaskCreateDevice.load(); }, ms))
            return false;
        auto info = CreateOrvoDevice(fFlags.OrvoDeviceClassName.Get());
        if (!info)
            return false;
        fDevice = std::make_unique<TOrvoHeadlessDevice>(std::move(info));
        fDevice->SetTaskObserver([this](const QByteArray& task) {
            std::lock_guard<std::mutex> lock(fMutex);
            fTasks << task;
        });
        fDevice->SetFrameObserver([this](const QByteArray& frame) {
            std::lock_guard<std::mutex> lock(fMutex);
            fFrames << frame;
        });
        fDevice->SetReplyObserver([this](TOrvoCmd reply) {
            {
                std::lock_guard<std::mutex> lock(fMutex);
                fReplies << reply;
            }
            if (fReplyHook)
                fReplyHook(reply);
        });
        fThread->SetDeviceWindow(fDevice.get());
        fFlags.OrvoDeviceCreated.store(true);
        return true;
    }

    bool WaitReadComplete(int ms = 15000)
    {
        return WaitFor([this] { return fDevice->ReadComplete(); }, ms);
    }

    template <class T> T& Device() { return static_cast<T&>(fDevice->Device()); }
    TOrvoHeadlessDevice& Headless() { return *fDevice; }
    bool HasDevice() const { return fDevice != nullptr; }
    TThreadCommunication* Thread() { return fThread.get(); }
    QString ModelName() const { return fFlags.OrvoDeviceClassName.Get(); }

    // Every task handed to the thread, and every reply decoded (and its frame), in order.
    QList<QByteArray> Tasks() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return DetachedCopy(fTasks);
    }
    QList<QByteArray> ReplyFrames() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return DetachedCopy(fFrames);
    }
    QList<TOrvoCmd> Replies() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return DetachedCopy(fReplies);
    }
    // Where the first reply of `page` from `from` on stands among all replies, or -1.
    int FirstReplyOf(TOrvoCmd page, int from = 0) const
    {
        const QList<TOrvoCmd> all = Replies();
        for (qsizetype i = from; i < all.size(); ++i) {
            if (all.at(i) == page)
                return int(i);
        }
        return -1;
    }
    int RepliesOf(TOrvoCmd page, int from = 0) const
    {
        const QList<TOrvoCmd> all = Replies();
        int n = 0;
        for (qsizetype i = from; i < all.size(); ++i)
            n += all.at(i) == page ? 1 : 0;
        return n;
    }

private:
    TAPPFlags fFlags;
    std::unique_ptr<TThreadCommunication> fThread;
    std::unique_ptr<TOrvoHeadlessDevice> fDevice;
    TReplyHook fReplyHook;
    mutable std::mutex fMutex;
    QList<QByteArray> fTasks;
    QList<TOrvoCmd> fReplies;
    QList<QByteArray> fFrames;
};
