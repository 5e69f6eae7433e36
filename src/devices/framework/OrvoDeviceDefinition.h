#pragma once
// What a model tells the command cycle and its window, as data: the pages that make up a complete
// reading, what is queued at creation, what is polled and how often, which commands are writes,
// which synthesizers and filter kinds it has, how its parameter table is written, and the edit
// areas of its window.
//
//   inline constexpr TOrvoCmd FooReadOrder[] { { 0x1E, 0 }, { 0x1E, 1 }, { 0x32, 0 } };
//   inline constexpr TOrvoDeviceDefinition FooDefinition { .ModelName = "Foo",
//       .ReadOrder = FooReadOrder, ... };

#include "devices/framework/OrvoDeviceTypes.h"
#include "devices/framework/OrvoLogicalInformation.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct TOrvoPollPage
{
    TOrvoFrameKind Kind;
    uint8_t Index = 0;
    // A page some models poll only for technical users: polled only while this flag of the
    // device's logical information is set; -1 for a page always polled.
    int OnlyWhileFlag = -1;
};

// A master and its slaves behind one console connection: the index byte of a request or reply
// of these pages carries the unit (0 the master, 1 .. UnitCount - 1 the slaves) in its high four
// bits and the page in its low four. A complete reading needs a page from one unit only (the
// read phase asks the master), and the polls ask every unit the program chose to follow. Writes
// are not addressed: each carries the page alone in its index byte.
struct TOrvoUnitPages
{
    // 0 for a model whose index bytes are pages only.
    uint8_t UnitCount = 0;
    // The (command, page) pairs addressed per unit; pages 0 to 15.
    std::span<const TOrvoCmd> Pages {};
};

// Blocks read apart from the parameter table (a production image): each request carries the
// block number (a word, low byte first) with index 0, and each reply the block number and
// BlockSize bytes. A reply is kept only whole and only for a block of the range; when the table
// is read with the same command, the reply fills the table too.
struct TOrvoProductionBlocks
{
    // 0 for a model without production blocks.
    uint8_t ReadCommand = 0;
    uint16_t BlockSize = 64;
    uint16_t BlockCount = 0;

    constexpr bool Declared() const { return ReadCommand != 0 && BlockCount > 0 && BlockSize > 0; }
};

struct TOrvoDeviceDefinition
{
    // The model string: prefix of every log line and the tag of the log queue.
    const char* ModelName = "";
    // The (command, index) pairs of a complete reading, in the order the read phase asks for
    // the missing ones; the parameter blocks follow them.
    std::span<const TOrvoCmd> ReadOrder;
    // Requests queued when the device object is created, before a read of every block.
    std::span<const TOrvoCmd> InitialRequests;
    // Pages polled once the reading is complete; each kind is polled in the order
    // Status, Info, Config, Vars, Init, its pages in the order listed here.
    std::span<const TOrvoPollPage> PollPages;
    TOrvoFramesRate StartRates;
    // Poll periods while the first reading runs, then for technical users and for the default
    // user once the device has been read.
    TOrvoFramesRate FirstReadRates;
    TOrvoFramesRate TechnicalRates;
    TOrvoFramesRate DefaultUserRates;
    // The period of every page while a whole table is being written back.
    uint8_t TableWriteRate = 5;
    // Write commands, which move ahead of queued reads.
    std::span<const uint8_t> PriorityCommands;
    // Filter kinds this model's factory builds; any other kind leaves its slot without a filter.
    std::span<const uint8_t> FilterKinds;
    uint8_t SynthesizerCount = 0;
    // False for models whose table is filled from replies instead of being read in blocks.
    bool ReadsParameterBlocks = true;
    // Pages of the reading that count as read as soon as they are asked for (the model answers
    // them late, or in another form); the reading does not wait for them.
    std::span<const TOrvoCmd> CountedWhenQueued {};
    // Once the device has been read, no polls are queued while more than PollHoldAbove tasks
    // wait, until fewer than PollResumeBelow do; the queue is only served meanwhile. 0: never.
    int PollHoldAbove = 0;
    int PollResumeBelow = 0;
    // The parameter table's block size and the command that writes one block; the table object
    // works with the same pair, and the two must agree.
    uint16_t BlockSize = 64;
    uint8_t BlockWriteCommand = OrvoCommand::Block64Write;
    // The bytes one block write carries when the device takes writes in a smaller unit than it
    // is read in (each write then names its unit: offset / unit); 0 for the table's block size.
    uint16_t BlockWriteUnit = 0;
    // The blocks at the start of the table that hold the identity texts; a change of model
    // writes them. 0 for a model whose identity cannot be changed.
    uint8_t IdentityBlockCount = 0;
    // The window's edit areas, each with its own flags and countdown.
    std::span<const TOrvoEditArea> EditAreas {};
    // Pages addressed per unit, and blocks read apart from the table; none by default.
    TOrvoUnitPages Units {};
    TOrvoProductionBlocks ProductionBlocks {};
};

// The index byte of a unit's page.
constexpr uint8_t OrvoUnitIndex(uint8_t unit, uint8_t page)
{
    return uint8_t((unit & 0x0F) << 4 | (page & 0x0F));
}

struct TOrvoUnitPage
{
    uint8_t Unit = 0;
    uint8_t Page = 0;
};

// The unit and page a (command, index) pair names when the model addresses that page per unit
// (the unit may lie beyond the model's units: the caller decides what to do with it); nothing for
// a page addressed by its index alone.
constexpr std::optional<TOrvoUnitPage> OrvoUnitPageOf(const TOrvoDeviceDefinition& d, TOrvoCmd c)
{
    if (d.Units.UnitCount == 0)
        return std::nullopt;
    const TOrvoUnitPage split { uint8_t(c.Index >> 4), uint8_t(c.Index & 0x0F) };
    for (const TOrvoCmd& p : d.Units.Pages)
        if (p.Cmd == c.Cmd && p.Index == split.Page)
            return split;
    return std::nullopt;
}

// The model's edit area of that name, or nullptr.
constexpr const TOrvoEditArea* FindEditArea(const TOrvoDeviceDefinition& d, std::string_view name)
{
    for (const TOrvoEditArea& a : d.EditAreas)
        if (name == a.Name)
            return &a;
    return nullptr;
}
