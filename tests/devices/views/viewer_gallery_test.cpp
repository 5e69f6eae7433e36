/*
 * Each test loops over kKinds, builds a bench from GallerySpec, and gets a viewer from the
 * factory. The tests check which kinds the factory refuses and the frame heights with and without
 * gain blocks. They check that a bad filter keeps every synthesizer within its channel limits
 * while every control is driven, and that visible controls never overlap. When a folder is set,
 * they save one PNG per kind.
 */
#include "FilterBench.h"
#include "ViewerTestHelpers.h"

#include "devices/views/OrvoFilterViewerFactory.h"

#include <QAbstractSpinBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// One viewer of each kind over synthetic filters, in technical mode: the kinds' smoke test, and,
// when scripts/screenshots-viewers asks for it, their screenshots.
namespace {

// Every kind the factory is expected to build a viewer for. A sample of other kinds is checked to
// return null.
const uint8_t kKinds[] = { 1, 3, 5, 7, 8, 9, 11, 12, 14, 15 };

QString ScreenshotFolder()
{
    // An unset or empty variable makes Screenshots skip.
    return qEnvironmentVariable("ORVO_SCREENSHOT_DIR");
}

TEST(ViewerGallery, FactoryKnowsTheKindsWithViewers)
{
    // Kinds without a viewer return null even over a valid filter built from kind 3's spec. A null
    // filter returns null even for kind 3.
    for (const uint8_t kind : { 0, 2, 4, 6, 10, 13, 16, 255 }) {
        TBenchSpec spec = GallerySpec(3);
        TFilterBench bench(spec);
        EXPECT_EQ(CreateFilterViewer(uint8_t(kind), nullptr, &bench.Filter()), nullptr) << kind;
    }
    EXPECT_EQ(CreateFilterViewer(3, nullptr, nullptr), nullptr);
    QWidget tab;
    for (const uint8_t kind : kKinds) {
        TBenchSpec spec = GallerySpec(kind);
        spec.Id = 4;
        TFilterBench bench(spec);
        // The viewer is owned by tab but deleted at once, so tab holds no viewer on the next pass.
        // Its object name and caption come from the id 4.
        TClassOrvoFilterViewer_v2* viewer = CreateFilterViewer(kind, &tab, &bench.Filter());
        ASSERT_NE(viewer, nullptr) << int(kind);
        EXPECT_EQ(viewer->parent(), &tab);
        EXPECT_EQ(viewer->OrvoFilter(), &bench.Filter());
        EXPECT_EQ(viewer->objectName(), QStringLiteral("FilterViewer4"));
        EXPECT_EQ(Child<QLabel>(viewer, "lblName")->text(), QStringLiteral("Filter 4"));
        delete viewer;
    }
}

TEST(ViewerGallery, FrameHeightsWithAndWithoutGainBlocks)
{
    struct Case
    {
        uint8_t kind;
        int withGain, withoutGain;
    };
    // Kind 5 grows by 16 pixels for its gain panel: its four rows of controls and the panel do
    // not fit in 142.
    const Case cases[] = { { 1, 136, 88 }, { 3, 182, 136 }, { 5, 158, 142 }, { 7, 270, 190 },
        { 8, 177, 177 }, { 9, 256, 177 }, { 11, 182, 134 }, { 12, 182, 134 }, { 14, 182, 134 },
        { 15, 99, 44 } };
    for (const Case& c : cases) {
        for (const bool gain : { true, false }) {
            TBenchSpec spec = GallerySpec(c.kind);
            spec.GainBlocks = gain;
            TFilterBench bench(spec);
            std::unique_ptr<TClassOrvoFilterViewer_v2> viewer(
                CreateFilterViewer(c.kind, nullptr, &bench.Filter()));
            EXPECT_EQ(viewer->height(), gain ? c.withGain : c.withoutGain)
                << int(c.kind) << (gain ? " with" : " without") << " gain blocks";
        }
    }
}

// A filter without synthesizer A, or whose raster is zero, survives every control.
TEST(ViewerGallery, BadFiltersAreHarmless)
{
    // Each kind runs twice, once with no synthesizer at all and once with a step size of zero.
    for (const uint8_t kind : kKinds) {
        for (const bool noSynthesizerA : { true, false }) {
            TBenchSpec spec = GallerySpec(kind);
            if (noSynthesizerA)
                spec.Synthesizers = 0;
            else
                spec.StepSize = 0;
            TFilterBench bench(spec);
            std::unique_ptr<TClassOrvoFilterViewer_v2> viewer(
                CreateFilterViewer(kind, nullptr, &bench.Filter()));
            bench.Watch(viewer.get());
            viewer->SetViewMode(ViewModeTechnical);
            viewer->UpdatefromVars();
            viewer->show();
            // Every box gets a committed 5, one step each way, and then the invalid text x9, left
            // behind by losing focus. After that, every button is clicked.
            for (QAbstractSpinBox* box : viewer->findChildren<QAbstractSpinBox*>()) {
                TypeAndPress(box, QStringLiteral("5"));
                QTest::keyClick(box, Qt::Key_Up);
                QTest::keyClick(box, Qt::Key_Down);
                TypeInto(box, QStringLiteral("x9"));
                Leave(box);
            }
            for (QPushButton* button : viewer->findChildren<QPushButton*>())
                QTest::mouseClick(button, Qt::LeftButton);
            for (int i = 0; i < 4; ++i) {
                const auto& d = bench.Sint(i).Structure();
                // The check is that all four synthesizers stay within their structure's channel
                // range. A crash on the way would also fail the test.
                EXPECT_GE(bench.Sint(i).Channel(), d.ChannelMin()) << int(kind);
                EXPECT_LE(bench.Sint(i).Channel(), d.ChannelMax()) << int(kind);
            }
        }
    }
}

// Every control of a panel lies inside it and over no other: the viewers place their controls by
// hand, and a caption that grew would otherwise hide its neighbour.
void ExpectNoOverlap(QWidget* container, const QString& path)
{
    // Only direct children that are visible relative to the container count, so controls that the
    // current mode hides are left out.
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
            // Each pair is checked only once, since j starts after i.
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
            // Both modes run on the same viewer, user mode first, and Update lays the viewer out
            // again after each mode change.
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
        // Waits until the window is exposed, plus a short pause, so the grab catches painted
        // contents.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
        QTest::qWait(100);
        const QString file
            = QDir(ScreenshotFolder()).filePath(QStringLiteral("viewer-kind%1.png").arg(kind));
        // Each file is named viewer-kindN.png inside the folder, and a failed save fails the test.
        ASSERT_TRUE(viewer->grab().save(file, "PNG")) << file.toStdString();
    }
}

} // namespace
