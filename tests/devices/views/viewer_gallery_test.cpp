#include "FilterBench.h"

#include "devices/views/ClassOrvoFilterViewerKind3_v2.h"

#include <QDir>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString ScreenshotFolder()
{
    return qEnvironmentVariable("ORVO_SCREENSHOT_DIR");
}

TEST(ViewerGallery, Screenshots)
{
    if (ScreenshotFolder().isEmpty())
        GTEST_SKIP() << "set ORVO_SCREENSHOT_DIR to render the screenshots";
    TFilterBench bench(GallerySpec(3));
    TClassOrvoFilterViewerKind3_v2 viewer(nullptr, &bench.Filter());
    viewer.SetViewMode(ViewModeTechnical);
    viewer.Update();
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QTest::qWait(200);
    ASSERT_TRUE(viewer.grab().save(QDir(ScreenshotFolder()).filePath("viewer-kind3.png"), "PNG"));
}

} // namespace
