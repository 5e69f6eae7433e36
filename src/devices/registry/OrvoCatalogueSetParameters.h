#pragma once
// "Set Parameters": a catalogue definition written into the connected device through its
// model's catalogue target, without a window, so the console's tab and the tests run the same
// steps.

#include "devices/catalogue/OrvoCatalogueDefinition.h"

#include <QString>
#include <QStringList>

class TClassOrvoDeviceInfo;

// Whether the device's model can write catalogue definitions at all.
bool OrvoHasCatalogueTarget(const TClassOrvoDeviceInfo& device);

// Queues the definition: the reads waiting in the queue are dropped while the writes the user
// already accepted stay ahead; then the model's configuration writes and one block write per
// block, all of them writes, which the priority sort never reorders among themselves; then the
// read flags are cleared so the device is read again from scratch, at the model's table-write
// poll rate. Empty on success; otherwise the message for the user, and nothing was queued or
// changed.
QString OrvoQueueCatalogueDefinition(
    TClassOrvoDeviceInfo& device, const QString& ciu, const QStringList& lines);

// The same in two steps, so a window can refuse before it asks the user and queue after: the
// writes of the definition for this device, or the refusal (Refusal set, no writes, nothing
// changed)...
TOrvoCatalogueImage OrvoPrepareCatalogueDefinition(
    TClassOrvoDeviceInfo& device, const QString& ciu, const QStringList& lines);
// ...and the queuing of a prepared image.
void OrvoQueueCatalogueImage(
    TClassOrvoDeviceInfo& device, const QString& ciu, const TOrvoCatalogueImage& image);
