/*
 * Builds and refreshes the Qt windows of the Swift device family. It holds a spin box that reports
 * its value only once confirmed, an editor for a power value in tenths that keeps an out-of-range
 * reading, the family base window with its General tab and shared Status helpers, and the
 * alarm-board window with Status, Configuration, Hardware, Debug and Engineer tabs. The Build*
 * methods create the controls once and wire each user action to a Queue* call on the device; the
 * Refresh* methods copy the device's status and configuration back into the controls. While the
 * user types or has just sent a value, a named hold (Hold on the device, then Held in the refresh)
 * keeps the refresh from overwriting that area, and SetControlValueSilently writes values without
 * firing the change handlers. BuildDeviceViews and DestroyDeviceViews create and delete the
 * per-alarm frames and lamps, which the refresh then looks up by alarm number 1 to 16, skipping
 * empty slots.
 */
#include "devices/models/swift/gui/SwiftFamilyWindow.h"

#include "common/quintarfunctions.h"
#include "devices/models/swift/SwiftFieldLists.h"
#include "devices/models/swift/gui/SwiftWindowTexts.h"

#include "devices/views/FrameAlarmConfiguration.h"
#include "devices/views/FrameAlarmStatus.h"
#include "devices/views/OrvoSerialNumberBox.h"
#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <functional>
#include <optional>

namespace {

const QColor PaleGreen(204, 255, 204);
const QColor MoneyGreen(192, 220, 192);

// Replaces the widget's whole style sheet rather than adding to it, so a later
// setStyleSheet(QString()) in a refresh removes the colour again. Paint(w, Qt::green) gives
// "background:#00ff00;color:#000000;", since QColor::name() yields #rrggbb.
void Paint(QWidget* w, const QColor& background, const QColor& text = Qt::black, bool bold = false)
{
    w->setStyleSheet(QStringLiteral("background:%1;color:%2;%3")
                         .arg(background.name(), text.name(),
                             bold ? QStringLiteral("font-weight:bold;") : QString()));
}

// Fixed-point text with a set number of decimals: Fixed(12.345, 2) gives "12.35", Fixed(-3, 1)
// gives "-3.0".
QString Fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

QGroupBox* Panel(QWidget* parent, const QString& name, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

QRadioButton* Radio(QWidget* parent, const QString& name, const QString& text)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

// A read-only multi-line text box, used for the help text, the event list, the relay lines and the
// debug dump.
QPlainTextEdit* Memo(QWidget* parent, const QString& name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    return m;
}

// The radio choices of the return-loss average and the filter index each one sets.
struct TAverageChoice
{
    // Object name of the radio button, used to find it by name.
    const char* Name;
    const char* Text;
    // The value passed to SetFilterChoice and written silently into the filter combo, so it is
    // also the combo row that Send queues.
    int Filter;
};
// Indexes 0 to 3 fill the UHF / VHF column and 4 to 5 the PS column. No entry has filter 1;
// SetFilterChoice shows that value on the Very Fast choice.
constexpr TAverageChoice AverageChoices[] {
    { "tabStatus_rbUHFVeryFast", "Very Fast", 0 },
    { "tabStatus_rbUHFFast", "Fast", 2 },
    { "tabStatus_rbUHFMedium", "Medium", 3 },
    { "tabStatus_rbUHFSlow", "Slow", 4 },
    { "tabStatus_rbPSFast", "Fast", 5 },
    { "tabStatus_rbPSSlow", "Slow", 6 },
};

// The index of each name is the button id in the Communication Interface group. QueueInterface
// receives that id, ShowHardwarePreset checks the button for a preset's CommunicationMode, and
// RefreshHardware checks it for the UartMode.
const char* const InterfaceNames[] { "RS485 Master", "RS485 Slave", "RS232 Slave", "RS232 Slave HW",
    "No Communication" };

} // namespace

// ---- TSwiftApplySpin -----------------------------------------------------------------------

TSwiftApplySpin::TSwiftApplySpin(QWidget* parent, const QString& name, double min, double max,
    double step, int decimals, std::function<void()> typing, std::function<void()> apply)
    : QDoubleSpinBox(parent)
    , fTyping(std::move(typing))
{
    // The name, range, step and decimals are set before the valueChanged connection, so these
    // set-up changes never reach the apply callback.
    setObjectName(name);
    setDecimals(decimals);
    setRange(min, max);
    setSingleStep(step);
    // The value counts only once the user confirms it: Enter, an arrow key or a spin button.
    setKeyboardTracking(false);
    // The callback is moved into the lambda, so the spin owns it for its lifetime; every confirmed
    // value change calls it once.
    connect(this, &QDoubleSpinBox::valueChanged, this, [apply = std::move(apply)] { apply(); });
}

// Any key other than the confirming ones counts as typing and calls the typing callback before Qt
// edits the text. The window uses this to place a hold, so the next refresh leaves the half-typed
// number alone.
void TSwiftApplySpin::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The confirming keys are passed on without the typing callback: they send the value
        // through valueChanged, and a hold placed for them would only delay the refresh.
        break;
    default:
        if (fTyping)
            fTyping();
    }
    // Always called, so the spin keeps Qt's normal editing and stepping for every key.
    QDoubleSpinBox::keyPressEvent(e);
}

// ---- TSwiftBytePowerEdit -------------------------------------------------------------------

TSwiftBytePowerEdit::TSwiftBytePowerEdit(QDoubleSpinBox* spin, QLabel* note)
    : fSpin(spin)
    , fNote(note)
{
    // The spin only takes values inside the agreed range, in whole units: a range of tenths
    // divided by 10.
    fSpin->setRange(Swift::BytePowerAgreedMin / 10.0, Swift::BytePowerAgreedMax / 10.0);
    fNote->setVisible(false);
    fNote->setStyleSheet(QStringLiteral("color:red;"));
    // The refresh sets the spin silently: only the user's changes get here.
    QObject::connect(fSpin, &QDoubleSpinBox::valueChanged, fSpin, [this] { fChanged = true; });
}

// Called by the refresh with the board's value in tenths. The reported value is stored and the
// changed mark cleared before the spin is set. A reported value outside the agreed range is
// clamped by the spin, so the red note shows the real reading instead.
void TSwiftBytePowerEdit::Show(int reportedTenths)
{
    fReported = reportedTenths;
    // Cleared here: the silent set below does not set it again, so only a later user change will.
    fChanged = false;
    SetControlValueSilently(fSpin, reportedTenths / 10.0);
    const bool outside = !Swift::BytePowerAgreed(reportedTenths);
    fNote->setText(outside ? QStringLiteral("Board reports ") + Swift::BytePowerText(reportedTenths)
                           : QString());
    fNote->setVisible(outside);
}

// Returns tenths. An out-of-range reading the user has not touched is returned as reported, so
// writing the configuration back does not replace it with the clamped spin value. Otherwise the
// spin is rounded, for example 12.3 becomes 123 and -0.05 becomes -1, as lround rounds halves away
// from zero.
int TSwiftBytePowerEdit::Value() const
{
    if (!Swift::BytePowerAgreed(fReported) && !fChanged)
        return fReported;
    return int(std::lround(fSpin->value() * 10));
}

// ---- TfrmSwiftFamily ------------------------------------------------------------------------

TfrmSwiftFamily::TfrmSwiftFamily(QWidget* parent, const QString& objectName, const QString& caption)
    : TClassOrvoDeviceGUI(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    // The log lines of this window carry the window's caption as their name.
    SetLogName(caption);
    resize(960, 720);
}

TClassOrvoDeviceInfoSwiftFamily* TfrmSwiftFamily::FamilyDevice() const
{
    // An unchecked downcast: the window must be shown for a Swift-family device.
    return static_cast<TClassOrvoDeviceInfoSwiftFamily*>(OrvoDeviceInfo());
}

QLineEdit* TfrmSwiftFamily::ReadOnlyField(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

// Builds the form of device identity fields. It also adds pnlExtra, an empty stretching area below
// the form, into which PlaceAlarmPanel moves the Alarms panel while the General tab is shown.
// tabGeneral and tabGeneral_edtSerialNumber must already exist when this runs.
void TfrmSwiftFamily::BuildGeneralTab()
{
    auto* outer = new QVBoxLayout(tabGeneral);
    auto* form = new QFormLayout();
    tabGeneral_lblModel = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblModel"));
    tabGeneral_lblDescription = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblDescription"));
    tabGeneral_lblFirmwareName
        = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblFirmwareName"));
    tabGeneral_lblFirmwareVersion
        = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblFirmwareVersion"));
    tabGeneral_lblHardwareName
        = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblHardwareName"));
    tabGeneral_lblHardwareVersion
        = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblHardwareVersion"));
    form->addRow(QStringLiteral("Model:"), tabGeneral_lblModel);
    form->addRow(QStringLiteral("Description:"), tabGeneral_lblDescription);
    form->addRow(QStringLiteral("Serial Number:"), tabGeneral_edtSerialNumber);
    form->addRow(QStringLiteral("Firmware Name:"), tabGeneral_lblFirmwareName);
    form->addRow(QStringLiteral("Firmware Version:"), tabGeneral_lblFirmwareVersion);
    form->addRow(QStringLiteral("Hardware Name:"), tabGeneral_lblHardwareName);
    form->addRow(QStringLiteral("Hardware Version:"), tabGeneral_lblHardwareVersion);
    outer->addLayout(form);
    tabGeneral_pnlExtra = new QWidget(tabGeneral);
    tabGeneral_pnlExtra->setObjectName(QStringLiteral("tabGeneral_pnlExtra"));
    outer->addWidget(tabGeneral_pnlExtra, 1);
}

// Copies the identity texts from the device, trimmed, and the firmware and hardware versions
// through SoftVersionText; it holds no edit state, so it runs on every refresh.
void TfrmSwiftFamily::RefreshGeneral()
{
    auto* d = FamilyDevice();
    tabGeneral_lblModel->setText(TrimText(d->CustomerModel()));
    tabGeneral_lblDescription->setText(TrimText(d->Description()));
    const TFirmwareInfo fw = d->FirmwareInfo();
    const THardwareInfo hw = d->HardwareInfo();
    tabGeneral_lblFirmwareName->setText(TrimText(fw.Name));
    tabGeneral_lblFirmwareVersion->setText(SoftVersionText(fw.Version));
    tabGeneral_lblHardwareName->setText(TrimText(hw.Name));
    tabGeneral_lblHardwareVersion->setText(SoftVersionText(hw.Version));
}

// Keeps the UserMode and TechMode flags opposite, one true and the other false. A missing device
// is skipped.
void TfrmSwiftFamily::ApplyViewMode(bool technical)
{
    if (auto* d = FamilyDevice()) {
        d->SetLogicalInformation(SwiftFlag::UserMode, !technical);
        d->SetLogicalInformation(SwiftFlag::TechMode, technical);
    }
}

// Ctrl+Alt+Shift+E toggles the given device flag. The context limits the shortcut to this window
// and its children, so other windows with the same key do not fire it.
void TfrmSwiftFamily::AddEngineerModeKey(int flag)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_E), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, flag] {
        // Reads the flag again on each press, so repeated presses alternate it: false, true,
        // false.
        FamilyDevice()->SetLogicalInformation(flag, !FamilyDevice()->LogicalInformation(flag));
    });
}

// Builds one check line for the forward reading and one for the reverse reading. Each is logged
// only when it differs from the line last logged in the same slot, so a steady reading is logged
// once and not on every refresh.
void TfrmSwiftFamily::LogPcCheck(uint16_t adcoup, uint16_t adais, uint16_t base,
    uint16_t reverseBase, uint16_t multiplier, int potTenths)
{
    const QString lines[] { Swift::PcCheckLogLine(adcoup, base, multiplier, potTenths),
        Swift::PcCheckLogLine(adais, reverseBase, multiplier, potTenths) };
    for (std::size_t i = 0; i < fLastPcCheck.size(); ++i) {
        if (lines[i] == fLastPcCheck[i])
            continue;
        fLastPcCheck[i] = lines[i];
        Log(lines[i]);
    }
}

// Builds the Return Loss Average radios in a two-column grid, with a Send button that starts
// disabled. Choosing a radio marks it, writes its filter index into the filter combo and enables
// Send. Send runs the send callback, which the alarm board uses to queue the combo's index.
QGroupBox* TfrmSwiftFamily::BuildReturnLossAverage(QWidget* parent, QComboBox* filter,
    const std::function<void()>& chosen, const std::function<void()>& send)
{
    auto* panel = Panel(
        parent, QStringLiteral("pnlReturnLossAverage"), QStringLiteral("Return Loss Average"));
    auto* average = new QGridLayout(panel);
    AddGridRow(average, 0, { "UHF / VHF", "PS 700/800" });
    for (std::size_t i = 0; i < std::size(AverageChoices); ++i) {
        const TAverageChoice& c = AverageChoices[i];
        auto* r = Radio(panel, QString::fromLatin1(c.Name), QString::fromLatin1(c.Text));
        // Exclusivity comes from SetFilterChoice, which checks exactly the one matching radio;
        // Qt's automatic exclusivity is off, so the six radios need no shared button group.
        r->setAutoExclusive(false);
        tabStatus_rbAverage[i] = r;
        // Row and column from the filter value: Very Fast, Fast, Medium and Slow (filters 0, 2, 3,
        // 4, indexes 0 to 3) land in rows 1 to 4 of column 0. PS Fast (filter 5, index 4) lands in
        // row 1 and PS Slow (index 5) in row 2 of column 1. Row 0 holds the headings.
        average->addWidget(r, c.Filter >= 5 ? int(i) - 3 : int(i) + 1, c.Filter >= 5 ? 1 : 0);
        // The filter combo and the chosen callback are copied into the lambda, so each radio keeps
        // its own filter index after the loop ends.
        connect(r, &QRadioButton::clicked, this, [this, filter, chosen, filterIndex = c.Filter] {
            SetFilterChoice(filterIndex);
            // Set silently so the combo's own activated handler does not fire; the chosen callback
            // paints it and raises the editing flag instead.
            SetControlValueSilently(filter, filterIndex);
            tabStatus_btnAverageSend->setEnabled(true);
            chosen();
        });
    }
    tabStatus_btnAverageSend
        = NamedButton(panel, QStringLiteral("tabStatus_btnAverageSend"), QStringLiteral("Send"));
    // Stays disabled until a radio is clicked. The send callback and the refresh without a hold
    // disable it again.
    tabStatus_btnAverageSend->setEnabled(false);
    // Row 5, column 1: under the PS column, below the last UHF row.
    average->addWidget(tabStatus_btnAverageSend, 5, 1);
    connect(tabStatus_btnAverageSend, &QPushButton::clicked, this, send);
    return panel;
}

// Checks and highlights the radio whose filter equals index and unchecks the rest. For example,
// index 3 checks only Medium, and index 7 matches none, so all six are shown unchecked.
void TfrmSwiftFamily::SetFilterChoice(int index)
{
    for (std::size_t i = 0; i < std::size(AverageChoices); ++i) {
        const int filter = AverageChoices[i].Filter;
        // Filter 1 has no choice of its own: it is as fast as 0.
        const bool chosen = filter == index || (filter == 0 && index == 1);
        tabStatus_rbAverage[i]->setChecked(chosen);
        tabStatus_rbAverage[i]->setStyleSheet(
            chosen ? QStringLiteral("background:lime;") : QStringLiteral("background:silver;"));
    }
}

// Passes the named edit area to the device's countdown tick. The refresh methods overwrite an
// area's controls only when this returns false, and they call it once per area per refresh.
bool TfrmSwiftFamily::Held(const char* area)
{
    return FamilyDevice()->TickEditingCountdown(EditArea(area));
}

// ---- TfrmSwiftAlarmBoard --------------------------------------------------------------------

TfrmSwiftAlarmBoard::TfrmSwiftAlarmBoard(
    QWidget* parent, const QString& objectName, const QString& caption)
    : TfrmSwiftFamily(parent, objectName, caption)
{
}

TfrmSwiftAlarmBoard::~TfrmSwiftAlarmBoard() = default;

TClassOrvoDeviceInfoSwiftAlarmBoard* TfrmSwiftAlarmBoard::BoardDevice() const
{
    return static_cast<TClassOrvoDeviceInfoSwiftAlarmBoard*>(OrvoDeviceInfo());
}

TfrmAlarmStatus* TfrmSwiftAlarmBoard::AlarmLamp(int k) const
{
    // Alarm numbers run from 1 to 16 and map to slots 0 to 15. Any other number, and any slot
    // emptied by DestroyDeviceViews, yields null.
    return k >= 1 && k <= 16 ? frmAlarmStatus[std::size_t(k - 1)] : nullptr;
}

TfrmAlarmConfiguration* TfrmSwiftAlarmBoard::AlarmConfiguration(int k) const
{
    return k >= 1 && k <= 16 ? frmAlarmConfiguration[std::size_t(k - 1)] : nullptr;
}

// Builds the tabs in the order they appear, then the two Edit/Cancel editors. The editors need the
// Edit and Cancel buttons, so they come after BuildConfigurationTab.
void TfrmSwiftAlarmBoard::BuildTabs()
{
    BuildGeneralTab();
    BuildStatusTab();
    BuildConfigurationTab();
    BuildHardwareTab();
    BuildDebugTab();
    BuildEngineerTab();
    // The serial number editor writes the field's text when accepted.
    fSerialNumberEditor = new TOrvoTabEditor(
        tabConfiguration_btnSerialNumberEdit, tabConfiguration_btnSerialNumberCancel,
        *FamilyDevice(), EditArea("serial number"),
        [this] {
            FamilyDevice()->QueueSerialNumberWrite(tabConfiguration_edtSerialNumber->text());
        },
        this);
    // Edits to the serial number field are tracked by the editor, so it knows the area is being
    // changed.
    fSerialNumberEditor->Watch(tabConfiguration_edtSerialNumber);
    // Accept is allowed only once the text forms a complete serial number with its region part.
    fSerialNumberEditor->SetAcceptCheck([this] {
        return SerialNumberComplete(
            tabConfiguration_edtSerialNumber->text(), TOrvoSerialNumberForm::WithRegion);
    });
    // Accept on the alarm editor writes the enabled, installed and relay settings of all 16 frames
    // at once.
    new TOrvoTabEditor(
        TabConfiguration_btnEdit, TabConfiguration_btnCancel, *FamilyDevice(),
        EditArea("configuration"), [this] { AcceptAlarmConfiguration(); }, this);
}

void TfrmSwiftAlarmBoard::BuildStatusTab()
{
    // The Status page scrolls. Its panels go into the scrolled content widget through a grid: the
    // setting panels in column 0, and Alarms, Communication and Relays in column 1.
    tabStatus = new QWidget(this);
    tabStatus->setObjectName(QStringLiteral("tabStatus"));
    const TScrolledContent scrolled = ScrolledContent(tabStatus);
    (new QVBoxLayout(tabStatus))->addWidget(scrolled.Area);
    QWidget* content = scrolled.Content;
    auto* grid = new QGridLayout(content);

    // Alarms: lamps placed by hand (two columns), the relay choices under them.
    pnlAlarm = Panel(content, QStringLiteral("pnlAlarm"), QStringLiteral("Alarms"));
    // The Alarms panel has no layout: the updating note, the lamps and the relay choices are
    // placed by coordinates, and BuildAlarmLamps grows the minimum size to fit.
    pnlAlarm->setMinimumSize(260, 120);
    pnlAlarm_lblUpdating = NamedLabel(pnlAlarm, QStringLiteral("pnlAlarm_lblUpdating"),
        QStringLiteral("Updating... Please Wait"));
    pnlAlarm_lblUpdating->move(8, 14);
    pnlAlarm_lblUpdating->setVisible(false);
    pnlRelaysStatus = Panel(
        pnlAlarm, QStringLiteral("pnlRelaysStatus"), QStringLiteral("Relays Status on Alarm"));
    auto* relays = new QGridLayout(pnlRelaysStatus);
    // Two button groups, so the VSWR pair and the donor pair are each exclusive on their own.
    auto* vswrGroup = new QButtonGroup(pnlRelaysStatus);
    auto* donorGroup = new QButtonGroup(pnlRelaysStatus);
    rbVSWRClosed = Radio(pnlRelaysStatus, QStringLiteral("rbVSWRClosed"), QStringLiteral("Closed"));
    rbVSWROpen = Radio(pnlRelaysStatus, QStringLiteral("rbVSWROpen"), QStringLiteral("Open"));
    rbDonorClosed
        = Radio(pnlRelaysStatus, QStringLiteral("rbDonorClosed"), QStringLiteral("Closed"));
    rbDonorOpen = Radio(pnlRelaysStatus, QStringLiteral("rbDonorOpen"), QStringLiteral("Open"));
    vswrGroup->addButton(rbVSWRClosed);
    vswrGroup->addButton(rbVSWROpen);
    donorGroup->addButton(rbDonorClosed);
    donorGroup->addButton(rbDonorOpen);
    AddGridRow(relays, 0, { "VSWR Indoor", rbVSWRClosed, rbVSWROpen });
    AddGridRow(relays, 1, { "Donor Antenna Failure", rbDonorClosed, rbDonorOpen });
    pnlRelaysStatus->adjustSize();
    // Placed at y 30 for now; BuildAlarmLamps moves it below the lamps it creates.
    pnlRelaysStatus->move(4, 30);
    // VSWR: bit 0 set opens the relay; donor antenna: bit 1 set closes it.
    connect(rbVSWRClosed, &QRadioButton::clicked, this, [this] { RelayChoice(0, false); });
    connect(rbVSWROpen, &QRadioButton::clicked, this, [this] { RelayChoice(0, true); });
    connect(rbDonorClosed, &QRadioButton::clicked, this, [this] { RelayChoice(1, true); });
    connect(rbDonorOpen, &QRadioButton::clicked, this, [this] { RelayChoice(1, false); });

    BuildStatusSettingPanels(content);

    pnlFilter
        = Panel(content, QStringLiteral("pnlFilter"), QStringLiteral("Power Reading Filtering"));
    auto* filter = new QHBoxLayout(pnlFilter);
    tabStatus_cbFilter = new QComboBox(pnlFilter);
    tabStatus_cbFilter->setObjectName(QStringLiteral("tabStatus_cbFilter"));
    // Seven entries, so combo index i means 2 to the power i samples: index 0 is " 1 Sample",
    // index 3 is " 8 Samples". The index is what QueueFilter receives.
    for (int samples : { 1, 2, 4, 8, 16, 32, 64 })
        tabStatus_cbFilter->addItem(QLatin1Char(' ') + QString::number(samples)
            + (samples == 1 ? QStringLiteral(" Sample") : QStringLiteral(" Samples")));
    tabStatus_btnFilterSend
        = NamedButton(pnlFilter, QStringLiteral("tabStatus_btnFilterSend"), QStringLiteral("Send"));
    filter->addWidget(tabStatus_cbFilter);
    filter->addWidget(tabStatus_btnFilterSend);
    // activated fires only for the user's choice, not for the refresh's silent set. The editing
    // flag is raised so the device knows an A/D setting is being edited.
    connect(tabStatus_cbFilter, &QComboBox::activated, this, [this] {
        Paint(tabStatus_cbFilter, Qt::green);
        BoardDevice()->SetLogicalInformation(SwiftFlag::EditingAD, true);
    });

    // Shared by both Send buttons. std::max keeps an empty combo's index of -1 from turning into
    // 255 in the byte. The average Send button is disabled after either Send.
    const auto queueFilter = [this] {
        BoardDevice()->QueueFilter(uint8_t(std::max(0, tabStatus_cbFilter->currentIndex())));
        tabStatus_btnAverageSend->setEnabled(false);
    };
    pnlReturnLossAverage = BuildReturnLossAverage(
        content, tabStatus_cbFilter,
        [this] {
            Paint(tabStatus_cbFilter, Qt::green);
            BoardDevice()->SetLogicalInformation(SwiftFlag::EditingAD, true);
        },
        queueFilter);
    connect(tabStatus_btnFilterSend, &QPushButton::clicked, this, queueFilter);

    pnlCommunication = Panel(content, QStringLiteral("pnlCommunication"), QString());
    auto* comm = new QHBoxLayout(pnlCommunication);
    tabStatus_lblCommunication
        = NamedLabel(pnlCommunication, QStringLiteral("tabStatus_lblCommunication"),
            QStringLiteral("Time without Master Communication"));
    tabStatus_edtCommunication
        = ReadOnlyField(pnlCommunication, QStringLiteral("tabStatus_edtCommunication"));
    comm->addWidget(tabStatus_lblCommunication);
    comm->addWidget(tabStatus_edtCommunication);

    pnlRelays = Panel(content, QStringLiteral("pnlRelays"), QStringLiteral("Relays"));
    auto* relayGrid = new QGridLayout(pnlRelays);
    for (int r = 0; r < 4; ++r) {
        const QString n = QString::number(r + 1);
        QLabel* lamp = NamedLabel(pnlRelays, QStringLiteral("tabStatus_ledRelay") + n);
        lamp->setFixedSize(12, 12);
        lamp->setStyleSheet(QStringLiteral("background:#d00000;border-radius:6px;"));
        relayGrid->addWidget(lamp, r, 0);
        relayGrid->addWidget(new QLabel(QStringLiteral("Relay ") + n, pnlRelays), r, 1);
        tabStatus_lblRelayOutput[std::size_t(r)]
            = NamedLabel(pnlRelays, QStringLiteral("tabStatus_lblRelayOutput") + n);
        relayGrid->addWidget(tabStatus_lblRelayOutput[std::size_t(r)], r, 2);
        tabStatus_ledRelay[std::size_t(r)] = lamp;
    }
    tabStatus_edtBoardID = ReadOnlyField(pnlRelays, QStringLiteral("tabStatus_edtBoardID"));
    relayGrid->addWidget(tabStatus_edtBoardID, 4, 0, 1, 3);
    tabStatus_lblTaskCount = NamedLabel(content, QStringLiteral("tabStatus_lblTaskCount"));
    tabStatus_lblTaskCount->setVisible(false);
    tabStatus_memEvents = Memo(content, QStringLiteral("tabStatus_memEvents"));
    tabStatus_memEvents->setVisible(false);

    // The grid keeps the Alarms panel at row 0, column 1, spanning three rows. PlaceAlarmPanel
    // puts it back in the same cell, so the two must stay in step.
    grid->addWidget(pnlPower, 0, 0);
    grid->addWidget(pnlVSWRIndoor, 1, 0);
    grid->addWidget(pnlDonorAntenna, 2, 0);
    grid->addWidget(pnlFilter, 3, 0);
    grid->addWidget(pnlReturnLossAverage, 4, 0);
    grid->addWidget(pnlAlarm, 0, 1, 3, 1, Qt::AlignTop);
    // Kept so PlaceAlarmPanel can remove the Alarms panel from this grid and add it back.
    fStatusGrid = grid;
    // The alarms are the first thing a user looks for: they go along to the General tab.
    connect(pctrl, &QTabWidget::currentChanged, this, [this] { PlaceAlarmPanel(); });
    grid->addWidget(pnlCommunication, 3, 1);
    grid->addWidget(pnlRelays, 4, 1);
    AddGridRow(grid, 5, { tabStatus_lblTaskCount, tabStatus_memEvents });
    // The empty row 6 takes the spare height, so the panels stay packed at the top.
    grid->setRowStretch(6, 1);
    AddDeviceTab(tabStatus, QStringLiteral("Status"), TTabRole::Status);
}

// The Power, Donor Antenna and VSWR Indoor panels: the settings the user types and confirms,
// each sent by its timer once confirmed.
void TfrmSwiftAlarmBoard::BuildStatusSettingPanels(QWidget* content)
{
    // Threshold, minimum TX power and sensitivity share one hold, "return loss", so typing in any
    // one keeps the refresh from resetting all three.
    const auto umbralTyping
        = [this] { BoardDevice()->Hold("return loss", SwiftHold::UmbralTyping); };
    // Sends all three return-loss values together: the two dB values in tenths and the sensitivity
    // as a count. A threshold of 12.5 becomes 125, and -3.5 dBm becomes -35.
    const auto umbralApply = [this] {
        ApplyReturnLoss(int(std::lround(tabStatus_speRetLossThreshold->value() * 10)),
            int(std::lround(tabStatus_speVSWRDetectionTXPower->value() * 10)),
            int(std::lround(tabStatus_speAlarmSensitivity->value())));
    };
    // The power-low level and the three time-limit spins share the "power low" hold, which
    // RefreshStatus checks before it writes them.
    const auto lowTyping = [this] { BoardDevice()->Hold("power low", SwiftHold::PowerLowTyping); };

    pnlPower = Panel(content, QStringLiteral("pnlPower"), QStringLiteral("Power"));
    auto* power = new QFormLayout(pnlPower);
    tabStatus_edtPwrForward = ReadOnlyField(pnlPower, QStringLiteral("tabStatus_edtPwrForward"));
    tabStatus_edtPwrReverse = ReadOnlyField(pnlPower, QStringLiteral("tabStatus_edtPwrReverse"));
    tabStatus_speVSWRDetectionTXPower
        = new TSwiftApplySpin(pnlPower, QStringLiteral("tabStatus_speVSWRDetectionTXPower"), -30,
            40, 0.5, 1, umbralTyping, umbralApply);
    tabStatus_speVSWRDetectionTXPower->setToolTip(
        QStringLiteral("When typing... press Enter to Confirm"));
    tabStatus_lblTxPowerTooLow = NamedLabel(pnlPower, QStringLiteral("tabStatus_lblTxPowerTooLow"),
        QStringLiteral("TX Power Too Low for VSWR Measurement"));
    tabStatus_lblTxPowerTooLow->setStyleSheet(QStringLiteral("color:red;font-weight:bold;"));
    tabStatus_lblTxPowerTooLow->setVisible(false);
    power->addRow(QStringLiteral("Pwr Forward [dBm]"), tabStatus_edtPwrForward);
    power->addRow(QStringLiteral("Pwr Reverse [dBm]"), tabStatus_edtPwrReverse);
    power->addRow(
        QStringLiteral("Minimum TX Power for VSWR Detection"), tabStatus_speVSWRDetectionTXPower);
    power->addRow(tabStatus_lblTxPowerTooLow);

    pnlDonorAntenna = Panel(content, QStringLiteral("pnlDonorAntenna"),
        QStringLiteral("Donor Antenna Failure Adjustment"));
    auto* donor = new QFormLayout(pnlDonorAntenna);
    tabStatus_spePowerLowLevel = new TSwiftApplySpin(pnlDonorAntenna,
        QStringLiteral("tabStatus_spePowerLowLevel"), -30, 40, 0.5, 1, lowTyping,
        [this] { ApplyPowerLowLevel(int(std::lround(tabStatus_spePowerLowLevel->value() * 10))); });
    tabStatus_lblPowerLowLevel
        = new QLabel(QStringLiteral("Power LOW Level [dbm]"), pnlDonorAntenna);
    donor->addRow(tabStatus_lblPowerLowLevel, tabStatus_spePowerLowLevel);
    auto* timerRow = new QHBoxLayout();
    tabStatus_lblAlarmTimer = new QLabel(QStringLiteral("Alarm Timer"), pnlDonorAntenna);
    tabStatus_edtAlarmTimer
        = ReadOnlyField(pnlDonorAntenna, QStringLiteral("tabStatus_edtAlarmTimer"));
    tabStatus_lblAlarmTimerState
        = NamedLabel(pnlDonorAntenna, QStringLiteral("tabStatus_lblAlarmTimerState"));
    timerRow->addWidget(tabStatus_lblAlarmTimer);
    timerRow->addWidget(tabStatus_edtAlarmTimer);
    timerRow->addWidget(tabStatus_lblAlarmTimerState);
    donor->addRow(timerRow);
    auto* limitRow = new QHBoxLayout();
    // Sends the time limit in tenths of a second: 3600 × 10 per hour, 60 × 10 per minute, 10 per
    // second. 1 h 2 min 3 s gives 36000 + 1200 + 30 = 37230. Any of the three spins sends the
    // total of all three.
    const auto timeApply = [this] {
        ApplyPowerLowTime(uint32_t(tabStatus_speTimeLimit[0]->value()) * 36000
            + uint32_t(tabStatus_speTimeLimit[1]->value()) * 600
            + uint32_t(tabStatus_speTimeLimit[2]->value()) * 10);
    };
    const char* const timeNames[] { "tabStatus_speHours", "tabStatus_speMinutes",
        "tabStatus_speSeconds" };
    const char* const timeUnits[] { "hours", "min", "sec" };
    // Hours go up to 2000; minutes and seconds to 59, so each unit is entered separately.
    const int timeMax[] { 2000, 59, 59 };
    for (int i = 0; i < 3; ++i) {
        tabStatus_speTimeLimit[std::size_t(i)] = new TSwiftApplySpin(pnlDonorAntenna,
            QString::fromLatin1(timeNames[i]), 0, timeMax[i], 1, 0, lowTyping, timeApply);
        limitRow->addWidget(tabStatus_speTimeLimit[std::size_t(i)]);
        limitRow->addWidget(new QLabel(QString::fromLatin1(timeUnits[i]), pnlDonorAntenna));
    }
    donor->addRow(QStringLiteral("Time Limit to Trigger Alarm"), limitRow);

    pnlVSWRIndoor = Panel(content, QStringLiteral("pnlVSWRIndoor"), QStringLiteral("VSWR Indoor"));
    auto* vswr = new QFormLayout(pnlVSWRIndoor);
    tabStatus_edtReturnLoss
        = ReadOnlyField(pnlVSWRIndoor, QStringLiteral("tabStatus_edtReturnLoss"));
    tabStatus_speRetLossThreshold = new TSwiftApplySpin(pnlVSWRIndoor,
        QStringLiteral("tabStatus_speRetLossThreshold"), 0, 30, 0.5, 1, umbralTyping, umbralApply);
    tabStatus_speAlarmSensitivity = new TSwiftApplySpin(pnlVSWRIndoor,
        QStringLiteral("tabStatus_speAlarmSensitivity"), 1, 100, 1, 0, umbralTyping, umbralApply);
    // A starting value set silently, so it does not send anything before the board's value has
    // been read.
    SetControlValueSilently(tabStatus_speAlarmSensitivity, 5);
    tabStatus_speAlarmSensitivity->setToolTip(
        QStringLiteral("( Lower Value  --> Higher Sensitivity)"));
    tabStatus_edtAlarmCount
        = ReadOnlyField(pnlVSWRIndoor, QStringLiteral("tabStatus_edtAlarmCount"));
    tabStatus_edtAlarmCount->setVisible(false);
    vswr->addRow(QStringLiteral("Return Loss [db]"), tabStatus_edtReturnLoss);
    vswr->addRow(QStringLiteral("Return Loss Threshold [db]"), tabStatus_speRetLossThreshold);
    vswr->addRow(QStringLiteral("Alarm Sensitivity"), tabStatus_speAlarmSensitivity);
    vswr->addRow(tabStatus_edtAlarmCount);
}

// Connected to tab changes. Opening General moves the Alarms panel into pnlExtra; opening Status
// moves it back to its grid cell. Other tabs leave it where it is, and the parent checks make
// repeated calls do nothing.
void TfrmSwiftAlarmBoard::PlaceAlarmPanel()
{
    QWidget* current = pctrl->currentWidget();
    if (current == tabGeneral && pnlAlarm->parentWidget() != tabGeneral_pnlExtra) {
        // The panel is removed from the grid before it is reparented, so the grid no longer places
        // a widget it does not hold.
        fStatusGrid->removeWidget(pnlAlarm);
        pnlAlarm->setParent(tabGeneral_pnlExtra);
        pnlAlarm->move(60, 0);
        tabGeneral_pnlExtra->setMinimumHeight(pnlAlarm->minimumHeight() + 4);
        // A widget changing parent becomes hidden in Qt, so show is needed after each move.
        pnlAlarm->show();
    } else if (current == tabStatus && pnlAlarm->parentWidget() == tabGeneral_pnlExtra) {
        // The grid's parent widget is the Status page's scrolled content, the parent it was built
        // with.
        pnlAlarm->setParent(fStatusGrid->parentWidget());
        fStatusGrid->addWidget(pnlAlarm, 0, 1, 3, 1, Qt::AlignTop);
        pnlAlarm->show();
    }
}

// The two-point calibration of the power detector.
QWidget* TfrmSwiftAlarmBoard::BuildDetectorPanel(QWidget* content)
{
    // Reverse and forward A/D readings, the two calibration points (power in with its A/D value)
    // and the resulting multiplier. Set queues point 1, and "Set and Calculate" queues point 2 and
    // shows the multiplier.
    auto* detector = Panel(content, QStringLiteral("pnlPowerDetectorAdjustment"),
        QStringLiteral("Power Detector Adjustment"));
    auto* d = new QGridLayout(detector);
    tabConfiguration_edtADReverse
        = ReadOnlyField(detector, QStringLiteral("tabConfiguration_edtADReverse"));
    tabConfiguration_edtADForward
        = ReadOnlyField(detector, QStringLiteral("tabConfiguration_edtADForward"));
    tabConfiguration_speMinima
        = NamedDoubleSpin(detector, QStringLiteral("tabConfiguration_speMinima"), -50, 30, 0.1, 1);
    tabConfiguration_btnSetMinima = NamedButton(
        detector, QStringLiteral("tabConfiguration_btnSetMinima"), QStringLiteral("Set"));
    tabConfiguration_speFinal
        = NamedDoubleSpin(detector, QStringLiteral("tabConfiguration_speFinal"), -50, 40, 0.5, 1);
    // The Final power starts at 20.0 dBm, until a refresh without a hold replaces it with the
    // board's PotFinal.
    SetControlValueSilently(tabConfiguration_speFinal, 20.0);
    btnCalcularMUltiplicador = NamedButton(
        detector, QStringLiteral("btnCalcularMUltiplicador"), QStringLiteral("Set and Calculate"));
    tabConfiguration_edtADMinima
        = ReadOnlyField(detector, QStringLiteral("tabConfiguration_edtADMinima"));
    tabConfiguration_edtADFinal
        = ReadOnlyField(detector, QStringLiteral("tabConfiguration_edtADFinal"));
    tabConfiguration_edtMultiplier
        = ReadOnlyField(detector, QStringLiteral("tabConfiguration_edtMultiplier"));
    AddGridRow(d, 0,
        { "Reverse", tabConfiguration_edtADReverse, "Forward", tabConfiguration_edtADForward });
    d->addWidget(new QLabel(QStringLiteral("Power In"), detector), 1, 0);
    AddGridRow(d, 2,
        { "Min", tabConfiguration_speMinima, tabConfiguration_btnSetMinima, "AD",
            tabConfiguration_edtADMinima });
    AddGridRow(d, 3,
        { "Final", tabConfiguration_speFinal, btnCalcularMUltiplicador, "AD",
            tabConfiguration_edtADFinal });
    AddGridRow(d, 4, { "Multiplier", tabConfiguration_edtMultiplier }, 3);
    d->setColumnStretch(5, 1);
    for (QWidget* w : { static_cast<QWidget*>(tabConfiguration_edtADReverse),
             static_cast<QWidget*>(tabConfiguration_edtADForward),
             static_cast<QWidget*>(tabConfiguration_speMinima),
             static_cast<QWidget*>(tabConfiguration_speFinal),
             static_cast<QWidget*>(tabConfiguration_edtADMinima),
             static_cast<QWidget*>(tabConfiguration_edtADFinal),
             static_cast<QWidget*>(tabConfiguration_edtMultiplier) })
        w->setMaximumWidth(160);
    connect(tabConfiguration_btnSetMinima, &QPushButton::clicked, this, [this] {
        // The spin's dBm value goes to the device as point 1. The hold this starts keeps the
        // refresh from writing the spin and A/D field back until it ends.
        BoardDevice()->QueueCalibrationPoint1(tabConfiguration_speMinima->value());
        // The new point 1, as the hold keeps the refresh from showing it until the board has it.
        SetControlValueSilently(tabConfiguration_edtADMinima,
            QString::number(BoardDevice()->DeviceConfigurableInformation().ADInit));
        // The greens stay until a refresh without the "calibration point 1" hold clears both style
        // sheets.
        Paint(tabConfiguration_edtADMinima, PaleGreen);
        Paint(tabConfiguration_speMinima, Qt::green);
    });
    connect(btnCalcularMUltiplicador, &QPushButton::clicked, this, [this] { SetAndCalculate(); });
    return detector;
}

// Builds the Configuration page: the detector panel, the serial number with its region and
// Edit/Cancel, the UART timeouts, and the alarm configuration area that
// BuildAlarmConfigurationFrames fills once the device is known.
void TfrmSwiftAlarmBoard::BuildConfigurationTab()
{
    tabConfiguration = new QWidget(this);
    tabConfiguration->setObjectName(QStringLiteral("tabConfiguration"));
    const TScrolledContent scrolled = ScrolledContent(tabConfiguration);
    (new QVBoxLayout(tabConfiguration))->addWidget(scrolled.Area);
    QWidget* content = scrolled.Content;
    auto* grid = new QGridLayout(content);

    QWidget* detector = BuildDetectorPanel(content);

    auto* serial
        = Panel(content, QStringLiteral("pnlSerialNumber"), QStringLiteral("Serial Number"));
    auto* s = new QHBoxLayout(serial);
    tabConfiguration_edtSerialNumber = new QLineEdit(serial);
    tabConfiguration_edtSerialNumber->setObjectName(
        QStringLiteral("tabConfiguration_edtSerialNumber"));
    // The field goes through the shared serial-number set-up before it is placed.
    OrvoSetUpSerialNumberBox(tabConfiguration_edtSerialNumber);
    tabConfiguration_cbRegion = new QComboBox(serial);
    tabConfiguration_cbRegion->setObjectName(QStringLiteral("tabConfiguration_cbRegion"));
    tabConfiguration_cbRegion->addItems({ QStringLiteral("FU"), QStringLiteral("Other") });
    tabConfiguration_btnSerialNumberEdit = NamedButton(
        serial, QStringLiteral("tabConfiguration_btnSerialNumberEdit"), QStringLiteral("&Edit"));
    tabConfiguration_btnSerialNumberCancel = NamedButton(serial,
        QStringLiteral("tabConfiguration_btnSerialNumberCancel"), QStringLiteral("&Cancel"));
    s->addWidget(tabConfiguration_edtSerialNumber);
    s->addWidget(tabConfiguration_cbRegion);
    s->addWidget(tabConfiguration_btnSerialNumberEdit);
    s->addWidget(tabConfiguration_btnSerialNumberCancel);
    s->addStretch(1);
    tabConfiguration_edtSerialNumber->setMaximumWidth(160);

    auto* uart = Panel(content, QStringLiteral("pnlUart"), QString());
    auto* u = new QGridLayout(uart);
    tabConfiguration_edtMasterTimeout
        = ReadOnlyField(uart, QStringLiteral("tabConfiguration_edtMasterTimeout"));
    tabConfiguration_edtRetries
        = ReadOnlyField(uart, QStringLiteral("tabConfiguration_edtRetries"));
    tabConfiguration_speSlaveTimeout = NamedSpin(
        uart, QStringLiteral("tabConfiguration_speSlaveTimeout"), 200, SwiftZ::SlaveTimeoutMaxMs);
    tabConfiguration_speSlaveTimeout->setSingleStep(200);
    // With keyboard tracking off, typing sends nothing until the value is confirmed, so a
    // half-typed number is never queued.
    tabConfiguration_speSlaveTimeout->setKeyboardTracking(false);
    tabConfiguration_edtSlaveSeconds
        = ReadOnlyField(uart, QStringLiteral("tabConfiguration_edtSlaveSeconds"));
    AddGridRow(u, 0,
        { "Master Mode", "Timeout [ms]", tabConfiguration_edtMasterTimeout, "CommError [retries]",
            tabConfiguration_edtRetries });
    AddGridRow(u, 1,
        { "Slave Mode", "Timeout [ms]", tabConfiguration_speSlaveTimeout,
            tabConfiguration_edtSlaveSeconds });
    u->setColumnStretch(5, 1);
    for (QWidget* w : { static_cast<QWidget*>(tabConfiguration_edtMasterTimeout),
             static_cast<QWidget*>(tabConfiguration_edtRetries),
             static_cast<QWidget*>(tabConfiguration_speSlaveTimeout),
             static_cast<QWidget*>(tabConfiguration_edtSlaveSeconds) })
        w->setMaximumWidth(120);
    // Queues the master timeout unchanged from the last read configuration, with the slave timeout
    // as a count of 200 ms steps. The byte holds 1000 ms as 5.
    connect(tabConfiguration_speSlaveTimeout, &QSpinBox::valueChanged, this, [this](int ms) {
        Paint(tabConfiguration_speSlaveTimeout, Qt::green);
        const TSwiftZConfigurableInformation c = BoardDevice()->DeviceConfigurableInformation();
        BoardDevice()->QueueUartTimeouts(c.TimeOutUartSlave_ms, uint8_t(ms / 200));
    });

    pnlAlarmConfiguration
        = Panel(content, QStringLiteral("pnlAlarmConfiguration"), QStringLiteral("Alarms"));
    // A starting size: BuildAlarmConfigurationFrames sets the real minimum once the 16 frames are
    // placed.
    pnlAlarmConfiguration->setMinimumSize(500, 200);
    tabConfiguration_btnHelp
        = NamedButton(content, QStringLiteral("tabConfiguration_btnHelp"), QStringLiteral("?"));
    tabConfiguration_memHelp
        = Memo(pnlAlarmConfiguration, QStringLiteral("tabConfiguration_memHelp"));
    tabConfiguration_memHelp->setPlainText(
        QStringLiteral("Available: Indicates that the alarm will be shown in the Alarm's Tab\n"
                       "Not Available: The Alarm won't be shown in the Alarm's Tab.\n"
                       "Enabled: Indicates that the alarm will operate normally\n"
                       "Disabled: The alarm will be ignored and shown always as OK."));
    // The help box sits inside the alarm area by coordinates and is shown over the frames when
    // toggled.
    tabConfiguration_memHelp->setGeometry(10, 20, 460, 90);
    tabConfiguration_memHelp->setVisible(false);
    connect(tabConfiguration_btnHelp, &QPushButton::clicked, this, [this] {
        tabConfiguration_memHelp->setVisible(!tabConfiguration_memHelp->isVisible());
        // Raised so it covers the alarm frames, which are children of the same panel.
        tabConfiguration_memHelp->raise();
    });

    // The alarm frames send each change at once; "&Edit" collects several and "&Accept" sends
    // them together.
    TabConfiguration_btnEdit
        = NamedButton(content, QStringLiteral("TabConfiguration_btnEdit"), QStringLiteral("&Edit"));
    TabConfiguration_btnCancel = NamedButton(
        content, QStringLiteral("TabConfiguration_btnCancel"), QStringLiteral("&Cancel"));
    auto* alarmButtons = new QHBoxLayout();
    alarmButtons->addWidget(tabConfiguration_btnHelp);
    alarmButtons->addWidget(TabConfiguration_btnEdit);
    alarmButtons->addWidget(TabConfiguration_btnCancel);
    alarmButtons->addStretch(1);

    grid->addWidget(detector, 0, 0);
    grid->addWidget(serial, 1, 0);
    grid->addWidget(uart, 2, 0);
    grid->addLayout(alarmButtons, 3, 0);
    grid->addWidget(pnlAlarmConfiguration, 4, 0);
    // Row 5 is the empty stretch row under the alarm area.
    grid->setRowStretch(5, 1);
    AddDeviceTab(tabConfiguration, QStringLiteral("Configuration"), TTabRole::Configuration);
}

void TfrmSwiftAlarmBoard::BuildHardwareTab()
{
    tabHardware = new QWidget(this);
    tabHardware->setObjectName(QStringLiteral("tabHardware"));
    auto* layout = new QGridLayout(tabHardware);
    tabHardware_cbBoardType = new QComboBox(tabHardware);
    tabHardware_cbBoardType->setObjectName(QStringLiteral("tabHardware_cbBoardType"));
    auto* interfaces = Panel(tabHardware, QStringLiteral("tabHardware_rgInterface"),
        QStringLiteral("Communication Interface"));
    auto* il = new QVBoxLayout(interfaces);
    // Buttons are added with their index as id, so checkedId is the interface number, or -1 when
    // none is checked.
    tabHardware_rgInterface = new QButtonGroup(interfaces);
    // Only the first fInterfaceCount names are offered, and never more than the table holds.
    for (int i = 0; i < std::min(fInterfaceCount, int(std::size(InterfaceNames))); ++i) {
        auto* r = Radio(interfaces, QStringLiteral("tabHardware_rbInterface") + QString::number(i),
            QString::fromLatin1(InterfaceNames[i]));
        tabHardware_rgInterface->addButton(r, i);
        il->addWidget(r);
    }
    tabHardware_cbRS485ID = new QComboBox(tabHardware);
    tabHardware_cbRS485ID->setObjectName(QStringLiteral("tabHardware_cbRS485ID"));
    // Item index b-1 for BOARD #b: the index, not the label number, is the RS485 address sent and
    // compared in the refresh.
    for (int b = 1; b <= 4; ++b)
        tabHardware_cbRS485ID->addItem(QStringLiteral(" BOARD #") + QString::number(b));
    tabHardware_btnAssign = NamedButton(
        tabHardware, QStringLiteral("tabHardware_btnAssign"), QStringLiteral("&Assign"));
    tabHardware_pnlAlarms = new QWidget(tabHardware);
    tabHardware_pnlAlarms->setObjectName(QStringLiteral("tabHardware_pnlAlarms"));
    // The read-only preset frames are placed in this area by ShowHardwarePreset using coordinates.
    tabHardware_pnlAlarms->setMinimumSize(600, 420);
    layout->addWidget(new QLabel(QStringLiteral("Board Type"), tabHardware), 0, 0);
    layout->addWidget(tabHardware_cbBoardType, 0, 1);
    layout->addWidget(interfaces, 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("RS485 ID"), tabHardware), 2, 0);
    layout->addWidget(tabHardware_cbRS485ID, 2, 1);
    layout->addWidget(tabHardware_btnAssign, 3, 1);
    layout->addWidget(tabHardware_pnlAlarms, 0, 2, 5, 1);
    layout->setRowStretch(4, 1);
    // Fires for user choices and also for the first fill and the initial board-type set in
    // RefreshHardware, so the preset frames always show the selected row.
    connect(tabHardware_cbBoardType, &QComboBox::currentIndexChanged, this,
        [this](int row) { ShowHardwarePreset(row); });
    connect(tabHardware_btnAssign, &QPushButton::clicked, this, [this] { Assign(); });
    // Holds the address while the user moves through the open list, so a refresh does not jump the
    // selection back.
    const auto enter = [this] {
        BoardDevice()->Hold("rs485 address", SwiftHold::RS485Entered);
        Paint(tabHardware_cbRS485ID, MoneyGreen);
    };
    connect(tabHardware_cbRS485ID, &QComboBox::highlighted, this, enter);
    // The chosen row index is the address. It is queued with the checked interface, or 0 when none
    // is checked.
    connect(tabHardware_cbRS485ID, &QComboBox::activated, this, [this](int address) {
        Paint(tabHardware_cbRS485ID, MoneyGreen);
        BoardDevice()->QueueInterface(
            uint8_t(std::max(0, tabHardware_rgInterface->checkedId())), uint8_t(address));
    });
    AddDeviceTab(tabHardware, QStringLiteral("Hardware"), TTabRole::Technical);
}

void TfrmSwiftAlarmBoard::BuildDebugTab()
{
    // Created with the tab widget as parent, since it is added straight to pctrl instead of
    // through AddDeviceTab.
    tabDebug = new QWidget(pctrl);
    tabDebug->setObjectName(QStringLiteral("tabDebug"));
    auto* form = new QFormLayout(tabDebug);
    tabDebug_edtPwrForward = ReadOnlyField(tabDebug, QStringLiteral("tabDebug_edtPwrForward"));
    tabDebug_edtPwrReverse = ReadOnlyField(tabDebug, QStringLiteral("tabDebug_edtPwrReverse"));
    tabDebug_edtReturnLoss = ReadOnlyField(tabDebug, QStringLiteral("tabDebug_edtReturnLoss"));
    tabDebug_memDebug = Memo(tabDebug, QStringLiteral("tabDebug_memDebug"));
    tabDebug_memLog = Memo(tabDebug, QStringLiteral("tabDebug_memLog"));
    tabDebug_memDebug->setVisible(false);
    tabDebug_memLog->setVisible(false);
    form->addRow(QStringLiteral("Pwr Forward"), tabDebug_edtPwrForward);
    form->addRow(QStringLiteral("Pwr Reverse"), tabDebug_edtPwrReverse);
    form->addRow(QStringLiteral("Return Loss"), tabDebug_edtReturnLoss);
    form->addRow(tabDebug_memDebug);
    form->addRow(tabDebug_memLog);
    // A page of the tab bar that no user type ever sees: it is not one of the device tabs.
    pctrl->addTab(tabDebug, QStringLiteral("Debug"));
    // Hidden as soon as it is added; its fields and memos are still filled by
    // RefreshEngineerTexts.
    pctrl->setTabVisible(pctrl->indexOf(tabDebug), false);
}

void TfrmSwiftAlarmBoard::BuildEngineerTab()
{
    tabEngineer = new QWidget(this);
    tabEngineer->setObjectName(QStringLiteral("tabEngineer"));
    auto* layout = new QGridLayout(tabEngineer);
    tabEngineer_lblTaskCount = NamedLabel(tabEngineer, QStringLiteral("tabEngineer_lblTaskCount"));
    auto* forced
        = Panel(tabEngineer, QStringLiteral("pnlForcedSetting"), QStringLiteral("Forced Setting"));
    auto* f = new QGridLayout(forced);
    // The forced-setting spins take points typed by hand: power in dBm to one decimal and the A/D
    // value from 0 to 1023. FillForcedSetting loads them once from the board.
    tabEngineer_speForceMinima
        = NamedDoubleSpin(forced, QStringLiteral("tabEngineer_speForceMinima"), -50, 30, 0.1, 1);
    tabEngineer_speForceADMinima
        = NamedSpin(forced, QStringLiteral("tabEngineer_speForceADMinima"), 0, 1023);
    tabEngineer_speForceFinal
        = NamedDoubleSpin(forced, QStringLiteral("tabEngineer_speForceFinal"), -50, 40, 0.5, 1);
    tabEngineer_speForceADFinal
        = NamedSpin(forced, QStringLiteral("tabEngineer_speForceADFinal"), 0, 1023);
    tabEngineer_btnForceSetting = NamedButton(
        forced, QStringLiteral("tabEngineer_btnForceSetting"), QStringLiteral("Force Setting"));
    btnForceSetAndCalculate = NamedButton(
        forced, QStringLiteral("btnForceSetAndCalculate"), QStringLiteral("Set and Calculate"));
    f->addWidget(new QLabel(QStringLiteral("Power In"), forced), 0, 0);
    AddGridRow(f, 1, { "Min", tabEngineer_speForceMinima, "AD", tabEngineer_speForceADMinima });
    AddGridRow(f, 2, { "Final", tabEngineer_speForceFinal, "AD", tabEngineer_speForceADFinal });
    AddGridRow(f, 3, { tabEngineer_btnForceSetting, nullptr, btnForceSetAndCalculate }, 1);
    connect(tabEngineer_btnForceSetting, &QPushButton::clicked, this, [this] { ForcePoints(); });
    connect(btnForceSetAndCalculate, &QPushButton::clicked, this, [this] { SetAndCalculate(); });

    auto* vref = Panel(tabEngineer, QStringLiteral("pnlVref"), QString());
    auto* v = new QGridLayout(vref);
    // The Vref spin is made by the field binding from the configuration's vrcon field. The cast to
    // QSpinBox depends on that field producing a spin box.
    tabEngineer_speVref = static_cast<QSpinBox*>(
        fEngineer.AddField(vref, SwiftFamily::AlarmBoardConfigFields(*BoardDevice()),
            SwiftFamily::ConfigFieldName("vrcon"), QStringLiteral("tabEngineer_speVref")));
    tabEngineer_lblVref = NamedLabel(vref, QStringLiteral("tabEngineer_lblVref"));
    tabEngineer_speMultiplier
        = NamedDoubleSpin(vref, QStringLiteral("tabEngineer_speMultiplier"), 0.005, 1, 0.0005, 4);
    tabEngineer_btnForceMultiplier = NamedButton(
        vref, QStringLiteral("tabEngineer_btnForceMultiplier"), QStringLiteral("Force Setting"));
    AddGridRow(v, 0, { "Vref A/D", tabEngineer_speVref, tabEngineer_lblVref, "Volts" });
    AddGridRow(v, 1, { "Multiplier", tabEngineer_speMultiplier, tabEngineer_btnForceMultiplier });
    // The Vref is written as soon as it changes.
    fEngineer.SetLiveWrite([this](int) {
        TSwiftZConfigurableInformation c = BoardDevice()->DeviceConfigurableInformation();
        fEngineer.Collect(c);
        BoardDevice()->QueueVref(c.vrcon);
    });
    connect(
        tabEngineer_btnForceMultiplier, &QPushButton::clicked, this, [this] { ForceMultiplier(); });
    // The forced-setting fields are filled when the Engineer tab is opened, and again from
    // RefreshEngineer while it is open; FillForcedSetting fills them only once.
    connect(pctrl, &QTabWidget::currentChanged, this, [this] {
        if (pctrl->currentWidget() == tabEngineer)
            FillForcedSetting();
    });
    tabEngineer_memRelays = Memo(tabEngineer, QStringLiteral("tabEngineer_memRelays"));

    AddGridRow(layout, 0, { "Task Count", tabEngineer_lblTaskCount });
    layout->addWidget(forced, 1, 0, 1, 2);
    layout->addWidget(vref, 2, 0, 1, 2);
    layout->addWidget(tabEngineer_memRelays, 0, 2, 3, 1);
    layout->setRowStretch(3, 1);
    AddDeviceTab(tabEngineer, QStringLiteral("Engineer"), TTabRole::Technical);
}

// Must run after BuildTabs and once the device's configuration is known. The board-type combo is
// filled only while empty, so building the views again does not add the names twice.
void TfrmSwiftAlarmBoard::BuildDeviceViews()
{
    if (tabHardware_cbBoardType->count() == 0) {
        for (const TBoardTypePreset& p : BoardDevice()->BoardTypePresets())
            tabHardware_cbBoardType->addItem(QString::fromLatin1(p.Name));
        tabHardware_cbBoardType->setCurrentIndex(0);
    }
    BuildAlarmConfigurationFrames();
    BuildAlarmLamps();
    BuildMemberViews();
}

// Each pointer is set back to null after deletion. The lookups and refresh loops skip null slots,
// and AlarmFramesConfiguration then yields nothing.
void TfrmSwiftAlarmBoard::DestroyDeviceViews()
{
    for (auto& lamp : frmAlarmStatus) {
        delete lamp;
        lamp = nullptr;
    }
    for (auto& frame : frmAlarmConfiguration) {
        delete frame;
        frame = nullptr;
    }
}

// Creates one configuration frame per alarm 1 to 16, with the names, enabled mask and relays of
// the board's preset. Preset 0 is used when the reported board type is outside the list. Each
// frame reports its own changes through AlarmFrameChanged.
void TfrmSwiftAlarmBoard::BuildAlarmConfigurationFrames()
{
    const auto presets = BoardDevice()->BoardTypePresets();
    const TSwiftZConfigurableInformation c = BoardDevice()->DeviceConfigurableInformation();
    const TBoardTypePreset& preset = presets[c.BoardType < presets.size() ? c.BoardType : 0];
    int y = 20;
    for (int k = 1; k <= 16; ++k) {
        auto*& frame = frmAlarmConfiguration[std::size_t(k - 1)];
        // Replaces any frame left from an earlier build; deleting a null slot does nothing.
        delete frame;
        frame
            = new TfrmAlarmConfiguration(pnlAlarmConfiguration, preset.RelayInstalled, uint8_t(k));
        frame->SetAlarmText(QString::fromLatin1(preset.AlarmNames[std::size_t(k - 1)]));
        frame->SetIsEnabled((preset.AlarmsEnabledMask >> (k - 1) & 1) != 0);
        frame->SetRelayAssigned(preset.AlarmRelaySet[std::size_t(k - 1)]);
        frame->SetIsReadOnly(false);
        frame->adjustSize();
        // Odd alarms go left at x 4, and even ones right, past the frame's width with at least x
        // 250. y grows only after each right-hand frame, so alarms 1 and 2 share the first row and
        // 15 and 16 the eighth.
        const bool left = k % 2 == 1;
        frame->move(left ? 4 : std::max(250, frame->width() + 8), y);
        if (!left)
            y += frame->height() + 2;
        frame->SetOnAlarmEnabledChange(
            [this](QObject*) { AlarmFrameChanged(SwiftZ::SetEnabledMask); });
        frame->SetOnAvailableChange(
            [this](QObject*) { AlarmFrameChanged(SwiftZ::SetInstalledMask); });
        frame->SetOnAlarmRelayChange([this](QObject*) { AlarmFrameChanged(SwiftZ::SetRelaySet); });
        frame->show();
    }
    const TfrmAlarmConfiguration* first = frmAlarmConfiguration[0];
    // Wide enough for two columns of the first frame's width, and tall enough for the final y.
    pnlAlarmConfiguration->setMinimumSize(2 * first->width() + 24, y + 8);
    // The frames were just created above the help box, so it is raised again to stay on top.
    tabConfiguration_memHelp->raise();
}

// Starts from the last read configuration, so the fields no frame shows are kept, then takes the
// enabled and available ticks and the relay of each frame. It returns nothing if any of the 16
// frames is missing.
std::optional<TSwiftZConfigurableInformation> TfrmSwiftAlarmBoard::AlarmFramesConfiguration() const
{
    TSwiftZConfigurableInformation c = BoardDevice()->DeviceConfigurableInformation();
    uint16_t enabled = 0;
    uint16_t installed = 0;
    for (int k = 1; k <= 16; ++k) {
        const TfrmAlarmConfiguration* f = frmAlarmConfiguration[std::size_t(k - 1)];
        if (!f)
            return std::nullopt;
        // Alarm k sets bit k-1. With only alarms 1 and 10 enabled, the mask is 0x0201.
        enabled |= uint16_t(f->IsEnabled() ? 1 << (k - 1) : 0);
        installed |= uint16_t(f->IsAvailable() ? 1 << (k - 1) : 0);
        c.AlarmRelaySet[std::size_t(k - 1)] = f->RelayAssigned();
    }
    // Split low byte first: 0x0201 becomes the pair {0x01, 0x02}.
    c.AlarmsEnabledMaskByte = { uint8_t(enabled), uint8_t(enabled >> 8) };
    c.AlarmsInstalledMaskByte = { uint8_t(installed), uint8_t(installed >> 8) };
    return c;
}

bool TfrmSwiftAlarmBoard::ConfigurationEditOpen() const
{
    const TOrvoEditArea& area = EditArea("configuration");
    // Open means the area is being edited and has not yet been finished with Accept.
    return BoardDevice()->IsEditing(area) && !BoardDevice()->LogicalInformation(area.FinishedFlag);
}

void TfrmSwiftAlarmBoard::UpdateConfigurationEditButton()
{
    // Off while a hold counts down, so a second set of changes waits for the board's answer to
    // the first.
    const TOrvoEditArea& area = EditArea("configuration");
    const auto* d = BoardDevice();
    // Enabled unless the area is finished and its count index is not yet back to zero.
    TabConfiguration_btnEdit->setEnabled(!d->LogicalInformation(area.FinishedFlag)
        || d->LogicalInformationCount(area.CountIndex) == 0);
}

// Outside an open edit each frame change is sent at once, alone: only the mask or relay set that
// the change belongs to is queued. The "configuration" hold keeps RefreshConfiguration from
// resetting the frames until it runs out.
void TfrmSwiftAlarmBoard::AlarmFrameChanged(int which)
{
    // Within an open edit the changes wait for "&Accept".
    if (ConfigurationEditOpen())
        return;
    const std::optional<TSwiftZConfigurableInformation> c = AlarmFramesConfiguration();
    // Nothing is sent while any frame slot is empty.
    if (!c)
        return;
    auto* d = BoardDevice();
    d->Hold("configuration", SwiftHold::Configuration);
    if (which == SwiftZ::SetEnabledMask)
        d->QueueEnabledMask(*c);
    else if (which == SwiftZ::SetInstalledMask)
        d->QueueInstalledMask(*c);
    else
        d->QueueRelaySet(*c);
    UpdateConfigurationEditButton();
}

// The Accept action of the alarm editor: queues all three settings from the frames, or nothing if
// a frame is missing, then updates the Edit button.
void TfrmSwiftAlarmBoard::AcceptAlarmConfiguration()
{
    const std::optional<TSwiftZConfigurableInformation> c = AlarmFramesConfiguration();
    if (c) {
        auto* d = BoardDevice();
        d->QueueEnabledMask(*c);
        d->QueueInstalledMask(*c);
        d->QueueRelaySet(*c);
    }
    UpdateConfigurationEditButton();
}

// Rebuilds the status lamps from scratch for the installed alarms only, with the preset's names
// and the current alarm states, then places them in two columns and moves the relay choices under
// them. Any std::exception is reported instead of being passed on.
void TfrmSwiftAlarmBoard::BuildAlarmLamps()
{
    try {
        for (auto& lamp : frmAlarmStatus) {
            delete lamp;
            lamp = nullptr;
        }
        const auto presets = BoardDevice()->BoardTypePresets();
        const TSwiftZConfigurableInformation c = BoardDevice()->DeviceConfigurableInformation();
        const TSwiftZStatus s = BoardDevice()->Status();
        const TBoardTypePreset& preset = presets[c.BoardType < presets.size() ? c.BoardType : 0];
        // The board type and installed mask the lamps were built for; RefreshTabs compares the
        // board's values against them to decide on a rebuild.
        fLampsBoardType = c.BoardType;
        fLampsInstalled = c.AlarmsInstalledMask();
        // Both columns as wide as the widest lamp, so the names line up.
        std::vector<TfrmAlarmStatus*> lamps;
        // Both columns get the widest lamp's width, at least 120; the height is taken from the
        // last lamp built.
        int lampWidth = 120;
        int lampHeight = 20;
        for (int k = 1; k <= 16; ++k) {
            if (!c.AlarmInstalledMask(k))
                continue;
            TfrmAlarmStatus* lamp = CreateLamp(pnlAlarm, k);
            lamp->SetAlarmText(QString::fromLatin1(preset.AlarmNames[std::size_t(k - 1)]));
            lamp->SetIsActive(s.AlarmActive(k));
            lamp->adjustSize();
            lampWidth = std::max(lampWidth, lamp->width());
            lampHeight = lamp->height();
            frmAlarmStatus[std::size_t(k - 1)] = lamp;
            lamps.push_back(lamp);
        }
        int placed = 0;
        int lastY = 30;
        for (TfrmAlarmStatus* lamp : lamps) {
            // Only installed alarms are placed, in order, with no gaps: the first and second share
            // y 30, and with a height of 20 the third and fourth are at y 52.
            const bool left = placed % 2 == 0;
            lastY = 30 + placed / 2 * (lampHeight + 2);
            lamp->setGeometry(left ? 4 : lampWidth + 12, lastY, lampWidth, lampHeight);
            lamp->show();
            ++placed;
        }
        // 12 below the last row, or at y 42 when no alarm is installed. Five lamps of height 20
        // put the last one at y 74 and the relay choices at 74 + 20 + 12 = 106.
        const int relayY = (placed ? lastY + lampHeight : 30) + 12;
        pnlRelaysStatus->move(4, relayY);
        const int width = std::max(2 * lampWidth + 16, pnlRelaysStatus->width() + 8);
        pnlAlarm->setMinimumSize(width, pnlRelaysStatus->height() + relayY + 18);
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("** Excepcion : ") + QString::fromLocal8Bit(e.what()));
    }
}

// Shows, read-only, the alarms that the chosen preset installs: alarms 1 to 8 in the left column
// and 9 to 16 in the right, each column with its own y. It also checks the interface radio for the
// preset's mode. Rows outside the preset list are ignored.
void TfrmSwiftAlarmBoard::ShowHardwarePreset(int row)
{
    const auto presets = BoardDevice()->BoardTypePresets();
    if (row < 0 || row >= int(presets.size()))
        return;
    // The frames of the last shown preset are deleted before the new ones are made.
    for (TfrmAlarmConfiguration* f : fHardwareFrames)
        delete f;
    fHardwareFrames.clear();
    const TBoardTypePreset& p = presets[std::size_t(row)];
    int yLeft = 10;
    int yRight = 10;
    for (int k = 1; k <= 16; ++k) {
        if ((p.AlarmsInstalledMask >> (k - 1) & 1) == 0)
            continue;
        auto* f = new TfrmAlarmConfiguration(tabHardware_pnlAlarms,
            QStringLiteral("FrameAlarmHw") + QString::number(k), p.RelayInstalled, uint8_t(k));
        f->SetAlarmText(QString::fromLatin1(p.AlarmNames[std::size_t(k - 1)]));
        f->SetIsEnabled((p.AlarmsEnabledMask >> (k - 1) & 1) != 0);
        f->SetIsAvailable(true);
        f->SetRelayAssigned(p.AlarmRelaySet[std::size_t(k - 1)]);
        f->SetIsReadOnly(true);
        f->adjustSize();
        int& y = k <= 8 ? yLeft : yRight;
        // The second column starts past the first one's frames, however wide they are.
        f->move(k <= 8 ? 10 : std::max(300, f->width() + 20), y);
        y += f->height() + 2;
        f->show();
        fHardwareFrames.push_back(f);
    }
    // A mode with no radio, such as one beyond fInterfaceCount, leaves the radios as they were.
    if (QAbstractButton* b = tabHardware_rgInterface->button(p.CommunicationMode))
        b->setChecked(true);
}

// Queues the chosen preset, interface and RS485 address together. Only if the device accepts it is
// the installed-alarms change flag raised. That flag shows the updating note and stops RefreshTabs
// from rebuilding the lamps until it is cleared.
void TfrmSwiftAlarmBoard::Assign()
{
    const int row = tabHardware_cbBoardType->currentIndex();
    const int interface = std::max(0, tabHardware_rgInterface->checkedId());
    if (!BoardDevice()->QueueAssign(
            row, uint8_t(interface), uint8_t(std::max(0, tabHardware_cbRS485ID->currentIndex()))))
        return;
    BoardDevice()->SetAlarmsInstalledChanged(true);
    Assigned(row);
}

// Serves both "Set and Calculate" buttons: the sender decides whether the Engineer or the
// Configuration final power is used. Without a multiplier from the device, the problem text is
// reported and nothing is shown. Otherwise the current forward A/D and the multiplier are shown
// and a worked line is added to the Engineer memo.
void TfrmSwiftAlarmBoard::SetAndCalculate()
{
    auto* d = BoardDevice();
    // Read before point 2 is queued, so the memo line shows the point 1 the calculation started
    // from.
    const TSwiftZConfigurableInformation before = d->DeviceConfigurableInformation();
    const double final = sender() == btnForceSetAndCalculate ? tabEngineer_speForceFinal->value()
                                                             : tabConfiguration_speFinal->value();
    const Swift::TCalibrationResult r = d->QueueCalibrationPoint2(final);
    if (!r.Multiplier) {
        ReportError(r.Problem);
        return;
    }
    const uint16_t adFinal = d->Status().ADCOUP;
    const int potFinal = int(std::lround(final * 10));
    SetControlValueSilently(tabConfiguration_edtADFinal, QString::number(adFinal));
    SetControlValueSilently(tabConfiguration_edtMultiplier, Fixed(*r.Multiplier / 1000.0, 4));
    Paint(tabConfiguration_edtADFinal, PaleGreen);
    Paint(tabConfiguration_edtMultiplier, PaleGreen);
    // The memo line is "(potFinal-PotInit) / (adFinal-ADInit) = multiplier", in tenths and A/D
    // counts. potFinal 200, PotInit -100, adFinal 800, ADInit 200 and multiplier 500 give
    // "(200--100) / (800-200) = 0.5000".
    tabEngineer_memRelays->appendPlainText(QLatin1Char('(') + QString::number(potFinal)
        + QLatin1Char('-') + QString::number(before.PotInit) + QStringLiteral(") / (")
        + QString::number(adFinal) + QLatin1Char('-') + QString::number(before.ADInit)
        + QStringLiteral(") = ") + Fixed(*r.Multiplier / 1000.0, 4));
}

// Changes one bit of the last read relay logic and queues it with the installed relays unchanged.
// For example, a logic of 0b10 with RelayChoice(0, true) becomes 0b11, and RelayChoice(1, false)
// makes it 0b00.
void TfrmSwiftAlarmBoard::RelayChoice(int bit, bool set)
{
    auto* d = BoardDevice();
    const TSwiftZConfigurableInformation c = d->DeviceConfigurableInformation();
    uint8_t logic = c.RelayLogicaConfig;
    logic = set ? uint8_t(logic | 1 << bit) : uint8_t(logic & ~(1 << bit));
    d->QueueRelayLogic(logic, c.RelayInstalled);
}

// The board's preset name and how it talks. For mode 1 the address is shown from 1, so address 0
// reads "RS485 ID #1", as the combo's " BOARD #1". An unknown board type gives an empty line.
QString TfrmSwiftAlarmBoard::BoardLine(const TSwiftZConfigurableInformation& c) const
{
    const auto presets = BoardDevice()->BoardTypePresets();
    if (c.BoardType >= presets.size())
        return QString();
    const TBoardTypePreset& p = presets[c.BoardType];
    QString interface;
    switch (p.CommunicationMode) {
    case 0:
        interface = QStringLiteral("RS485");
        break;
    case 1:
        interface = QStringLiteral("RS485 ID #") + QString::number(c.RS485Address + 1);
        break;
    case 2:
        interface = QStringLiteral("RS232");
        break;
    case 3:
        interface = QStringLiteral("RS232 HW");
        break;
    default:
        interface = QStringLiteral("None");
    }
    return QString::fromLatin1(p.Name) + QStringLiteral(" - ") + interface;
}

void TfrmSwiftAlarmBoard::RefreshTabs()
{
    // Any user type other than Default counts as technical and sees the task count.
    const bool technical = UserType() != TUserType::Default;
    tabStatus_lblTaskCount->setVisible(technical);
    RefreshGeneral();
    // Exceptions from the status refresh other than std::exception are dropped here, so the
    // remaining tabs are still refreshed.
    try {
        RefreshStatus();
    } catch (...) {
    }
    RefreshConfiguration();
    RefreshHardware();
    RefreshEngineer();
    const TSwiftZConfigurableInformation c = BoardDevice()->DeviceConfigurableInformation();
    const bool assigning = BoardDevice()->LogicalInformation(SwiftFlag::AlarmsInstalledChanged);
    // New lamps once the board reports another set of installed alarms (after an "&Assign" or
    // an availability change): the set is the board's, not the preset's.
    if (!assigning
        && (c.BoardType != fLampsBoardType || c.AlarmsInstalledMask() != fLampsInstalled)) {
        BoardDevice()->SetAlarmsInstalledChanged(false);
        BuildAlarmLamps();
    }
}

// Fills the Status tab from the last status and configuration. Each settings area is written only
// when its hold is not active, so values being typed or just sent stay as the user left them. A
// std::exception is reported with the last zone reached.
void TfrmSwiftAlarmBoard::RefreshStatus()
{
    auto* d = BoardDevice();
    const TSwiftZStatus s = d->Status();
    const TSwiftZConfigurableInformation c = d->DeviceConfigurableInformation();
    const TUserType user = UserType();
    const bool technical = user != TUserType::Default;
    const bool engineer = user == TUserType::Engineer;
    // Moved forward before each step, so an error message names the section it was raised in.
    QString zone = QStringLiteral("UpdateTabStatus #1");
    try {
        tabStatus_edtBoardID->setText(BoardLine(c));
        zone = QStringLiteral("UpdateTabStatus #2");
        tabStatus_memEvents->setVisible(engineer);
        zone = QStringLiteral("UpdateTabStatus #3");
        pnlRelays->setVisible(technical);
        pnlFilter->setVisible(technical);
        const std::array<bool, Swift::AlarmOutputRelays> open = Swift::AlarmRelaysOpen(s, c);
        for (int r = 0; r < Swift::AlarmOutputRelays; ++r) {
            // A relay's lamp is shown only while the relay is active; the text beside it shows
            // whether the relay is open or closed.
            tabStatus_ledRelay[std::size_t(r)]->setVisible(
                SwiftRelayActive(s.Rele[std::size_t(r)]));
            tabStatus_lblRelayOutput[std::size_t(r)]->setText(QStringLiteral("Relay")
                + QString::number(r + 1)
                + (open[std::size_t(r)] ? QStringLiteral(" Open") : QStringLiteral(" Closed")));
        }
        zone = QStringLiteral("UpdateTabStatus #4");
        if (!Held("power filter")) {
            // The combo index is the sample-ratio code, as the Send buttons queue it.
            SetControlValueSilently(tabStatus_cbFilter, int(c.AdSampleRatio));
            tabStatus_cbFilter->setStyleSheet(QString());
            SetFilterChoice(c.AdSampleRatio);
            tabStatus_btnAverageSend->setEnabled(false);
        }
        zone = QStringLiteral("UpdateTabStatus #5");
        // Powers arrive in hundredths of a dB: 1234 shows as "12.34" and -567 as "-5.67".
        tabStatus_edtPwrForward->setText(Fixed(s.PoweroutAcoplado / 100.0, 2));
        tabStatus_edtPwrReverse->setText(Fixed(s.PoweroutAislado / 100.0, 2));
        tabStatus_edtReturnLoss->setText(Fixed(s.PowerDiferencia / 100.0, 2));
        zone = QStringLiteral("UpdateTabStatus #6");
        if (!Held("return loss")) {
            // The spins show dB in tenths of the stored value: a threshold of 125 shows as 12.5.
            SetControlValueSilently(tabStatus_speRetLossThreshold, c.UmbralRetLoss / 10.0);
            SetControlValueSilently(
                tabStatus_speVSWRDetectionTXPower, c.UmbralRetLowPowerTxMin / 10.0);
            SetControlValueSilently(tabStatus_speAlarmSensitivity, int(c.UmbralCtaCantMediciones));
            for (QWidget* w : { static_cast<QWidget*>(tabStatus_speRetLossThreshold),
                     static_cast<QWidget*>(tabStatus_speVSWRDetectionTXPower),
                     static_cast<QWidget*>(tabStatus_speAlarmSensitivity) })
                w->setStyleSheet(QString());
            const bool tooLow = Swift::VswrTxPowerTooLow(s, c);
            tabStatus_lblTxPowerTooLow->setVisible(tooLow);
            // The VSWR panel is disabled while the TX power is too low, so its values cannot be
            // changed then.
            pnlVSWRIndoor->setEnabled(!tooLow);
        }
        zone = QStringLiteral("UpdateTabStatus #7");
        // The updating note shows while either the board's configuration or the device's flag
        // marks the installed alarms as changing.
        pnlAlarm_lblUpdating->setVisible(
            c.AlarmsInstalledChanged || d->LogicalInformation(SwiftFlag::AlarmsInstalledChanged));
        zone = QStringLiteral("UpdateTabStatus #8");
        for (int k = 1; k <= 16; ++k) {
            if (TfrmAlarmStatus* lamp = frmAlarmStatus[std::size_t(k - 1)])
                lamp->SetIsActive(s.AlarmActive(k));
        }
        zone = QStringLiteral("UpdateTabStatus #9");
        tabStatus_edtAlarmCount->setText(QString::number(s.CantCiclosMenorUmbral));
        zone = QStringLiteral("UpdateTabStatus #10");
        // Alarm counter 4 and the slave timeout setting are passed on with the board type; the
        // label, text, colours and visibility all come back from SwiftCommunicationField.
        const TSwiftCommunicationField comm = SwiftCommunicationField(
            c.BoardType, s.AlarmCuenta(4), c.TimeoutUartSlaveCommErrort200ms_MasterCommRetries);
        tabStatus_lblCommunication->setText(comm.Label);
        tabStatus_edtCommunication->setText(comm.Text);
        Paint(tabStatus_edtCommunication, comm.Background, comm.Foreground);
        pnlCommunication->setVisible(comm.Shown && technical);
        zone = QStringLiteral("UpdateTabStatus #11");
        RefreshTxLowTimer(s);
        zone = QStringLiteral("UpdateTabStatus #12");
        if (!Held("power low")) {
            SetControlValueSilently(tabStatus_spePowerLowLevel, c.NivelAlarmaTxPowerLow / 10.0);
            // Split into hours, minutes and seconds by dividing by 3600 and 60: a limit of 3723
            // shows as 1, 2 and 3.
            const uint32_t limit = c.UmbralTxLowerPowerTimeLow;
            SetControlValueSilently(tabStatus_speTimeLimit[0], double(limit / 3600));
            SetControlValueSilently(tabStatus_speTimeLimit[1], double(limit / 60 % 60));
            SetControlValueSilently(tabStatus_speTimeLimit[2], double(limit % 60));
            tabStatus_spePowerLowLevel->setStyleSheet(QString());
        }
        zone = QStringLiteral("UpdateTabStatus #13");
        if (!Held("relay logic")) {
            // Bit 0 set shows VSWR as open; bit 1 set shows donor as closed, as RelayChoice sets
            // them.
            const bool vswrOpen = (c.RelayLogicaConfig & 1) != 0;
            const bool donorClosed = (c.RelayLogicaConfig & 2) != 0;
            SetControlValueSilently(vswrOpen ? rbVSWROpen : rbVSWRClosed, true);
            SetControlValueSilently(donorClosed ? rbDonorClosed : rbDonorOpen, true);
        }
        zone = QStringLiteral("UpdateTabStatus #14");
        // Boards of the slave type hide the power-low level, while keeping the time limit.
        const bool digital = Swift::SlaveBoardType(c.BoardType);
        tabStatus_spePowerLowLevel->setVisible(!digital);
        tabStatus_lblPowerLowLevel->setVisible(!digital);
        zone = QStringLiteral("UpdateTabStatus #15");
        RefreshEngineerTexts(s, c, engineer);
        RefreshMemberStatus(s, c);
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("Error (") + QString::fromLocal8Bit(e.what())
            + QStringLiteral(") -> Zone [") + zone + QLatin1Char(']'));
    }
}

// The TX-power-low timer: the time it has run, bold once past the limit the board reported.
void TfrmSwiftAlarmBoard::RefreshTxLowTimer(const TSwiftZStatus& s)
{
    const Swift::TTxPowerTimer timer = Swift::TxPowerTimer(s, BoardDevice()->ConfigTimesAsRead());
    tabStatus_edtAlarmTimer->setText(SwiftHoursMinutesSeconds(timer.Tenths / 10));
    if (!timer.Low) {
        tabStatus_lblAlarmTimerState->setText(QStringLiteral("TxPower OK"));
        tabStatus_lblAlarmTimerState->setStyleSheet(QString());
        tabStatus_lblAlarmTimer->setVisible(false);
        tabStatus_edtAlarmTimer->setStyleSheet(QStringLiteral("color:black;"));
    } else {
        tabStatus_lblAlarmTimerState->setText(QStringLiteral("TxPower LOW"));
        tabStatus_lblAlarmTimer->setVisible(true);
        const QString style = timer.PastLimit ? QStringLiteral("color:red;font-weight:bold;")
                                              : QStringLiteral("color:red;");
        tabStatus_edtAlarmTimer->setStyleSheet(style);
        tabStatus_lblAlarmTimerState->setStyleSheet(style);
    }
}

// The relay and alarm lines of the Engineer tab, the counters of the Debug tab and its powers
// as the console computes them from the calibration.
void TfrmSwiftAlarmBoard::RefreshEngineerTexts(
    const TSwiftZStatus& s, const TSwiftZConfigurableInformation& c, bool engineer)
{
    // Engineer only: one line per relay 1 to 4 with its state, where bit 0x40 adds FORCE_ON and
    // 0x80 adds FORCE_OFF. The line for each active alarm follows.
    if (engineer) {
        QStringList relays;
        for (int r = 1; r <= 4; ++r) {
            const uint8_t b = s.ReleAt(r);
            relays << QStringLiteral("RELE%1: ").arg(r)
                    + (SwiftRelayActive(b) ? QStringLiteral(" ON") : QStringLiteral(" OFF"))
                    + ((b & 0x40) ? QStringLiteral(" FORCE_ON") : QString())
                    + ((b & 0x80) ? QStringLiteral(" FORCE_OFF") : QString());
        }
        for (int k = 1; k <= 16; ++k) {
            if (s.AlarmActive(k))
                relays << QStringLiteral("Alarm %1 On").arg(k);
        }
        tabEngineer_memRelays->setPlainText(relays.join(QLatin1Char('\n')));
    }
    if (engineer) {
        QStringList lines;
        for (int r = 1; r <= 8; ++r)
            lines << QStringLiteral("Rele%1 = %2").arg(r).arg(s.ReleAt(r), 2, 16, QLatin1Char('0'));
        for (int k = 1; k <= 16; ++k) {
            if (!c.AlarmInstalledMask(k))
                continue;
            const int count = s.AlarmCuenta(k);
            // For each installed alarm, the counter in hex and in decimal, its threshold and its
            // relay setting in hex; a counter of 26 shows as "1ah = 26d".
            lines << QStringLiteral("Alarm%1=%2h = %3d,%4d , Reles=%5")
                         .arg(k)
                         .arg(count, 2, 16, QLatin1Char('0'))
                         .arg(count)
                         .arg(s.AlarmUmbral(k))
                         .arg(c.RelayConfiguration(k), 2, 16, QLatin1Char('0'));
        }
        tabDebug_memDebug->setPlainText(lines.join(QLatin1Char('\n')));
    }
    // Computed for every user type, since the hidden Debug fields and the check log use them.
    const Swift::TCheckPowers check = Swift::AlarmBoardCheckPowers(s, c);
    tabDebug_edtPwrForward->setText(Fixed(check.Forward, 2));
    tabDebug_edtPwrReverse->setText(Fixed(check.Reverse, 2));
    tabDebug_edtReturnLoss->setText(Fixed(check.ReturnLoss(), 2));
    // The configured ADInit is passed as the base for both the forward and the reverse lines.
    LogPcCheck(s.ADCOUP, s.ADAIS, c.ADInit, c.ADInit, c.Multiplicador, c.PotInit);
}

// Fills the Configuration tab and the engineer Vref. The live readings are always written.
// Calibration points, alarm frames, bound engineer fields, timeouts and serial number are written
// only when their hold or edit is not active.
void TfrmSwiftAlarmBoard::RefreshConfiguration()
{
    auto* d = BoardDevice();
    const TSwiftZStatus s = d->Status();
    const TSwiftZConfigurableInformation c = d->DeviceConfigurableInformation();
    const double vref = Swift::VrefVolts(c.vrcon);
    // A reading and its voltage from the configured vrcon, for example "512 (1.65 V)  ".
    const auto ad = [&c](uint16_t v) {
        return QString::number(v) + QStringLiteral(" (") + Fixed(Swift::AdVolts(v, c.vrcon), 2)
            + QStringLiteral(" V)  ");
    };
    tabConfiguration_edtADReverse->setText(ad(s.ADAIS));
    tabConfiguration_edtADForward->setText(ad(s.ADCOUP));
    tabEngineer_lblVref->setText(QLatin1Char(' ') + Fixed(vref, 2) + QStringLiteral(" V"));
    if (!Held("calibration point 1")) {
        SetControlValueSilently(tabConfiguration_speMinima, c.PotInit / 10.0);
        SetControlValueSilently(tabConfiguration_edtADMinima, QString::number(c.ADInit));
        tabConfiguration_speMinima->setStyleSheet(QString());
        tabConfiguration_edtADMinima->setStyleSheet(QString());
    }
    if (!Held("calibration point 2")) {
        SetControlValueSilently(tabConfiguration_speFinal, c.PotFinal / 10.0);
        SetControlValueSilently(tabConfiguration_edtADFinal, QString::number(c.ADFinal));
        tabConfiguration_edtADFinal->setStyleSheet(QString());
        tabConfiguration_edtMultiplier->setStyleSheet(QString());
    }
    // Checked first, so this refresh's tick of the configuration hold comes before the Edit button
    // is updated.
    const bool configurationHeld = Held("configuration");
    UpdateConfigurationEditButton();
    if (!configurationHeld) {
        fEngineer.Refresh(c);
        for (int k = 1; k <= 16; ++k) {
            if (TfrmAlarmConfiguration* f = frmAlarmConfiguration[std::size_t(k - 1)]) {
                f->SetRelayAssigned(c.RelayConfiguration(k));
                f->SetIsEnabled(c.AlarmEnabledMask(k));
                f->SetIsAvailable(c.AlarmInstalledMask(k));
            }
        }
    }
    // The multiplier is stored in thousandths: 125 shows as "0.1250".
    tabConfiguration_edtMultiplier->setText(Fixed(c.Multiplicador / 1000.0, 4));
    if (!Held("slave timeout")) {
        const int slave = c.TimeoutUartSlaveCommErrort200ms_MasterCommRetries;
        tabConfiguration_edtMasterTimeout->setText(QString::number(c.TimeOutUartSlave_ms));
        // The stored value counts 200 ms steps, so 5 shows as 1000 ms in the spin.
        SetControlValueSilently(tabConfiguration_speSlaveTimeout, slave * 200);
        tabConfiguration_speSlaveTimeout->setStyleSheet(QString());
        tabConfiguration_edtRetries->setText(QString::number(slave));
        tabConfiguration_edtSlaveSeconds->setText(SwiftTwoHundredMs(slave));
    }
    // While the serial number is being edited, the user's text is left in the field.
    if (!FamilyDevice()->IsEditing(EditArea("serial number")))
        SetControlValueSilently(tabConfiguration_edtSerialNumber, d->SerialNumber().trimmed());
}

void TfrmSwiftAlarmBoard::RefreshHardware()
{
    auto* d = BoardDevice();
    const TSwiftZConfigurableInformation c = d->DeviceConfigurableInformation();
    // Called only to tick the board-type area; its result is not used.
    Held("board type");
    // The board's board type goes into the combo only once, when neither flag is set. After that
    // the combo keeps the user's choice for Assign.
    if (!d->LogicalInformation(SwiftFlag::BoardType)
        && !d->LogicalInformation(SwiftFlag::BoardTypeInitialized)) {
        if (c.BoardType < tabHardware_cbBoardType->count())
            tabHardware_cbBoardType->setCurrentIndex(c.BoardType);
        d->SetLogicalInformation(SwiftFlag::BoardTypeInitialized, true);
    }
    if (!Held("rs485 address")) {
        SetControlValueSilently(tabHardware_cbRS485ID, int(c.RS485Address));
        tabHardware_cbRS485ID->setStyleSheet(QString());
        // The interface radio follows the board's UART mode by button id; a mode with no radio
        // leaves them unchanged.
        if (QAbstractButton* b = tabHardware_rgInterface->button(c.UartMode))
            SetControlValueSilently(b, true);
    }
}

// Loads the forced-setting spins from the board once, and only after configuration page 0 has been
// decoded, so the values typed there are not reset by later refreshes.
void TfrmSwiftAlarmBoard::FillForcedSetting()
{
    if (fForcedSettingFilled || !BoardDevice()->PageDecoded(OrvoCommand::Config, 0))
        return;
    fForcedSettingFilled = true;
    const TSwiftZConfigurableInformation c = BoardDevice()->DeviceConfigurableInformation();
    SetControlValueSilently(tabEngineer_speForceADMinima, int(c.ADInit));
    SetControlValueSilently(tabEngineer_speForceMinima, c.PotInit / 10.0);
    SetControlValueSilently(tabEngineer_speForceADFinal, int(c.ADFinal));
    SetControlValueSilently(tabEngineer_speForceFinal, c.PotFinal / 10.0);
    // The stored multiplier in thousandths becomes the spin's whole units: 125 becomes 0.125.
    SetControlValueSilently(tabEngineer_speMultiplier, c.Multiplicador / 1000.0);
}

// The device's model name and trimmed serial number, worded for the confirmation questions.
QString TfrmSwiftAlarmBoard::DeviceNamed() const
{
    const TClassOrvoDeviceInfo* d = OrvoDeviceInfo();
    return QStringLiteral("the %1, serial number %2")
        .arg(QString::fromLatin1(d->Definition().ModelName), d->SerialNumber().trimmed());
}

void TfrmSwiftAlarmBoard::ForcePoints()
{
    const auto adInit = uint16_t(tabEngineer_speForceADMinima->value());
    const auto adFinal = uint16_t(tabEngineer_speForceADFinal->value());
    // Powers become tenths: -12.3 dBm becomes -123.
    const auto potInit = int16_t(std::lround(tabEngineer_speForceMinima->value() * 10));
    const auto potFinal = int16_t(std::lround(tabEngineer_speForceFinal->value() * 10));
    // Two points at one reading give the board no slope to measure with.
    if (adInit == adFinal) {
        ReportError(QStringLiteral("Both forced calibration points have the A/D reading %1: "
                                   "nothing was written. Give the points different readings.")
                        .arg(adInit));
        return;
    }
    // Nothing is written unless the user confirms the exact points and the device they go to.
    if (!Confirm(QStringLiteral("Write the calibration points A/D %1 at %2 dBm and A/D %3 at %4 "
                                "dBm into %5? Its detector calibration will be replaced.")
                     .arg(adInit)
                     .arg(Fixed(potInit / 10.0, 1))
                     .arg(adFinal)
                     .arg(Fixed(potFinal / 10.0, 1))
                     .arg(DeviceNamed())))
        return;
    BoardDevice()->QueueForcedPoints(adInit, potInit, adFinal, potFinal);
}

void TfrmSwiftAlarmBoard::ForceMultiplier()
{
    // Thousandths, rounded: 0.0125 becomes 13 and 1 becomes 1000.
    const auto thousandths = uint16_t(std::lround(tabEngineer_speMultiplier->value() * 1000));
    if (!Confirm(QStringLiteral("Write the multiplier %1 into %2? Its detector calibration will "
                                "be replaced.")
                     .arg(Fixed(thousandths / 1000.0, 4), DeviceNamed())))
        return;
    BoardDevice()->QueueMultiplier(thousandths);
}

// The forced settings are loaded if the Engineer tab is open and not yet filled. The count of
// pending writes is shown both on the Engineer tab and in the Status label, which only technical
// users see.
void TfrmSwiftAlarmBoard::RefreshEngineer()
{
    if (pctrl->currentWidget() == tabEngineer)
        FillForcedSetting();
    const QString count = QString::number(BoardDevice()->PendingWritesCount());
    tabEngineer_lblTaskCount->setText(count);
    tabStatus_lblTaskCount->setText(QStringLiteral("Task Count: ") + count);
}
