/*
 * Chooses the viewer class by filter kind. Ten kinds between 1 and 15 each have their own class,
 * constructed with the parent and the filter. A missing filter or any other kind yields nullptr.
 */
#include "devices/views/OrvoFilterViewerFactory.h"

#include "devices/views/ClassOrvoFilterViewerKind11_v2.h"
#include "devices/views/ClassOrvoFilterViewerKind12_v2.h"
#include "devices/views/ClassOrvoFilterViewerKind14_v2.h"
#include "devices/views/ClassOrvoFilterViewerKind15_v2.h"
#include "devices/views/ClassOrvoFilterViewerKind1_v2.h"
#include "devices/views/ClassOrvoFilterViewerKind3_v2.h"
#include "devices/views/ClassOrvoFilterViewerKind5_v2.h"
#include "devices/views/ClassOrvoFilterViewerKind7_v2.h"
#include "devices/views/ClassOrvoFilterViewerKind8_v2.h"
#include "devices/views/ClassOrvoFilterViewerKind9_v2.h"

TClassOrvoFilterViewer_v2* CreateFilterViewer(
    uint8_t kind, QWidget* parent, TClassOrvoFilter_v2* filter)
{
    // Checked before the kind, so a null filter never reaches a viewer constructor.
    if (!filter)
        return nullptr;
    switch (kind) {
    case 1:
        return new TClassOrvoFilterViewerKind1_v2(parent, filter);
    case 3:
        return new TClassOrvoFilterViewerKind3_v2(parent, filter);
    case 5:
        return new TClassOrvoFilterViewerKind5_v2(parent, filter);
    case 7:
        return new TClassOrvoFilterViewerKind7_v2(parent, filter);
    case 8:
        return new TClassOrvoFilterViewerKind8_v2(parent, filter);
    case 9:
        return new TClassOrvoFilterViewerKind9_v2(parent, filter);
    case 11:
        return new TClassOrvoFilterViewerKind11_v2(parent, filter);
    case 12:
        return new TClassOrvoFilterViewerKind12_v2(parent, filter);
    case 14:
        return new TClassOrvoFilterViewerKind14_v2(parent, filter);
    case 15:
        return new TClassOrvoFilterViewerKind15_v2(parent, filter);
    // Kinds 0, 2, 4, 6, 10, 13 and anything above 15 land here. Callers treat nullptr as "no
    // viewer", not as an error.
    default:
        return nullptr;
    }
}
