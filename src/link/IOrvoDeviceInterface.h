#pragma once
// How the main window and the communication thread use a model window, whatever the model.
// GetNextTask, ProcessOrvoFrame and GetId are called on the communication thread; everything
// else on the main thread.

#include <QByteArray>
#include <QString>

#include <cstdint>

class IOrvoDeviceInterface
{
public:
    virtual ~IOrvoDeviceInterface() = default;

    // One refresh of the window from the decoded device records; false ends the connection.
    virtual bool RefreshDeviceForm() = 0;
    virtual bool GetLogEnabled() const = 0;
    virtual void SetLogEnabled(bool Value) = 0;
    virtual QString GetLogName() const = 0;
    virtual void SetLogName(const QString& Value) = 0;
    virtual bool GetIsUpdatingForm() const = 0;
    virtual void SetIsUpdatingForm(bool Value) = 0;
    virtual bool GetIsUpdatingDeviceInfo() const = 0;
    virtual void SetIsUpdatingDeviceInfo(bool Value) = 0;
    // Read progress of the device, 0 to 100.
    virtual uint8_t GetFramesReadPercentage() const = 0;
    virtual void SetFramesReadPercentage(uint8_t Value) = 0;
    virtual bool GetDeviceInformationReadComplete() const = 0;
    virtual void SetDeviceInformationReadComplete(bool Value) = 0;
    virtual bool GetDeviceClassesCreated() const = 0;
    virtual void SetDeviceClassesCreated(bool Value) = 0;
    // The next line of the device's and the window's log queues; empty when both are empty.
    virtual QString GetNextLog() = 0;
    virtual void Log(const QString& Value) = 0;
    // Decodes one reply frame exactly as received; false when it was not taken (a decode is
    // already running, or it failed). A refused frame is not offered again.
    virtual bool ProcessOrvoFrame(const QByteArray& value) = 0;
    virtual QString GetId() const = 0;
    // The next request frame to send, or empty when there is nothing to send this round.
    virtual QByteArray GetNextTask() = 0;
};
