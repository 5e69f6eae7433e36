#include "FilterBench.h"

#include "devices/views/OrvoFilterViewerFactory.h"

#include <QDir>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

// One viewer of each kind over synthetic filters, in technical mode: the kinds' smoke test, and,
// when scripts/screenshots-viewers asks for it, their screenshots.
namespace {

const uint8_t kKinds[] = { 1, 3, 5, 7, 8, 9, 11 };

QString ScreenshotFolder()
{
    return qEnvironmentVariable("ORVO_SCREENSHOT_DIR");
}

// Every control of a panel lies inside it and over no other: the viewers place their controls by
// hand, and a caption that grew would otherwise hide its neighbour.
void ExpectNoOverlap(QWidget* container, const QString& path)
{
    const auto children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::vector<QWidget*> shown;
    for (QWidget* child : children) {
        if (child->isVisibleTo(container))
            shown.push_back(child);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect r = shown[i]->geometry();
        const QString name = path + QLatin1Char('/') + shown[i]->objectName();
        EXPECT_TRUE(container->rect().contains(r)) << name.toStdString() << " leaves its panel";
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(r.intersects(shown[j]->geometry()))
                << name.toStdString() << " overlaps " << shown[j]->objectName().toStdString();
        }
        // The viewer's own panels; the gain panel and the boxes lay themselves out.
        if (shown[i]->objectName().startsWith(QLatin1String("pnl")))
            ExpectNoOverlap(shown[i], name);
    }
}

TEST(ViewerGallery, ControlsFitTheFrameInBothModes)
{
    for (const uint8_t kind : kKinds) {
        for (const bool gainBlocks : { false, true }) {
            TBenchSpec spec = GallerySpec(kind);
            spec.GainBlocks = gainBlocks;
            TFilterBench bench(spec);
            std::unique_ptr<TClassOrvoFilterViewer_v2> viewer(
                CreateFilterViewer(kind, nullptr, &bench.Filter()));
            ASSERT_NE(viewer, nullptr) << int(kind);
            for (const auto mode : { ViewModeUser, ViewModeTechnical }) {
                viewer->SetViewMode(mode);
                viewer->Update();
                ExpectNoOverlap(viewer.get(),
                    QStringLiteral("kind %1%2 mode %3")
                        .arg(kind)
                        .arg(gainBlocks ? " with gain" : "")
                        .arg(int(mode)));
            }
        }
    }
}

TEST(ViewerGallery, Screenshots)
{
    if (ScreenshotFolder().isEmpty())
        GTEST_SKIP() << "set ORVO_SCREENSHOT_DIR to render the screenshots";
    for (const uint8_t kind : kKinds) {
        TFilterBench bench(GallerySpec(kind));
        std::unique_ptr<TClassOrvoFilterViewer_v2> viewer(
            CreateFilterViewer(kind, nullptr, &bench.Filter()));
        ASSERT_NE(viewer, nullptr) << int(kind);
        viewer->SetViewMode(ViewModeTechnical);
        viewer->Update();
        viewer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
        QTest::qWait(100);
        const QString file
            = QDir(ScreenshotFolder()).filePath(QStringLiteral("viewer-kind%1.png").arg(kind));
        ASSERT_TRUE(viewer->grab().save(file, "PNG")) << file.toStdString();
    }
}

} // namespace
