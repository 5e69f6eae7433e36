/*
 * Makes, configures and tracks filter viewers. Add asks the factory for one viewer, names it, sets
 * its view mode and change handler, and records it. AddEach runs Add for every filter of a device.
 * The remaining members act on every recorded viewer in the order they were added.
 */
#include "devices/views/OrvoFilterViewerSet.h"

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/views/OrvoFilterViewerFactory.h"

#include <exception>

TClassOrvoFilterViewer_v2* TOrvoFilterViewerSet::Add(int n, TClassOrvoFilter_v2* filter,
    QWidget* parent, bool technical, const TClassOrvoFilterViewer_v2::TViewerNotifyEvent& onChange,
    const TErrorReport& report)
{
    if (!filter)
        return nullptr;
    TClassOrvoFilterViewer_v2* viewer = nullptr;
    // Only std::exception is reported; anything else thrown while a viewer is made is not caught
    // here.
    try {
        viewer = CreateFilterViewer(filter->Kind(), parent, filter);
    } catch (const std::exception& e) {
        report(QStringLiteral("OrvoFilterViewer : ") + QString::fromLocal8Bit(e.what()));
    }
    // A kind without a viewer also lands here, without any report.
    if (!viewer)
        return nullptr;
    viewer->setObjectName(QStringLiteral("FilterViewer") + QString::number(n));
    viewer->SetViewMode(technical ? ViewModeTechnical : ViewModeUser);
    viewer->SetOnFilterViewerChange(onChange);
    fViewers.push_back(viewer);
    return viewer;
}

std::vector<TClassOrvoFilterViewer_v2*> TOrvoFilterViewerSet::AddEach(TClassOrvoDeviceInfo& device,
    QWidget* parent, bool technical, const TClassOrvoFilterViewer_v2::TViewerNotifyEvent& onChange,
    const TErrorReport& report)
{
    std::vector<TClassOrvoFilterViewer_v2*> made;
    // Filters are numbered from 1 to FiltersCount inclusive, and the names keep that number. A
    // skipped filter therefore leaves a gap, such as FilterViewer1 followed by FilterViewer3.
    for (int n = 1; n <= device.FiltersCount(); ++n) {
        if (TClassOrvoFilterViewer_v2* v
            = Add(n, device.Filter(n), parent, technical, onChange, report))
            made.push_back(v);
    }
    return made;
}

void TOrvoFilterViewerSet::Clear()
{
    // Deleting a QObject removes it from its parent's children, so the parent will not delete it a
    // second time.
    for (TClassOrvoFilterViewer_v2* v : fViewers)
        delete v;
    fViewers.clear();
}

void TOrvoFilterViewerSet::SetViewMode(bool technical)
{
    for (TClassOrvoFilterViewer_v2* v : fViewers) {
        v->SetViewMode(technical ? ViewModeTechnical : ViewModeUser);
        v->Update();
    }
}

void TOrvoFilterViewerSet::Refresh(bool fromDevice)
{
    for (TClassOrvoFilterViewer_v2* v : fViewers) {
        if (fromDevice)
            v->UpdatefromVars();
        else
            v->Update();
    }
}
