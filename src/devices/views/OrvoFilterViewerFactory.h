#pragma once
// The viewer of a filter's kind, for the model windows. Each window places the viewer on its
// status tab and binds its events; the viewer is owned by `parent` like any other widget.

#include "devices/views/ClassOrvoFilterViewer_v2.h"

// nullptr for a filter of a kind that has no viewer (or no filter at all).
TClassOrvoFilterViewer_v2* CreateFilterViewer(
    uint8_t kind, QWidget* parent, TClassOrvoFilter_v2* filter);
