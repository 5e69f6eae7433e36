#pragma once
// A device without a window: what the command-line tool, the end-to-end tests and the
// benchmarks give the communication thread in place of a model window. It hands out the device
// object's tasks, passes each reply to its decoder (refusing a second decode while one runs, as
// a window does) and reports read progress; it builds no views.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "link/IOrvoDeviceInterface.h"

#include <atomic>
#include <functional>
#include <memory>

class TOrvoHeadlessDevice : public IOrvoDeviceInterface
{
public:
    // Called on the communication thread: with each task handed out, and with the command and
    // index of each reply once it has been decoded.
    using TTaskObserver = std::function<void(const QByteArray& task)>;
    using TReplyObserver = std::function<void(TOrvoCmd reply)>;
    using TFrameObserver = std::function<void(const QByteArray& frame)>;

    explicit TOrvoHeadlessDevice(std::unique_ptr<TClassOrvoDeviceInfo> device);

    TClassOrvoDeviceInfo& Device() { return *fDevice; }
    const TClassOrvoDeviceInfo& Device() const { return *fDevice; }

    // Install before the communication thread is given this device.
    void SetTaskObserver(TTaskObserver observer) { fTaskObserver = std::move(observer); }
    void SetReplyObserver(TReplyObserver observer) { fReplyObserver = std::move(observer); }
    // Each decoded reply frame exactly as received, before the reply observer.
    void SetFrameObserver(TFrameObserver observer) { fFrameObserver = std::move(observer); }

    // Frames of a complete reading that have arrived, and how many there are.
    int FramesRead() const { return fDevice->FramesReadOkCount(); }
    int FramesTotal() const { return fDevice->FramesTotalCount(); }
    bool ReadComplete() const { return FramesTotal() > 0 && FramesRead() == FramesTotal(); }
    // Replies decoded so far, whatever their page.
    int RepliesDecoded() const { return fRepliesDecoded.load(); }

    bool RefreshDeviceForm() override;
    bool GetLogEnabled() const override { return fDevice->LogEnable(); }
    void SetLogEnabled(bool Value) override { fDevice->SetLogEnable(Value); }
    QString GetLogName() const override { return {}; }
    void SetLogName(const QString&) override { }
    bool GetIsUpdatingForm() const override { return false; }
    void SetIsUpdatingForm(bool) override { }
    bool GetIsUpdatingDeviceInfo() const override { return fIsUpdatingDeviceInfo.load(); }
    void SetIsUpdatingDeviceInfo(bool Value) override { fIsUpdatingDeviceInfo.store(Value); }
    uint8_t GetFramesReadPercentage() const override { return fDevice->FramesReadPercentage(); }
    void SetFramesReadPercentage(uint8_t) override { }
    bool GetDeviceInformationReadComplete() const override { return ReadComplete(); }
    void SetDeviceInformationReadComplete(bool) override { }
    bool GetDeviceClassesCreated() const override { return false; }
    void SetDeviceClassesCreated(bool) override { }
    QString GetNextLog() override { return fDevice->GetNextLog(); }
    void Log(const QString& Value) override { fDevice->Log(Value); }
    bool ProcessOrvoFrame(const QByteArray& value) override;
    QString GetId() const override { return QString::number(fDevice->IdDevice()); }
    QByteArray GetNextTask() override;

private:
    std::unique_ptr<TClassOrvoDeviceInfo> fDevice;
    std::atomic<bool> fIsUpdatingDeviceInfo { false };
    std::atomic<int> fRepliesDecoded { 0 };
    TTaskObserver fTaskObserver;
    TReplyObserver fReplyObserver;
    TFrameObserver fFrameObserver;
};
