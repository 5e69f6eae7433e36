/*
 * Builds a fixed-size modal dialog by hand, keeps its serial port list in step with a port source
 * by polling, and converts between the controls and a connection string. The constructor builds
 * the widgets, sets which groups are enabled, fills the port list and starts the timer.
 * SetConnectionParameters loads a string into the controls, and Accept builds the string that
 * GetConnectionParameters returns. Port choices pass between the combo box text and the string's
 * port field through SelectPort on the way in and ChosenPort on the way out. Accept is enabled
 * only while ChosenPort yields a port.
 */
#include "shell/OrvoChooseConnection_v2.h"

#include "common/ConnectionParameters.h"
#include "common/OrvoConstantes.h"
#include "common/quintarfunctions.h"
#include "config/OrvoPOrvoIniFile_v2.h"
#include "gui/common/WidgetHelpers.h"
#include "platform/SerialPortList.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>

namespace {

// Shown alone when the source lists no ports, so the list never becomes empty.
const QString NoPortItem = QStringLiteral(" - None -");
// A one-character string made from the connection-field separator. It splits the port list and
// reads fields of connection strings.
const QString Separator { QLatin1Char(ConnectionFieldSeparator) };

// Creates a named child at an absolute position and size; the name lets the widget be found by
// name.
template <typename T> T* Make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

template <typename T>
T* MakeText(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
{
    T* widget = Make<T>(parent, name, x, y, w, h);
    widget->setText(text);
    return widget;
}

// The range is set before the value, so the value is clamped into the new range. In the other
// order, the server port default of 2000 would be clamped to the default maximum of 99.
QSpinBox* MakeSpin(QWidget* parent, const char* name, int low, int high, int step, int value, int x,
    int y, int w, int h)
{
    auto* spin = Make<QSpinBox>(parent, name, x, y, w, h);
    spin->setRange(low, high);
    spin->setSingleStep(step);
    spin->setValue(value);
    return spin;
}

// True only for one or more ASCII digits: "3" passes, while "COM3" and the empty string do not.
// This is how numbered Windows ports are told apart from locations.
bool IsNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

} // namespace

TOrvoChooseConnection_v2::TPortSource TOrvoChooseConnection_v2::SystemPorts()
{
    return { &PresentSerialPortNames, &StableSerialPortAliases };
}

// BuildControls must run first because every later step uses the widget pointers it sets.
TOrvoChooseConnection_v2::TOrvoChooseConnection_v2(QWidget* owner, TPortSource ports)
    : QDialog(owner)
    , fPorts(std::move(ports))
{
    setObjectName(QStringLiteral("OrvoChooseConnection_v2"));
    setWindowTitle(QStringLiteral(" Choose Connection"));
    // Matches the absolute layout: the central panel's 362 pixels plus the lower panel's 48 make
    // 410.
    setFixedSize(468, 410);
    BuildControls();
    EnableGroups();
    UpdateComPorts();
    tmrUpdateComPorts->start();
}

void TOrvoChooseConnection_v2::BuildControls()
{
    pnlInferior = Make<QFrame>(this, "pnlInferior", 0, 362, 468, 48);
    pnlInferior->setFrameShape(QFrame::NoFrame);
    pnlCentral = Make<QFrame>(this, "pnlCentral", 0, 0, 468, 362);
    pnlCentral->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    lblSeleccionar = MakeText<QLabel>(pnlCentral, "lblSeleccionar",
        QStringLiteral("Choose how to connect to the device:"), 10, 16, 440, 18);
    QFont bold = lblSeleccionar->font();
    bold.setBold(true);
    lblSeleccionar->setFont(bold);

    // Each kind's radio button sits on its group's top edge and serves as the group's title.
    gbxEthernet = Make<QGroupBox>(pnlCentral, "gbxEthernet", 8, 44, 442, 81);
    lblServerAddress = MakeText<QLabel>(
        gbxEthernet, "lblServerAddress", QStringLiteral("Server Address:"), 16, 26, 100, 20);
    edtDireccionRed = Make<QLineEdit>(gbxEthernet, "edtDireccionRed", 120, 24, 170, 22);
    // The address becomes one field of the connection string.
    edtDireccionRed->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^;\\x00-\\x1f]*")), edtDireccionRed));
    lblServerPort
        = MakeText<QLabel>(gbxEthernet, "lblServerPort", QStringLiteral("Port:"), 306, 26, 40, 20);
    // Server port range is 1024 to 65535, default 2000. A loaded value below 1024 shows as 1024.
    speServerPort = MakeSpin(gbxEthernet, "speServerPort", 1024, 65535, 1, 2000, 348, 24, 80, 22);
    rbnUDPIP = MakeText<QRadioButton>(
        gbxEthernet, "rbnUDPIP", QStringLiteral("UDP/IP"), 120, 52, 90, 20);
    rbnTCPIP = MakeText<QRadioButton>(
        gbxEthernet, "rbnTCPIP", QStringLiteral("TCP/IP"), 220, 52, 90, 20);
    rbnUDPIP->setChecked(true);
    // Disabled, so the packed kinds can only be set by SetConnectionParameters, never clicked.
    // Auto-fill paints the button's background over the group border it sits on.
    rbnPackedData = MakeText<QRadioButton>(pnlCentral, "rbnPackedData",
        QStringLiteral("Packed Data (Ethernet / GPRS)"), 24, 36, 230, 18);
    rbnPackedData->setAutoFillBackground(true);
    rbnPackedData->setEnabled(false);

    gbxDirectLink = Make<QGroupBox>(pnlCentral, "gbxDirectLink", 8, 142, 442, 152);
    rbnCOM = MakeText<QRadioButton>(gbxDirectLink, "rbnCOM", QStringLiteral("COM"), 12, 26, 60, 20);
    rbnUSB = MakeText<QRadioButton>(gbxDirectLink, "rbnUSB", QStringLiteral("USB"), 12, 50, 60, 20);
    rbnSMSModem = MakeText<QRadioButton>(
        gbxDirectLink, "rbnSMSModem", QStringLiteral("SMS Modem"), 12, 74, 90, 20);
    rbnCOM->setChecked(true);
    // With USB and SMS hidden and disabled, COM is the only wired kind a user can pick.
    for (QRadioButton* b : { rbnUSB, rbnSMSModem }) {
        b->setEnabled(false);
        b->hide();
    }
    rbnDirectLink = MakeText<QRadioButton>(
        pnlCentral, "rbnDirectLink", QStringLiteral("Wired Connection "), 24, 134, 140, 18);
    rbnDirectLink->setAutoFillBackground(true);
    rbnDirectLink->setChecked(true);

    pnlSerialConnection = Make<QFrame>(gbxDirectLink, "pnlSerialConnection", 76, 18, 360, 128);
    pnlSerialConnection->setFrameShape(QFrame::NoFrame);
    lblSerialPort = MakeText<QLabel>(
        pnlSerialConnection, "lblSerialPort", QStringLiteral("Serial Port:"), 0, 10, 74, 20);
    cbxChooseComPort = Make<QComboBox>(pnlSerialConnection, "cbxChooseComPort", 76, 8, 248, 24);
#ifndef Q_OS_WIN
    // Outside Windows a location can be typed. NoInsert keeps typed text out of the item list,
    // which lets UpdateComPorts tell a typed location from a listed one.
    cbxChooseComPort->setEditable(true);
    cbxChooseComPort->setInsertPolicy(QComboBox::NoInsert);
    cbxChooseComPort->setToolTip(
        QStringLiteral("Choose a port, or type its location (for example /dev/ttyUSB0)"));
#endif
    // A placeholder only: the constructor's UpdateComPorts always replaces it, because it equals
    // neither NoPortItem nor any formatted port list.
    cbxChooseComPort->addItem(QStringLiteral(" - - "));
    btnUpdateComPorts = Make<QPushButton>(pnlSerialConnection, "btnUpdateComPorts", 330, 8, 24, 24);
    btnUpdateComPorts->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btnUpdateComPorts->setToolTip(QStringLiteral("Refresh SerialPort List"));
    // Not auto-default, so focusing the refresh button never makes it the button that Enter
    // presses.
    btnUpdateComPorts->setAutoDefault(false);

    lblBaudRate = MakeText<QLabel>(
        pnlSerialConnection, "lblBaudRate", QStringLiteral("BaudRate:"), 0, 44, 74, 20);
    cbxBaud = Make<QComboBox>(pnlSerialConnection, "cbxBaud", 76, 42, 100, 24);
    cbxBaud->addItems({ QStringLiteral(" 9600"), QStringLiteral(" 19200"), QStringLiteral(" 38400"),
        QStringLiteral(" 57600"), QStringLiteral(" 115200") });
    // Index 2 selects 38400.
    cbxBaud->setCurrentIndex(2);
    lblConnTimeout = MakeText<QLabel>(
        pnlSerialConnection, "lblConnTimeout", QStringLiteral("Timeout:"), 0, 78, 74, 20);
    // Time-out range is 100 to 500 ms, in steps of 10.
    speTimeout = MakeSpin(pnlSerialConnection, "speTimeout", 100, 500, 10, 100, 76, 76, 70, 24);
    lblConnTimeoutmseg = MakeText<QLabel>(
        pnlSerialConnection, "lblConnTimeoutmseg", QStringLiteral("(mseg)"), 150, 78, 50, 20);

    gbxDirectConnectionFlowControl
        = Make<QGroupBox>(pnlSerialConnection, "gbxDirectConnectionFlowControl", 214, 38, 140, 88);
    gbxDirectConnectionFlowControl->setTitle(QStringLiteral(" Flow Control "));
    rbnFlowControlDirectConnectionRTSCTS = MakeText<QRadioButton>(gbxDirectConnectionFlowControl,
        "rbnFlowControlDirectConnectionRTSCTS", QStringLiteral("RTS and CTS"), 10, 20, 120, 20);
    rbnFlowControlDirectConnectionDTRDSR = MakeText<QRadioButton>(gbxDirectConnectionFlowControl,
        "rbnFlowControlDirectConnectionDTRDSR", QStringLiteral("DTR and DSR"), 10, 42, 120, 20);
    rbnFlowControlDirectConnectionNone = MakeText<QRadioButton>(gbxDirectConnectionFlowControl,
        "rbnFlowControlDirectConnectionNone", QStringLiteral("None"), 10, 64, 120, 20);
    rbnFlowControlDirectConnectionRTSCTS->setChecked(true);

    lblRetries
        = MakeText<QLabel>(pnlCentral, "lblRetries", QStringLiteral("Retries:"), 24, 312, 60, 20);
    // Retries range from 1 to 15.
    speCommRetries = MakeSpin(pnlCentral, "speCommRetries", 1, 15, 1, 1, 84, 310, 60, 24);
    cbxFastMode = MakeText<QCheckBox>(pnlCentral, "cbxFastMode",
        QStringLiteral("Fast mode (end replies by frame length)"), 164, 312, 286, 20);
    cbxFastMode->setToolTip(QStringLiteral("A reply ends as soon as its frame is complete, and "
                                           "queued requests go without a pause between them"));

    btnAccept = MakeText<QPushButton>(
        pnlInferior, "btnAccept", QStringLiteral("Accept"), 149, 12, 75, 25);
    btnCancel = MakeText<QPushButton>(
        pnlInferior, "btnCancel", QStringLiteral("Cancel"), 244, 12, 75, 25);
    btnAccept->setDefault(true);
    btnCancel->setAutoDefault(false);

    // Explicit groups: the kind buttons share their parent with the groups' own buttons, and
    // sharing a parent is all that automatic exclusivity goes by.
    const auto exclusive = [this](std::initializer_list<QAbstractButton*> buttons) {
        auto* group = new QButtonGroup(this);
        for (QAbstractButton* b : buttons)
            group->addButton(b);
        return group;
    };
    exclusive({ rbnPackedData, rbnDirectLink });
    exclusive({ rbnUDPIP, rbnTCPIP });
    exclusive({ rbnCOM, rbnUSB, rbnSMSModem });
    // Kept as a member so SetConnectionParameters can switch its exclusivity off.
    grpFlowControl = exclusive({ rbnFlowControlDirectConnectionRTSCTS,
        rbnFlowControlDirectConnectionDTRDSR, rbnFlowControlDirectConnectionNone });

    tmrUpdateComPorts = new QTimer(this);
    tmrUpdateComPorts->setObjectName(QStringLiteral("tmrUpdateComPorts"));
    // Polls the port source every RefreshIntervalMs, which is 100 ms.
    tmrUpdateComPorts->setInterval(RefreshIntervalMs);

    connect(btnAccept, &QPushButton::clicked, this, &TOrvoChooseConnection_v2::btnAcceptClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(
        btnUpdateComPorts, &QPushButton::clicked, this, &TOrvoChooseConnection_v2::UpdateComPorts);
    connect(tmrUpdateComPorts, &QTimer::timeout, this, &TOrvoChooseConnection_v2::UpdateComPorts);
    connect(rbnPackedData, &QRadioButton::clicked, this, &TOrvoChooseConnection_v2::EnableGroups);
    connect(rbnDirectLink, &QRadioButton::clicked, this, &TOrvoChooseConnection_v2::EnableGroups);
    // Both signals are connected, so Accept follows the box whether an item is chosen or a
    // location is typed.
    connect(cbxChooseComPort, &QComboBox::currentTextChanged, this,
        &TOrvoChooseConnection_v2::UpdateAcceptButton);
    connect(cbxChooseComPort, &QComboBox::editTextChanged, this,
        &TOrvoChooseConnection_v2::UpdateAcceptButton);
}

// Centres the dialog each time it is shown. For a 468×410 dialog, rect().center() is (233, 204);
// on a screen area centred at (960, 540) the dialog moves to (727, 336).
void TOrvoChooseConnection_v2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TOrvoChooseConnection_v2::EnableGroups()
{
    // The Ethernet group is enabled exactly when packed data is checked; the wired parts are
    // enabled exactly when it is not.
    const bool packed = rbnPackedData->isChecked();
    gbxEthernet->setEnabled(packed);
    EnableChildren(gbxEthernet, packed);
    for (QWidget* w :
        { static_cast<QWidget*>(gbxDirectLink), static_cast<QWidget*>(pnlSerialConnection),
            static_cast<QWidget*>(gbxDirectConnectionFlowControl) }) {
        w->setEnabled(!packed);
        EnableChildren(w, !packed);
    }
    // The fast-mode box sits on the central panel, outside every group, so it needs its own
    // switch.
    cbxFastMode->setEnabled(!packed);
    // These kinds do not work in this release, whatever the group's state.
    rbnUSB->setEnabled(false);
    rbnSMSModem->setEnabled(false);
}

// Builds the combo box items from the port source; a missing source function counts as an empty
// list. An entry made only of digits, such as "3", becomes " COM 3". Any other entry keeps its
// text behind a space and is followed by each valid alias that points to it. For example,
// "/dev/ttyUSB0" is followed by its by-id name.
QStringList TOrvoChooseConnection_v2::PortItems() const
{
    const QStringList names = fPorts.Names ? fPorts.Names() : QStringList();
    const QList<QPair<QString, QString>> aliases
        = fPorts.Aliases ? fPorts.Aliases() : QList<QPair<QString, QString>>();
    QStringList items;
    const QStringList entries
        = FormatComPortList(names, Separator).split(Separator, Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        if (IsNumber(entry)) {
            items << QStringLiteral(" COM ") + entry;
            continue;
        }
        items << QLatin1Char(' ') + entry;
        // The stable name follows the device it points to, so the user sees which is which.
        for (const auto& alias : aliases) {
            if (alias.second == entry && IsValidPortLocation(alias.first))
                items << QLatin1Char(' ') + alias.first;
        }
    }
    return items;
}

void TOrvoChooseConnection_v2::UpdateComPorts()
{
    // The timer is stopped during the rebuild and restarted at the end, so the next poll is
    // counted from now.
    tmrUpdateComPorts->stop();
    const QStringList items = PortItems();
    QStringList current;
    for (int i = 0; i < cbxChooseComPort->count(); ++i)
        current << cbxChooseComPort->itemText(i);
    // The text to restore after the rebuild. It is read before clear() would lose it.
    const QString remembered
        = cbxChooseComPort->count() > 0 ? cbxChooseComPort->currentText() : QString();
    // A location the user typed is no item; it must survive the list changing under it.
    const bool typed = cbxChooseComPort->isEditable() && !remembered.trimmed().isEmpty()
        && !current.contains(remembered);
    const QStringList wanted = items.isEmpty() ? QStringList { NoPortItem } : items;
    // Rebuilds only when the items differ. A 100 ms poll therefore leaves the user's current
    // choice alone while nothing changes.
    if (wanted != current) {
        cbxChooseComPort->setEnabled(false);
        cbxChooseComPort->clear();
        cbxChooseComPort->addItems(wanted);
        cbxChooseComPort->setCurrentIndex(0);
        // Restore order: the same item if it is still listed, otherwise the typed location,
        // otherwise the first item.
        const int again = cbxChooseComPort->findText(remembered, Qt::MatchExactly);
        if (again >= 0)
            cbxChooseComPort->setCurrentIndex(again);
        else if (typed)
            cbxChooseComPort->setEditText(remembered);
        cbxChooseComPort->setEnabled(true);
        // The popup is at least as wide as the box and grows to the widest item plus 32 pixels, so
        // long by-id names are not cut off.
        int widest = cbxChooseComPort->width();
        for (const QString& item : wanted)
            widest = std::max(widest, cbxChooseComPort->fontMetrics().horizontalAdvance(item) + 32);
        cbxChooseComPort->view()->setMinimumWidth(widest);
    }
    UpdateAcceptButton();
    tmrUpdateComPorts->start();
}

// "COM 3" and "COM3" both become "3", and a number that converts to 0 gives an empty result. Any
// other text is kept only when IsValidPortLocation accepts it.
QString TOrvoChooseConnection_v2::ChosenPort() const
{
    static const QRegularExpression comItem(QStringLiteral("^COM *[0-9]+$"));
    const QString text = cbxChooseComPort->currentText().trimmed();
    if (comItem.match(text).hasMatch()) {
        // mid(3) drops "COM", leaving the digits and any spaces in front of them.
        const uint8_t n = StrToByteSafe(text.mid(3));
        return n > 0 ? QString::number(n) : QString();
    }
    return IsValidPortLocation(text) ? text : QString();
}

void TOrvoChooseConnection_v2::UpdateAcceptButton()
{
    btnAccept->setEnabled(!ChosenPort().isEmpty());
}

// Matches on trimmed item text. For example, field "3" looks for "COM 3", while a location is
// compared as it is. With no match the first item is chosen.
void TOrvoChooseConnection_v2::SelectPort(const QString& field)
{
    const QString wanted = IsNumber(field) ? QStringLiteral("COM ") + field : field;
    for (int i = 0; i < cbxChooseComPort->count(); ++i) {
        if (cbxChooseComPort->itemText(i).trimmed() == wanted) {
            cbxChooseComPort->setCurrentIndex(i);
            return;
        }
    }
    cbxChooseComPort->setCurrentIndex(0);
    // A location no list shows (a pseudo-terminal) is offered again as the user typed it.
    if (cbxChooseComPort->isEditable() && !IsNumber(field) && IsValidPortLocation(field))
        cbxChooseComPort->setEditText(field);
}

void TOrvoChooseConnection_v2::SetConnectionParameters(const QString& value)
{
    // Fields are numbered from 1: field 1 is the kind. An unknown kind changes no control.
    const auto field = [&value](int n) { return GetField(value, n, Separator); };
    const QString kind = field(1);
    if (kind == QLatin1String("UDPIP") || kind == QLatin1String("TCPIP")) {
        rbnPackedData->setChecked(true);
        (kind == QLatin1String("TCPIP") ? rbnTCPIP : rbnUDPIP)->setChecked(true);
        edtDireccionRed->setText(field(2));
        speServerPort->setValue(StrToIntSafe(field(3)));
    } else if (kind == QLatin1String("COM") || kind == QLatin1String("USB")
        || kind == QLatin1String("SMS")) {
        rbnDirectLink->setChecked(true);
        // A USB string loads nothing beyond the kind.
        if (kind != QLatin1String("USB")) {
            SelectPort(field(2));
            int baud = 0;
            // A rate matching no item falls back to index 0 (9600), not the default 38400.
            for (int i = 0; i < cbxBaud->count(); ++i) {
                if (cbxBaud->itemText(i).trimmed() == field(3))
                    baud = i;
            }
            cbxBaud->setCurrentIndex(baud);
            // A keyword that names none of the three leaves all three unchecked.
            const QString flow = field(4);
            const std::pair<QRadioButton*, QString> buttons[] = {
                { rbnFlowControlDirectConnectionRTSCTS,
                    ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS },
                { rbnFlowControlDirectConnectionDTRDSR,
                    ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR },
                { rbnFlowControlDirectConnectionNone, ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE },
            };
            // An exclusive group refuses to leave every button unchecked, so exclusivity is off
            // while the flow-control buttons are set.
            grpFlowControl->setExclusive(false);
            for (const auto& [button, keyword] : buttons)
                button->setChecked(flow == keyword);
            grpFlowControl->setExclusive(true);
            // The modem form has no time-out; its fifth field is the retries.
            if (kind == QLatin1String("SMS")) {
                speCommRetries->setValue(StrToIntSafe(field(5)));
            } else {
                speTimeout->setValue(StrToIntSafe(field(5)));
                speCommRetries->setValue(StrToIntSafe(field(6)));
                // Fast mode is read by the full parser, not from a fixed field position.
                cbxFastMode->setChecked(ParseConnectionString(value).FastMode);
            }
        }
    }
    // Calling setChecked from code emits no clicked signal. Since clicked is the only signal wired
    // to EnableGroups, the groups must be updated here.
    EnableGroups();
    UpdateAcceptButton();
}

// Builds the connection string from the controls. With no usable port it returns without closing
// the dialog.
void TOrvoChooseConnection_v2::btnAcceptClick()
{
    TConnectionParameters p;
    if (rbnPackedData->isChecked()) {
        p.Kind = rbnTCPIP->isChecked() ? QStringLiteral("TCPIP") : QStringLiteral("UDPIP");
        p.ServerAddress = edtDireccionRed->text();
        p.ServerPort = speServerPort->value();
    } else if (rbnCOM->isChecked() || rbnSMSModem->isChecked()) {
        const QString port = ChosenPort();
        if (port.isEmpty())
            return;
        p.Kind = rbnCOM->isChecked() ? QStringLiteral("COM") : QStringLiteral("SMS");
        p.Port = port;
        p.BaudRate = StrToIntSafe(cbxBaud->currentText());
        p.FlowControl = rbnFlowControlDirectConnectionRTSCTS->isChecked() ? FlowControl_RTSandCTS
            : rbnFlowControlDirectConnectionDTRDSR->isChecked()           ? FlowControl_DTRandDSR
                                                                          : FlowControl_None;
        p.TimeOut = speTimeout->value();
        // Fast mode is recorded only for COM, even if the box is checked while SMS is chosen.
        p.FastMode = rbnCOM->isChecked() && cbxFastMode->isChecked();
    } else if (rbnUSB->isChecked()) {
        p.Kind = QStringLiteral("USB");
    }
    // Retries are recorded for every kind.
    p.Retries = speCommRetries->value();
    // Stored before accept(), so GetConnectionParameters has the new string once exec returns. A
    // cancelled dialog keeps the previous value.
    fConnectionParameters = BuildConnectionString(p);
    accept();
}
