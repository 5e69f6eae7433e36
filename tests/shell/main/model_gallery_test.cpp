// Renders every model window the console has, against that model's simulator, one picture per
// tab the window shows in technical mode, for the README. Runs only when asked for, by
// scripts/screenshots-shell, which sets ORVO_SCREENSHOT_DIR and a real (virtual) display.

#include "devices/registry/OrvoModelRegistry.h"
#include "devices/window/ClassOrvoDeviceForm.h"
#include "devices/window/DeviceWindowFactory.h"
#include "link/comm/DevSimProcess.h"
#include "platform/DataFolder.h"
#include "shell/frm_main.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool HasWindow(const QString& model)
{
    std::unique_ptr<TClassOrvoDeviceGUI> probe(CreateDeviceWindow(model, nullptr));
    return probe != nullptr;
}

// "tabGeneral" of a PloverX is "ploverx-general.png".
QString ShotName(const QString& model, const QString& tabName)
{
    QString tab = tabName;
    if (tab.startsWith(QStringLiteral("tab"), Qt::CaseInsensitive))
        tab = tab.mid(3);
    tab.remove(QLatin1Char('_'));
    return model.toLower() + QLatin1Char('-') + tab.toLower() + QStringLiteral(".png");
}

void RenderModel(const QString& model, const QDir& out)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    SetDataFolderOverride(data.path());
    {
        QFile ini(QDir(data.path()).filePath(QStringLiteral("install.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\r\nSearchForUpdates=0\r\n[Configuration]\r\nUserType=Technical\r\n");
    }
    DevSimProcess sim({ QStringLiteral("--model"), model, QStringLiteral("--baud"),
        QStringLiteral("0"), QStringLiteral("--exit-with-parent") });
    ASSERT_FALSE(sim.Path().isEmpty()) << sim.Diagnostics().toStdString();
    {
        Tfrmmain main;
        main.resize(820, 760);
        main.show();
        main.SetConnectionPrompt([&sim](const QString&, QString& chosen) {
            chosen = QStringLiteral("COM;") + sim.Path()
                + QStringLiteral(";38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;10;3");
            return true;
        });
        ASSERT_TRUE(WaitFor([&] { return main.SupervisorState() == 2; }, 10000));
        QTest::mouseClick(main.ConnectButton(), Qt::LeftButton);
        ASSERT_TRUE(WaitFor(
            [&] {
                return main.DeviceWindow()
                    && main.DeviceWindow()->GetDeviceInformationReadComplete();
            },
            120000))
            << model.toStdString() << ": " << main.ActivityText().toStdString();
        auto* window = qobject_cast<TClassOrvoDeviceGUI*>(main.DeviceWindow());
        ASSERT_NE(window, nullptr);
        QTabWidget* tabs = window->PageControl();
        ASSERT_NE(tabs, nullptr);
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            // A picture, not a check: long enough for a poll or two to fill the tab.
            QTest::qWait(700);
            const QString file = out.filePath(ShotName(model, tabs->widget(i)->objectName()));
            EXPECT_TRUE(main.grab().save(file)) << file.toStdString();
        }
    }
    SetDataFolderOverride(QString());
}

TEST(Screenshots, EveryModelWindowTabByTab)
{
    const QByteArray dir = qgetenv("ORVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ORVO_SCREENSHOT_DIR to render screenshots";
    const QDir out(QString::fromLocal8Bit(dir));
    for (const TOrvoModel& m : OrvoModels()) {
        if (!m.CreateSimulator || !HasWindow(m.Name))
            continue;
        SCOPED_TRACE(m.Name.toStdString());
        RenderModel(m.Name, out);
    }
}

} // namespace
