#pragma once
// One description of a parameter table's fields drives both conversions between the packed
// device image (the binary record) and the record the program works with (the normal record).
//
// A model declares its two records and one field list; it never writes the copy loops itself:
//
//   struct TFooFieldList : TOrvoParameterFieldList<TFooParametersBinaryStruct,
//   TFooParametersStruct>
//   {
//       static constexpr std::array Fields { ORVO_FIELD(ParametersCount), ORVO_FIELD(DeviceType) };
//   };
//
// The field kind follows from the two member types: the same type on both sides is copied byte
// for byte (numbers, flags, nested definition records); a BYTEARRAYnn opposite an STRnn (or
// arrays of them) is a text. Any other pairing does not compile.

#include "common/OrvoTypesandConstants.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

// Numbers of the binary record are stored in host order; every host the console runs on is
// little-endian, as the device is.
static_assert(std::endian::native == std::endian::little);

enum class TOrvoParameterFieldKind : uint8_t {
    Raw, // same bytes in both records
    Text, // BYTEARRAYnn in the binary record, STRnn in the normal record
};

struct TOrvoParameterField
{
    std::size_t BinaryOffset = 0;
    std::size_t NormalOffset = 0;
    TOrvoParameterFieldKind Kind = TOrvoParameterFieldKind::Raw;
    std::size_t Size = 0; // bytes of one element in the binary record (a text's nn)
    std::size_t Count = 1; // elements, for arrays of texts

    constexpr std::size_t BinarySize() const { return Size * Count; }
    constexpr std::size_t NormalSize() const
    {
        return Kind == TOrvoParameterFieldKind::Text ? (Size + 1) * Count : Size * Count;
    }
};

namespace OrvoParameterFieldDetail {

template <class T> struct ByteArray : std::false_type
{
};
template <std::size_t N> struct ByteArray<std::array<uint8_t, N>> : std::true_type
{
    static constexpr std::size_t Size = N;
};

template <class T> struct FixedString : std::false_type
{
};
template <std::size_t N> struct FixedString<TFixedString<N>> : std::true_type
{
    static constexpr std::size_t Size = N;
};

template <class B, class N> struct TextArray : std::false_type
{
};
template <std::size_t nn, std::size_t K>
struct TextArray<std::array<std::array<uint8_t, nn>, K>, std::array<TFixedString<nn>, K>>
    : std::true_type
{
    static constexpr std::size_t Size = nn;
    static constexpr std::size_t Count = K;
};

template <class> inline constexpr bool Unsupported = false;

} // namespace OrvoParameterFieldDetail

template <class TBinaryMember, class TNormalMember>
constexpr TOrvoParameterField OrvoParameterField(std::size_t binaryOffset, std::size_t normalOffset)
{
    using namespace OrvoParameterFieldDetail;
    if constexpr (std::is_same_v<TBinaryMember, TNormalMember>) {
        static_assert(std::is_trivially_copyable_v<TBinaryMember>);
        // A bool read from a device byte other than 0 or 1 is undefined: flags are bytes.
        static_assert(!std::is_same_v<TBinaryMember, bool>, "declare device flags as uint8_t");
        return { binaryOffset, normalOffset, TOrvoParameterFieldKind::Raw, sizeof(TBinaryMember),
            1 };
    } else if constexpr (ByteArray<TBinaryMember>::value && FixedString<TNormalMember>::value) {
        static_assert(ByteArray<TBinaryMember>::Size == FixedString<TNormalMember>::Size,
            "a BYTEARRAYnn pairs with the STRnn of the same nn");
        return { binaryOffset, normalOffset, TOrvoParameterFieldKind::Text,
            ByteArray<TBinaryMember>::Size, 1 };
    } else if constexpr (TextArray<TBinaryMember, TNormalMember>::value) {
        return { binaryOffset, normalOffset, TOrvoParameterFieldKind::Text,
            TextArray<TBinaryMember, TNormalMember>::Size,
            TextArray<TBinaryMember, TNormalMember>::Count };
    } else {
        static_assert(Unsupported<TBinaryMember>, "field types of the two records do not pair");
        return {};
    }
}

// Gives a field list the two record types that ORVO_FIELD refers to.
template <class TBinary, class TNormal> struct TOrvoParameterFieldList
{
    using Binary = TBinary;
    using Normal = TNormal;
    static_assert(std::is_standard_layout_v<TBinary> && std::is_trivially_copyable_v<TBinary>);
    static_assert(std::is_standard_layout_v<TNormal> && std::is_trivially_copyable_v<TNormal>);
};

#define ORVO_FIELD(Member)                                                                         \
    ::OrvoParameterField<decltype(Binary::Member), decltype(Normal::Member)>(                      \
        offsetof(Binary, Member), offsetof(Normal, Member))

// True when the list names every byte of the binary record once, in order, and the normal
// fields are in the same order without overlapping: a forgotten or misplaced field fails to
// compile instead of silently leaving part of the image unconverted.
template <class TBinary, class TNormal, std::size_t K>
constexpr bool OrvoFieldsCoverRecords(const std::array<TOrvoParameterField, K>& fields)
{
    std::size_t binaryEnd = 0;
    std::size_t normalEnd = 0;
    for (const TOrvoParameterField& f : fields) {
        if (f.BinaryOffset != binaryEnd || f.NormalOffset < normalEnd)
            return false;
        binaryEnd += f.BinarySize();
        normalEnd = f.NormalOffset + f.NormalSize();
    }
    return binaryEnd == sizeof(TBinary) && normalEnd <= sizeof(TNormal);
}

// Texts widen to STRnn of length exactly nn, zero bytes and blanks included; nothing is trimmed.
void OrvoCopyBinaryToNormal(
    std::span<const TOrvoParameterField> fields, const uint8_t* binary, uint8_t* normal);
// Every character position of an STRnn goes back, whatever its length byte says.
void OrvoCopyNormalToBinary(
    std::span<const TOrvoParameterField> fields, const uint8_t* normal, uint8_t* binary);
