#pragma once
// The filter definition records of the parameter tables (packed, one per filter slot). Three
// forms exist; their first five bytes always mean the same: the kind (0 = no filter in this
// slot) and the numbers of synthesizers A to D (from 1; 0 = none).

#include <array>
#include <cstdint>

#pragma pack(push, 1)
struct TOrvoFilterDefinition5
{
    uint8_t Kind;
    uint8_t SintA;
    uint8_t SintB;
    uint8_t SintC;
    uint8_t SintD;
};

struct TOrvoFilterDefinition7
{
    uint8_t Kind;
    uint8_t SintA;
    uint8_t SintB;
    uint8_t SintC;
    uint8_t SintD;
    uint8_t AGCIndex;
    uint8_t AttIndex;
};

struct TOrvoFilterDefinition9
{
    uint8_t Kind;
    uint8_t SintA;
    uint8_t SintB;
    uint8_t SintC;
    uint8_t SintD;
    uint8_t AGCIndexUplink;
    uint8_t AGCIndexDownlink;
    uint8_t AttIndexUplink;
    uint8_t AttIndexDownlink;
};
#pragma pack(pop)

static_assert(sizeof(TOrvoFilterDefinition5) == 5 && sizeof(TOrvoFilterDefinition7) == 7
    && sizeof(TOrvoFilterDefinition9) == 9);

// What building a filter needs from any of the forms.
struct TOrvoFilterSlot
{
    uint8_t Kind = 0;
    std::array<uint8_t, 4> Sint {}; // A, B, C, D
};

template <class TDefinition> constexpr TOrvoFilterSlot OrvoFilterSlotOf(const TDefinition& d)
{
    return { d.Kind, { d.SintA, d.SintB, d.SintC, d.SintD } };
}
