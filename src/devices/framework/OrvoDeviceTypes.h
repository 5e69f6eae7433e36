#pragma once
// Types and command codes shared by every device model.

#include "link/OrvoProtocol.h"

#include <QString>

#include <cstdint>

struct TSoftVersion
{
    uint8_t Major = 0;
    uint8_t Minor = 0;
    bool operator==(const TSoftVersion&) const = default;
};

struct TFirmwareInfo
{
    QString Name;
    TSoftVersion Version;
    bool operator==(const TFirmwareInfo&) const = default;
};

struct THardwareInfo
{
    QString Name;
    TSoftVersion Version;
    bool operator==(const THardwareInfo&) const = default;
};

// The command byte names the operation, the index byte the page. Every model shares these.
namespace OrvoCommand {
inline constexpr uint8_t Info = 0x15;
inline constexpr uint8_t Init = 0x1E;
inline constexpr uint8_t Vars = 0x20;
inline constexpr uint8_t StatusWrite = 0x29;
inline constexpr uint8_t Status = 0x32;
inline constexpr uint8_t ConfigWrite = 0x38;
inline constexpr uint8_t Config = 0x39;
inline constexpr uint8_t SerialNumberWrite = 0x57;
inline constexpr uint8_t Block64Read = 0x87;
inline constexpr uint8_t Block64Write = 0x88;
inline constexpr uint8_t EngineeringRead = 0xA5;
inline constexpr uint8_t EngineeringWrite = 0xA8;
inline constexpr uint8_t Block128Read = 0xAE;
inline constexpr uint8_t Block512Read = 0xB1;
} // namespace OrvoCommand

// The pages most models read, by name, for the tables that say which page a value comes from.
namespace OrvoPage {
inline constexpr TOrvoCmd Init0 { OrvoCommand::Init, 0 };
inline constexpr TOrvoCmd Init1 { OrvoCommand::Init, 1 };
inline constexpr TOrvoCmd Info0 { OrvoCommand::Info, 0 };
inline constexpr TOrvoCmd Info1 { OrvoCommand::Info, 1 };
inline constexpr TOrvoCmd Vars0 { OrvoCommand::Vars, 0 };
inline constexpr TOrvoCmd Status0 { OrvoCommand::Status, 0 };
inline constexpr TOrvoCmd Status1 { OrvoCommand::Status, 1 };
inline constexpr TOrvoCmd Status2 { OrvoCommand::Status, 2 };
inline constexpr TOrvoCmd Config0 { OrvoCommand::Config, 0 };
inline constexpr TOrvoCmd Config1 { OrvoCommand::Config, 1 };
inline constexpr TOrvoCmd Config2 { OrvoCommand::Config, 2 };
inline constexpr TOrvoCmd Config3 { OrvoCommand::Config, 3 };
} // namespace OrvoPage

// The five kinds of page that are polled periodically, each at its own period.
enum class TOrvoFrameKind : uint8_t { Init, Info, Config, Status, Vars };

inline constexpr uint8_t OrvoCommandOf(TOrvoFrameKind kind)
{
    switch (kind) {
    case TOrvoFrameKind::Init:
        return OrvoCommand::Init;
    case TOrvoFrameKind::Info:
        return OrvoCommand::Info;
    case TOrvoFrameKind::Config:
        return OrvoCommand::Config;
    case TOrvoFrameKind::Status:
        return OrvoCommand::Status;
    case TOrvoFrameKind::Vars:
        return OrvoCommand::Vars;
    }
    return 0;
}

// Periods counted in calls of GetNextTask: a kind is polled when the call counter is a
// multiple of its period.
struct TOrvoFramesRate
{
    uint8_t Init = 1;
    uint8_t Info = 1;
    uint8_t Config = 1;
    uint8_t Status = 1;
    uint8_t Vars = 1;
    bool operator==(const TOrvoFramesRate&) const = default;
};

// The block read command for a table's block size; 0 for a size no command serves.
inline constexpr uint8_t OrvoBlockReadCommand(uint16_t bufferSize)
{
    switch (bufferSize) {
    case 64:
        return OrvoCommand::Block64Read;
    case 128:
        return OrvoCommand::Block128Read;
    case 512:
        return OrvoCommand::Block512Read;
    default:
        return 0;
    }
}

// The block write command for a table's block size; 0 for a size no command serves. The devices
// document one block write, 0x88, and no write of their own for 128- or 512-byte blocks, so every
// table is written with 0x88, each request carrying one whole block of the table's size.
inline constexpr uint8_t OrvoBlockWriteCommand(uint16_t bufferSize)
{
    switch (bufferSize) {
    case 64:
    case 128:
    case 512:
        return OrvoCommand::Block64Write;
    default:
        return 0;
    }
}
