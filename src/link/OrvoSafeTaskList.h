#pragma once
// The device task list: frames whose command byte is registered as a priority command (the
// writes the user asked for) bubble ahead of ordinary polls, one place per SortStep.

#include "link/SafeTaskList.h"

#include <array>

class TOrvoSafeTaskList : public TSafeTaskList
{
public:
    void AddPriorityTask(uint8_t Command);
    bool IsPriorityCommand(uint8_t Command) const;
    // A frame whose command byte is a priority command.
    bool IsPriorityTask(const QByteArray& task) const;

    // One bubbling step: the first ordinary task directly followed by a priority task swaps with
    // it. The last two tasks are never moved by a step. False when nothing moved or busy.
    bool SortStep();
    void SortList() override;
    void ClearAllTasks();
    // Drops every task that is not a priority task, keeping the others in their order. False,
    // and nothing dropped, while busy.
    bool RemoveOrdinaryTasks();

    const QByteArray& PriorityTasks() const { return fPriorityTasks; }
    uint8_t CmdListCount() const { return fCmdListCount; }

private:
    QByteArray fPriorityTasks;
    std::array<uint8_t, 256> fCmdList {}; // entries 1..255 are used
    uint8_t fCmdListCount = 0;
};
