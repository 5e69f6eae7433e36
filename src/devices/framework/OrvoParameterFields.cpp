/*
 * Walks a field list to convert between the packed device image and the normal record: raw fields
 * are copied byte for byte, and each text element gains or loses a leading length byte.
 */
#include "devices/framework/OrvoParameterFields.h"

#include <cstring>

void OrvoCopyBinaryToNormal(
    std::span<const TOrvoParameterField> fields, const uint8_t* binary, uint8_t* normal)
{
    for (const TOrvoParameterField& f : fields) {
        const uint8_t* from = binary + f.BinaryOffset;
        uint8_t* to = normal + f.NormalOffset;
        if (f.Kind == TOrvoParameterFieldKind::Raw) {
            std::memcpy(to, from, f.BinarySize());
            continue;
        }
        for (std::size_t i = 0; i < f.Count; ++i) {
            // Each STRnn element takes nn + 1 bytes; with nn = 5, element 2 starts 12 bytes in.
            uint8_t* text = to + i * (f.Size + 1);
            // The length is always nn, so blanks and zero bytes count as text.
            text[0] = uint8_t(f.Size);
            std::memcpy(text + 1, from + i * f.Size, f.Size);
        }
    }
}

void OrvoCopyNormalToBinary(
    std::span<const TOrvoParameterField> fields, const uint8_t* normal, uint8_t* binary)
{
    for (const TOrvoParameterField& f : fields) {
        const uint8_t* from = normal + f.NormalOffset;
        uint8_t* to = binary + f.BinaryOffset;
        if (f.Kind == TOrvoParameterFieldKind::Raw) {
            std::memcpy(to, from, f.BinarySize());
            continue;
        }
        // The + 1 passes over the length byte, so all nn positions are copied whatever it holds.
        for (std::size_t i = 0; i < f.Count; ++i)
            std::memcpy(to + i * f.Size, from + i * (f.Size + 1) + 1, f.Size);
    }
}
