// The PloverX window's Device Model tab against a catalogue database made by the script of the
// source tree, on the offscreen platform.

#include "devices/models/plover/gui/PloverWindow.h"
#include "devices/models/plover/gui/PloverXWindow.h"
#include "support/QStringPrinter.h"
#include "support/SampleCatalogue.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

void readCompletely(TClassOrvoDeviceInfo& device)
{
    for (const TOrvoCmd& c : device.Definition().ReadOrder)
        device.WriteFrameReadOk(c.Cmd, c.Index);
    TQuintarOrvoDeviceParametersClass& table = device.Parameters();
    for (uint8_t b = 0; b < table.DataBlockCount(); ++b)
        table.WriteParameter64DataBlock(b, QByteArray(64, '\0'));
}

bool tabShown(TClassOrvoDeviceGUI& window, const char* name)
{
    QWidget* tab = window.findChild<QWidget*>(QLatin1String(name));
    return tab && window.PageControl()->isTabVisible(window.PageControl()->indexOf(tab));
}

class PloverXDeviceModelTab : public ::testing::Test
{
protected:
    // One catalogue for the program: the engine takes a noticeable part of a second to make one.
    static void SetUpTestSuite()
    {
        MakeSampleCatalogueIn(dir, file);
        if (HasFatalFailure())
            return;
    }
    static void TearDownTestSuite() { dir.reset(); }

    void SetUp() override
    {
        window.SetErrorReporter([this](const QString& t) { errors << t; });
        window.SetConfirm([this](const QString& q) {
            questions << q;
            return answer;
        });
        TOrvoCatalogueSettings s;
        s.Database = file;
        window.SetCatalogueSettings(s);
        window.SetCatalogueEnabled(true);
        window.SetUserType(TUserType::Engineer);
        device = window.Device();
        readCompletely(*device);
        device->SetSerialNumber(QStringLiteral("SN000042"));
        window.RefreshDeviceForm();
        window.RefreshDeviceForm();
        ASSERT_TRUE(tabShown(window, "tabDeviceModel"));
        window.show();
        window.PageControl()->setCurrentWidget(Child<QWidget>("tabDeviceModel"));
    }

    template <class T> T* Child(const char* name)
    {
        T* child = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Text(const char* name) { return Child<QLineEdit>(name)->text(); }
    // The catalogue answers later; the tab is disabled until it has.
    void WaitForTheCatalogue()
    {
        QWidget* tab = Child<QWidget>("tabDeviceModel");
        EXPECT_TRUE(WaitFor([tab] { return tab->isEnabled(); }, 60000));
    }
    void RefreshList()
    {
        QTest::mouseClick(
            Child<QPushButton>("tabDeviceModel_btnRefreshDeviceList"), Qt::LeftButton);
        WaitForTheCatalogue();
    }
    void ClickRow(int row)
    {
        auto* grid = Child<QTableWidget>("sgdDevices");
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        ASSERT_TRUE(r.isValid()) << row;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        WaitForTheCatalogue();
    }

    static inline std::unique_ptr<QTemporaryDir> dir;
    static inline QString file;
    TfrmPloverX window;
    TClassOrvoDeviceInfoPloverX* device = nullptr;
    QStringList errors;
    QStringList questions;
    bool answer = true;
};

TEST_F(PloverXDeviceModelTab, ShownOnlyToEngineersWhenTheCatalogueIsEnabled)
{
    const struct
    {
        bool enabled;
        TUserType user;
        bool shown;
    } cases[] = {
        { true, TUserType::Engineer, true },
        { true, TUserType::Technical, false },
        { true, TUserType::Default, false },
        { false, TUserType::Engineer, false },
    };
    for (const auto& c : cases) {
        window.SetCatalogueEnabled(c.enabled);
        window.SetUserType(c.user);
        window.RefreshDeviceForm();
        EXPECT_EQ(tabShown(window, "tabDeviceModel"), c.shown) << c.enabled << " " << int(c.user);
    }

    // Plover has no catalogue target: its tab stays hidden whatever the settings.
    TfrmPlover plover;
    plover.SetCatalogueEnabled(true);
    plover.SetUserType(TUserType::Engineer);
    readCompletely(*plover.OrvoDeviceInfo());
    plover.RefreshDeviceForm();
    plover.RefreshDeviceForm();
    ASSERT_TRUE(tabShown(plover, "tabGeneral"));
    EXPECT_FALSE(tabShown(plover, "tabDeviceModel"));
}

TEST_F(PloverXDeviceModelTab, ListsTheModelsDefinitionsAndShowsTheOneClicked)
{
    RefreshList();
    auto* grid = Child<QTableWidget>("sgdDevices");
    ASSERT_EQ(grid->rowCount(), 3);
    ASSERT_EQ(grid->columnCount(), 4);
    const QStringList expected[] = {
        { QString(), QStringLiteral(" DEVICE_CIU"), QStringLiteral(" DESCRIPTION") },
        { QStringLiteral("1"), QStringLiteral(" PLX-800-30"),
            QStringLiteral(" SAMPLE PloverX 800 MHz, 30 dBm downlink") },
        { QStringLiteral("2"), QStringLiteral(" PLX-900-33") },
    };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < int(expected[r].size()); ++c)
            EXPECT_EQ(grid->item(r, c)->text(), expected[r].at(c)) << r << "," << c;
    }
    const int widths[] { 25, 150, 350, 0 };
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid->columnWidth(c), widths[c]) << c;

    ClickRow(0); // the header row loads nothing
    EXPECT_TRUE(Text("tabDeviceModel_edtCIU").isEmpty());
    ClickRow(2);
    EXPECT_EQ(Text("tabDeviceModel_edtCIU"), QStringLiteral("PLX-900-33"));
    EXPECT_EQ(Text("tabDeviceModel_edtCustomerModel"), QStringLiteral("PLX-900-33"));
    EXPECT_EQ(Text("tabDeviceModel_edtDescription"),
        QStringLiteral("SAMPLE PloverX 900 MHz, 33 dBm downlink"));
    EXPECT_TRUE(Text("tabDeviceModel_edtFilterDescription").startsWith(QStringLiteral("UL 896")));
    EXPECT_EQ(Text("tabDeviceModel_edtDownlinkPower"), QStringLiteral("33"));
    EXPECT_EQ(Text("tabDeviceModel_edtUplinkGain"), QStringLiteral("70"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PloverXDeviceModelTab, SetParametersAsksThenWritesAndShowsTheUpdate)
{
    RefreshList();
    ClickRow(1);
    ASSERT_EQ(Text("tabDeviceModel_edtCIU"), QStringLiteral("PLX-800-30"));
    device->ClearAllTasks();

    // A definition the target refuses is not put to the user.
    EXPECT_FALSE(window.SetParametersFromCatalogue(
        QStringLiteral("PLX-BAD"), { QStringLiteral("DEVICECUSTOMERMODEL=Bad") }));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).contains(QStringLiteral("DEVICESYNTHESIZERSCOUNT")));
    EXPECT_TRUE(questions.isEmpty());
    errors.clear();

    // Declined: nothing happens.
    answer = false;
    QTest::mouseClick(Child<QPushButton>("tabDeviceModel_btnSetParameters"), Qt::LeftButton);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.at(0).contains(QStringLiteral("PLX-800-30")));
    EXPECT_TRUE(questions.at(0).contains(QStringLiteral("SN000042")));
    EXPECT_TRUE(questions.at(0).contains(QStringLiteral("PloverX")));
    EXPECT_TRUE(questions.at(0).endsWith(
        QStringLiteral("Its parameter table and configuration will be replaced.")));
    EXPECT_EQ(device->Tasks().TaskCount() + device->PendingWritesCount(), 0);
    EXPECT_TRUE(tabShown(window, "tabGeneral"));

    answer = true;
    QTest::mouseClick(Child<QPushButton>("tabDeviceModel_btnSetParameters"), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(device->Tasks().TaskCount() + device->PendingWritesCount(), 17);
    EXPECT_TRUE(tabShown(window, "TabStartup"));
    EXPECT_FALSE(tabShown(window, "tabGeneral"));
    EXPECT_FALSE(tabShown(window, "tabDeviceModel"));
    auto* updating = Child<QLabel>("TabStartup_lblUpdatingDevice");
    EXPECT_FALSE(updating->isHidden());
    EXPECT_EQ(updating->text(), QStringLiteral("Updating Device... Please Wait."));
    EXPECT_FALSE(window.GetDeviceClassesCreated());
}

TEST_F(PloverXDeviceModelTab, ACatalogueThatCannotBeReachedSaysSo)
{
    TOrvoCatalogueSettings s;
    s.Database = dir->filePath(QStringLiteral("missing.fdb"));
    window.SetCatalogueSettings(s);
    RefreshList();
    EXPECT_EQ(errors,
        QStringList { QStringLiteral("The catalogue database file %1 does not exist.")
                          .arg(QDir::toNativeSeparators(s.Database)) });
    EXPECT_EQ(Child<QTableWidget>("sgdDevices")->rowCount(), 1) << "the header row only";

    // Set Parameters without a loaded definition writes nothing.
    errors.clear();
    device->ClearAllTasks();
    QTest::mouseClick(Child<QPushButton>("tabDeviceModel_btnSetParameters"), Qt::LeftButton);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(device->Tasks().TaskCount() + device->PendingWritesCount(), 0);
}

// The connection supervisor closes and deletes the device window when the line drops, on its own
// timer, whatever the window is doing. A listing still waiting for a server that never answers
// then has nobody to answer to: its answer is dropped with the window.
TEST(PloverXDeviceModelTabLifetime, TheWindowDeletedDuringAListingDropsTheAnswer)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    TOrvoCataloguePassword& passwords = OrvoCataloguePassword();
    passwords.SetUseSecretStore(false);
    // Answered at once, so the attempt is under way when the click returns.
    passwords.SetAskLater({});
    passwords.SetAsk([](const QString&, const QString&) { return QStringLiteral("secret"); });

    QPointer<TfrmPloverX> window = new TfrmPloverX;
    TOrvoCatalogueSettings s;
    s.Host = QStringLiteral("127.0.0.1");
    s.Port = silent.serverPort();
    s.Database = QStringLiteral("/srv/catalogue.fdb");
    s.User = QStringLiteral("ENGINEER");
    // Long enough that only the window's end can come first.
    s.TimeoutMs = 60000;
    window->SetCatalogueSettings(s);
    QStringList errors;
    window->SetErrorReporter([&errors](const QString& t) { errors << t; });
    QPushButton* refresh
        = window->findChild<QPushButton*>(QStringLiteral("tabDeviceModel_btnRefreshDeviceList"));
    ASSERT_NE(refresh, nullptr);

    // The supervisor's tick that finds the line gone, due as soon as events are served.
    QTimer::singleShot(0, &silent, [window] { delete window.data(); });
    refresh->click();
    ASSERT_FALSE(window.isNull()) << "the listing waited in a loop of its own";
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("tabDeviceModel"))->isEnabled());
    ASSERT_TRUE(WaitFor([&window] { return window.isNull(); }));

    // The server goes away, so the attempt left behind ends and its answer arrives for nobody.
    EXPECT_TRUE(WaitFor([&silent] { return silent.hasPendingConnections(); }, 60000));
    while (QTcpSocket* taken = silent.nextPendingConnection())
        taken->abort();
    silent.close();
    EXPECT_TRUE(WaitFor([] { return TOrvoCatalogue::AttemptsStillRunning() == 0; }, 120000));
    QTest::qWait(50);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    passwords.SetAsk({});
}

// The confirmation before Set Parameters is a dialog of its own; the supervisor may delete the
// window while it is open. Nothing is then written, and nothing of the window is touched.
TEST(PloverXDeviceModelTabLifetime, TheWindowDeletedDuringTheConfirmationWritesNothing)
{
    QPointer<TfrmPloverX> window = new TfrmPloverX;
    readCompletely(*window->Device());
    window->SetErrorReporter([](const QString&) {});
    QStringList lines;
    for (const char* l :
        { "DEVICESYNTHESIZERSCOUNT=1", "SYNTH01TYPE=4153", "SYNTH01STARTFREQUENCY=806012500",
            "SYNTH01STEPSIZE=12500", "SYNTH01CHMIN=1", "SYNTH01CHMAX=1440" })
        lines << QString::fromLatin1(l);
    bool asked = false;
    window->SetConfirm([&window, &asked](const QString&) {
        asked = true;
        delete window.data();
        return true;
    });
    EXPECT_FALSE(window->SetParametersFromCatalogue(QStringLiteral("PLX-GONE"), lines));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(window.isNull());
}

// Renders the tab with the catalogue listed and a definition shown, for the README; only when
// asked for.
TEST_F(PloverXDeviceModelTab, Screenshots)
{
    const QByteArray folder = qgetenv("ORVO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set ORVO_SCREENSHOT_DIR to render screenshots";
    window.resize(820, 700);
    RefreshList();
    ClickRow(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(500);
    EXPECT_TRUE(window.grab().save(
        QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("ploverx-device-model.png"))));
}

} // namespace
