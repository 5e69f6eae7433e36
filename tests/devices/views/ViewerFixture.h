/*
 * Builds a synthetic filter bench from a spec and asks the factory for the viewer of the spec's
 * kind over the bench's filter. It then readies that viewer: the bench watches it, a counter takes
 * its change events, the mode is set, and it is refreshed and shown. Tests then find its children
 * by object name and read the synthesizers' channels from the bench.
 */
#pragma once
// A viewer of any kind built by the factory over a synthetic filter, with its change events
// counted, ready to be driven.

#include "FilterBench.h"
#include "ViewerTestHelpers.h"

#include "devices/views/OrvoFilterViewerFactory.h"

#include <QPushButton>

struct TViewerUnderTest
{
    // Declared before Viewer, so the viewer is destroyed first while the filter it shows still
    // exists.
    std::unique_ptr<TFilterBench> Bench;
    std::unique_ptr<TClassOrvoFilterViewer_v2> Viewer;
    TChangeCounter Changes;

    explicit TViewerUnderTest(
        const TBenchSpec& spec, TOrvoFilterViewerMode mode = ViewModeTechnical)
        : Bench(std::make_unique<TFilterBench>(spec))
    {
        Viewer.reset(CreateFilterViewer(spec.Kind, nullptr, &Bench->Filter()));
        EXPECT_NE(Viewer, nullptr) << int(spec.Kind);
        // A null viewer fails the test, but construction still ends normally with Viewer left
        // empty.
        if (!Viewer)
            return;
        Bench->Watch(Viewer.get());
        Viewer->SetOnFilterViewerChange(Changes.Handler());
        Viewer->SetViewMode(mode);
        Viewer->Update();
        Viewer->show();
    }

    template <class T> T* Get(const char* name) { return Child<T>(Viewer.get(), name); }
    int Channel(int synthesizer) const { return Bench->Sint(synthesizer).Channel(); }
    void Click(const char* button)
    {
        QTest::mouseClick(Get<QAbstractButton>(button), Qt::LeftButton);
    }
};
