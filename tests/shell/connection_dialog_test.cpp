/*
 * Exercises the choose-connection dialog against a fake port source, checking its controls, the
 * connection string it reads and builds, and how it follows ports that appear and disappear. The
 * fixture's open() rebuilds the dialog with a given parameter string, and accept() clicks Accept
 * and returns the built string or "<open>" when the dialog stayed up. FakePorts hands the dialog
 * two lambdas that read the current port names and aliases on each call, so a test changes them
 * and lets the dialog's 100 ms refresh, or its refresh button, pick up the change. The serial
 * string has the form COM;port;baud;flow control;timeout;retries, optionally followed by FAST, and
 * packed data uses type;address;port;retries.
 */
#include "support/QStringPrinter.h"
#include "support/WaitFor.h"
#include "config/OrvoPOrvoIniFile_v2.h"
#include "shell/OrvoChooseConnection_v2.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Flow-control token for RTS/CTS, shared by many expected strings below.
const QString Rts = QStringLiteral("ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS");

// Ports that tests plug in and pull out while the dialog is open.
struct FakePorts
{
    QStringList names;
    QList<QPair<QString, QString>> aliases;
    TOrvoChooseConnection_v2::TPortSource Source()
    {
        // Both lambdas capture this, so FakePorts must outlive the dialog; they read the lists on
        // each call, which is what lets tests plug ports in and out.
        return { [this] { return names; }, [this] { return aliases; } };
    }
};

class ConnectionDialog : public ::testing::Test
{
protected:
    // Declared before dlg so the dialog is destroyed first and never calls into a destroyed port
    // source.
    FakePorts ports;
    std::unique_ptr<TOrvoChooseConnection_v2> dlg;

    void open(const QStringList& names, const QString& parameters = {})
    {
        ports.names = names;
        // Assigning a new dialog destroys the previous one, so one test can open several dialogs
        // in turn.
        dlg = std::make_unique<TOrvoChooseConnection_v2>(nullptr, ports.Source());
        dlg->SetConnectionParameters(parameters);
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    // A missing child is reported as a failure with its name but still returns null, so callers
    // that go on to use the result can crash the test.
    template <typename T = QWidget> T* w(const char* name) const
    {
        T* found = dlg->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QComboBox* portList() const { return w<QComboBox>("cbxChooseComPort"); }
    QStringList portItems() const
    {
        QStringList items;
        for (int i = 0; i < portList()->count(); ++i)
            items << portList()->itemText(i);
        return items;
    }
    bool checked(const char* name) const { return w<QAbstractButton>(name)->isChecked(); }
    // Clicks Accept; the string the dialog built, or "<open>" when it did not close.
    QString accept() const
    {
        QTest::mouseClick(w("btnAccept"), Qt::LeftButton);
        // A disabled Accept or a refused entry leaves the result unaccepted, which maps to the
        // "<open>" marker.
        return dlg->result() == QDialog::Accepted ? dlg->GetConnectionParameters()
                                                  : QStringLiteral("<open>");
    }
    void typePort(const QString& text) const
    {
        QLineEdit* edit = portList()->lineEdit();
        ASSERT_NE(edit, nullptr);
        // Selecting all and deleting empties the editable combo's text before the new location is
        // typed.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
};

struct Caption
{
    const char* name;
    const char* text;
};

QString CaptionOf(QWidget* widget)
{
    if (auto* b = qobject_cast<QAbstractButton*>(widget))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(widget))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(widget))
        return g->title();
    // Widgets with no caption property give a marker string, so a wrong widget type fails the
    // comparison visibly.
    return QStringLiteral("<no caption>");
}

TEST_F(ConnectionDialog, EveryControlCarriesItsNameAndCaption)
{
    open({ QStringLiteral("COM1") });
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral(" Choose Connection"));
    EXPECT_EQ(dlg->size(), QSize(468, 410));
    const Caption captions[] = {
        { "lblSeleccionar", "Choose how to connect to the device:" },
        { "rbnPackedData", "Packed Data (Ethernet / GPRS)" },
        { "lblServerAddress", "Server Address:" },
        { "lblServerPort", "Port:" },
        { "rbnUDPIP", "UDP/IP" },
        { "rbnTCPIP", "TCP/IP" },
        { "rbnDirectLink", "Wired Connection " },
        { "rbnCOM", "COM" },
        { "rbnUSB", "USB" },
        { "rbnSMSModem", "SMS Modem" },
        { "lblSerialPort", "Serial Port:" },
        { "lblBaudRate", "BaudRate:" },
        { "lblConnTimeout", "Timeout:" },
        { "lblConnTimeoutmseg", "(mseg)" },
        { "gbxDirectConnectionFlowControl", " Flow Control " },
        { "rbnFlowControlDirectConnectionRTSCTS", "RTS and CTS" },
        { "rbnFlowControlDirectConnectionDTRDSR", "DTR and DSR" },
        { "rbnFlowControlDirectConnectionNone", "None" },
        { "lblRetries", "Retries:" },
        { "btnAccept", "Accept" },
        { "btnCancel", "Cancel" },
    };
    for (const auto& c : captions) {
        if (QWidget* widget = w(c.name))
            EXPECT_EQ(CaptionOf(widget), QString::fromLatin1(c.text)) << c.name;
    }
    // These widgets have no caption; w() alone checks that each exists under its name.
    for (const char* name :
        { "pnlCentral", "pnlInferior", "gbxEthernet", "gbxDirectLink", "pnlSerialConnection",
            "edtDireccionRed", "speServerPort", "cbxBaud", "speTimeout", "speCommRetries" })
        w(name);
    EXPECT_EQ(w("btnUpdateComPorts")->toolTip(), QStringLiteral("Refresh SerialPort List"));
    // The refresh timer's 100 ms interval sets the waits used in the later tests.
    EXPECT_EQ(dlg->findChild<QTimer*>(QStringLiteral("tmrUpdateComPorts"))->interval(), 100);

    // Only the wired COM port is offered.
    EXPECT_FALSE(w("rbnPackedData")->isEnabled());
    EXPECT_FALSE(w("gbxEthernet")->isEnabled());
    for (const char* name : { "rbnUSB", "rbnSMSModem" }) {
        EXPECT_FALSE(w(name)->isEnabled()) << name;
        EXPECT_FALSE(w(name)->isVisible()) << name;
    }
    EXPECT_TRUE(checked("rbnDirectLink"));
    EXPECT_TRUE(checked("rbnCOM"));
    EXPECT_TRUE(checked("rbnUDPIP"));
    EXPECT_TRUE(checked("rbnFlowControlDirectConnectionRTSCTS"));
    auto* baud = w<QComboBox>("cbxBaud");
    QStringList bauds;
    for (int i = 0; i < baud->count(); ++i)
        bauds << baud->itemText(i);
    EXPECT_EQ(bauds, QStringList({ " 9600", " 19200", " 38400", " 57600", " 115200" }));
    EXPECT_EQ(baud->currentText(), QStringLiteral(" 38400"));
    auto* timeout = w<QSpinBox>("speTimeout");
    EXPECT_EQ(timeout->minimum(), 100);
    EXPECT_EQ(timeout->maximum(), 500);
    EXPECT_EQ(timeout->singleStep(), 10);
    EXPECT_EQ(timeout->value(), 100);
    auto* retries = w<QSpinBox>("speCommRetries");
    EXPECT_EQ(retries->minimum(), 1);
    EXPECT_EQ(retries->maximum(), 15);
    EXPECT_EQ(retries->value(), 1);
    EXPECT_EQ(w<QSpinBox>("speServerPort")->minimum(), 1024);
    EXPECT_EQ(w<QSpinBox>("speServerPort")->maximum(), 65535);
}

TEST_F(ConnectionDialog, AcceptingTheDefaultsBuildsTheSerialString)
{
    // A string naming no known connection type leaves every default, so the result carries retries
    // 1, not the trailing 3.
    open({ QStringLiteral("COM1") }, QStringLiteral(";3"));
    EXPECT_EQ(accept(), QStringLiteral("COM;1;38400;") + Rts + QStringLiteral(";100;1"));
}

TEST_F(ConnectionDialog, SavedPortIsSelectedAndAnUnpluggedOneGoesAway)
{
    open({ QStringLiteral("COM5"), QStringLiteral("COM3") },
        QStringLiteral("COM;5;115200;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR;200;4"));
    // Ports are listed as " COM n" and sorted, so COM3 comes before COM5 whatever order the source
    // gives.
    EXPECT_EQ(portItems(), QStringList({ " COM 3", " COM 5" }));
    EXPECT_EQ(portList()->currentText(), QStringLiteral(" COM 5"));
    EXPECT_EQ(w<QComboBox>("cbxBaud")->currentText(), QStringLiteral(" 115200"));
    EXPECT_TRUE(checked("rbnFlowControlDirectConnectionDTRDSR"));
    EXPECT_EQ(w<QSpinBox>("speTimeout")->value(), 200);
    EXPECT_EQ(w<QSpinBox>("speCommRetries")->value(), 4);

    // An unchanged list keeps the user's choice.
    portList()->setCurrentIndex(0);
    // 250 ms spans at least two refresh ticks, showing an unchanged list does not reset the
    // selection.
    QTest::qWait(250);
    EXPECT_EQ(portList()->currentText(), QStringLiteral(" COM 3"));
    portList()->setCurrentIndex(1);

    QElapsedTimer pulled;
    pulled.start();
    // Pulling the selected COM5 while the dialog is open must drop it and move the selection to
    // the remaining port.
    ports.names = { QStringLiteral("COM3") };
    ASSERT_TRUE(WaitFor([&] { return portItems() == QStringList({ " COM 3" }); }, 3000));
    // The refresh runs every 100 ms; 1500 ms leaves room for a loaded machine while still catching
    // a refresh that never runs.
    EXPECT_LT(pulled.elapsed(), 1500); // a 100 ms refresh, with room for a loaded machine
    EXPECT_EQ(portList()->currentText(), QStringLiteral(" COM 3"));

    // A newly plugged adapter appears and the current choice stays.
    ports.names << QStringLiteral("COM7");
    ASSERT_TRUE(WaitFor([&] { return portItems().size() == 2; }, 3000));
    EXPECT_EQ(portList()->currentText(), QStringLiteral(" COM 3"));
    EXPECT_EQ(accept(),
        QStringLiteral("COM;3;115200;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR;200;4"));
}

TEST_F(ConnectionDialog, WithoutAnyPortOnlyCancelIsPossible)
{
    open({}, QStringLiteral("COM;1;38400;") + Rts + QStringLiteral(";100;3"));
    // With no ports the placeholder entry is shown and Accept is disabled, so accept() returns
    // "<open>".
    EXPECT_EQ(portItems(), QStringList({ " - None -" }));
    EXPECT_FALSE(w("btnAccept")->isEnabled());
    EXPECT_EQ(accept(), QStringLiteral("<open>"));
    EXPECT_TRUE(dlg->isVisible());
    // The refresh button brings a port plugged in meanwhile.
    ports.names = { QStringLiteral("COM2") };
    // The refresh button updates the list at once, with no wait for the timer.
    QTest::mouseClick(w("btnUpdateComPorts"), Qt::LeftButton);
    EXPECT_EQ(portItems(), QStringList({ " COM 2" }));
    EXPECT_TRUE(w("btnAccept")->isEnabled());
    QTest::mouseClick(w("btnCancel"), Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_FALSE(dlg->isVisible());
    // A cancelled dialog builds no string.
    EXPECT_TRUE(dlg->GetConnectionParameters().isEmpty());
}

TEST_F(ConnectionDialog, UsbStringChoosesTheWiredConnectionWithCom)
{
    // A USB string is read as the wired connection with COM, and the saved retries do not carry
    // over: the result has retries 1.
    open({ QStringLiteral("COM4") }, QStringLiteral("USB;3"));
    EXPECT_TRUE(checked("rbnDirectLink"));
    EXPECT_TRUE(checked("rbnCOM"));
    EXPECT_EQ(accept(), QStringLiteral("COM;4;38400;") + Rts + QStringLiteral(";100;1"));
}

TEST_F(ConnectionDialog, PackedDataStringChecksTheDisabledButtonAndIsKeptOnAccept)
{
    // Packed data cannot be chosen here, yet a saved packed-data string still checks it and
    // enables the network fields; accepting keeps address and port with retries 1.
    open({ QStringLiteral("COM4") }, QStringLiteral("TCPIP;10.0.0.2;4001;3"));
    EXPECT_TRUE(checked("rbnPackedData"));
    EXPECT_TRUE(checked("rbnTCPIP"));
    EXPECT_FALSE(w("rbnPackedData")->isEnabled());
    EXPECT_TRUE(w("gbxEthernet")->isEnabled());
    EXPECT_TRUE(w("edtDireccionRed")->isEnabled());
    EXPECT_FALSE(w("gbxDirectLink")->isEnabled());
    EXPECT_FALSE(w("cbxChooseComPort")->isEnabled());
    EXPECT_EQ(w<QLineEdit>("edtDireccionRed")->text(), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(w<QSpinBox>("speServerPort")->value(), 4001);
    EXPECT_EQ(accept(), QStringLiteral("TCPIP;10.0.0.2;4001;1"));
}

TEST_F(ConnectionDialog, ClickingWiredConnectionSwitchesTheGroups)
{
    open({ QStringLiteral("COM4") }, QStringLiteral("UDPIP;10.0.0.2;4001;3"));
    // Switching to the wired connection swaps which group is enabled while USB stays disabled.
    QTest::mouseClick(w("rbnDirectLink"), Qt::LeftButton);
    EXPECT_TRUE(checked("rbnDirectLink"));
    EXPECT_FALSE(w("gbxEthernet")->isEnabled());
    EXPECT_FALSE(w("edtDireccionRed")->isEnabled());
    EXPECT_TRUE(w("gbxDirectLink")->isEnabled());
    EXPECT_TRUE(w("cbxChooseComPort")->isEnabled());
    EXPECT_TRUE(w("rbnFlowControlDirectConnectionNone")->isEnabled());
    EXPECT_FALSE(w("rbnUSB")->isEnabled());
    EXPECT_TRUE(accept().startsWith(QStringLiteral("COM;4;")));
}

TEST_F(ConnectionDialog, DamagedFieldsGiveMinimaAndNoFlowControl)
{
    // Port 9 is not listed, baud 1200 is not offered, BOGUS is no flow token, abc is not a number
    // and retries is empty: each falls back to the first port, the lowest baud, no flow button,
    // timeout 100 and retries 1.
    open({ QStringLiteral("COM1"), QStringLiteral("COM2") },
        QStringLiteral("COM;9;1200;BOGUS;abc;"));
    EXPECT_EQ(portList()->currentText(), QStringLiteral(" COM 1"));
    EXPECT_EQ(w<QComboBox>("cbxBaud")->currentText(), QStringLiteral(" 9600"));
    EXPECT_FALSE(checked("rbnFlowControlDirectConnectionRTSCTS"));
    EXPECT_FALSE(checked("rbnFlowControlDirectConnectionDTRDSR"));
    EXPECT_FALSE(checked("rbnFlowControlDirectConnectionNone"));
    EXPECT_EQ(w<QSpinBox>("speTimeout")->value(), 100);
    EXPECT_EQ(w<QSpinBox>("speCommRetries")->value(), 1);
    // With no flow button checked, the built string still names NONE.
    EXPECT_EQ(
        accept(), QStringLiteral("COM;1;9600;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;1"));
}

TEST_F(ConnectionDialog, EnterAcceptsFromTheKeyboard)
{
    open({ QStringLiteral("COM2") },
        QStringLiteral("COM;2;57600;") + Rts + QStringLiteral(";300;15"));
    // Down from the maximum of 15 gives 14; Return inside the spin box accepts the dialog.
    QTest::keyClick(w("speCommRetries"), Qt::Key_Down);
    QTest::keyClick(w("speCommRetries"), Qt::Key_Return);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->GetConnectionParameters(),
        QStringLiteral("COM;2;57600;") + Rts + QStringLiteral(";300;14"));
}

// The connect sequence: settings fill the dialog, the accepted string goes back to the settings.
TEST_F(ConnectionDialog, RoundTripsThroughTheSettings)
{
    QTemporaryDir dir;
    TOrvoPOrvoIniFile_v2 settings(dir.filePath(QStringLiteral("install.ini")));
    settings.ReadFromFile();
    settings.Flush();
    // A freshly flushed settings file gives COM1, no flow control and retries 3 as its defaults.
    open({ QStringLiteral("COM1"), QStringLiteral("COM6") }, settings.GetConnectionParameters());
    EXPECT_EQ(portList()->currentText(), QStringLiteral(" COM 1"));
    EXPECT_TRUE(checked("rbnFlowControlDirectConnectionNone"));
    EXPECT_EQ(w<QSpinBox>("speCommRetries")->value(), 3);
    portList()->setCurrentIndex(1);
    // The click at (8, 10) lands on the radio indicator.
    QTest::mouseClick(w("rbnFlowControlDirectConnectionDTRDSR"), Qt::LeftButton, {}, QPoint(8, 10));
    const QString accepted = accept();
    EXPECT_EQ(accepted,
        QStringLiteral("COM;6;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR;100;3"));
    settings.SetConnectionParameters(accepted);
    settings.Flush();
    // A second object reads the file anew, so the check covers what was written, not what is
    // cached.
    TOrvoPOrvoIniFile_v2 reread(settings.FileName());
    reread.ReadFromFile();
    EXPECT_EQ(reread.GetConnectionParameters(), accepted);
}

TEST_F(ConnectionDialog, FastModeBoxAddsItsFieldOnlyWhenChecked)
{
    QTemporaryDir dir;
    TOrvoPOrvoIniFile_v2 settings(dir.filePath(QStringLiteral("install.ini")));
    settings.ReadFromFile();
    settings.Flush();
    const QString plain
        = QStringLiteral("COM;1;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3");
    open({ QStringLiteral("COM1") }, settings.GetConnectionParameters());
    auto* box = w<QAbstractButton>("cbxFastMode");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Fast mode (end replies by frame length)"));
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());
    // The box must lie inside its panel, or it would be clipped.
    EXPECT_TRUE(box->geometry().bottom() < w("pnlCentral")->height()) << "fits its panel";

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(box->isChecked());
    const QString fast = accept();
    // Checking the box appends a FAST field to the plain serial string, which settings then report
    // through FastMode().
    EXPECT_EQ(fast, plain + QStringLiteral(";FAST"));
    settings.SetConnectionParameters(fast);
    settings.Flush();
    TOrvoPOrvoIniFile_v2 reread(settings.FileName());
    reread.ReadFromFile();
    EXPECT_TRUE(reread.FastMode());

    // The next connect offers it checked; unchecking gives back the plain string.
    open({ QStringLiteral("COM1") }, reread.GetConnectionParameters());
    box = w<QAbstractButton>("cbxFastMode");
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(accept(), plain);

    // Packed data has no frames of its own to end early.
    open({ QStringLiteral("COM1") }, QStringLiteral("UDPIP;10.0.0.1;5000;2"));
    EXPECT_FALSE(w("cbxFastMode")->isEnabled());
}

#ifndef Q_OS_WIN
TEST_F(ConnectionDialog, LinuxListsDevicesWithTheirStableNames)
{
    // An alias maps a stable by-id name to its device node; the saved string names the alias.
    ports.aliases = { { QStringLiteral("/dev/serial/by-id/usb-Acme_UART_A1-if00-port0"),
        QStringLiteral("/dev/ttyUSB0") } };
    open({ QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyS0") },
        QStringLiteral("COM;/dev/serial/by-id/usb-Acme_UART_A1-if00-port0;38400;") + Rts
            + QStringLiteral(";100;3"));
    // The alias is listed after the plain nodes, and the saved alias is selected at index 2 and
    // kept in the built string.
    EXPECT_EQ(portItems(),
        QStringList(
            { " /dev/ttyS0", " /dev/ttyUSB0", " /dev/serial/by-id/usb-Acme_UART_A1-if00-port0" }));
    EXPECT_EQ(portList()->currentIndex(), 2);
    EXPECT_EQ(accept(),
        QStringLiteral("COM;/dev/serial/by-id/usb-Acme_UART_A1-if00-port0;38400;") + Rts
            + QStringLiteral(";100;3"));
}

TEST_F(ConnectionDialog, LinuxAcceptsATypedLocation)
{
    open({});
    EXPECT_FALSE(w("btnAccept")->isEnabled());
    // A location without a leading slash keeps Accept disabled.
    typePort(QStringLiteral("dev/pts/7"));
    EXPECT_FALSE(w("btnAccept")->isEnabled()) << "a relative location is refused";
    typePort(QStringLiteral("/dev/pts/7"));
    EXPECT_TRUE(w("btnAccept")->isEnabled());
    // The typed location survives an adapter being plugged in.
    ports.names = { QStringLiteral("/dev/ttyUSB0") };
    ASSERT_TRUE(WaitFor(
        [&] {
            return portList()->count() == 1
                && portList()->itemText(0) == QStringLiteral(" /dev/ttyUSB0");
        },
        3000));
    // Typed text has no leading space, unlike listed entries, and stays the current text after the
    // list refreshes.
    EXPECT_EQ(portList()->currentText(), QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(accept(), QStringLiteral("COM;/dev/pts/7;38400;") + Rts + QStringLiteral(";100;1"));
}

TEST_F(ConnectionDialog, LinuxOffersARememberedPseudoTerminalAgain)
{
    open({ QStringLiteral("/dev/ttyS0") },
        QStringLiteral("COM;/dev/pts/3;9600;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;2"));
    // A saved pseudo-terminal not in the list is still offered, and survives two refresh ticks.
    EXPECT_EQ(portList()->currentText(), QStringLiteral("/dev/pts/3"));
    QTest::qWait(250);
    EXPECT_EQ(portList()->currentText(), QStringLiteral("/dev/pts/3"));
    EXPECT_EQ(accept(),
        QStringLiteral("COM;/dev/pts/3;9600;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;2"));
    // Text that no port could be is not offered.
    open({ QStringLiteral("/dev/ttyS0") }, QStringLiteral("COM;tty/../x;9600"));
    EXPECT_EQ(portList()->currentText(), QStringLiteral(" /dev/ttyS0"));
}
#endif

} // namespace
