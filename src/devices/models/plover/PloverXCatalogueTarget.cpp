/*
 * Builds the write image that puts a catalogue definition onto a connected PloverX. The definition
 * lines go into a config-device target, and the image is refused with no writes when the target
 * reports a definition problem. Otherwise the blocks the device reported become the base, the
 * definition is laid over them, and configuration pages 0 and 1, the status write and then every
 * table block are queued.
 */
#include "devices/models/plover/PloverXCatalogueTarget.h"

#include "devices/models/plover/PloverXConfigDevice.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/PloverXRequests.h"

TOrvoCatalogueImage PloverX::CatalogueImage(
    const QString& ciu, const QStringList& lines, TClassOrvoDeviceInfo& device)
{
    auto& x = static_cast<TClassOrvoDeviceInfoPloverX&>(device);
    TClassPloverXConfigDevice target;
    for (const QString& line : lines)
        target.Add(line);
    TOrvoCatalogueImage image;
    image.Refusal = target.DefinitionProblem();
    if (!image.Refusal.isEmpty())
        return image;
    // The base is the image as the device sent it, block by block.
    const TQuintarOrvoDeviceParametersClass& reported = device.Parameters();
    // Copying the reported blocks first and passing the decoded record to SetBase is what lets
    // names the definition omits keep the device's bytes instead of zeros.
    for (uint8_t b = 0; b < target.DataBlockCount(); ++b)
        target.WriteParameter64DataBlock(b, reported.ReadParameter64DataBlock(b));
    target.CopyParametersFromBinaryToNormal();
    target.SetBase(target.Data(), x.DeviceConfigurableInformation());
    target.MoveDatabaseParametersToStruct();
    // The identifier is set after MoveDatabaseParametersToStruct because that call rebuilds the
    // table from the base and would discard an identifier stored earlier.
    target.SetCIU(ciu);

    const TPloverConfigurableInformation& c = target.ConfigurableInformation();
    // These three writes come from the configurable information the definition produced, and they
    // are queued ahead of the block writes.
    image.Writes = {
        { OrvoCommand::ConfigWrite, 0, ConfigPage0Body(c) },
        { OrvoCommand::ConfigWrite, 1, ConfigPage1Body(c) },
        { OrvoCommand::StatusWrite, 0, StatusWriteBody(c) },
    };
    const TOrvoDeviceDefinition& d = device.Definition();
    for (uint8_t b = 0; b < target.DataBlockCount(); ++b)
        image.Writes.append({ d.BlockWriteCommand, 0, OrvoBlockWriteBody(target, b) });
    return image;
}
