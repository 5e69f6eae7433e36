/*
 * A Qt window for the Heron device family. Its constructor builds the tabs that the
 * THeronWindowLayout asks for, hands the device to the base class and then creates the Edit/Cancel
 * editors, which need the buttons and bound controls the builders made. RefreshTabs fills every
 * tab from the device's records, and while it does so fFillingConfiguration keeps those values
 * from being taken as user changes. Changes the user makes go back to the device as queued writes:
 * page 0 and page 2 while controls change, the whole configuration on Accept, and the status
 * synthesizers and attenuators on the status tab's Accept. The Production Mode tab and the General
 * tab's Fix button queue raw image reads and block writes, and RefreshFix tracks how many of those
 * are still waiting.
 */
#include "devices/models/heron/gui/HeronFamilyWindow.h"
#include "common/quintarfunctions.h"

#include "devices/configfile/OrvoConfigurationFile.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/models/heron/HeronConfigFile.h"
#include "devices/views/ClassOrvoFilterViewer_v2.h"
#include "devices/views/OrvoSerialNumberBox.h"
#include "devices/window/OrvoDeviceModelTab.h"
#include "gui/common/ControlFactory.h"
#include "gui/common/WidgetHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <utility>

namespace {

using R = THeronNConfigurableInformation;
using B = TOrvoControlBindings<R>;

// The baud rates the lists offer; "- - -" stands for a rate the device reports outside them.
const QStringList BaudRates { QStringLiteral("- - -"), QStringLiteral("4800"),
    QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
    QStringLiteral("57600"), QStringLiteral("115200") };

// Rows per column of the run-time tables.
constexpr int TableRowsPerColumn = 14;
// The filter viewers' second column starts here.
constexpr int SecondViewerColumn = 414;

// Hands back the scroll area for the caller's layout and, through `content`, the inner widget the
// caller fills. Controls belong in `content`, not in the returned area.
QWidget* scrolled(QWidget* parent, QWidget*& content)
{
    const TScrolledContent s = ScrolledContent(parent);
    content = s.Content;
    return s.Area;
}

// Creates a page owned by the tab widget and appends it under `caption`. The page has no layout,
// so the caller must give it one before adding widgets.
QWidget* page(QTabWidget* tabs, const QString& objectName, const QString& caption)
{
    auto* w = new QWidget(tabs);
    w->setObjectName(objectName);
    tabs->addTab(w, caption);
    return w;
}

// The colour text goes into the style sheet unchanged. A 6-pixel radius on the 12×12 labels made
// by lamp draws them as round lights.
void setLamp(QLabel* lamp, const QString& colour)
{
    lamp->setStyleSheet(QStringLiteral("background:%1;border-radius:6px;").arg(colour));
}

// The fixed 12×12 size matches the 6-pixel radius that setLamp gives, so the label becomes a
// circle rather than a rounded bar.
QLabel* lamp(QWidget* parent, const QString& name)
{
    QLabel* l = NamedLabel(parent, name);
    l->setFixedSize(12, 12);
    return l;
}

// Maps a reported rate to an entry of the lists. For example 9600 gives "9600", while 1200, which
// is not listed, gives "- - -". RefreshConfiguration turns that text into combo index 0, and
// ConfigurationFromControls leaves the rate unchanged at that index.
QString listedBaud(uint32_t baud)
{
    const QString text = QString::number(baud);
    return BaudRates.contains(text) ? text : BaudRates.front();
}

} // namespace

// Each flag of the layout decides whether a tab is built. ConfigurationAfterEngMode only decides
// whether the configuration tab is built before or after the Info and EngMode tabs.
// InitializeDevice has to run after the builders, and CreateTabEditors after both, because the
// editors take the Edit/Cancel buttons and the bound controls the builders created.
TfrmHeronFamily::TfrmHeronFamily(QWidget* parent, const THeronWindowLayout& layout,
    std::unique_ptr<TClassOrvoDeviceInfoHeron> device,
    std::unique_ptr<TQuintarOrvoDeviceParametersClass> newConfiguration)
    : TClassOrvoDeviceGUI(parent)
    , fLayout(layout)
{
    setObjectName(QString::fromLatin1(layout.ObjectName));
    setWindowTitle(QString::fromLatin1(layout.Model));
    SetLogName(QString::fromLatin1(layout.Model));
    resize(840, 700);

    BuildGeneralTab();
    BuildStatusTab();
    if (!fLayout.ConfigurationAfterEngMode)
        BuildConfigurationTab();
    if (fLayout.DeviceModel)
        tabDeviceModel = AddDeviceModelTab();
    if (fLayout.InfoAndEngMode)
        BuildInfoAndEngModeTabs();
    if (fLayout.ConfigurationAfterEngMode)
        BuildConfigurationTab();
    if (fLayout.ProductionMode)
        BuildProductionModeTab();

    InitializeDevice(std::move(device), std::move(newConfiguration));
    CreateTabEditors();
}

// The filter viewers are cleared here, while the window's own members still exist.
TfrmHeronFamily::~TfrmHeronFamily()
{
    DestroyDeviceViews();
}

// The static_cast relies on the base class holding the TClassOrvoDeviceInfoHeron the constructor
// was given. Any other device info type would make every caller of Device() undefined.
TClassOrvoDeviceInfoHeron* TfrmHeronFamily::Device() const
{
    return static_cast<TClassOrvoDeviceInfoHeron*>(OrvoDeviceInfo());
}

// ---------------------------------------------------------------------------------------------
// General

void TfrmHeronFamily::BuildGeneralTab()
{
    // Builds one form of rows on the base class's tabGeneral page: serial number, model,
    // description, firmware and hardware, the eight nominal values, both output powers, the
    // power-saving lamp and, on production layouts, the Fix row.
    auto* form = new QFormLayout(tabGeneral);
    tabGeneral_lblCustomerModel
        = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblCustomerModel"));
    tabGeneral_memDescription = new QPlainTextEdit(tabGeneral);
    tabGeneral_memDescription->setObjectName(QStringLiteral("tabGeneral_memDescription"));
    tabGeneral_memDescription->setReadOnly(true);
    tabGeneral_memDescription->setMaximumHeight(60);
    tabGeneral_lblFirmware = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblFirmware"));
    tabGeneral_lblHardware = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblHardware"));
    form->addRow(QStringLiteral("Serial Number:"), tabGeneral_edtSerialNumber);
    form->addRow(QStringLiteral("Model:"), tabGeneral_lblCustomerModel);
    form->addRow(QStringLiteral("Description:"), tabGeneral_memDescription);
    form->addRow(QStringLiteral("Firmware:"), tabGeneral_lblFirmware);
    form->addRow(QStringLiteral("Hardware:"), tabGeneral_lblHardware);
    // The nominal captions and their units are indexed together by i % 4. The loop below runs i
    // 0–3 for the uplink chain and 4–7 for the downlink chain. For example i = 6 is "Device DL
    // Attenuation Range" with the object name "tabGeneral_lblDeviceDLAttenuationRange", because
    // the space is removed from the name but kept in the caption.
    const QString nominal[] { QStringLiteral("Gain"), QStringLiteral("Power"),
        QStringLiteral("Attenuation Range"), QStringLiteral("AGC Range") };
    const QString units[] { QStringLiteral(" dB"), QStringLiteral(" dBm"), QStringLiteral(" dB"),
        QStringLiteral(" dB") };
    for (int i = 0; i < 8; ++i) {
        const bool uplink = i < 4;
        const QString chain = uplink ? QStringLiteral("UL") : QStringLiteral("DL");
        QString name = nominal[i % 4];
        name.remove(QLatin1Char(' '));
        tabGeneral_lblNominal[std::size_t(i)]
            = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblDevice") + chain + name);
        // The unit is kept on the label itself, so RefreshGeneral can append it without knowing
        // the order of these arrays.
        tabGeneral_lblNominal[std::size_t(i)]->setProperty("unit", units[i % 4]);
        form->addRow(QStringLiteral("Device ") + chain + QLatin1Char(' ') + nominal[i % 4]
                + QLatin1Char(':'),
            tabGeneral_lblNominal[std::size_t(i)]);
    }
    tabGeneral_lblPowerOutUL = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblPowerOutUL"));
    tabGeneral_lblPowerOutDL = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblPowerOutDL"));
    form->addRow(QStringLiteral("Uplink Output Power [dBm]:"), tabGeneral_lblPowerOutUL);
    form->addRow(QStringLiteral("Downlink Output Power [dBm]:"), tabGeneral_lblPowerOutDL);
    auto* saving = new QHBoxLayout();
    tabGeneral_ledPowerSaving = lamp(tabGeneral, QStringLiteral("tabGeneral_ledPowerSaving"));
    tabGeneral_lblPowerSaving = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblPowerSaving"));
    saving->addWidget(tabGeneral_ledPowerSaving);
    saving->addWidget(tabGeneral_lblPowerSaving, 1);
    form->addRow(QStringLiteral("Power Saving:"), saving);
    if (fLayout.ProductionMode) {
        // A production tool: shown with the Production Mode tab only (RefreshGeneral), as
        // wide as its caption, with the progress of the writes it queued beside it.
        auto* fix = new QHBoxLayout();
        tabGeneral_btnFix
            = NamedButton(tabGeneral, QStringLiteral("tabGeneral_btnFix"), QStringLiteral("Fix"));
        // Stays hidden until RefreshFix finds a visible Production Mode tab.
        tabGeneral_btnFix->setHidden(true);
        tabGeneral_pbFix = new QProgressBar(tabGeneral);
        tabGeneral_pbFix->setObjectName(QStringLiteral("tabGeneral_pbFix"));
        // Qt fills %v and %m from the bar's value and maximum, which Fix and RefreshFix set to
        // blocks sent and blocks expected.
        tabGeneral_pbFix->setFormat(QStringLiteral("%v of %m blocks sent"));
        tabGeneral_pbFix->setHidden(true);
        tabGeneral_lblFix = NamedLabel(tabGeneral, QStringLiteral("tabGeneral_lblFix"));
        fix->addWidget(tabGeneral_btnFix);
        fix->addWidget(tabGeneral_pbFix, 1);
        fix->addWidget(tabGeneral_lblFix, 1);
        form->addRow(fix);
        connect(tabGeneral_btnFix, &QPushButton::clicked, this, &TfrmHeronFamily::Fix);
    }
}

// Fills the General tab from the device's records, including the composite output powers, which it
// copies to the configuration tab too. RefreshFix runs first, so the Fix button and its progress
// follow the same refresh.
void TfrmHeronFamily::RefreshGeneral()
{
    auto* d = Device();
    RefreshFix();
    tabGeneral_lblCustomerModel->setText(TrimText(d->CustomerModel()));
    const QString description = TrimText(d->Description());
    // Refilled only when it changed, so a selection in it survives the refresh.
    if (tabGeneral_memDescription->toPlainText().section(QLatin1Char('\n'), 0, 0)
        != description.section(QLatin1Char('\n'), 0, 0))
        tabGeneral_memDescription->setPlainText(description);
    const TFirmwareInfo fw = d->FirmwareInfo();
    const THardwareInfo hw = d->HardwareInfo();
    tabGeneral_lblFirmware->setText(
        TrimText(fw.Name) + QLatin1Char(' ') + SoftVersionText(fw.Version));
    tabGeneral_lblHardware->setText(
        TrimText(hw.Name) + QLatin1Char(' ') + SoftVersionText(hw.Version));
    // The chains are in the same order as the labels: i / 4 chooses uplink or downlink and i % 4
    // chooses the value. For example i = 5 shows the downlink Power followed by the " dBm" stored
    // on the label.
    const THeronNDeviceInfo chains[] { d->InfoChainUplink(), d->InfoChainDownlink() };
    for (int i = 0; i < 8; ++i) {
        const THeronNDeviceInfo& c = chains[i / 4];
        const int values[] { c.Gain, c.Power, c.AttenuationRange, c.AGCRange };
        QLabel* l = tabGeneral_lblNominal[std::size_t(i)];
        l->setText(QString::number(values[i % 4]) + l->property("unit").toString());
    }
    // For a default user, CompositePowerText replaces a negative reading with dashes. Technical
    // users see the number.
    const bool defaultUser = UserType() == TUserType::Default;
    const QString ul = CompositePowerText(d->StatusChainUplink().PowerOutdbm, defaultUser);
    const QString dl = CompositePowerText(d->StatusChainDownlink().PowerOutdbm, defaultUser);
    tabGeneral_lblPowerOutUL->setText(ul);
    tabGeneral_lblPowerOutDL->setText(dl);
    // These labels are created only with the configuration tab, so without that tab the pointers
    // stay empty and are skipped.
    if (tabConfiguration_lblPowerOutUL) {
        tabConfiguration_lblPowerOutUL->setText(ul);
        tabConfiguration_lblPowerOutDL->setText(dl);
    }
    // The lamp and its text appear only when the device reports power saving as enabled. Then lime
    // with " Active" means PowerSavingUL_ON is set, and grey with " Inactive " means it is not.
    const bool savingEnabled = d->DeviceConfigurableInformation().PowerSavingEnabled;
    tabGeneral_lblPowerSaving->setVisible(savingEnabled);
    tabGeneral_ledPowerSaving->setVisible(savingEnabled);
    if (savingEnabled) {
        const bool active = d->StatusGral().PowerSavingUL_ON;
        tabGeneral_lblPowerSaving->setText(
            active ? QStringLiteral(" Active") : QStringLiteral(" Inactive "));
        setLamp(
            tabGeneral_ledPowerSaving, active ? QStringLiteral("lime") : QStringLiteral("grey"));
    }
}

// ---------------------------------------------------------------------------------------------
// Status

void TfrmHeronFamily::BuildStatusTab()
{
    // Builds the Status tab: PA lamps and texts on rows 0 (uplink) and 1 (downlink), optional PA
    // switch buttons, temperature, four synthesizer frequencies, Edit/Cancel, the engineer memo
    // and the scrolled panel that PlaceFilterViewers fills.
    tabStatus = new QWidget(this);
    tabStatus->setObjectName(QStringLiteral("tabStatus"));
    auto* layout = new QVBoxLayout(tabStatus);
    auto* top = new QGridLayout();
    for (const bool uplink : { true, false }) {
        const QString chain = uplink ? QStringLiteral("Uplink") : QStringLiteral("Downlink");
        QLabel* led = lamp(tabStatus, QStringLiteral("tabStatus_ledPA") + chain);
        QLabel* text = NamedLabel(tabStatus, QStringLiteral("tabStatus_lblPA") + chain);
        const int row = uplink ? 0 : 1;
        top->addWidget(led, row, 0);
        top->addWidget(text, row, 1);
        (uplink ? tabStatus_ledPAUplink : tabStatus_ledPADownlink) = led;
        (uplink ? tabStatus_lblPAUplink : tabStatus_lblPADownlink) = text;
    }
    if (fLayout.PaButtons) {
        // One press, one byte with one switch bit: the device keeps no byte of ours to
        // contradict.
        struct TPaButton
        {
            const char* Name;
            const char* Caption;
            bool Uplink;
            bool On;
        };
        const TPaButton buttons[] { { "tabStatus_btnPAULon", "PAUL on", true, true },
            { "tabStatus_btnPAULoff", "PAUL off", true, false },
            { "tabStatus_btnPADLon", "PADL on", false, true },
            { "tabStatus_btnPADLoff", "PADL off", false, false } };
        // The "on" buttons go in column 2 and the "off" buttons in column 3, on the row of their
        // chain, so the four buttons form a 2×2 block beside the lamps.
        int column = 2;
        for (const TPaButton& b : buttons) {
            QPushButton* button = NamedButton(
                tabStatus, QString::fromLatin1(b.Name), QString::fromLatin1(b.Caption));
            top->addWidget(button, b.Uplink ? 0 : 1, column + (b.On ? 0 : 1));
            // The direction and the switch are captured by value. Each press therefore queues
            // exactly the control the button stands for, whatever state the device last reported.
            connect(button, &QPushButton::clicked, this,
                [this, uplink = b.Uplink, on = b.On] { Device()->QueuePaControl(uplink, on); });
        }
    }
    // Shown or hidden by RefreshStatus according to the device's TemperatureSensor_Enabled.
    tabStatus_lblTemperatureCaption = new QLabel(QStringLiteral("Temperature:"), tabStatus);
    tabStatus_lblTemperature = NamedLabel(tabStatus, QStringLiteral("tabStatus_lblTemperature"));
    top->addWidget(tabStatus_lblTemperatureCaption, 2, 0, 1, 1);
    top->addWidget(tabStatus_lblTemperature, 2, 1);
    // Two frequency labels per row, each spanning three columns. i = 0 goes to (3,1), i = 1 to
    // (3,4), i = 2 to (4,1) and i = 3 to (4,4).
    for (int i = 0; i < 4; ++i) {
        tabStatus_lblSynthFrequency[std::size_t(i)] = NamedLabel(tabStatus,
            QStringLiteral("tabStatus_lblSynth") + QString::number(i + 1)
                + QStringLiteral("Frequency"));
        top->addWidget(
            tabStatus_lblSynthFrequency[std::size_t(i)], 3 + i / 2, 1 + 3 * (i % 2), 1, 3);
    }
    // Column 6 stretches, so the Edit and Cancel buttons in column 7 sit at the right edge.
    tabStatus_btnEdit
        = NamedButton(tabStatus, QStringLiteral("TabStatus_btnEdit"), QStringLiteral("&Edit"));
    tabStatus_btnCancel
        = NamedButton(tabStatus, QStringLiteral("TabStatus_btnCancel"), QStringLiteral("&Cancel"));
    top->addWidget(tabStatus_btnEdit, 0, 7);
    top->addWidget(tabStatus_btnCancel, 1, 7);
    top->setColumnStretch(6, 1);
    layout->addLayout(top);
    tabStatus_memEngineer = new QPlainTextEdit(tabStatus);
    tabStatus_memEngineer->setObjectName(QStringLiteral("tabStatus_memEngineer"));
    tabStatus_memEngineer->setReadOnly(true);
    tabStatus_memEngineer->setMaximumHeight(120);
    // Hidden until RefreshStatus sees an engineer user.
    tabStatus_memEngineer->setVisible(false);
    layout->addWidget(tabStatus_memEngineer);
    QWidget* content = nullptr;
    // The scroll area takes all remaining height. Its inner widget becomes tabStatus_pnlFilters,
    // where viewers are placed by absolute position rather than by a layout.
    layout->addWidget(scrolled(tabStatus, content), 1);
    tabStatus_pnlFilters = content;
    tabStatus_pnlFilters->setObjectName(QStringLiteral("TabStatus_pnlFilters"));
    AddDeviceTab(tabStatus, QStringLiteral("Status"), TTabRole::Status);
}

// Creates one filter viewer per item the device offers, in technical view unless the user is a
// default user. A viewer change marks the status editor as willing to change. The height measured
// for each viewer, plus a 4-pixel gap, decides the two-column layout below.
void TfrmHeronFamily::PlaceFilterViewers()
{
    std::vector<std::pair<TClassOrvoFilterViewer_v2*, int>> placed;
    int total = 0;
    for (TClassOrvoFilterViewer_v2* viewer : fViewers.AddEach(
             *Device(), tabStatus_pnlFilters, UserType() != TUserType::Default,
             [this](QObject*) { fStatusEditor->WillingToChange(); },
             [this](const QString& error) { ReportError(error); })) {
        viewer->adjustSize();
        // The larger of the real height and the size hint is used, so a viewer whose geometry has
        // not yet caught up with adjustSize still gets its full height.
        const int height = std::max(viewer->height(), viewer->sizeHint().height());
        placed.emplace_back(viewer, height);
        total += height + 4;
    }
    // Top to bottom, then a second column once the first is as tall as the visible tab; with
    // more viewers than two such columns hold, the two columns share them evenly and scroll.
    const int columnHeight
        = std::max({ tabStatus_pnlFilters->parentWidget()->height(), 400, (total + 1) / 2 });
    int left = 4;
    int top = 2;
    int bottom = 0;
    for (const auto& [viewer, height] : placed) {
        // top > 2 keeps a viewer taller than the column at the head of column one instead of
        // leaving that column empty. left == 4 limits the move to one switch, so later viewers
        // stay in column two even past columnHeight.
        if (top > 2 && top + height > columnHeight && left == 4) {
            left = SecondViewerColumn;
            top = 2;
        }
        viewer->move(left, top);
        top += height + 4;
        bottom = std::max(bottom, top);
        viewer->show();
        viewer->UpdatefromVars();
    }
    // Two columns of 414 pixels set the panel's width, and the lowest bottom plus 4 sets its
    // height. The scroll area scrolls whenever the tab is smaller than that.
    tabStatus_pnlFilters->setMinimumSize(SecondViewerColumn * 2, bottom + 4);
}

// Refreshes the PA lamps and texts (and the PA state labels on the configuration tab, if built),
// the temperature, the synthesizer frequencies, the engineer memo and, unless the status tab is
// being edited, the filter viewers.
void TfrmHeronFamily::RefreshStatus()
{
    auto* d = Device();
    const THeronNChainStatus chains[] { d->StatusChainUplink(), d->StatusChainDownlink() };
    for (const bool uplink : { true, false }) {
        const THeronNChainStatus& c = chains[uplink ? 0 : 1];
        // HeronQ_T reports its amplifiers in a byte of its own.
        const bool qt = d->Member() == THeronMember::Q_T;
        // On HeronQ_T, "normal" means no overload alarm. The other members report a Status_Normal
        // bit. A chain that is not normal shows "Overload" and a red lamp, whatever its on state.
        const bool normal = qt ? !c.StatusPAQ_T.AlarmOverload : c.StatusPA.Status_Normal;
        const bool on = qt ? c.StatusPAQ_T.Status_ON : c.StatusPA.Status_ON;
        const QString chain
            = uplink ? QStringLiteral(" PA Uplink") : QStringLiteral(" PA Downlink");
        QLabel* text = uplink ? tabStatus_lblPAUplink : tabStatus_lblPADownlink;
        QLabel* led = uplink ? tabStatus_ledPAUplink : tabStatus_ledPADownlink;
        text->setText(normal ? chain + QStringLiteral(" OK")
                    + (on ? QStringLiteral(" - PA ON") : QStringLiteral(" - PA OFF"))
                             : chain + QStringLiteral(" Overload"));
        setLamp(led, normal ? QStringLiteral("lime") : QStringLiteral("red"));
        if (QLabel* state = uplink ? tabConfiguration_lblPAUplink : tabConfiguration_lblPADownlink)
            state->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    }
    const THeronNConfigurableInformation c = d->DeviceConfigurableInformation();
    // The text below is set even while the sensor is disabled, so it is current as soon as the
    // flag turns the row on.
    tabStatus_lblTemperatureCaption->setVisible(c.TemperatureSensor_Enabled);
    tabStatus_lblTemperature->setVisible(c.TemperatureSensor_Enabled);
    const THeronNTemperatureStatus t = d->TemperatureStatus();
    tabStatus_lblTemperature->setText(QString::number(t.TemperatureInDegrees)
        + QStringLiteral(" °C") + QStringLiteral("  (") + QString::number(t.ADValue)
        + QLatin1Char(')'));
    for (int i = 0; i < 4; ++i) {
        const TClassSynthesizer41xxOrvoInfo* s = d->Synthesizer(i + 1);
        QLabel* l = tabStatus_lblSynthFrequency[std::size_t(i)];
        // A label shows only if the synthesizer exists and its index is below the count the device
        // reports. Its text is updated whenever the synthesizer exists, even while hidden.
        l->setVisible(s != nullptr && i < d->DeviceSynthesizersCount());
        if (s)
            l->setText(QStringLiteral("Synth ") + QString::number(i + 1) + QStringLiteral(": ")
                + QString::number(double(s->FrequencyHz()) / 1e6, 'f', 6) + QStringLiteral(" MHz"));
    }
    const bool engineer = UserType() == TUserType::Engineer;
    tabStatus_memEngineer->setVisible(engineer);
    if (engineer)
        tabStatus_memEngineer->setPlainText(SynthesizerEngineeringText());

    const bool mayRefresh = fStatusEditor->CanRefresh();
    // While the user edits, the viewers keep what was set; otherwise they follow the device.
    fViewers.Refresh(mayRefresh);
}

// One line per synthesizer from 1 to the definition's SynthesizerCount. Missing synthesizers and
// those whose type code is 0 are skipped, so the text can be empty. The user offset comes from the
// configuration record at index n − 1, and the frequency is shown in MHz with six decimals:
// 851012500 Hz gives 851.012500.
QString TfrmHeronFamily::SynthesizerEngineeringText() const
{
    auto* d = Device();
    const THeronNConfigurableInformation c = d->DeviceConfigurableInformation();
    QStringList lines;
    for (int n = 1; n <= d->Definition().SynthesizerCount; ++n) {
        const TClassSynthesizer41xxOrvoInfo* s = d->Synthesizer(n);
        if (!s || s->Structure().SynthesizerTypeCode() == 0)
            continue;
        const auto& st = s->Structure();
        lines << QStringLiteral("Sint %1 MainCfg=%2 Nstart=%3 Noffset=%4 NUseroff=%5 "
                                "SynthCHJump=%6 Channel=%7 Ntotal=%8 StepSize=%9 hz Freq=%10")
                     .arg(n)
                     .arg(st.RegMainConfiguration())
                     .arg(st.NStart())
                     .arg(st.NOffset())
                     .arg(c.Synthesizer[std::size_t(n - 1)].UserOffset)
                     .arg(st.SynthesizerChannelJump())
                     .arg(s->Channel())
                     .arg(s->NTotal())
                     .arg(st.StepSize())
                     .arg(QString::number(double(s->FrequencyHz()) / 1e6, 'f', 6));
    }
    return lines.join(QLatin1Char('\n'));
}

// Starts from the configuration the device reported, so every field the viewers do not move is
// written back as it was read. The records are read under LockRecords inside the inner block, and
// the lock is released before the status write is queued.
void TfrmHeronFamily::AcceptStatus()
{
    auto* d = Device();
    THeronNConfigurableInformation c = d->DeviceConfigurableInformation();
    {
        // The viewers move the synthesizers and attenuators; the write carries where they are.
        const auto lock = d->LockRecords();
        // Only synthesizers that exist are copied. A missing one keeps its reported on state and
        // channel.
        for (int n = 1; n <= d->Definition().SynthesizerCount; ++n) {
            const std::size_t i = std::size_t(n - 1);
            if (const TClassSynthesizer41xxOrvoInfo* s = d->Synthesizer(n)) {
                c.Synthesizer[i].SetOn(s->SynthOn());
                c.Synthesizer[i].SynthesizerChannel = s->Channel();
            }
        }
        // Every attenuator the write carries: a filter may use any, whatever the synthesizers.
        for (int n = 1; n <= d->Traits().StatusSlots; ++n) {
            if (const TClassOrvoAttenuator_v2* a = d->Attenuator(n))
                c.Attenuator[std::size_t(n - 1)] = a->db();
        }
    }
    d->QueueStatusWrite(c);
}

// ---------------------------------------------------------------------------------------------
// Configuration

void TfrmHeronFamily::BuildConfigurationTab()
{
    // Builds the Configuration tab: an inner tab widget with the Default page always, the power
    // pages and Hardware page as the layout asks, then the composite powers, task count,
    // serial-number panel, Edit/Cancel and the file buttons below it.
    tabConfiguration = new QWidget(this);
    tabConfiguration->setObjectName(QStringLiteral("tabConfiguration"));
    auto* outer = new QVBoxLayout(tabConfiguration);
    tabConfiguration_pctrl = new QTabWidget(tabConfiguration);
    tabConfiguration_pctrl->setObjectName(QStringLiteral("tabConfiguration_pctrl"));
    outer->addWidget(tabConfiguration_pctrl, 1);
    // The field table is set before any page is built, because AddConfigurationField, AddField and
    // the synthesizer rows look their fields up in it.
    fConfigurationFields = Heron::ConfigurationFields(fLayout.Member, fLayout.SynthesizerRows);
    // The controls of the synthesizer offsets and the nine bytes write page 0 as they change,
    // those of the power table's offsets and power saving page 2.
    fConfiguration.SetLiveWrite([this](int page) {
        if (page == 2)
            Page2Changed();
        else
            Page0Changed();
    });

    tabConfiguration_tabDefault = BuildDefaultPage();
    if (fLayout.PowerPages)
        tabConfiguration_tabPowerOut = BuildPowerPage();
    if (fLayout.Hardware)
        tabConfiguration_tabHardware = BuildHardwarePage();
    if (fLayout.PowerPages) {
        tabConfiguration_tabPowerSavingMode
            = page(tabConfiguration_pctrl, QStringLiteral("tabConfiguration_tabPowerSavingMode"),
                QStringLiteral("Configuration PowerSaving Mode"));
        // The page gets an empty layout because ShowConfigurationPagesForMode moves the
        // power-table offset panel into target->layout(). Without a layout that call would have
        // nothing to add to.
        new QVBoxLayout(tabConfiguration_tabPowerSavingMode);
    }

    // Below the pages: composite powers, task count, serial number, Edit/Cancel and the file.
    auto* bottom = new QHBoxLayout();
    tabConfiguration_pnlCompositePower = new QWidget(tabConfiguration);
    tabConfiguration_pnlCompositePower->setObjectName(
        QStringLiteral("tabConfiguration_pnlCompositePower"));
    auto* powers = new QFormLayout(tabConfiguration_pnlCompositePower);
    tabConfiguration_lblPowerOutUL = NamedLabel(
        tabConfiguration_pnlCompositePower, QStringLiteral("tabConfiguration_lblPowerOutUL"));
    tabConfiguration_lblPowerOutDL = NamedLabel(
        tabConfiguration_pnlCompositePower, QStringLiteral("tabConfiguration_lblPowerOutDL"));
    powers->addRow(QStringLiteral("UL Power Out [dBm]:"), tabConfiguration_lblPowerOutUL);
    powers->addRow(QStringLiteral("DL Power Out [dBm]:"), tabConfiguration_lblPowerOutDL);
    bottom->addWidget(tabConfiguration_pnlCompositePower);
    tabConfiguration_lblTaskCount
        = NamedLabel(tabConfiguration, QStringLiteral("tabConfiguration_lblTaskCount"));
    bottom->addWidget(tabConfiguration_lblTaskCount);

    // Must run before the next line, which adds the panel this call creates.
    BuildSerialNumberPanel();
    bottom->addWidget(tabConfiguration_pnlSerialNumber);
    bottom->addStretch();
    outer->addLayout(bottom);

    auto* buttons = new QHBoxLayout();
    tabConfiguration_btnEdit = NamedButton(
        tabConfiguration, QStringLiteral("tabConfiguration_btnEdit"), QStringLiteral("Edit"));
    tabConfiguration_btnCancel = NamedButton(
        tabConfiguration, QStringLiteral("tabConfiguration_btnCancel"), QStringLiteral("Cancel"));
    buttons->addWidget(tabConfiguration_btnEdit);
    buttons->addWidget(tabConfiguration_btnCancel);
    buttons->addStretch();
    // The file panel is created even when the layout has no configuration file, so
    // ShowConfigurationPagesForMode, which shows or hides it without a check, always has a widget.
    // Without the flag it stays empty.
    tabConfiguration_pnlFile = new QWidget(tabConfiguration);
    tabConfiguration_pnlFile->setObjectName(QStringLiteral("tabConfiguration_pnlFile"));
    auto* file = new QHBoxLayout(tabConfiguration_pnlFile);
    file->setContentsMargins(0, 0, 0, 0);
    if (fLayout.ConfigurationFile) {
        QPushButton* save
            = NamedButton(tabConfiguration_pnlFile, QStringLiteral("tabConfiguration_btnSave"),
                QStringLiteral("Save Repeater Information"));
        QPushButton* update
            = NamedButton(tabConfiguration_pnlFile, QStringLiteral("tabConfiguration_btnUpdate"),
                QStringLiteral("Update Repeater Information"));
        file->addWidget(save);
        file->addWidget(update);
        connect(save, &QPushButton::clicked, this, &TfrmHeronFamily::SaveRepeaterInformation);
        connect(update, &QPushButton::clicked, this, &TfrmHeronFamily::UpdateRepeaterInformation);
    }
    buttons->addWidget(tabConfiguration_pnlFile);
    outer->addLayout(buttons);
    AddDeviceTab(tabConfiguration, QStringLiteral("Configuration"), TTabRole::Configuration);
}

// The serial number with its own Edit and Cancel, and the region its last two characters give.
void TfrmHeronFamily::BuildSerialNumberPanel()
{
    // The region group starts disabled and is enabled only while the serial number is being edited
    // (see CreateTabEditors).
    tabConfiguration_pnlSerialNumber = new QWidget(tabConfiguration);
    tabConfiguration_pnlSerialNumber->setObjectName(
        QStringLiteral("tabConfiguration_pnlSerialNumber"));
    auto* serial = new QGridLayout(tabConfiguration_pnlSerialNumber);
    tabConfiguration_edtSerialNumber = new QLineEdit(tabConfiguration_pnlSerialNumber);
    tabConfiguration_edtSerialNumber->setObjectName(
        QStringLiteral("tabConfiguration_edtSerialNumber"));
    OrvoSetUpSerialNumberBox(tabConfiguration_edtSerialNumber);
    tabConfiguration_btnSerialNumberEdit = NamedButton(tabConfiguration_pnlSerialNumber,
        QStringLiteral("tabConfiguration_btnSerialNumberEdit"), QStringLiteral("Edit"));
    tabConfiguration_btnSerialNumberCancel = NamedButton(tabConfiguration_pnlSerialNumber,
        QStringLiteral("tabConfiguration_btnSerialNumberCancel"), QStringLiteral("Cancel"));
    tabConfiguration_rgRegion
        = new QGroupBox(QStringLiteral(" Region "), tabConfiguration_pnlSerialNumber);
    tabConfiguration_rgRegion->setObjectName(QStringLiteral("tabConfiguration_rgRegion"));
    auto* region = new QHBoxLayout(tabConfiguration_rgRegion);
    tabConfiguration_rbRegionKR = new QRadioButton(QStringLiteral("KR"), tabConfiguration_rgRegion);
    tabConfiguration_rbRegionKR->setObjectName(QStringLiteral("tabConfiguration_rbRegionKR"));
    tabConfiguration_rbRegionOther
        = new QRadioButton(QStringLiteral("Other"), tabConfiguration_rgRegion);
    tabConfiguration_rbRegionOther->setObjectName(QStringLiteral("tabConfiguration_rbRegionOther"));
    region->addWidget(tabConfiguration_rbRegionKR);
    region->addWidget(tabConfiguration_rbRegionOther);
    tabConfiguration_rgRegion->setEnabled(false);
    // Keeps the first eight characters, pads them with spaces to eight and appends the region
    // letters. For example "12345678KR" with Other becomes "1234567800", and "12345" with KR
    // becomes "12345   KR". It then marks the serial-number editor as changed, because setText
    // alone may not count as an edit.
    const auto setRegion = [this](const QString& letters) {
        QString text = tabConfiguration_edtSerialNumber->text().left(8);
        text = text.leftJustified(8, QLatin1Char(' ')) + letters;
        tabConfiguration_edtSerialNumber->setText(text);
        fSerialNumberEditor->WillingToChange();
    };
    connect(tabConfiguration_rbRegionKR, &QRadioButton::clicked, this,
        [setRegion] { setRegion(QStringLiteral("KR")); });
    connect(tabConfiguration_rbRegionOther, &QRadioButton::clicked, this,
        [setRegion] { setRegion(QStringLiteral("00")); });
    serial->addWidget(
        new QLabel(QStringLiteral("Serial Number"), tabConfiguration_pnlSerialNumber), 0, 0);
    serial->addWidget(tabConfiguration_edtSerialNumber, 0, 1);
    serial->addWidget(tabConfiguration_btnSerialNumberEdit, 0, 2);
    serial->addWidget(tabConfiguration_btnSerialNumberCancel, 0, 3);
    serial->addWidget(tabConfiguration_rgRegion, 1, 0, 1, 4);
}

// Binds a control to the field named "fDeviceConfigurableInformation." plus `member` in the table
// built for this member, and returns the control the binding created.
QWidget* TfrmHeronFamily::AddConfigurationField(
    QWidget* parent, const char* member, const char* objectName)
{
    return fConfiguration.AddField(parent, fConfigurationFields,
        QStringLiteral("fDeviceConfigurableInformation.") + QLatin1String(member),
        QString::fromLatin1(objectName));
}

QWidget* TfrmHeronFamily::BuildDefaultPage()
{
    QWidget* defaultPage = page(tabConfiguration_pctrl,
        QStringLiteral("tabConfiguration_tabDefault"), QStringLiteral("Default"));
    auto* layout = new QVBoxLayout(defaultPage);
    auto* top = new QHBoxLayout();

    // The nine offset, DAC reference and coefficient bytes, written as they change.
    auto* nine = new QGroupBox(QStringLiteral("Default Offset"), defaultPage);
    nine->setObjectName(QStringLiteral("tabConfiguration_pnlDefaultOffset"));
    auto* nineGrid = new QGridLayout(nine);
    const char* const nineBytes[][2] {
        { "AttenuationUplinkOffset", "tabConfiguration_speAttenuationUplinkOffset" },
        { "AttenuationDownlinkOffset", "tabConfiguration_speAttenuationDownlinkOffset" },
        { "AttenuationIsoCtrlUplinkOffset", "tabConfiguration_speAttenuationIsoCtrlUplinkOffset" },
        { "AttenuationIsoCtrlDownlinkOffset",
            "tabConfiguration_speAttenuationIsoCtrlDownlinkOffset" },
        { "AGCUplink_DACReference", "tabConfiguration_speAGCUplinkDACReference" },
        { "AGCDownlink_DACReference", "tabConfiguration_speAGCDownlinkDACReference" },
        { "Door_DACReference", "tabConfiguration_speDoorDACReference" },
        { "CoeffpaULTemperature", "tabConfiguration_speCoeffpaULTemperature" },
        { "CoeffpaDLTemperature", "tabConfiguration_speCoeffpaDLTemperature" },
    };
    // Three bytes per grid row, each as a caption/box pair. The i-th byte goes to row i / 3, with
    // its caption in column 2·(i % 3) and its box one column to the right. For example i = 4
    // (AGCUplink_DACReference) sits at row 1, columns 2 and 3.
    int i = 0;
    for (const auto& [member, objectName] : nineBytes) {
        QWidget* box = AddConfigurationField(nine, member, objectName);
        nineGrid->addWidget(fConfiguration.AddCaption(nine, box), i / 3, 2 * (i % 3));
        nineGrid->addWidget(box, i / 3, 2 * (i % 3) + 1);
        ++i;
    }
    top->addWidget(nine, 1);

    // The amplifiers as the device reports them: on N, M and L the protocol has no PA field
    // the console could write, so the panel shows the state and offers no switch.
    tabConfiguration_pnlPA = new QGroupBox(QStringLiteral("PA"), defaultPage);
    tabConfiguration_pnlPA->setObjectName(QStringLiteral("tabConfiguration_pnlPA"));
    auto* pa = new QFormLayout(tabConfiguration_pnlPA);
    tabConfiguration_lblPAUplink
        = NamedLabel(tabConfiguration_pnlPA, QStringLiteral("tabConfiguration_lblPAUplink"));
    tabConfiguration_lblPADownlink
        = NamedLabel(tabConfiguration_pnlPA, QStringLiteral("tabConfiguration_lblPADownlink"));
    pa->addRow(QStringLiteral("PA Uplink"), tabConfiguration_lblPAUplink);
    pa->addRow(QStringLiteral("PA Downlink"), tabConfiguration_lblPADownlink);
    top->addWidget(tabConfiguration_pnlPA);
    layout->addLayout(top);

    tabConfiguration_pctrlDefault = new QTabWidget(defaultPage);
    tabConfiguration_pctrlDefault->setObjectName(QStringLiteral("tabConfiguration_pctrlDefault"));
    layout->addWidget(tabConfiguration_pctrlDefault, 1);
    // The manual table has 40 rows of 0–255 and the AGC table 41 rows of 0–1023. The Synthesizers
    // and Analog pages are added only when the layout asks for them.
    tabConfiguration_pctrlDefault->addTab(
        BuildTablePage(QStringLiteral("tabConfiguration_tabManualAttenuation"),
            QStringLiteral("speatt"), QStringLiteral("lblatt"), QStringLiteral("sdbatt"), 40, 255,
            false),
        QStringLiteral(" Manual Attenuation "));
    tabConfiguration_pctrlDefault->addTab(
        BuildTablePage(QStringLiteral("tabConfiguration_tabAGC"), QStringLiteral("speattAGC"),
            QStringLiteral("lblattAGC"), QStringLiteral("sdbattAGC"), 41, 1023, true),
        QStringLiteral("Automatic Gain Control"));
    if (fLayout.SynthesizerRows > 0)
        tabConfiguration_pctrlDefault->addTab(
            BuildSynthesizersPage(), QStringLiteral(" Synthesizers "));
    if (fLayout.Analog)
        tabConfiguration_pctrlDefault->addTab(BuildAnalogPage(), QStringLiteral("Analog"));
    return defaultPage;
}

// Builds a scrolled grid of label, spin box and "Set" button for each row of the chosen table,
// bound to its element of AttenuationTable or AGCTable. The rows fill columns of 14. Each column
// group takes four grid columns, the fourth left empty as a gap. For example row 20 goes to grid
// row 6 with its label in column 4.
QWidget* TfrmHeronFamily::BuildTablePage(const QString& objectName, const QString& spinPrefix,
    const QString& labelPrefix, const QString& buttonPrefix, int rows, int maximum, bool agc)
{
    auto* holder = new QWidget(tabConfiguration_pctrlDefault);
    holder->setObjectName(objectName);
    QWidget* content = nullptr;
    (new QVBoxLayout(holder))->addWidget(scrolled(holder, content));
    auto* grid = new QGridLayout(content);
    grid->setVerticalSpacing(2);
    std::vector<QWidget*> boxes;
    for (int r = 0; r < rows; ++r) {
        const QString nn = TwoDigits(r);
        const B::TField field = agc ? B::Element(&R::AGCTable, std::size_t(r))
                                    : B::Element(&R::AttenuationTable, std::size_t(r));
        QSpinBox* box = fConfiguration.AddSpin(
            content, spinPrefix + nn + QStringLiteral("db"), 0, maximum, field);
        QLabel* label = NamedLabel(
            content, labelPrefix + nn + QStringLiteral("db"), nn + QStringLiteral(" db"));
        QPushButton* set
            = NamedButton(content, buttonPrefix + nn + QStringLiteral("db"), QStringLiteral("Set"));
        set->setMaximumWidth(40);
        // "Set" takes the value the chain's converter shows now: the live AGC A/D value for the
        // AGC table, the uplink attenuator DAC channel for the manual table.
        connect(set, &QPushButton::clicked, this, [this, box, agc] {
            auto* d = Device();
            box->setValue(agc ? int(d->StatusChainUplink().AGC_ADvalue) : int(d->HwDAC()[11]));
        });
        const int column = (r / TableRowsPerColumn) * 4;
        const int row = r % TableRowsPerColumn;
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
        grid->addWidget(set, row, column + 2);
    }
    // The stretch column beyond the last one and the stretch row below row 13 keep the grid packed
    // in the top-left corner.
    grid->setColumnStretch(grid->columnCount(), 1);
    grid->setRowStretch(TableRowsPerColumn, 1);
    return holder;
}

// Builds one row of label, track bar and spin box for each synthesizer row of the layout, in
// columns of 14. The user-offset field is looked up by name and then dereferenced, so the field
// table must hold an entry for every row.
QWidget* TfrmHeronFamily::BuildSynthesizersPage()
{
    auto* holder = new QWidget(tabConfiguration_pctrlDefault);
    holder->setObjectName(QStringLiteral("tabConfiguration_tabSynthesizers"));
    QWidget* content = nullptr;
    (new QVBoxLayout(holder))->addWidget(scrolled(holder, content));
    tabConfiguration_pnlSynthesizers = content;
    content->setObjectName(QStringLiteral("tabConfiguration_pnlSynthesizers"));
    auto* grid = new QGridLayout(content);
    for (int s = 1; s <= fLayout.SynthesizerRows; ++s) {
        const QString nn = TwoDigits(s);
        const std::size_t i = std::size_t(s - 1);
        const QString name = OrvoReport::SynthesizerFieldName(s, "NUserOffset");
        const Heron::TConfigurationField* field = OrvoFindField(fConfigurationFields, name);
        QLabel* label = NamedLabel(content,
            QStringLiteral("tabConfiguration_lblSynthesizer") + nn + QStringLiteral("offset"),
            QStringLiteral("Synth ") + nn);
        // The track bar moves the spin edit, whose change is the one written: bound to the
        // field itself it would write the offset twice.
        QSlider* track = fConfiguration.AddSlider(content,
            { QStringLiteral("tabConfiguration_trkbSynthesizer") + nn + QStringLiteral("offset"),
                QString(), QString(), field->Field.Minimum, field->Field.Maximum,
                { [get = field->Get](const R& c) { return int(get(c)); }, [](R&, int) {} } });
        // Ticks every 3200 steps below the track.
        track->setTickInterval(3200);
        track->setTickPosition(QSlider::TicksBelow);
        track->setMinimumWidth(160);
        // Added after its track bar: the spin edit's value is the one collected.
        auto* box
            = static_cast<QSpinBox*>(fConfiguration.AddField(content, fConfigurationFields, name,
                QStringLiteral("tabConfiguration_speSynthesizer") + nn + QStringLiteral("offset")));
        // The track drives the spin box through an ordinary setValue, so the spin box's change is
        // the one written. The spin box updates the track silently, so the track never echoes the
        // value back.
        connect(track, &QSlider::valueChanged, box, &QSpinBox::setValue);
        connect(box, &QSpinBox::valueChanged, track,
            [track](int v) { SetControlValueSilently(track, v); });
        const int column = ((s - 1) / TableRowsPerColumn) * 4;
        const int row = (s - 1) % TableRowsPerColumn;
        grid->addWidget(label, row, column);
        grid->addWidget(track, row, column + 1);
        grid->addWidget(box, row, column + 2);
        // Kept so HideAbsentSynthesizerControls can hide the rows of synthesizers the device does
        // not have.
        fSynthesizerRow[i] = { label, track, box };
    }
    grid->setRowStretch(TableRowsPerColumn, 1);
    return holder;
}

// The labels are filled by RefreshAnalog. The button copies the DAC list exactly as the memo shows
// it.
QWidget* TfrmHeronFamily::BuildAnalogPage()
{
    auto* analog = new QWidget(tabConfiguration_pctrlDefault);
    analog->setObjectName(QStringLiteral("tabConfiguration_tabAnalog"));
    auto* layout = new QHBoxLayout(analog);
    auto* form = new QFormLayout();
    tabConfiguration_lblAGCUL = NamedLabel(analog, QStringLiteral("tabConfiguration_lblAGCUL"));
    tabConfiguration_lblAGCDL = NamedLabel(analog, QStringLiteral("tabConfiguration_lblAGCDL"));
    tabConfiguration_lblPASmachineUL
        = NamedLabel(analog, QStringLiteral("tabConfiguration_lblPASmachineUL"));
    tabConfiguration_lblPASmachineDL
        = NamedLabel(analog, QStringLiteral("tabConfiguration_lblPASmachineDL"));
    tabConfiguration_lblFwdPowerUL
        = NamedLabel(analog, QStringLiteral("tabConfiguration_lblFwdPowerUL"));
    tabConfiguration_lblFwdPowerDL
        = NamedLabel(analog, QStringLiteral("tabConfiguration_lblFwdPowerDL"));
    form->addRow(QStringLiteral("AGC UL"), tabConfiguration_lblAGCUL);
    form->addRow(QStringLiteral("AGC DL"), tabConfiguration_lblAGCDL);
    form->addRow(QStringLiteral("PA UL state"), tabConfiguration_lblPASmachineUL);
    form->addRow(QStringLiteral("PA DL state"), tabConfiguration_lblPASmachineDL);
    form->addRow(QStringLiteral("PA UL Fwd Power"), tabConfiguration_lblFwdPowerUL);
    form->addRow(QStringLiteral("PA DL Fwd Power"), tabConfiguration_lblFwdPowerDL);
    layout->addLayout(form);
    auto* dac = new QVBoxLayout();
    tabConfiguration_memDAC = new QPlainTextEdit(analog);
    tabConfiguration_memDAC->setObjectName(QStringLiteral("tabConfiguration_memDAC"));
    tabConfiguration_memDAC->setReadOnly(true);
    QPushButton* copy = NamedButton(analog, QStringLiteral("tabConfiguration_btnCopyDAC"),
        QStringLiteral("Copiar valores DAC"));
    connect(copy, &QPushButton::clicked, this,
        [this] { QApplication::clipboard()->setText(tabConfiguration_memDAC->toPlainText()); });
    dac->addWidget(tabConfiguration_memDAC, 1);
    dac->addWidget(copy);
    layout->addLayout(dac, 1);
    return analog;
}

// Builds the power page: a scrolled table of 60 output-power rows bound to PowerOutTable, with the
// power-off and power-on arrows beside it, and the panel of table offsets, power-saving switch,
// time and level labels. ShowConfigurationPagesForMode may move that panel to the power-saving
// page.
QWidget* TfrmHeronFamily::BuildPowerPage()
{
    QWidget* power = page(tabConfiguration_pctrl, QStringLiteral("tabConfiguration_tabPowerOut"),
        QStringLiteral("Device PowerOut and PowerSaving Mode"));
    auto* layout = new QHBoxLayout(power);

    // The power table: 60 rows of DAC values, with the power-off and power-on arrows beside the
    // rows the offsets point at.
    QWidget* content = nullptr;
    layout->addWidget(scrolled(power, content), 2);
    content->setObjectName(QStringLiteral("tabConfiguration_pnlPowerTable"));
    fPowerTableGrid = new QGridLayout(content);
    fPowerTableGrid->setVerticalSpacing(2);
    // Three grid columns per group of 14 rows: label, box and a third column that
    // RefreshPowerLevels fills with an arrow at (row / 14)·3 + 2.
    for (int r = 0; r < 60; ++r) {
        const QString nn = TwoDigits(r);
        QSpinBox* box
            = fConfiguration.AddSpin(content, QStringLiteral("spepout") + nn + QStringLiteral("db"),
                0, 255, B::Element(&R::PowerOutTable, std::size_t(r)));
        QLabel* label = NamedLabel(content, QStringLiteral("lblpout") + nn + QStringLiteral("db"),
            nn + QStringLiteral(" db"));
        const int column = (r / TableRowsPerColumn) * 3;
        fPowerTableGrid->addWidget(label, r % TableRowsPerColumn, column);
        fPowerTableGrid->addWidget(box, r % TableRowsPerColumn, column + 1);
        // Every row change goes through Page2Changed, which writes only changes made by the user.
        connect(box, &QSpinBox::valueChanged, this, &TfrmHeronFamily::Page2Changed);
    }
    // Created once and moved by RefreshPowerLevels to the rows the offsets point at.
    tabConfiguration_lblArrowPwrOff = NamedLabel(
        content, QStringLiteral("tabConfiguration_lblArrowPwrOff"), QStringLiteral("<-PwrOff"));
    tabConfiguration_lblArrowPwrOn = NamedLabel(
        content, QStringLiteral("tabConfiguration_lblArrowPwrOn"), QStringLiteral("<-PwrOn"));
    fPowerTableGrid->setRowStretch(TableRowsPerColumn, 1);

    tabConfiguration_pnlPowerTableOffsets = new QGroupBox(QStringLiteral("Power Table"), power);
    tabConfiguration_pnlPowerTableOffsets->setObjectName(
        QStringLiteral("tabConfiguration_pnlPowerTableOffsets"));
    fPowerOffsetsHome = new QGridLayout(tabConfiguration_pnlPowerTableOffsets);
    const char* const offsets[][2] {
        { "OffsetPowerTable_UL", "tabConfiguration_speOffsetPowerTableUL" },
        { "OffsetPowerTable_DL", "tabConfiguration_speOffsetPowerTableDL" },
        { "OffsetPowerTable_ULPowerOff", "tabConfiguration_speOffsetPowerTableULPowerOff" },
        { "OffsetPowerTable_ULPowerOn", "tabConfiguration_speOffsetPowerTableULPowerOn" },
    };
    int row = 0;
    for (const auto& [member, objectName] : offsets) {
        auto* box = static_cast<QSpinBox*>(
            AddConfigurationField(tabConfiguration_pnlPowerTableOffsets, member, objectName));
        QLabel* caption = fConfiguration.AddCaption(tabConfiguration_pnlPowerTableOffsets, box);
        fPowerOffsetsHome->addWidget(caption, row, 0);
        fPowerOffsetsHome->addWidget(box, row++, 1);
        // row has already been advanced, so row 1 is the UL offset, 2 the DL offset, 3 the
        // power-off level and 4 the power-on level. The first two go into fChainTableOffsets,
        // which the power-saving page hides.
        if (row <= 2) {
            // The chain offsets are for the technician only: the power-saving page leaves them out.
            fChainTableOffsets.push_back(caption);
            fChainTableOffsets.push_back(box);
        }
        if (row == 1)
            tabConfiguration_speOffsetPowerTableUL = box;
        if (row == 3)
            tabConfiguration_speOffsetPowerTableULPowerOff = box;
        if (row == 4)
            tabConfiguration_speOffsetPowerTableULPowerOn = box;
    }
    // The power-saving switch and its time follow the four offsets in the same two-column grid.
    QAbstractButton* saving = fConfiguration.AddSwitch(tabConfiguration_pnlPowerTableOffsets,
        fConfigurationFields, QStringLiteral("fDeviceConfigurableInformation.PowerSavingEnabled"),
        QStringLiteral("tabConfiguration_btnPowerSaving"), QStringLiteral("Yes"),
        QStringLiteral("No"));
    fPowerOffsetsHome->addWidget(
        fConfiguration.AddCaption(tabConfiguration_pnlPowerTableOffsets, saving), row, 0);
    fPowerOffsetsHome->addWidget(saving, row++, 1);
    QWidget* time
        = fConfiguration.AddField(tabConfiguration_pnlPowerTableOffsets, fConfigurationFields,
            Heron::PowerSavingTimeField, QStringLiteral("tabConfiguration_spePowerSavingTime"));
    fPowerOffsetsHome->addWidget(
        fConfiguration.AddCaption(tabConfiguration_pnlPowerTableOffsets, time), row, 0);
    fPowerOffsetsHome->addWidget(time, row++, 1);
    tabConfiguration_lblPowerOffLevel = NamedLabel(
        tabConfiguration_pnlPowerTableOffsets, QStringLiteral("tabConfiguration_lblPowerOffLevel"));
    tabConfiguration_lblPowerOnLevel = NamedLabel(
        tabConfiguration_pnlPowerTableOffsets, QStringLiteral("tabConfiguration_lblPowerOnLevel"));
    // The level texts span both columns and are written by RefreshPowerLevels.
    fPowerOffsetsHome->addWidget(tabConfiguration_lblPowerOffLevel, row++, 0, 1, 2);
    fPowerOffsetsHome->addWidget(tabConfiguration_lblPowerOnLevel, row++, 0, 1, 2);
    fPowerOffsetsHome->setRowStretch(row, 1);
    layout->addWidget(tabConfiguration_pnlPowerTableOffsets, 1);
    return power;
}

// Builds the Hardware page: five numeric fields and the two baud-rate lists on the left, the
// on/off switches on the right.
QWidget* TfrmHeronFamily::BuildHardwarePage()
{
    QWidget* hardware = page(tabConfiguration_pctrl, QStringLiteral("tabConfiguration_tabHardware"),
        QStringLiteral("Hardware"));
    auto* layout = new QHBoxLayout(hardware);
    auto* values = new QFormLayout();
    const char* const numbers[][2] {
        { "OverloadInitValue", "tabConfiguration_speOverloadInitValue" },
        { "OverloadReconnectValue", "tabConfiguration_speOverloadReconnectValue" },
        { "AdBatteryLevelOK", "tabConfiguration_speAdBatteryLevelOK" },
        { "AdTemperatureOK", "tabConfiguration_speAdTemperatureOK" },
        { "Rs485SlaveAddress", "tabConfiguration_speRs485SlaveAddress" },
    };
    for (const auto& [member, objectName] : numbers) {
        QWidget* box = AddConfigurationField(hardware, member, objectName);
        values->addRow(fConfiguration.CaptionText(box), box);
    }
    // The baud-rate lists are not bound through fConfiguration. RefreshConfiguration fills them,
    // ConfigurationFromControls reads them and CreateTabEditors watches them separately.
    for (const bool rs232 : { true, false }) {
        auto* combo = new QComboBox(hardware);
        combo->setObjectName(rs232 ? QStringLiteral("tabConfiguration_cmbBaudRateRs232")
                                   : QStringLiteral("tabConfiguration_cmbBaudRateRs485"));
        combo->addItems(BaudRates);
        values->addRow(
            rs232 ? QStringLiteral("RS 232 BaudRate") : QStringLiteral("RS 485 Baud Rate"), combo);
        (rs232 ? tabConfiguration_cmbBaudRateRs232 : tabConfiguration_cmbBaudRateRs485) = combo;
    }
    layout->addLayout(values);

    struct TSwitch
    {
        const char* Name;
        const char* Member;
        const char* On;
        const char* Off;
    };
    std::vector<TSwitch> switches {
        { "tabConfiguration_rgRs485IsSlave", "Rs485IsSlave", "SLAVE", "MASTER" },
        { "tabConfiguration_rgOverloadCheck", "OverloadCheck_Enabled", "ENABLED", "DISABLED" },
        { "tabConfiguration_rgOverloadOnlyAGC", "OverloadCheck_OnlyAGC", "ENABLED", "DISABLED" },
        { "tabConfiguration_rgIsolationCheck", "IsolationCheck_Enabled", "ENABLED", "DISABLED" },
        { "tabConfiguration_rgPowerSavingShowInformation", "PowerSaving_ShowInformation", "ENABLED",
            "DISABLED" },
        { "tabConfiguration_rgPowerAmplifiers", "PowerAmplifiers_Enabled", "ENABLED", "DISABLED" },
        { "tabConfiguration_rgTemperatureSensor", "TemperatureSensor_Enabled", "ENABLED",
            "DISABLED" },
        { "tabConfiguration_rgOffsetDrivenByTemperature", "OffsetDrivenByTemperature_Enabled",
            "ENABLED", "DISABLED" },
    };
    // The two ShowInformation switches are added only on layouts that ask for them, after the
    // eight common switches.
    if (fLayout.ShowInformationControls) {
        switches.push_back({ "tabConfiguration_rgPaStatusShowInformation",
            "PaStatus_ShowInformation", "SHOW", "HIDE" });
        switches.push_back({ "tabConfiguration_rgPaPowerShowInformation", "PaPower_ShowInformation",
            "SHOW", "HIDE" });
    }
    auto* flags = new QFormLayout();
    for (const TSwitch& s : switches) {
        QAbstractButton* b = fConfiguration.AddSwitch(hardware, fConfigurationFields,
            QStringLiteral("fDeviceConfigurableInformation.") + QLatin1String(s.Member),
            QString::fromLatin1(s.Name), QString::fromLatin1(s.On), QString::fromLatin1(s.Off));
        flags->addRow(fConfiguration.CaptionText(b), b);
    }
    layout->addLayout(flags);
    layout->addStretch();
    return hardware;
}

// Row s (counted from 0) stays visible only when s is below the number of synthesizers the device
// reports. With 16 rows and a device reporting 4, rows 0–3 show and 4–15 are hidden.
void TfrmHeronFamily::HideAbsentSynthesizerControls()
{
    const int count = Device()->DeviceSynthesizersCount();
    for (int s = 0; s < fLayout.SynthesizerRows; ++s) {
        for (QWidget* w : fSynthesizerRow[s])
            w->setVisible(s < count);
    }
}

// Also false until the device classes exist, so values set while the window is still being set up
// never queue a write.
bool TfrmHeronFamily::UserChange() const
{
    // Values set by a refresh are the device's own; only the user's changes are written.
    return !fFillingConfiguration && GetDeviceClassesCreated();
}

// Marks the configuration as being edited, then queues page 0 built from the whole set of controls
// over the reported record.
void TfrmHeronFamily::Page0Changed()
{
    if (!UserChange())
        return;
    fConfigurationEditor->WillingToChange();
    Device()->QueueConfigPage0Write(ConfigurationFromControls());
}

// Limits the power-off level control to the highest value MaxPowerOffLevel allows for the current
// uplink offset. The value is set silently, so it does not start another Page2Changed.
void TfrmHeronFamily::ClampPowerOffControl()
{
    const int most = Heron::MaxPowerOffLevel(tabConfiguration_speOffsetPowerTableUL->value());
    if (tabConfiguration_speOffsetPowerTableULPowerOff->value() > most)
        SetControlValueSilently(tabConfiguration_speOffsetPowerTableULPowerOff, most);
}

// The order matters. The clamp runs before the controls are collected, so the queued page 2 holds
// the value the control shows, and RefreshPowerLevels runs last, so the arrows follow the clamped
// level.
void TfrmHeronFamily::Page2Changed()
{
    if (!UserChange())
        return;
    fConfigurationEditor->WillingToChange();
    // The power-off level may not point past the table: the control shows what is written.
    ClampPowerOffControl();
    Device()->QueueConfigPage2Write(ConfigurationFromControls());
    RefreshPowerLevels();
}

// Starts from the reported record, so fields without a control keep the device's values, and
// Collect overwrites those the controls bind.
THeronNConfigurableInformation TfrmHeronFamily::ConfigurationFromControls() const
{
    THeronNConfigurableInformation c = Device()->DeviceConfigurableInformation();
    fConfiguration.Collect(c);
    // A rate the device reported outside the list ("- - -") is written back as it was read.
    const auto baud = [](const QComboBox* combo, uint32_t& value) {
        // A combo at index 0 ("- - -") leaves the reported rate. Any other index is read as a
        // number, for example "19200" gives 19200. A missing combo also keeps the record's value.
        if (combo && combo->currentIndex() > 0)
            value = combo->currentText().toUInt();
    };
    baud(tabConfiguration_cmbBaudRateRs232, c.BaudRateLinkRs232);
    baud(tabConfiguration_cmbBaudRateRs485, c.BaudRateLinkRs485);
    return c;
}

// The serial number follows the device unless its own editor is editing. The configuration
// controls are refilled only when that editor allows it, with fFillingConfiguration set around the
// fill so the change signals it fires are not taken as user edits.
void TfrmHeronFamily::RefreshConfiguration()
{
    auto* d = Device();
    if (!fSerialNumberEditor->IsEditing())
        SetControlValueSilently(tabConfiguration_edtSerialNumber, TrimText(d->SerialNumber()));
    tabConfiguration_lblTaskCount->setText(
        QStringLiteral("Tasks: ") + QString::number(d->Tasks().TaskCount()));
    if (fConfigurationEditor->CanRefresh()) {
        const THeronNConfigurableInformation c = d->DeviceConfigurableInformation();
        fFillingConfiguration = true;
        fConfiguration.Refresh(c);
        // Values now match the device again, so the lime marks that user changes left are removed.
        for (QSpinBox* box : fChangedBoxes)
            box->setPalette(QPalette());
        fChangedBoxes.clear();
        if (tabConfiguration_cmbBaudRateRs232) {
            SetControlValueSilently(tabConfiguration_cmbBaudRateRs232,
                int(BaudRates.indexOf(listedBaud(c.BaudRateLinkRs232))));
            SetControlValueSilently(tabConfiguration_cmbBaudRateRs485,
                int(BaudRates.indexOf(listedBaud(c.BaudRateLinkRs485))));
        }
        fFillingConfiguration = false;
    }
    // Runs even while editing, so the level texts and arrows follow what the controls show.
    RefreshPowerLevels();
    RefreshAnalog();
}

// Works only when the power page was built. The three spin boxes give the uplink offset, the
// power-off level and the drop to the power-on level. The arrow rows PowerSavingLevels returns may
// fall outside the table.
void TfrmHeronFamily::RefreshPowerLevels()
{
    if (!tabConfiguration_lblPowerOffLevel)
        return;
    const Heron::TPowerSavingLevels levels
        = Heron::PowerSavingLevels(tabConfiguration_speOffsetPowerTableUL->value(),
            tabConfiguration_speOffsetPowerTableULPowerOff->value(),
            tabConfiguration_speOffsetPowerTableULPowerOn->value());
    tabConfiguration_lblPowerOffLevel->setText(
        QString::number(levels.Off) + QStringLiteral(" db Power Off Level"));
    tabConfiguration_lblPowerOnLevel->setText(
        QString::number(levels.On) + QStringLiteral(" db Power On Level"));
    // The arrow is removed from the grid first so it never occupies two cells. A row outside 0–59
    // hides it. Row 20, for example, puts it at grid row 6, column 5.
    const auto place = [this](QLabel* arrow, int row) {
        const bool inTable = row >= 0 && row < Heron::PowerTableRows;
        fPowerTableGrid->removeWidget(arrow);
        arrow->setVisible(inTable);
        if (inTable)
            fPowerTableGrid->addWidget(
                arrow, row % TableRowsPerColumn, (row / TableRowsPerColumn) * 3 + 2);
    };
    place(tabConfiguration_lblArrowPwrOff, levels.OffRow);
    place(tabConfiguration_lblArrowPwrOn, levels.OnRow);
}

// For a default user a negative reading becomes " - - ". Otherwise the value is shown with a
// leading space: −3 gives " -3" and 20 gives " 20".
QString TfrmHeronFamily::CompositePowerText(int8_t dbm, bool defaultUser)
{
    if (defaultUser && dbm < 0)
        return QStringLiteral(" - - ");
    return QLatin1Char(' ') + QString::number(dbm);
}

// Empty for a state with no name, so RefreshAnalog can leave the last named state on screen.
QString TfrmHeronFamily::PAStateMachineText(uint8_t state)
{
    const QString name = Heron::PAStateName(state);
    return name.isEmpty() ? QString() : QLatin1Char(' ') + name;
}

// Lists only the eleven channels that have a name, each zero-padded to three digits. A value of 7
// on channel 3 shows as "007 (ATT 03)" after the channel index.
QString TfrmHeronFamily::DACChannelList(const std::array<uint8_t, 16>& dac)
{
    struct TChannel
    {
        int Index;
        const char* Name;
    };
    const TChannel channels[] { { 0, " (DOOR LEVEL)" }, { 1, " (AGC DL" }, { 2, " (PWR SAV DL)" },
        { 3, " (ATT 03)" }, { 4, " (ATT 04)" }, { 5, " (ATT  ISO DL)" }, { 8, " (AGC UL" },
        { 9, " (PWR SAV UL)" }, { 11, " (ATT 01)" }, { 12, " (ATT 02)" }, { 13, " (ATT ISO UL)" } };
    QStringList lines;
    for (const TChannel& c : channels)
        lines << QStringLiteral("canal[") + TwoDigits(c.Index) + QStringLiteral("]=")
                + QString::number(dac[std::size_t(c.Index)]).rightJustified(3, QLatin1Char('0'))
                + QString::fromLatin1(c.Name);
    return lines.join(QLatin1Char('\n'));
}

// Works only when the Analog page was built. For each chain it shows the AGC A/D value with the
// attenuation it gives, the named PA state, and the forward detector reading with its voltage to
// two decimals. The DAC memo is rewritten only when its text changed, so a selection in it
// survives.
void TfrmHeronFamily::RefreshAnalog()
{
    if (!tabConfiguration_lblAGCUL)
        return;
    auto* d = Device();
    const THeronNChainStatus chains[] { d->StatusChainUplink(), d->StatusChainDownlink() };
    QLabel* agc[] { tabConfiguration_lblAGCUL, tabConfiguration_lblAGCDL };
    QLabel* machine[] { tabConfiguration_lblPASmachineUL, tabConfiguration_lblPASmachineDL };
    QLabel* forward[] { tabConfiguration_lblFwdPowerUL, tabConfiguration_lblFwdPowerDL };
    for (int i = 0; i < 2; ++i) {
        const THeronNChainStatus& c = chains[i];
        agc[i]->setText(QString::number(c.AGC_ADvalue) + QStringLiteral(" -> ")
            + QString::number(c.AGCAttenuation) + QStringLiteral(" db"));
        const QString state = PAStateMachineText(c.PASmachine);
        // A state without a name leaves the field as it was.
        if (!state.isEmpty())
            machine[i]->setText(state);
        forward[i]->setText(QStringLiteral("  ") + QString::number(c.FwdPowerPA_ADvalue)
            + QStringLiteral(" / ")
            + QString::number(Heron::PAForwardVolts(c.FwdPowerPA_ADvalue), 'f', 2)
            + QStringLiteral(" V"));
    }
    const QString list = DACChannelList(d->HwDAC());
    if (tabConfiguration_memDAC->toPlainText() != list)
        tabConfiguration_memDAC->setPlainText(list);
}

// For a default user with a device present, the configuration tab shows only if the power-saving
// page exists and the device asks for PowerSaving_ShowInformation. In every other case the base
// class's decision stands.
bool TfrmHeronFamily::TabShown(const QWidget* page, bool allowed) const
{
    // In the default mode a device that asks for it shows its user the power-saving page of the
    // configuration, and nothing else of it.
    if (page == tabConfiguration && tabConfiguration && UserType() == TUserType::Default
        && GetDeviceClassesCreated())
        return tabConfiguration_tabPowerSavingMode
            && Device()->DeviceConfigurableInformation().PowerSaving_ShowInformation;
    return allowed;
}

// A default user whose device asks for it sees only the power-saving page. Otherwise every page
// shows except the power-saving page, which only technical users also see. The file, PA,
// serial-number, task-count and composite-power panels, and the synthesizer panel, show for
// technical users only.
void TfrmHeronFamily::ShowConfigurationPagesForMode()
{
    if (!tabConfiguration)
        return;
    const bool technical = UserType() != TUserType::Default;
    const bool showInformation
        = Device()->DeviceConfigurableInformation().PowerSaving_ShowInformation;
    const bool savingOnly = !technical && showInformation && tabConfiguration_tabPowerSavingMode;
    for (int i = 0; i < tabConfiguration_pctrl->count(); ++i) {
        QWidget* w = tabConfiguration_pctrl->widget(i);
        tabConfiguration_pctrl->setTabVisible(i,
            savingOnly ? w == tabConfiguration_tabPowerSavingMode
                       : w != tabConfiguration_tabPowerSavingMode || technical);
    }
    if (savingOnly)
        tabConfiguration_pctrl->setCurrentWidget(tabConfiguration_tabPowerSavingMode);
    // Every pointer in this list is created whenever the configuration tab is built, so it is used
    // without a null check.
    for (QWidget* w : { tabConfiguration_pnlFile, tabConfiguration_pnlPA,
             tabConfiguration_pnlSerialNumber, static_cast<QWidget*>(tabConfiguration_lblTaskCount),
             tabConfiguration_pnlCompositePower })
        w->setVisible(technical);
    if (tabConfiguration_pnlSynthesizers)
        tabConfiguration_pnlSynthesizers->setVisible(technical);
    // The offset panel moves only when the mode changes. setParent leaves the panel hidden, so
    // show() is needed after adding it to the new layout. On the power-saving page the UL and DL
    // chain offsets are hidden, and the power-off, power-on, switch and time controls stay.
    if (tabConfiguration_pnlPowerTableOffsets && savingOnly != fPowerOffsetsOnSavingPage) {
        // The power-table offset panel moves between its page and the power-saving page.
        fPowerOffsetsOnSavingPage = savingOnly;
        QWidget* target
            = savingOnly ? tabConfiguration_tabPowerSavingMode : tabConfiguration_tabPowerOut;
        tabConfiguration_pnlPowerTableOffsets->setParent(target);
        target->layout()->addWidget(tabConfiguration_pnlPowerTableOffsets);
        tabConfiguration_pnlPowerTableOffsets->show();
        for (QWidget* w : fChainTableOffsets)
            w->setVisible(!savingOnly);
    }
}

// ---------------------------------------------------------------------------------------------
// Info, EngMode and Production Mode

void TfrmHeronFamily::BuildInfoAndEngModeTabs()
{
    tabInfo = new QWidget(this);
    tabInfo->setObjectName(QStringLiteral("tabInfo"));
    tabInfo_memReport = new QPlainTextEdit(tabInfo);
    tabInfo_memReport->setObjectName(QStringLiteral("tabInfo_memReport"));
    tabInfo_memReport->setReadOnly(true);
    (new QVBoxLayout(tabInfo))->addWidget(tabInfo_memReport);
    AddDeviceTab(tabInfo, QStringLiteral("Info"), TTabRole::Technical);

    tabEngMode = new QWidget(this);
    tabEngMode->setObjectName(QStringLiteral("tabEngMode"));
    tabEngMode_memSynthesizers = new QPlainTextEdit(tabEngMode);
    tabEngMode_memSynthesizers->setObjectName(QStringLiteral("tabEngMode_memSynthesizers"));
    tabEngMode_memSynthesizers->setReadOnly(true);
    (new QVBoxLayout(tabEngMode))->addWidget(tabEngMode_memSynthesizers);
    AddDeviceTab(tabEngMode, QStringLiteral("EngMode"), TTabRole::Technical);
}

// Builds the three production buttons, the output memo the device's lines are appended to, and an
// editable memo of lines to write.
void TfrmHeronFamily::BuildProductionModeTab()
{
    tabProductionMode = new QWidget(this);
    tabProductionMode->setObjectName(QStringLiteral("tabProductionMode"));
    auto* layout = new QVBoxLayout(tabProductionMode);
    auto* buttons = new QHBoxLayout();
    QPushButton* dump = NamedButton(tabProductionMode,
        QStringLiteral("tabProductionMode_btnDumpParametros"), QStringLiteral("Dump Parametros"));
    QPushButton* read = NamedButton(tabProductionMode,
        QStringLiteral("tabProductionMode_btnLeerParametros"), QStringLiteral("Leer Parametros"));
    QPushButton* write
        = NamedButton(tabProductionMode, QStringLiteral("tabProductionMode_btnEscribirParametros"),
            QStringLiteral("Escribir Parametros"));
    for (QPushButton* b : { dump, read, write })
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    tabProductionMode_memParameters = new QPlainTextEdit(tabProductionMode);
    tabProductionMode_memParameters->setObjectName(
        QStringLiteral("tabProductionMode_memParameters"));
    tabProductionMode_memParameters->setReadOnly(true);
    tabProductionMode_memWrite = new QPlainTextEdit(tabProductionMode);
    tabProductionMode_memWrite->setObjectName(QStringLiteral("tabProductionMode_memWrite"));
    layout->addWidget(tabProductionMode_memParameters, 2);
    layout->addWidget(tabProductionMode_memWrite, 1);
    // The parameter dump is taken under the records lock and appended, so earlier dumps remain in
    // the memo.
    connect(dump, &QPushButton::clicked, this, [this] {
        const auto lock = Device()->LockRecords();
        tabProductionMode_memParameters->appendPlainText(Device()->GetParametersString());
    });
    // Only queues the read. Its lines reach the memo later through GetProdModeLines in
    // RefreshTabs.
    connect(read, &QPushButton::clicked, this, [this] { Device()->QueueProductionRead(); });
    connect(write, &QPushButton::clicked, this, &TfrmHeronFamily::WriteProductionLines);
    // Production mode is a technician's tool for changing what the device is.
    AddDeviceTab(tabProductionMode, QStringLiteral("Production Mode"), TTabRole::ChangeModel);
}

// Blank and whitespace-only lines are dropped, and an empty memo sends nothing. When
// QueueProductionWrite returns problems they are shown and the text is kept. Otherwise the memo is
// cleared.
void TfrmHeronFamily::WriteProductionLines()
{
    QStringList lines = tabProductionMode_memWrite->toPlainText().split(QLatin1Char('\n'));
    lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
    if (lines.isEmpty())
        return;
    const QStringList problems = Device()->QueueProductionWrite(lines);
    if (!problems.isEmpty()) {
        // Nothing was written: the lines stay for the user to mend.
        ReportError(problems.join(QLatin1Char('\n')));
        return;
    }
    tabProductionMode_memWrite->clear();
}

// Uses the customer model if the device reports one, otherwise the definition's model name, for
// example "<model>, serial number <serial>".
QString TfrmHeronFamily::DeviceNamedForUser() const
{
    auto* d = Device();
    QString model = TrimText(d->CustomerModel());
    if (model.isEmpty())
        model = QString::fromLatin1(d->Definition().ModelName);
    return QStringLiteral("%1, serial number %2").arg(model, TrimText(d->SerialNumber()));
}

// Rewrites the device's table with the image read at start-up, after the user confirms. The block
// count rounds up: an image of 4288 bytes gives (4288 + 63) / 64 = 67 blocks. Progress counts the
// writes already waiting plus those queued here, and RefreshFix advances it.
void TfrmHeronFamily::Fix()
{
    auto* d = Device();
    // The image the console read at start-up: this model's own shape and identity, the only
    // image the device will accept over its identity blocks.
    const QByteArray image = d->ReadImage();
    const int blocks = int((image.size() + Heron::ProductionBlockSize - 1) / Heron::ProductionBlockSize);
    // It replaces the device's whole table: the user says so first.
    if (!Confirm(QStringLiteral("Rewrite the whole parameter table of the device %1 with the "
                                "table read when it was connected (%2 block writes)?")
                .arg(DeviceNamedForUser())
                .arg(blocks)))
        return;
    // A negative count from BlockWritesWaiting is treated as none waiting.
    const int waitingBefore = std::max(0, d->BlockWritesWaiting());
    QList<QByteArray> queued;
    const QString refusal = d->QueueFixImage(image, &queued);
    if (!refusal.isEmpty()) {
        ReportError(refusal);
        return;
    }
    // Block writes queued before these go out first: the progress counts them too.
    fFixBlocks = int(queued.size()) + waitingBefore;
    tabGeneral_pbFix->setRange(0, fFixBlocks);
    tabGeneral_pbFix->setValue(0);
    tabGeneral_pbFix->setVisible(true);
    tabGeneral_lblFix->setText(QStringLiteral("Fix: writing the table..."));
    tabGeneral_btnFix->setEnabled(false);
    RefreshFix();
}

// The Fix button shows only while the Production Mode tab exists and is visible. fFixBlocks of 0
// means no fix is running, and a negative waiting count skips this update. Example: 70 expected
// with 12 waiting shows 58 sent. At 70 sent the done message appears, the count resets and the
// button is enabled again.
void TfrmHeronFamily::RefreshFix()
{
    if (!tabGeneral_btnFix)
        return;
    const int production = tabProductionMode ? pctrl->indexOf(tabProductionMode) : -1;
    tabGeneral_btnFix->setVisible(production >= 0 && pctrl->isTabVisible(production));
    if (fFixBlocks == 0)
        return;
    const int waiting = Device()->BlockWritesWaiting();
    if (waiting < 0)
        return;
    const int sent = std::max(0, fFixBlocks - waiting);
    tabGeneral_pbFix->setValue(sent);
    if (sent < fFixBlocks)
        return;
    tabGeneral_lblFix->setText(QStringLiteral("Fix done: %1 blocks sent to the device %2.")
            .arg(fFixBlocks)
            .arg(DeviceNamedForUser()));
    fFixBlocks = 0;
    tabGeneral_btnFix->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Editors, refresh, file

void TfrmHeronFamily::CreateTabEditors()
{
    auto* device = Device();
    fStatusEditor = new TOrvoTabEditor(
        tabStatus_btnEdit, tabStatus_btnCancel, *device, EditArea("status"),
        [this] { AcceptStatus(); }, this);
    fConfigurationEditor = new TOrvoTabEditor(
        tabConfiguration_btnEdit, tabConfiguration_btnCancel, *device, EditArea("configuration"),
        [this] { Device()->QueueConfigurationWrite(ConfigurationFromControls()); }, this);
    fConfigurationEditor->Watch(fConfiguration.Controls());
    // A value the user changed turns lime until the tab shows the device's values again.
    for (QWidget* w : fConfiguration.Controls()) {
        if (auto* box = qobject_cast<QSpinBox*>(w))
            connect(box, &QSpinBox::valueChanged, this, [this, box] {
                if (!UserChange())
                    return;
                QPalette palette = box->palette();
                palette.setColor(QPalette::Base, QColor(QStringLiteral("lime")));
                box->setPalette(palette);
                fChangedBoxes.push_back(box);
            });
    }
    for (QWidget* w : std::initializer_list<QWidget*> {
             tabConfiguration_cmbBaudRateRs232, tabConfiguration_cmbBaudRateRs485 }) {
        if (w)
            fConfigurationEditor->Watch(w);
    }
    fSerialNumberEditor = new TOrvoTabEditor(
        tabConfiguration_btnSerialNumberEdit, tabConfiguration_btnSerialNumberCancel, *device,
        EditArea("serial number"), [this] { AcceptSerialNumber(); }, this);
    // Accept is allowed only for a complete serial number. The region letters are optional.
    fSerialNumberEditor->Watch(tabConfiguration_edtSerialNumber);
    fSerialNumberEditor->SetAcceptCheck([this] {
        return SerialNumberComplete(tabConfiguration_edtSerialNumber->text().trimmed(),
            TOrvoSerialNumberForm::RegionOptional);
    });
    // The region applies to the serial number being edited.
    connect(tabConfiguration_btnSerialNumberEdit, &QPushButton::clicked, this,
        [this] { tabConfiguration_rgRegion->setEnabled(fSerialNumberEditor->IsEditing()); });
    connect(tabConfiguration_btnSerialNumberCancel, &QPushButton::clicked, this,
        [this] { tabConfiguration_rgRegion->setEnabled(false); });
}

// The text goes out trimmed, so trailing padding left by the region buttons is not sent.
void TfrmHeronFamily::AcceptSerialNumber()
{
    tabConfiguration_rgRegion->setEnabled(false);
    Device()->QueueSerialNumberWrite(tabConfiguration_edtSerialNumber->text().trimmed());
}

// Each control the configuration bindings hold, paired with the name of the field it is bound to.
std::vector<std::pair<QWidget*, QString>> TfrmHeronFamily::BoundFieldControls() const
{
    return fConfiguration.BoundFields();
}

void TfrmHeronFamily::BuildDeviceViews()
{
    PlaceFilterViewers();
}

void TfrmHeronFamily::DestroyDeviceViews()
{
    fViewers.Clear();
}

void TfrmHeronFamily::ApplyViewMode(bool technical)
{
    fViewers.SetViewMode(technical);
}

// General and Status are always refreshed. The configuration is refreshed before its page
// visibility is set, because that visibility reads the device's ShowInformation flag. The Info
// report and the EngMode text are rebuilt only for the current tab and rewritten only when they
// changed.
void TfrmHeronFamily::RefreshTabs()
{
    RefreshGeneral();
    RefreshStatus();
    if (tabConfiguration) {
        RefreshConfiguration();
        ShowConfigurationPagesForMode();
    }
    auto* d = Device();
    if (tabProductionMode_memParameters) {
        const QString line = d->GetProdModeLines();
        if (!line.isEmpty())
            tabProductionMode_memParameters->appendPlainText(line);
    }
    if (tabInfo_memReport && pctrl->currentWidget() == tabInfo) {
        // The report comes from the registered model of the device's definition name. No
        // registered model, or a model without a report, leaves the memo as it is.
        const TOrvoModel* model = FindOrvoModel(QString::fromLatin1(d->Definition().ModelName));
        if (model && model->Report) {
            const QString text = model->Report(*d).join(QLatin1Char('\n'));
            if (tabInfo_memReport->toPlainText() != text)
                tabInfo_memReport->setPlainText(text);
        }
    }
    if (tabEngMode_memSynthesizers && pctrl->currentWidget() == tabEngMode) {
        const QString text = SynthesizerEngineeringText();
        if (tabEngMode_memSynthesizers->toPlainText() != text)
            tabEngMode_memSynthesizers->setPlainText(text);
    }
}

// Ends the configuration tab's edit once a configuration file's writes have been queued.
void TfrmHeronFamily::ConfigurationFileQueued()
{
    fConfigurationEditor->Cancel();
}

// Suggests a file name from the customer model and serial number. An empty path means the dialog
// was cancelled. A failed save shows the error SaveConfigurationTo returned.
void TfrmHeronFamily::SaveRepeaterInformation()
{
    auto* d = Device();
    const QString name
        = OrvoConfigurationFile::DefaultFileName(d->CustomerModel(), d->SerialNumber());
    const QString path
        = QFileDialog::getSaveFileName(this, QStringLiteral("Save Repeater Information"), name,
            QStringLiteral("Text Files (*.txt);;All Files (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!SaveConfigurationTo(path, &error))
        QMessageBox::warning(
            this, windowTitle(), QStringLiteral("The file could not be saved: ") + error);
}

// A failed load shows its message as a warning. A successful load shows a message only when
// LoadConfigurationFrom returned one.
void TfrmHeronFamily::UpdateRepeaterInformation()
{
    const QString path
        = QFileDialog::getOpenFileName(this, QStringLiteral("Update Repeater Information"),
            QStringLiteral("*.txt"), QStringLiteral("Text Files (*.txt);;All Files (*)"));
    if (path.isEmpty())
        return;
    QString message;
    if (!LoadConfigurationFrom(path, &message))
        QMessageBox::warning(this, windowTitle(), message);
    else if (!message.isEmpty())
        QMessageBox::information(this, windowTitle(), message);
}
