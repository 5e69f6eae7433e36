#pragma once
// The editing state of a device window's tabs. The window marks a tab as edited while the user
// changes it, so polled values do not overwrite what is being typed, and keeps it marked for a
// countdown of refreshes after the accept, so the device has time to apply the change.
//
// The window sets the flags on the GUI thread and the reply decoder reads the status-tab flag on
// the communication thread, so every flag is atomic.

#include <array>
#include <atomic>
#include <cstdint>

enum class TOrvoEditTab : uint8_t {
    Status,
    Configuration,
    EngMode,
    ConfigurationSerialNumber,
    ChangeModel,
};

class TOrvoLogicalInformation
{
public:
    // Room for the models with the most flags; indexes outside read false and ignore writes.
    static constexpr int FlagCount = 32;
    static constexpr int CountCount = 16;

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

    ORVO_LOGICAL_FLAG(PollingMode, 2)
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

    // The edit protocol of a tab. Accepting starts the hold countdown (the serial number has
    // none: accepting it ends its edit at once); cancelling ends the edit and marks it finished.
    void StartEditingTab(TOrvoEditTab tab);
    void AcceptEditingTab(TOrvoEditTab tab, uint8_t countdown);
    void CancelEditingTab(TOrvoEditTab tab);
    bool IsEditingTab(TOrvoEditTab tab) const;
    // One window refresh: while the tab is finished and its count is not 0 the count drops;
    // reaching 0 ends both its edit and its finished mark. True while the tab is still edited
    // (its refresh is skipped).
    bool TickEditingCountdown(TOrvoEditTab tab);

private:
    std::array<std::atomic<bool>, FlagCount> fLogicalInformation {};
    std::array<std::atomic<uint8_t>, CountCount> fLogicalInformationCount {};
};
