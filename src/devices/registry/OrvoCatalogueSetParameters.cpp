/*
 * Turns a catalogue definition into writes for the connected device and queues them.
 * OrvoPrepareCatalogueDefinition refuses unless the model has a catalogue target, the definition
 * has lines, the device's parameters have all been read and every write it produces is a priority
 * command. Each refusal is an image with only its message, which ends by saying nothing was
 * written. OrvoQueueCatalogueDefinition runs the preparation and then OrvoQueueCatalogueImage,
 * which swaps the queued reads for the writes and restarts reading at the model's table-write
 * rate.
 */
#include "devices/registry/OrvoCatalogueSetParameters.h"

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/registry/OrvoModelRegistry.h"

namespace {

QString nothingWritten(const QString& why)
{
    return why + QStringLiteral(" Nothing was written to the device.");
}

} // namespace

bool OrvoHasCatalogueTarget(const TClassOrvoDeviceInfo& device)
{
    const TOrvoModel* model = OrvoModelOf(device);
    return model && model->CatalogueTarget;
}

TOrvoCatalogueImage OrvoPrepareCatalogueDefinition(
    TClassOrvoDeviceInfo& device, const QString& ciu, const QStringList& lines)
{
    // A refused image has a message and no writes, so callers need only test Refusal.
    const auto refused = [](const QString& why) {
        return TOrvoCatalogueImage { nothingWritten(why), {} };
    };
    const QString modelName = QString::fromLatin1(device.Definition().ModelName);
    const TOrvoModel* model = OrvoModelOf(device);
    if (!model || !model->CatalogueTarget)
        return refused(
            QStringLiteral("Catalogue definitions cannot be written into a %1.").arg(modelName));
    if (lines.isEmpty())
        return refused(QStringLiteral("The definition %1 has no parameters.").arg(ciu.trimmed()));
    TOrvoCatalogueImage image;
    {
        // The new table starts from the device's own: it must all have been read.
        const auto lock = device.LockRecords();
        if (!device.Parameters().IsAllParametersRead())
            return refused(QStringLiteral(
                "The device has not been read completely yet; try again when it has."));
        image = model->CatalogueTarget(ciu.trimmed(), lines, device);
    }
    // A refusal from the model's target gets the same closing sentence as the checks above.
    if (!image.Refusal.isEmpty())
        return refused(image.Refusal);
    if (image.Writes.isEmpty())
        return refused(QStringLiteral("The definition gives nothing to write."));
    for (const TOrvoCatalogueWrite& w : image.Writes) {
        // Only writes keep their order through the priority sort; anything else could be
        // overtaken by the blocks and reach the device out of order.
        if (!device.Tasks().IsPriorityCommand(w.Cmd))
            return refused(QStringLiteral("The %1's catalogue write 0x%2 is not a write command.")
                               .arg(modelName)
                               .arg(int(w.Cmd), 2, 16, QLatin1Char('0')));
    }
    return image;
}

QString OrvoQueueCatalogueDefinition(
    TClassOrvoDeviceInfo& device, const QString& ciu, const QStringList& lines)
{
    const TOrvoCatalogueImage image = OrvoPrepareCatalogueDefinition(device, ciu, lines);
    // Queues only when preparation passed; the empty Refusal is then the success result.
    if (image.Refusal.isEmpty())
        OrvoQueueCatalogueImage(device, ciu, image);
    return image.Refusal;
}

void OrvoQueueCatalogueImage(
    TClassOrvoDeviceInfo& device, const QString& ciu, const TOrvoCatalogueImage& image)
{
    device.RemoveQueuedReads();
    for (const TOrvoCatalogueWrite& w : image.Writes)
        device.AddCommandSetToTaskList(w.Cmd, w.Index, w.Body);
    // With the read flags cleared and the same rate in all five frame slots, every block is read
    // back at TableWriteRate, so the console shows what the writes left on the device.
    device.ClearFramesReadOk();
    const uint8_t p = device.Definition().TableWriteRate;
    device.SetFramesRate(p, p, p, p, p);
    device.Log(QStringLiteral("Catalogue definition %1 queued: %2 writes")
                   .arg(ciu.trimmed())
                   .arg(image.Writes.size()));
}
