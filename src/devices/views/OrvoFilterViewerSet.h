#pragma once
// The filter viewers of a model window's status tab: made one per filter of the device, named
// "FilterViewer<n>", in the user's view mode, each telling the window when the user changes it;
// switched between view modes, refreshed, and removed together when the device goes. The
// viewers belong to their parent widget, which deletes those still there with itself.

#include "devices/views/ClassOrvoFilterViewer_v2.h"

class TClassOrvoDeviceInfo;

#include <QString>

#include <functional>
#include <vector>

class TOrvoFilterViewerSet
{
public:
    using TErrorReport = std::function<void(const QString&)>;

    TOrvoFilterViewerSet() = default;
    TOrvoFilterViewerSet(const TOrvoFilterViewerSet&) = delete;
    TOrvoFilterViewerSet& operator=(const TOrvoFilterViewerSet&) = delete;

    // The viewer of filter `n` on `parent`, not yet placed or shown; nothing for a filter of a
    // kind without a viewer, or when the viewer cannot be made (told to `report`).
    TClassOrvoFilterViewer_v2* Add(int n, TClassOrvoFilter_v2* filter, QWidget* parent,
        bool technical, const TClassOrvoFilterViewer_v2::TViewerNotifyEvent& onChange,
        const TErrorReport& report);
    // A viewer for each filter of `device`, in order; those made, not yet placed or shown.
    std::vector<TClassOrvoFilterViewer_v2*> AddEach(TClassOrvoDeviceInfo& device, QWidget* parent,
        bool technical, const TClassOrvoFilterViewer_v2::TViewerNotifyEvent& onChange,
        const TErrorReport& report);
    void Clear();
    void SetViewMode(bool technical);
    // From the device's values, or, while the user edits, from what the viewers hold.
    void Refresh(bool fromDevice);

    const std::vector<TClassOrvoFilterViewer_v2*>& Viewers() const { return fViewers; }

private:
    std::vector<TClassOrvoFilterViewer_v2*> fViewers;
};
