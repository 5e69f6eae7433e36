#pragma once
// What a model's configuration file is to the code that saves and loads it without knowing the
// model: the file's text, the writes loading it queues, and how to tell afterwards whether the
// device holds them. The window and the command-line tool both go through these, so the two
// always save the same text and load with the same writes.

#include "link/OrvoProtocol.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TClassOrvoDeviceInfo;

struct TOrvoPlannedWrite
{
    uint8_t Cmd = 0;
    uint8_t Index = 0;
    QByteArray Body;
    bool operator==(const TOrvoPlannedWrite&) const = default;
};

// What loading a file does: the writes in the order they are queued, then the reads that bring
// the written pages back. Problems says, one sentence each, what was not written and why.
struct TOrvoConfigurationLoadPlan
{
    // False when the set of tagged lines is not there: nothing at all may be written.
    bool Complete = false;
    QList<TOrvoPlannedWrite> Writes;
    QList<TOrvoCmd> Reads;
    QStringList Problems;
};

struct TOrvoModelConfigurationFile
{
    // The file's text from the device's records (the caller holds the records lock). Empty
    // for a model that has no configuration file.
    std::function<QString(TClassOrvoDeviceInfo&)> Text;
    // Empty for a model whose file is a report for people only, never loaded back.
    std::function<TOrvoConfigurationLoadPlan(const QString& text)> LoadPlan;
    // What the device now reports for a planned write, in the write's own form: the device
    // holds the write when this equals its body.
    std::function<QByteArray(TClassOrvoDeviceInfo&, const TOrvoPlannedWrite&)> Reported;
    // A sentence for the user after a save when loading the file back would leave something out
    // (empty when nothing would be).
    std::function<QString(TClassOrvoDeviceInfo&)> SaveNote;
    // How a planned write is named to the user ("CFG1", "serial number").
    std::function<QString(const TOrvoPlannedWrite&)> WriteName;
};

// Queues the plan's writes, then its reads; nothing when the plan is not complete. False when
// the plan was not complete or a request was refused.
bool QueueConfigurationLoadPlan(TClassOrvoDeviceInfo& device, const TOrvoConfigurationLoadPlan& plan);

// Reads a configuration file for loading. Refuses, with a message for the user, a file that
// cannot be read, is larger than any configuration file (1 MiB), or holds zero bytes (not text).
std::optional<QString> ReadConfigurationFileText(const QString& path, QString* error);

// Writes the text as the file's Latin-1 bytes. An existing file is replaced only once the new
// one is complete, so a failed save never leaves half a file behind.
bool WriteConfigurationFileText(const QString& path, const QString& text, QString* error);
