/*
 * Keeps atomic flags and byte counters by index, and runs the edit-area cycle on top of them.
 * Indexes out of range read as false or 0, and writes to them are ignored. StartEditing marks an
 * area as editing. AcceptEditing either ends the edit at once or starts its countdown, and each
 * TickEditingCountdown call lowers the count until the edit ends.
 */
#include "devices/framework/OrvoLogicalInformation.h"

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

void TOrvoLogicalInformation::StartEditing(const TOrvoEditArea& area)
{
    // A new edit started while an accepted one is still held is not finished: its countdown
    // must not end the edit under the user's fingers.
    SetLogicalInformation(area.EditingFlag, true);
    SetLogicalInformation(area.FinishedFlag, false);
}

void TOrvoLogicalInformation::AcceptEditing(const TOrvoEditArea& area)
{
    // A zero countdown means no grace period: the edit ends at once and the finished flag is left
    // as it was.
    if (area.Countdown == 0) {
        SetLogicalInformation(area.EditingFlag, false);
        return;
    }
    SetLogicalInformation(area.FinishedFlag, true);
    SetLogicalInformationCount(area.CountIndex, area.Countdown);
}

void TOrvoLogicalInformation::CancelEditing(const TOrvoEditArea& area)
{
    SetLogicalInformation(area.EditingFlag, false);
    // Cancelling ends the edit at once. The finished flag stays set until StartEditing or
    // ResetEditing clears it, or until a pending count runs out.
    SetLogicalInformation(area.FinishedFlag, true);
}

bool TOrvoLogicalInformation::IsEditing(const TOrvoEditArea& area) const
{
    return LogicalInformation(area.EditingFlag);
}

bool TOrvoLogicalInformation::TickEditingCountdown(const TOrvoEditArea& area)
{
    const uint8_t count = LogicalInformationCount(area.CountIndex);
    // Example: after an accept with a countdown of 3, ticks leave counts of 2, 1 and 0. The third
    // tick sees 1, so it clears both flags and returns false.
    if (LogicalInformation(area.FinishedFlag) && count != 0) {
        SetLogicalInformationCount(area.CountIndex, uint8_t(count - 1));
        if (count == 1) {
            SetLogicalInformation(area.EditingFlag, false);
            SetLogicalInformation(area.FinishedFlag, false);
        }
    }
    return LogicalInformation(area.EditingFlag);
}

void TOrvoLogicalInformation::ResetEditing(const TOrvoEditArea& area)
{
    SetLogicalInformation(area.EditingFlag, false);
    SetLogicalInformation(area.FinishedFlag, false);
    SetLogicalInformationCount(area.CountIndex, 0);
}
