/*
 * Builds the catalogue image for HeronL, HeronM and HeronN. It first checks the definition lines
 * against the model's synthesizer and filter slot counts. It then copies the connected device's
 * reported table into a fresh table of the model's type and overlays identity, CIU, synthesizer
 * and filter records from the lines. Finally it packs the table back to binary and splits it into
 * the definition's block-write commands. CatalogueTarget picks the template instance for a member;
 * the other members get an empty target.
 */
#include "devices/models/heron/HeronCatalogueTarget.h"

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/catalogue/OrvoCatalogueRecords.h"
#include "devices/models/heron/HeronParameters.h"

#include <tuple>

namespace {

// The reported table, block by block, into `to`; false when the two are not of one layout.
bool copyTable(const TQuintarOrvoDeviceParametersClass& from, TQuintarOrvoDeviceParametersClass& to)
{
    // Both tables must agree in binary size, buffer size and block count. A buffer size other than
    // 64, 128 or 512 also refuses, even after some blocks were already copied.
    if (from.BinarySize() != to.BinarySize() || from.BufferSize() != to.BufferSize()
        || from.DataBlockCount() != to.DataBlockCount())
        return false;
    for (uint8_t b = 0; b < from.DataBlockCount(); ++b) {
        switch (from.BufferSize()) {
        case 64:
            to.WriteParameter64DataBlock(b, from.ReadParameter64DataBlock(b));
            break;
        case 128:
            to.WriteParameter128DataBlock(b, from.ReadParameter128DataBlock(b));
            break;
        case 512:
            to.WriteParameter512DataBlock(b, from.ReadParameter512DataBlock(b));
            break;
        default:
            return false;
        }
    }
    // The blocks arrive as raw binary. Decoding them into the normal form is what lets Data()
    // below see the device's values.
    to.CopyParametersFromBinaryToNormal();
    return true;
}

template <class TTable>
TOrvoCatalogueImage catalogueImage(
    const QString& ciu, const QStringList& lines, TClassOrvoDeviceInfo& device)
{
    using TNormal = typename TTable::Normal;
    // The slot counts come from the array sizes of the model's normal struct at compile time, so
    // the check and the fill loops always match the table's layout.
    constexpr int synthesizerSlots
        = int(std::tuple_size_v<decltype(TNormal::SynthesizerParameters)>);
    constexpr int filterSlots
        = int(std::tuple_size_v<decltype(TNormal::FilterStructureParameters)>);

    const TOrvoDeviceDefinition& definition = device.Definition();
    const QString model = QString::fromLatin1(definition.ModelName);
    TOrvoCatalogueImage image;
    // A non-empty refusal returns an image with no writes, so nothing reaches the device.
    image.Refusal = OrvoCatalogueDefinitionProblem(lines, model, synthesizerSlots, filterSlots);
    if (!image.Refusal.isEmpty())
        return image;

    // The base is the table as the device sent it: bytes the definition does not give stay
    // the device's.
    TTable table;
    if (!copyTable(device.Parameters(), table)) {
        image.Refusal
            = QStringLiteral("The device's table does not have the %1 layout.").arg(model);
        return image;
    }
    // Every slot is filled, not just the counted synthesizers; a slot whose names are absent keeps
    // the device's bytes.
    TNormal d = table.Data();
    OrvoCatalogueFillIdentity(d, lines, model);
    OrvoCatalogueSetText(d.DeviceCIU, ciu);
    for (int n = 1; n <= synthesizerSlots; ++n)
        OrvoCatalogueFillSynthesizer(d.SynthesizerParameters[std::size_t(n - 1)], lines, n);
    for (int n = 1; n <= filterSlots; ++n)
        OrvoCatalogueFillFilter(d.FilterStructureParameters[std::size_t(n - 1)], lines, n);
    // The normal form must be stored and packed back to binary before the table is split into
    // write bodies, or the writes would carry the device's old bytes.
    table.SetData(d);
    table.CopyParametersFromNormalToBinary();

    // The device takes its table in smaller units than it serves it in; each unit is one write.
    for (const QByteArray& body : OrvoTableWriteBodies(table, definition.BlockWriteUnit))
        image.Writes.append({ definition.BlockWriteCommand, 0, body });
    return image;
}

} // namespace

TOrvoCatalogueTarget Heron::CatalogueTarget(THeronMember member)
{
    switch (member) {
    case THeronMember::L:
        return catalogueImage<THeronLParametersClass>;
    case THeronMember::M:
        return catalogueImage<THeronMParametersClass>;
    case THeronMember::N:
        return catalogueImage<THeronNParametersClass>;
    case THeronMember::K:
    case THeronMember::Q_T:
        break;
    }
    // A default-constructed target is the "no Device Model tab" case for HeronK and HeronQ_T.
    return {};
}
