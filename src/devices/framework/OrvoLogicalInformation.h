#pragma once
// The editing state of a device window's edit areas. The window marks an area as edited while
// the user changes it, so polled values do not overwrite what is being typed, and keeps it marked
// for a countdown of refreshes after the accept, so the device has time to apply the change.
//
// The window sets the flags on the GUI thread and the reply decoder reads the status-tab flag on
// the communication thread, so every flag is atomic.

#include <array>
#include <atomic>
#include <cstdint>

// One edit area of a model's window (a tab, or a part of one with its own Edit and Cancel), as
// the model declares it: where its flags and its countdown live, and how many refreshes it stays
// held after an accept. A countdown of 0 ends the edit as soon as it is accepted.
struct TOrvoEditArea
{
    // Lower case, as programs name the area when they set its fields ("status").
    const char* Name = "";
    int EditingFlag = 0;
    int FinishedFlag = 0;
    int CountIndex = 0;
    uint8_t Countdown = 0;
};

class TOrvoLogicalInformation
{
public:
    // Room for the models with the most flags; indexes outside read false and ignore writes.
    static constexpr int FlagCount = 32;
    static constexpr int CountCount = 16;
    // The flag no edit area may take: it says whether the device is being polled.
    static constexpr int PollingModeFlag = 2;

    bool LogicalInformation(int index) const;
    void SetLogicalInformation(int index, bool value);
    uint8_t LogicalInformationCount(int index) const;
    void SetLogicalInformationCount(int index, uint8_t value);

#define ORVO_LOGICAL_FLAG(Name, Index)                                                             \
    bool LogicalInformation##Name() const                                                          \
    {                                                                                              \
        return LogicalInformation(Index);                                                          \
    }                                                                                              \
    void SetLogicalInformation##Name(bool v)                                                       \
    {                                                                                              \
        SetLogicalInformation(Index, v);                                                           \
    }
#define ORVO_LOGICAL_COUNT(Name, Index)                                                            \
    uint8_t LogicalInformation##Name() const                                                       \
    {                                                                                              \
        return LogicalInformationCount(Index);                                                     \
    }                                                                                              \
    void SetLogicalInformation##Name(uint8_t v)                                                    \
    {                                                                                              \
        SetLogicalInformationCount(Index, v);                                                      \
    }

    ORVO_LOGICAL_FLAG(PollingMode, PollingModeFlag)
    ORVO_LOGICAL_FLAG(EditingStatusTab, 3)
    ORVO_LOGICAL_FLAG(EditingConfigurationTab, 4)
    ORVO_LOGICAL_FLAG(EditingEngModeTab, 5)
    ORVO_LOGICAL_FLAG(EditingConfigurationTabSerialNumber, 6)
    ORVO_LOGICAL_FLAG(EditingStatusTabFinished, 7)
    ORVO_LOGICAL_FLAG(EditingConfigurationTabFinished, 8)
    ORVO_LOGICAL_FLAG(EditingEngModeTabFinished, 9)
    ORVO_LOGICAL_FLAG(EditingConfigurationTabSerialNumberFinished, 10)
    ORVO_LOGICAL_FLAG(EditingChangeModelTab, 11)
    ORVO_LOGICAL_FLAG(EditingChangeModelTabFinished, 12)
    ORVO_LOGICAL_COUNT(EditingStatusTabCount, 0)
    ORVO_LOGICAL_COUNT(EditingConfigurationTabCount, 1)
    ORVO_LOGICAL_COUNT(EditingEngModeTabCount, 2)
    ORVO_LOGICAL_COUNT(EditingConfigurationTabSerialNumberCount, 3)
    ORVO_LOGICAL_COUNT(EditingChangeModelTabCount, 4)

#undef ORVO_LOGICAL_FLAG
#undef ORVO_LOGICAL_COUNT

    // The edit protocol of an area. Accepting starts the area's hold countdown (or, with none,
    // ends its edit at once); cancelling ends the edit and marks it finished.
    void StartEditing(const TOrvoEditArea& area);
    void AcceptEditing(const TOrvoEditArea& area);
    void CancelEditing(const TOrvoEditArea& area);
    bool IsEditing(const TOrvoEditArea& area) const;
    // One window refresh: while the area is finished and its count is not 0 the count drops;
    // reaching 0 ends both its edit and its finished mark. True while the area is still edited
    // (its refresh is skipped).
    bool TickEditingCountdown(const TOrvoEditArea& area);
    // Neither edited nor finished, no countdown running: how a new device starts.
    void ResetEditing(const TOrvoEditArea& area);

private:
    std::array<std::atomic<bool>, FlagCount> fLogicalInformation {};
    std::array<std::atomic<uint8_t>, CountCount> fLogicalInformationCount {};
};
