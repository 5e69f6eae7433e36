#pragma once
// The simulator's end of the line: a pseudo-terminal it creates (the console opens the other
// end), or a real serial port for a null-modem cable between two adapters.

#include "platform/SerialPort.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TDevSimLine
{
public:
    virtual ~TDevSimLine() = default;
    // The location the console opens.
    virtual QString Path() const = 0;
    // Whatever arrived within `timeoutMs`; empty when nothing did.
    virtual QByteArray Read(int timeoutMs) = 0;
    virtual bool Write(const QByteArray& bytes) = 0;
    // Drops the line, as an unplugged cable does.
    virtual void HangUp() = 0;
    virtual bool IsLost() const = 0;
};

#ifndef Q_OS_WIN
class TDevSimPtyLine : public TDevSimLine
{
public:
    ~TDevSimPtyLine() override;
    // Creates a new pseudo-terminal. With a link path, a symbolic link there names it, so the
    // console can keep one setting across runs; an existing symbolic link is replaced, anything
    // else there is left alone and the open fails.
    bool Open(const QString& linkPath, QString* error);

    QString Path() const override { return fPath; }
    QString LinkPath() const { return fLinkPath; }
    QByteArray Read(int timeoutMs) override;
    bool Write(const QByteArray& bytes) override;
    void HangUp() override;
    bool IsLost() const override { return fMaster < 0; }

private:
    int fMaster = -1;
    // Held open so the line survives the console closing and reopening its end.
    int fSlave = -1;
    QString fPath;
    QString fLinkPath;
};
#endif

class TDevSimSerialLine : public TDevSimLine
{
public:
    bool Open(const QString& portName, int baudRate, QString* error);

    QString Path() const override;
    QByteArray Read(int timeoutMs) override;
    bool Write(const QByteArray& bytes) override;
    void HangUp() override;
    bool IsLost() const override;

private:
    std::unique_ptr<ISerialPort> fPort;
};
