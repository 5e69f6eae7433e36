/*
 * Drives a test window model through its lifecycle: progress shown while frames arrive, views
 * built once after all 21, tabs shown by user type, the edit-accept-cancel cycle on the status
 * tab, the key command that swaps user type and frame periods, input guards and forwarding,
 * build-error reporting, and whole-table writes. The WindowBase fixture owns the form, collects
 * reported errors and fakes arrival of frames in read order. The parameterised WholeTableWrite
 * suite checks that tables of 64-, 128- and 512-byte blocks each send the image as whole, numbered
 * blocks.
 */
#include "WindowTestModel.h"

#include "gui/common/WidgetHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class WindowBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reporter is installed before any refresh, so errors raised while building the views
        // land in errors.
        form.SetErrorReporter([this](const QString& text) { errors << text; });
        info = form.OrvoDeviceInfo();
        // 21 frames are the 7 pages plus the 14 data blocks that Arrive marks.
        ASSERT_EQ(info->FramesTotalCount(), 21);
    }

    // Marks frames as arrived: the 7 pages first, then blocks.
    void Arrive(int frames)
    {
        int done = 0;
        // Pages are marked in WindowModelReadOrder until the count is reached; any frames still
        // wanted beyond the 7 pages become zero-filled blocks 0 to 13. Arrive(20) therefore marks
        // all pages and 13 blocks.
        for (const TOrvoCmd& c : WindowModelReadOrder) {
            if (done++ >= frames)
                return;
            info->WriteFrameReadOk(c.Cmd, c.Index);
        }
        for (uint8_t b = 0; done < frames && b < 14; ++b, ++done)
            info->Parameters().WriteParameter64DataBlock(b, QByteArray(64, '\0'));
    }

    bool Visible(QWidget* tab) const
    {
        return form.PageControl()->isTabVisible(form.PageControl()->indexOf(tab));
    }

    QList<QByteArray> Tasks()
    {
        QList<QByteArray> tasks;
        // GetTaskList reports failure as false, which fails the test without ending it, and the
        // list may then be empty.
        EXPECT_TRUE(info->Tasks().GetTaskList(tasks));
        return tasks;
    }

    TWindowModelForm form;
    TClassOrvoDeviceInfo* info = nullptr;
    QStringList errors;
};

TEST_F(WindowBase, ShowsProgressThenBuildsTheViewsOnce)
{
    auto* label = form.findChild<QLabel*>(QStringLiteral("TabStartup_lblShow"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Retrieving Device Information 0%..."));
    // With 20 of 21 frames read, 20 × 100 / 21 = 95.2, shown as 95 percent.
    Arrive(20);
    EXPECT_TRUE(form.RefreshDeviceForm());
    EXPECT_EQ(label->text(), QStringLiteral("Retrieving Device Information 95% ..."));
    EXPECT_EQ(form.GetFramesReadPercentage(), 95);
    EXPECT_FALSE(form.GetDeviceInformationReadComplete());
    EXPECT_FALSE(Visible(form.tabStatus));
    EXPECT_EQ(form.ViewsBuiltCount(), 0);

    // Five more refreshes after completion still leave ViewsBuiltCount at 1, so the views are
    // built only once.
    Arrive(21);
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_TRUE(form.RefreshDeviceForm());
    EXPECT_EQ(form.ViewsBuiltCount(), 1);
    EXPECT_TRUE(form.GetDeviceClassesCreated());
    EXPECT_TRUE(form.GetDeviceInformationReadComplete());
    EXPECT_FALSE(Visible(form.findChild<QWidget*>(QStringLiteral("TabStartup"))));
    EXPECT_EQ(form.PageControl()->currentWidget(), form.tabStatus);
    // The running periods whatever the user type; the default user's come with the key command.
    EXPECT_EQ(info->FramesRate(), (TOrvoFramesRate { 100, 50, 30, 2, 4 }));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(WindowBase, TabsFollowTheUserType)
{
    Arrive(21);
    struct Case
    {
        TUserType user;
        bool changeModel;
        bool configuration;
        bool changeModelTab;
    };
    // The configuration tab depends only on the user type, while the change-model tab also needs
    // change-model enabled and a non-default user; the device-model tab stays hidden in every
    // case.
    const Case cases[] = {
        { TUserType::Default, true, false, false },
        { TUserType::Technical, false, true, false },
        { TUserType::Technical, true, true, true },
        { TUserType::Engineer, true, true, true },
    };
    for (const auto& c : cases) {
        form.SetUserType(c.user);
        form.SetChangeModelEnabled(c.changeModel);
        form.RefreshDeviceForm();
        form.RefreshDeviceForm();
        EXPECT_TRUE(Visible(form.tabStatus));
        EXPECT_EQ(Visible(form.tabConfiguration), c.configuration);
        EXPECT_EQ(Visible(form.tabChangeModel), c.changeModelTab);
        EXPECT_FALSE(Visible(form.tabDeviceModel));
    }
}

TEST_F(WindowBase, AcceptQueuesTheWriteAndHoldsTheTab)
{
    Arrive(21);
    form.RefreshDeviceForm();
    form.show();
    // The task list is cleared so the only task found after Accept is the status write.
    info->ClearAllTasks();

    QTest::mouseClick(form.TabStatus_btnEdit, Qt::LeftButton);
    EXPECT_EQ(form.TabStatus_btnEdit->text(), QStringLiteral("&Accept"));
    EXPECT_TRUE(form.TabStatus_btnCancel->isEnabled());
    EXPECT_TRUE(info->LogicalInformationEditingStatusTab());
    form.TabStatus_speAttenuation->setValue(7);

    QTest::mouseClick(form.TabStatus_btnEdit, Qt::LeftButton);
    EXPECT_EQ(form.TabStatus_btnEdit->text(), QStringLiteral("&Edit"));
    EXPECT_FALSE(form.TabStatus_btnCancel->isEnabled());
    // Accept starts a hold of 25 refreshes, matching the 24 to 26 ticks counted below before the
    // status tab refreshes again.
    EXPECT_EQ(info->LogicalInformationEditingStatusTabCount(), 25);
    const QList<QByteArray> tasks = Tasks();
    ASSERT_EQ(tasks.size(), 1);
    // A task is a whole frame with the command at byte 3 and the payload from byte 5; here the
    // payload is 15 bytes and 8 bytes surround it, and byte 5 carries the attenuation 7.
    EXPECT_EQ(uint8_t(tasks[0].at(3)), OrvoCommand::StatusWrite);
    EXPECT_EQ(tasks[0].size(), 8 + 15);
    EXPECT_EQ(uint8_t(tasks[0].at(5)), 7);

    // The tab is not refreshed while its hold counts down, then refreshes again.
    const int before = form.StatusRefreshes;
    int ticks = 0;
    while (form.StatusRefreshes == before && ticks < 100) {
        form.RefreshDeviceForm();
        ++ticks;
    }
    EXPECT_GE(ticks, 24);
    EXPECT_LE(ticks, 26);
    EXPECT_FALSE(info->LogicalInformationEditingStatusTab());
}

TEST_F(WindowBase, TypingStartsTheEditAndCancelEndsIt)
{
    Arrive(21);
    form.RefreshDeviceForm();
    form.show();
    form.TabStatus_speAttenuation->setFocus();
    // An arrow key on the focused spin box is a user change, so it starts the edit with no click
    // on Edit.
    QTest::keyClick(form.TabStatus_speAttenuation, Qt::Key_Up);
    EXPECT_EQ(form.TabStatus_btnEdit->text(), QStringLiteral("&Accept"));
    EXPECT_TRUE(info->LogicalInformationEditingStatusTab());
    QTest::mouseClick(form.TabStatus_btnCancel, Qt::LeftButton);
    EXPECT_EQ(form.TabStatus_btnEdit->text(), QStringLiteral("&Edit"));
    EXPECT_FALSE(info->LogicalInformationEditingStatusTab());
    // Cancel clears the editing flag and sets the finished flag.
    EXPECT_TRUE(info->LogicalInformationEditingStatusTabFinished());
    // A value set by a refresh does not start an edit.
    SetControlValueSilently(form.TabStatus_speAttenuation, 3);
    EXPECT_EQ(form.TabStatus_btnEdit->text(), QStringLiteral("&Edit"));
}

TEST_F(WindowBase, KeyCommandTogglesModeAndPeriodsTwiceBackToStart)
{
    form.SetUserType(TUserType::Technical);
    Arrive(21);
    form.RefreshDeviceForm();
    form.show();
    // The form is made the active window so the key sequence reaches it.
    QApplication::setActiveWindow(&form);
    const TOrvoFramesRate start = info->FramesRate();
    EXPECT_EQ(start, (TOrvoFramesRate { 100, 50, 30, 2, 4 }));
    const auto press = [&] {
        QTest::keyClick(
            &form, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    };
    press();
    EXPECT_EQ(form.UserType(), TUserType::Default);
    // Switching to Default changes only the third and fourth periods; a second press restores the
    // start values exactly.
    EXPECT_EQ(info->FramesRate(), (TOrvoFramesRate { 100, 50, 3, 3, 4 }));
    EXPECT_FALSE(form.TechnicalViews);
    press();
    EXPECT_EQ(form.UserType(), TUserType::Technical);
    EXPECT_EQ(info->FramesRate(), start);
    EXPECT_TRUE(form.TechnicalViews);
    press();
    // Without Alt nothing happens.
    QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.UserType(), TUserType::Default);
    // An engineer counts as default and becomes technical.
    form.SetUserType(TUserType::Engineer);
    press();
    EXPECT_EQ(form.UserType(), TUserType::Technical);
}

TEST_F(WindowBase, InterfaceGuardsAndForwarding)
{
    form.SetIsUpdatingDeviceInfo(true);
    // While device information is updating, frames are refused and ProcessOrvoFrame returns false.
    EXPECT_FALSE(form.ProcessOrvoFrame(QByteArray::fromHex("6608001e007f21c3")));
    form.SetIsUpdatingDeviceInfo(false);
    form.SetIsUpdatingForm(true);
    EXPECT_TRUE(form.RefreshDeviceForm()); // skipped, still true
    EXPECT_EQ(form.GetFramesReadPercentage(), 0);
    form.SetIsUpdatingForm(false);

    EXPECT_TRUE(form.GetLogName().isEmpty());
    form.SetLogName(QStringLiteral("WindowModel"));
    form.Log(QStringLiteral("hello"));
    QString line;
    // The log queue is drained to its last line, which carries the log name as its prefix.
    for (QString l = form.GetNextLog(); !l.isEmpty(); l = form.GetNextLog())
        line = l;
    EXPECT_TRUE(line.endsWith(QStringLiteral("WindowModel: hello"))) << line.toStdString();

    // A write queued behind reads is handed out before them once two more requests stand
    // behind it (the last two tasks never move).
    info->AddCommandSetToTaskList(OrvoCommand::ConfigWrite, 1, QByteArray(3, '\x01'));
    ASSERT_FALSE(form.GetNextTask().isEmpty());
    info->AddCommandToTaskList(OrvoCommand::Vars, 0);
    info->AddCommandToTaskList(OrvoCommand::Vars, 1);
    const QByteArray next = form.GetNextTask();
    ASSERT_GT(next.size(), 3);
    EXPECT_EQ(uint8_t(next.at(3)), OrvoCommand::ConfigWrite);
}

TEST_F(WindowBase, BuildErrorIsReportedAndTheWindowGoesOn)
{
    // FailBuilding makes view building throw, and the error reporter receives the exception text.
    form.FailBuilding = true;
    Arrive(21);
    EXPECT_TRUE(form.RefreshDeviceForm());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("** Excepcion en FilterViewers : no filters"));
    // The classes count as created despite the error, so the next refresh does not build again and
    // no second error follows.
    EXPECT_TRUE(form.GetDeviceClassesCreated());
    EXPECT_TRUE(form.RefreshDeviceForm());
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(WindowBase, WholeTableWriteReadsTheDeviceAgain)
{
    Arrive(21);
    form.RefreshDeviceForm();
    bool queued = false;
    // The callback runs at once, and the window drops back to the startup state: classes not
    // created, updating label shown, status tab hidden.
    form.WriteWholeTable([&] { queued = true; });
    EXPECT_TRUE(queued);
    EXPECT_FALSE(form.GetDeviceClassesCreated());
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("TabStartup_lblUpdatingDevice"))
                    ->isVisibleTo(&form));
    EXPECT_FALSE(Visible(form.tabStatus));
    int blockWrites = 0;
    for (const QByteArray& t : Tasks()) {
        if (uint8_t(t.at(3)) == OrvoCommand::Block64Write) {
            EXPECT_EQ(t.size(), 8 + 2 + 64);
            // Each block-write task carries its block number in byte 5, counting from 0 in queue
            // order.
            EXPECT_EQ(uint8_t(t.at(5)), blockWrites);
            ++blockWrites;
        }
    }
    EXPECT_EQ(blockWrites, 14);
    EXPECT_EQ(info->FramesRate(), (TOrvoFramesRate { 5, 5, 5, 5, 5 }));
    // The read count is reset, so the device is read again from scratch, and a second full arrival
    // builds the views a second time.
    EXPECT_EQ(info->FramesReadOkCount(), 0);
    Arrive(21);
    form.RefreshDeviceForm();
    EXPECT_EQ(form.ViewsBuiltCount(), 2);
}

// A window whose table for whole-table writes has a block size of its own.
class TBlockSizeForm : public TClassOrvoDeviceGUI
{
public:
    // InitializeDevice pairs the window model's device information with a table of the chosen
    // block size.
    explicit TBlockSizeForm(std::unique_ptr<TQuintarOrvoDeviceParametersClass> table)
    {
        InitializeDevice(std::make_unique<TWindowModelDeviceInfo>(), std::move(table));
    }
};

// Every byte of the image tells its position (modulo a prime, so no block repeats another), so
// a block cut at the wrong place or at the wrong size shows in its bytes.
uint8_t imageByte(std::size_t position)
{
    return uint8_t(position % 251);
}

template <uint16_t Size> std::unique_ptr<TQuintarOrvoDeviceParametersClass> patternTable()
{
    // Block b, byte k of the table holds the image byte at position b × Size + k, written through
    // the writer that matches Size.
    auto table = std::make_unique<TOrvoParametersTable<TWindowModelFields, Size>>();
    for (uint8_t b = 0; b < table->DataBlockCount(); ++b) {
        QByteArray block(Size, '\0');
        for (std::size_t k = 0; k < Size; ++k)
            block[qsizetype(k)] = char(imageByte(std::size_t(b) * Size + k));
        if constexpr (Size == 64)
            table->WriteParameter64DataBlock(b, block);
        else if constexpr (Size == 128)
            table->WriteParameter128DataBlock(b, block);
        else
            table->WriteParameter512DataBlock(b, block);
    }
    return table;
}

struct TBlockWriteCase
{
    // Blocks is the image size divided by the block size, rounded up: 853/64 → 14, 853/128 → 7,
    // 853/512 → 2.
    uint16_t Size;
    int Blocks; // of the 853-byte image whose normal record takes 858 bytes
    // A function pointer stands in for the table because parameter values are copied and a
    // unique_ptr cannot be; each test run makes its own table.
    std::unique_ptr<TQuintarOrvoDeviceParametersClass> (*MakeTable)();
};

class WholeTableWrite : public ::testing::TestWithParam<TBlockWriteCase>
{
};

TEST_P(WholeTableWrite, EachRequestCarriesTheBlockNumberAndOneWholeBlockOfTheTableSize)
{
    const TBlockWriteCase& c = GetParam();
    TBlockSizeForm form(c.MakeTable());
    form.WriteWholeTable({});

    constexpr std::size_t imageSize = sizeof(TWindowModelBinary);
    QList<QByteArray> tasks;
    ASSERT_TRUE(form.OrvoDeviceInfo()->Tasks().GetTaskList(tasks));
    int block = 0;
    for (const QByteArray& t : tasks) {
        // Every block size is sent with the same Block64Write command, so only the length tells
        // the sizes apart.
        if (uint8_t(t.at(3)) != OrvoCommand::Block64Write)
            continue;
        ASSERT_EQ(t.size(), 8 + 2 + c.Size) << "block " << block;
        EXPECT_EQ(uint8_t(t.at(4)), 0);
        const QByteArray body = t.mid(5, 2 + c.Size);
        // The block number takes two body bytes; the second is 0 here because there are at most 14
        // blocks.
        EXPECT_EQ(uint8_t(body.at(0)), block);
        EXPECT_EQ(uint8_t(body.at(1)), 0);
        // Past the image's end the last block is filled with zeros, never cut short.
        QByteArray expected(c.Size, '\0');
        for (std::size_t k = 0; k < c.Size; ++k) {
            const std::size_t position = std::size_t(block) * c.Size + k;
            // For Size 512, block 1 covers positions 512 to 1023, so every byte from the image
            // size onward must be zero.
            if (position < imageSize)
                expected[qsizetype(k)] = char(imageByte(position));
        }
        EXPECT_EQ(body.mid(2), expected) << "block " << block;
        ++block;
    }
    EXPECT_EQ(block, c.Blocks);
}

// The name generator labels the cases Block64, Block128 and Block512.
INSTANTIATE_TEST_SUITE_P(BlockSizes, WholeTableWrite,
    ::testing::Values(TBlockWriteCase { 64, 14, &patternTable<64> },
        TBlockWriteCase { 128, 7, &patternTable<128> },
        TBlockWriteCase { 512, 2, &patternTable<512> }),
    [](const auto& info) { return "Block" + std::to_string(info.param.Size); });

} // namespace
