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
};

// The model's edit area of that name, or nullptr.
constexpr const TOrvoEditArea* FindEditArea(const TOrvoDeviceDefinition& d, std::string_view name)
{
    for (const TOrvoEditArea& a : d.EditAreas)
        if (name == a.Name)
            return &a;
    return nullptr;
}
