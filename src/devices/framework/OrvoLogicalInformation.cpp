#include "devices/framework/OrvoLogicalInformation.h"

namespace {

struct TabSlots
{
    int Editing;
    int Finished;
    int Count;
};

constexpr TabSlots slotsOf(TOrvoEditTab tab)
{
    switch (tab) {
    case TOrvoEditTab::Status:
        return { 3, 7, 0 };
    case TOrvoEditTab::Configuration:
        return { 4, 8, 1 };
    case TOrvoEditTab::EngMode:
        return { 5, 9, 2 };
    case TOrvoEditTab::ConfigurationSerialNumber:
        return { 6, 10, 3 };
    case TOrvoEditTab::ChangeModel:
        return { 11, 12, 4 };
    }
    return { 3, 7, 0 };
}

} // namespace

bool TOrvoLogicalInformation::LogicalInformation(int index) const
{
    return index >= 0 && index < FlagCount && fLogicalInformation[std::size_t(index)].load();
}

void TOrvoLogicalInformation::SetLogicalInformation(int index, bool value)
{
    if (index >= 0 && index < FlagCount)
        fLogicalInformation[std::size_t(index)].store(value);
}

uint8_t TOrvoLogicalInformation::LogicalInformationCount(int index) const
{
    return index >= 0 && index < CountCount ? fLogicalInformationCount[std::size_t(index)].load()
                                            : 0;
}

void TOrvoLogicalInformation::SetLogicalInformationCount(int index, uint8_t value)
{
    if (index >= 0 && index < CountCount)
        fLogicalInformationCount[std::size_t(index)].store(value);
}

void TOrvoLogicalInformation::StartEditingTab(TOrvoEditTab tab)
{
    // A new edit started while an accepted one is still held is not finished: its countdown
    // must not end the edit under the user's fingers.
    const TabSlots s = slotsOf(tab);
    SetLogicalInformation(s.Editing, true);
    SetLogicalInformation(s.Finished, false);
}

void TOrvoLogicalInformation::AcceptEditingTab(TOrvoEditTab tab, uint8_t countdown)
{
    const TabSlots s = slotsOf(tab);
    if (tab == TOrvoEditTab::ConfigurationSerialNumber) {
        SetLogicalInformation(s.Editing, false);
        return;
    }
    SetLogicalInformation(s.Finished, true);
    SetLogicalInformationCount(s.Count, countdown);
}

void TOrvoLogicalInformation::CancelEditingTab(TOrvoEditTab tab)
{
    const TabSlots s = slotsOf(tab);
    SetLogicalInformation(s.Editing, false);
    SetLogicalInformation(s.Finished, true);
}

bool TOrvoLogicalInformation::IsEditingTab(TOrvoEditTab tab) const
{
    return LogicalInformation(slotsOf(tab).Editing);
}

bool TOrvoLogicalInformation::TickEditingCountdown(TOrvoEditTab tab)
{
    const TabSlots s = slotsOf(tab);
    const uint8_t count = LogicalInformationCount(s.Count);
    if (LogicalInformation(s.Finished) && count != 0) {
        SetLogicalInformationCount(s.Count, uint8_t(count - 1));
        if (count == 1) {
            SetLogicalInformation(s.Editing, false);
            SetLogicalInformation(s.Finished, false);
        }
    }
    return LogicalInformation(s.Editing);
}
