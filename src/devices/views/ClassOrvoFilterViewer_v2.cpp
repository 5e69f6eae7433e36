/*
 * Base of the filter viewers. It builds the shared widgets for each kind to place: a header with
 * name and status, channel boxes, chain panels, a bandwidth panel with an optional lock, position
 * buttons and gain panels. A kind builds its layout, initializes, then fixes its height with
 * ApplyFrameHeight once the gain panels exist. ShowCommonState refreshes the status, the on/off
 * lamp, button visibility by view mode, control enabling and the gains. Actions on the shared
 * controls write to the filter or the synthesizers and end with RaiseFilterViewerChange. fChains,
 * fGainPanels, fChannelControls and fPositionButtons link the builders to this refresh code.
 */
#include "devices/views/ClassOrvoFilterViewer_v2.h"

#include "devices/views/FrameOrvoPanelGainControl.h"
#include "devices/views/OrvoViewerBoxes.h"
#include "devices/views/OrvoViewerLayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace {

const QColor kUplinkColour(0xC0, 0xDC, 0xC0); // money green
const QColor kDownlinkColour(0xA0, 0xBC, 0xA0);
constexpr int kFrequencyFieldWidth = 68;
// Height of one gain panel; a second panel sits this far below the first.
constexpr int kGainPanelHeight = 48;

// Draws a 14-pixel round lamp with a darker outline, used as the on/off button's icon.
QIcon lamp(const QColor& colour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(160));
    painter.setBrush(colour);
    painter.drawEllipse(1, 1, 12, 12);
    return QIcon(pixmap);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

// The wider of two captions, so a label whose text changes keeps one width.
int widthFor(QWidget* parent, const QString& a, const QString& b)
{
    const QFontMetrics metrics(parent->font());
    return std::max(metrics.horizontalAdvance(a), metrics.horizontalAdvance(b)) + 4;
}

// Frequency fields only display values and never take keyboard focus.
QLineEdit* frequencyField(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

TClassOrvoFilterViewer_v2::TClassOrvoFilterViewer_v2(QWidget* owner, TClassOrvoFilter_v2* filter)
    : TOrvoFrame(owner)
    , fOrvoFilter(filter)
{
    // A missing filter gives the id 0 for the object and log names.
    const QString id = QString::number(filter ? filter->ID() : 0);
    setObjectName(QStringLiteral("FilterViewer") + id);
    resize(320, 240);
    SetLogName(QStringLiteral("FilterViewer") + id);
    // Index 0 is the grey off lamp and index 1 the green on lamp, as ShowCommonState picks them.
    ImageList = { lamp(QColor(0x90, 0x90, 0x90)), lamp(QColor(0x20, 0xC0, 0x40)) };
}

TClassOrvoFilterViewer_v2::~TClassOrvoFilterViewer_v2() = default;

void TClassOrvoFilterViewer_v2::SetLogName(const QString& value)
{
    fLogName = value;
    fLog.SetName(value);
}

QString TClassOrvoFilterViewer_v2::GetNextLogLine()
{
    return fLog.GetNextLogLine();
}

TClassSynthesizer41xxOrvoInfo* TClassOrvoFilterViewer_v2::SintA() const
{
    return fOrvoFilter ? fOrvoFilter->SintA() : nullptr;
}

TClassSynthesizer41xxOrvoInfo* TClassOrvoFilterViewer_v2::SintB() const
{
    return fOrvoFilter ? fOrvoFilter->SintB() : nullptr;
}

TClassSynthesizer41xxOrvoInfo* TClassOrvoFilterViewer_v2::SintC() const
{
    return fOrvoFilter ? fOrvoFilter->SintC() : nullptr;
}

TClassSynthesizer41xxOrvoInfo* TClassOrvoFilterViewer_v2::SintD() const
{
    return fOrvoFilter ? fOrvoFilter->SintD() : nullptr;
}

TChannelRange TClassOrvoFilterViewer_v2::RangeOf(const TClassSynthesizer41xxOrvoInfo* synth)
{
    // Without a synthesizer the range is the single channel 1, so the boxes still get valid
    // limits.
    if (!synth)
        return { 1, 1 };
    return { synth->Structure().ChannelMin(), synth->Structure().ChannelMax() };
}

QString TClassOrvoFilterViewer_v2::FrequencyText(
    const TClassSynthesizer41xxOrvoInfo* synth, int channel) const
{
    // The text stays empty until the synthesizer, the filter and the filter type are all known.
    if (!synth || !fOrvoFilter || !fFilterTypeKnown)
        return QString();
    const double hz = double(ChannelFrequencyHz(
        channel, synth->Structure().StartFrequency(), fOrvoFilter->HzPerChannel()));
    // Hz are shown as MHz with four decimals in the user's locale after a leading space. For
    // example, 145500000 Hz gives 145.5000 in an English locale.
    return QLatin1Char(' ') + QLocale().toString(hz / 1e6, 'f', 4);
}

std::vector<TClassSynthesizer41xxOrvoInfo*> TClassOrvoFilterViewer_v2::UsedSynthesizers() const
{
    std::vector<TClassSynthesizer41xxOrvoInfo*> used;
    // Only A and B count; C and D are never included.
    for (TClassSynthesizer41xxOrvoInfo* s : { SintA(), SintB() }) {
        if (s)
            used.push_back(s);
    }
    return used;
}

void TClassOrvoFilterViewer_v2::RaiseFilterViewerChange()
{
    if (fOnFilterViewerChange) {
        // The handler may rebind the event; call a copy.
        const TViewerNotifyEvent handler = fOnFilterViewerChange;
        handler(this);
    }
}

void TClassOrvoFilterViewer_v2::Log(const QString& text)
{
    // Lines are kept only while logging is enabled, each prefixed by the log name.
    if (fLogEnabled)
        fLog.Add(fLogName + QStringLiteral(": ") + text);
}

void TClassOrvoFilterViewer_v2::BuildHeader(bool withOnOff)
{
    pnlFilterViewer = new QFrame(this);
    pnlFilterViewer->setObjectName(QStringLiteral("pnlFilterViewer"));
    pnlFilterViewer->setFrameShape(QFrame::StyledPanel);
    pnlFilterViewer->setGeometry(0, 0, kViewerWidth, height());

    lblName = label(pnlFilterViewer, QStringLiteral("lblName"),
        QStringLiteral("Filter ") + QString::number(fOrvoFilter ? fOrvoFilter->ID() : 0));
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    lblName->setGeometry(6, 4, 56, kOrvoRowHeight);

    // The status field runs to the right margin, or stops a gap before the on/off button when
    // there is one.
    int statusRight = kViewerWidth - 6;
    if (withOnOff) {
        btnOnOff = new QPushButton(QStringLiteral("OFF"), pnlFilterViewer);
        btnOnOff->setObjectName(QStringLiteral("btnOnOff"));
        btnOnOff->setIcon(ImageList[0]);
        btnOnOff->setGeometry(kViewerWidth - 6 - 64, 3, 64, 24);
        connect(btnOnOff, &QPushButton::clicked, this, &TClassOrvoFilterViewer_v2::OnOffClicked);
        // Registered so that the button is disabled when there is no A.
        fChannelControls.push_back(btnOnOff);
        statusRight = btnOnOff->x() - kOrvoGap;
    }
    edtStatus = new QLineEdit(pnlFilterViewer);
    edtStatus->setObjectName(QStringLiteral("edtStatus"));
    edtStatus->setReadOnly(true);
    edtStatus->setFocusPolicy(Qt::NoFocus);
    edtStatus->setGeometry(64, 4, statusRight - 64, kOrvoRowHeight);
}

TOrvoChannelBox* TClassOrvoFilterViewer_v2::AddChannelBox(const char* labelName,
    const QString& caption, const char* boxName, int x, int y, int labelWidth)
{
    TOrvoRowPlacer row(x, y);
    row.Add(label(pnlFilterViewer, QLatin1String(labelName), caption), labelWidth);
    auto* box = new TOrvoChannelBox(pnlFilterViewer);
    box->setObjectName(QLatin1String(boxName));
    row.Add(box, 56);
    // Channel boxes are disabled along with the other channel controls when A is missing.
    fChannelControls.push_back(box);
    return box;
}

TClassOrvoFilterViewer_v2::TChainPanel TClassOrvoFilterViewer_v2::AddChainPanel(
    int index, int x, int y, bool withStart, bool withEnd, bool stacked)
{
    const QString n = QString::number(index);
    TChainPanel chain;
    chain.Panel = new QFrame(pnlFilterViewer);
    chain.Panel->setObjectName(QStringLiteral("pnlChain") + n);
    chain.Panel->setFrameShape(QFrame::Panel);
    chain.Panel->setFrameShadow(QFrame::Raised);
    QWidget* p = chain.Panel;

    TOrvoRowPlacer row(4, 1);
    chain.Label = row.Add(label(p, QStringLiteral("lblChain") + n, QStringLiteral("Uplink")),
        widthFor(p, QStringLiteral("Uplink"), QStringLiteral("Downlink")));
    // The end row of a stacked panel starts here, under the start caption.
    const int captionX = row.Right() + kOrvoGap;
    const int captionWidth
        = widthFor(p, QStringLiteral("Start Freq."), QStringLiteral("End Freq."));
    int right = row.Right();
    // The panel has one row, or two when start and end are stacked; its height is the row count
    // times the row pitch.
    int rows = 1;
    if (withStart) {
        row.Add(label(p, QStringLiteral("lblChain") + n + QStringLiteral("StartFreq"),
                    QStringLiteral("Start Freq.")),
            stacked ? captionWidth : 0);
        chain.StartFreq = row.Add(
            frequencyField(p, QStringLiteral("edtChain") + n + QStringLiteral("StartFreq")),
            kFrequencyFieldWidth);
        // On a full row one unit at the end serves both frequencies.
        if (!withEnd || stacked) {
            row.Add(label(p, QStringLiteral("lblChain") + n + QStringLiteral("StartMHz"),
                QStringLiteral("MHz")));
        } else {
            row.Skip(kOrvoGap);
        }
        // right tracks the widest row, so the panel fits its contents plus 6 pixels.
        right = std::max(right, row.Right());
    }
    if (withEnd) {
        if (withStart && stacked) {
            // The second row restarts at captionX so that End Freq. lines up under Start Freq.
            row = TOrvoRowPlacer(captionX, 1 + kOrvoRowPitch);
            ++rows;
        }
        row.Add(label(p, QStringLiteral("lblChain") + n + QStringLiteral("EndFreq"),
                    QStringLiteral("End Freq.")),
            stacked ? captionWidth : 0);
        chain.EndFreq
            = row.Add(frequencyField(p, QStringLiteral("edtChain") + n + QStringLiteral("EndFreq")),
                kFrequencyFieldWidth);
        row.Add(label(
            p, QStringLiteral("lblChain") + n + QStringLiteral("EndMHz"), QStringLiteral("MHz")));
        right = std::max(right, row.Right());
    }
    chain.Panel->setGeometry(x, y, right + 6, rows * kOrvoRowPitch);
    // Filling the background lets the Window colour that ShowChain sets become visible.
    chain.Panel->setAutoFillBackground(true);
    // index is 1 or 2 and selects the slot fChains[index - 1].
    fChains[std::size_t(index - 1)] = chain;
    return chain;
}

void TClassOrvoFilterViewer_v2::AddBandwidthPanel(int x, int y, bool withLock)
{
    pnlBw = new QFrame(pnlFilterViewer);
    pnlBw->setObjectName(QStringLiteral("pnlBw"));
    pnlBw->setFrameShape(QFrame::StyledPanel);
    TOrvoRowPlacer row(4, 1);
    lblBandwidth = row.Add(
        label(pnlBw, QStringLiteral("lblBandwidth"), QStringLiteral("Bandwidth [MHz]")),
        widthFor(pnlBw, QStringLiteral("Bandwidth [MHz]"), QStringLiteral("Bandwidth [KHz]")) - 2);
    speBandwidth = new TOrvoFrequencyBox(pnlBw);
    speBandwidth->setObjectName(QStringLiteral("speBandwidth"));
    // These decimals and step are provisional; InitializeBandwidthBox sets them for the chosen
    // unit.
    speBandwidth->setDecimals(4);
    speBandwidth->setSingleStep(0.0125);
    row.Add(speBandwidth, 70);
    fChannelControls.push_back(speBandwidth);
    if (withLock) {
        cbxBwLock = new QCheckBox(QStringLiteral("  Lock"), pnlBw);
        cbxBwLock->setObjectName(QStringLiteral("cbxBwLock"));
        // Wide enough for the captions a click gives it.
        cbxBwLock->setText(QStringLiteral("Unlocked"));
        const int lockWidth = cbxBwLock->sizeHint().width();
        cbxBwLock->setText(QStringLiteral("  Lock"));
        row.Add(cbxBwLock, std::max(lockWidth, cbxBwLock->sizeHint().width()));
        // A click writes the box's state to the filter through ShowLock(true).
        connect(cbxBwLock, &QCheckBox::clicked, this, [this] { ShowLock(true); });
        fChannelControls.push_back(cbxBwLock);
    } else {
        // Without a lock, the bandwidth is display only.
        speBandwidth->setReadOnly(true);
        speBandwidth->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    pnlBw->setGeometry(x, y, row.Right() + 4, kOrvoRowPitch);
}

QPushButton* TClassOrvoFilterViewer_v2::AddPositionButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, pnlFilterViewer);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QStringLiteral("Click to Center the Filter within the Band"));
    const int width = QFontMetrics(button->font()).horizontalAdvance(caption) + 10;
    // The button is at least 28 pixels wide, otherwise as wide as its caption plus 10.
    button->resize(std::max(28, width), kOrvoRowHeight);
    // Hidden until ShowCommonState shows the position buttons in technical view mode.
    button->setVisible(false);
    fPositionButtons.push_back(button);
    fChannelControls.push_back(button);
    return button;
}

void TClassOrvoFilterViewer_v2::AddLowCenterUpButtons(int x, int y)
{
    TOrvoRowPlacer row(x, y);
    btnLower = row.AddAsIs(AddPositionButton("btnLower", QStringLiteral("Low")));
    btnCenter = row.AddAsIs(AddPositionButton("btnCenter", QStringLiteral("Center")));
    btnUpper = row.AddAsIs(AddPositionButton("btnUpper", QStringLiteral("Up")));
}

int TClassOrvoFilterViewer_v2::BuildStackedChannelRows(
    TOrvoChannelBox*& start, TOrvoChannelBox*& end)
{
    BuildHeader();
    const int labelWidth
        = widthFor(pnlFilterViewer, QStringLiteral("Start Channel"), QStringLiteral("End Channel"));
    start = AddChannelBox(
        "lblStartChannel", QStringLiteral("Start Channel"), "speStartChannel", 6, 30, labelWidth);
    end = AddChannelBox(
        "lblEndChannel", QStringLiteral("End Channel"), "speEndChannel", 6, 55, labelWidth);
    const TChainPanel chain = AddChainPanel(1, 0, 0, true, true, true);
    chain.Panel->move(kViewerWidth - 6 - chain.Panel->width(), 29);
    // Returns the y just below the End Channel row, for the kind's next row.
    return 81;
}

int TClassOrvoFilterViewer_v2::BuildTwoChainRows(TOrvoChannelBox*& start, TOrvoChannelBox*& end)
{
    BuildHeader();
    start = AddChannelBox(
        "lblStartChannel", QStringLiteral("Start Channel"), "speStartChannel", 6, 28);
    end = AddChannelBox("lblEndChannel", QStringLiteral("End Channel"), "speEndChannel",
        start->geometry().right() + 14, 28);
    AddChainPanel(1, 2, 52, true, true, false);
    AddChainPanel(2, 2, 77, true, true, false);
    // Returns the y below the second chain panel.
    return 102;
}

void TClassOrvoFilterViewer_v2::AddGainPanels(bool twoPanels, int y)
{
    // Remembered for GainSlotOfPanel, HasGainBlocks and ShowGains.
    fTwoGainPanels = twoPanels;
    const int count = twoPanels ? 2 : 1;
    // One or two panels are stacked from y. For example, at y 173 the downlink panel starts at
    // 221.
    for (int i = 0; i < count; ++i) {
        auto* panel = new TFrameOrvoPanelGainControl(pnlFilterViewer);
        panel->setObjectName(twoPanels ? (i == 0 ? QStringLiteral("frmGainControlUplink")
                                                 : QStringLiteral("frmGainControlDownlink"))
                                       : QStringLiteral("frmGainControl"));
        panel->SetChainText(i == 0 ? QStringLiteral("Uplink") : QStringLiteral("Downlink"));
        panel->setGeometry(4, y + i * kGainPanelHeight, 397, kGainPanelHeight);
        // Each panel reports its own index, so a change reaches the attenuator of its own slot.
        panel->SetOnAttenuatorChange([this, i](QObject*) { AttenuationChanged(i); });
        fGainPanels[std::size_t(i)] = panel;
    }
}

int TClassOrvoFilterViewer_v2::GainSlotOfPanel(int panel) const
{
    // With two panels the panel index is the slot; a single panel uses the slot of the filter's
    // own chain.
    if (fTwoGainPanels || !fOrvoFilter)
        return panel;
    return fOrvoFilter->OwnChainSlot();
}

bool TClassOrvoFilterViewer_v2::HasGainBlocks() const
{
    if (!fOrvoFilter)
        return false;
    const int panels = fTwoGainPanels ? 2 : 1;
    for (int i = 0; i < panels; ++i) {
        const int slot = GainSlotOfPanel(i);
        // Any attenuator or AGC in a shown slot counts as a gain block.
        if (fOrvoFilter->Attenuator(slot) || fOrvoFilter->AGC(slot))
            return true;
    }
    return false;
}

void TClassOrvoFilterViewer_v2::ApplyFrameHeight(int withGainBlocks, int withoutGainBlocks)
{
    const bool gain = HasGainBlocks();
    const int h = gain ? withGainBlocks : withoutGainBlocks;
    // The height is fixed for the chosen case. For example, kind 1 takes 136 pixels with gain
    // blocks and 88 without.
    setFixedSize(kViewerWidth, h);
    if (pnlFilterViewer)
        pnlFilterViewer->setGeometry(0, 0, kViewerWidth, h);
    // Gain panels appear only when there is a gain block to show.
    for (TFrameOrvoPanelGainControl* panel : fGainPanels) {
        if (panel)
            panel->setVisible(gain);
    }
}

bool TClassOrvoFilterViewer_v2::ShowChain(
    const TChainPanel& chain, const TClassSynthesizer41xxOrvoInfo* synth)
{
    // Only a chain whose character is 'U' counts as uplink; no synthesizer, or any other
    // character, gives downlink.
    const bool uplink = synth && synth->Structure().Chain().ChainChar() == 'U';
    if (chain.Panel) {
        QPalette palette = chain.Panel->palette();
        palette.setColor(QPalette::Window, uplink ? kUplinkColour : kDownlinkColour);
        chain.Panel->setPalette(palette);
    }
    if (chain.Label)
        chain.Label->setText(uplink ? QStringLiteral("Uplink") : QStringLiteral("Downlink"));
    return uplink;
}

void TClassOrvoFilterViewer_v2::InitializeChainAndGain()
{
    const bool uplink = ShowChain(fChains[0], SintA());
    // Gain index 0 is used for an uplink chain and 1 for a downlink chain; 80 is used when there
    // is no filter.
    fFilterGain = fOrvoFilter ? fOrvoFilter->Gain(uplink ? 0 : 1) : 80;
    // A single gain panel is captioned after A's chain.
    if (!fTwoGainPanels && fGainPanels[0])
        fGainPanels[0]->SetChainText(
            uplink ? QStringLiteral("Uplink") : QStringLiteral("Downlink"));
    ShowGains();
}

void TClassOrvoFilterViewer_v2::InitializeBandwidthBox(bool inKHz)
{
    fShowBWinKHz = inKHz;
    if (!speBandwidth)
        return;
    const double unit = inKHz ? 1e3 : 1e6;
    lblBandwidth->setText(
        inKHz ? QStringLiteral("Bandwidth [KHz]") : QStringLiteral("Bandwidth [MHz]"));
    speBandwidth->setDecimals(inKHz ? 3 : 4);
    const double bwMin = fOrvoFilter ? fOrvoFilter->BwMin() : 0;
    const double bwMax = fOrvoFilter ? fOrvoFilter->BwMax() : 0;
    // The filter's limits in Hz become box units. Taking the larger bound as the maximum keeps the
    // range from inverting when BwMax is below BwMin.
    speBandwidth->setRange(bwMin / unit, std::max(bwMin, bwMax) / unit);
    // One step is one channel. For example, 12500 Hz per channel gives 0.0125 MHz or 12.5 kHz.
    speBandwidth->setSingleStep(fOrvoFilter ? double(fOrvoFilter->HzPerChannel()) / unit : 0);
}

void TClassOrvoFilterViewer_v2::ShowBandwidthHz(double hz)
{
    // For example, 500000 Hz shows as 0.5 in MHz or 500 in kHz.
    if (speBandwidth)
        SetControlValueSilently(speBandwidth, hz / (fShowBWinKHz ? 1e3 : 1e6));
}

void TClassOrvoFilterViewer_v2::ShowLock(bool clicked)
{
    if (!cbxBwLock || !fOrvoFilter)
        return;
    // Only a click writes to the filter; otherwise the box is just matched to it.
    if (clicked)
        fOrvoFilter->SetBwLocked(cbxBwLock->isChecked());
    // A filter whose width is fixed refuses to unlock; the box shows what the filter holds.
    const bool locked = fOrvoFilter->BwLocked();
    SetControlValueSilently(cbxBwLock, locked);
    // A locked width cannot be typed, and the two-edge BandwidthCommitted skips a read-only box.
    speBandwidth->setReadOnly(locked);
    if (clicked) {
        cbxBwLock->setText(locked ? QStringLiteral("Locked") : QStringLiteral("Unlocked"));
        // The kind reacts only to clicks, not to the initial match.
        BwLockChanged(locked);
    }
}

QString TClassOrvoFilterViewer_v2::StatusText() const
{
    const TClassSynthesizer41xxOrvoInfo* a = SintA();
    if (!a)
        return QStringLiteral(" No synthesizer A");
    // This is checked after A, so a missing A takes precedence.
    if (!fFilterTypeKnown)
        return QStringLiteral(" unknown filter type");
    const QString description = a->Structure().Description().Text().trimmed();
    QStringList codes;
    for (const TClassSynthesizer41xxOrvoInfo* s : UsedSynthesizers())
        codes << QString::number(s->Structure().SynthesizerTypeCode());
    // With codes 4 and 7, user mode gives " description - [4 / 7]" and other modes give "
    // description [4] / [7]".
    if (fViewMode == ViewModeUser)
        return QLatin1Char(' ') + description + QStringLiteral(" - [")
            + codes.join(QStringLiteral(" / ")) + QLatin1Char(']');
    for (QString& code : codes)
        code = QLatin1Char('[') + code + QLatin1Char(']');
    return QLatin1Char(' ') + description + QLatin1Char(' ') + codes.join(QStringLiteral(" / "));
}

void TClassOrvoFilterViewer_v2::ShowCommonState()
{
    const TClassSynthesizer41xxOrvoInfo* a = SintA();
    // StatusText is virtual, so kind 15 shows its own text here.
    edtStatus->setText(StatusText());
    if (btnOnOff) {
        // The lamp and the caption follow A alone.
        const bool on = a && a->SynthOn();
        btnOnOff->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
        btnOnOff->setIcon(ImageList[on ? 1 : 0]);
    }
    const bool technical = fViewMode == ViewModeTechnical;
    for (QPushButton* button : fPositionButtons)
        button->setVisible(technical);
    // Every registered channel control is enabled only while A exists.
    for (QWidget* control : fChannelControls)
        control->setEnabled(a != nullptr);
    // Gains are redrawn on every refresh, so the attenuator and AGC values follow the filter.
    ShowGains();
}

void TClassOrvoFilterViewer_v2::OnOffClicked()
{
    TClassSynthesizer41xxOrvoInfo* a = SintA();
    if (!a)
        return;
    // A's state decides; B is set to match, and C and D are left as they are.
    const bool on = !a->SynthOn();
    a->SetSynthOn(on);
    for (TClassSynthesizer41xxOrvoInfo* s : UsedSynthesizers()) {
        if (s != a)
            s->SetSynthOn(on);
    }
    RaiseFilterViewerChange();
    // Update is virtual, so the kind redraws its own fields.
    Update();
}

void TClassOrvoFilterViewer_v2::AttenuationChanged(int index)
{
    TFrameOrvoPanelGainControl* panel = fGainPanels[std::size_t(index)];
    TClassOrvoAttenuator_v2* attenuator
        = fOrvoFilter ? fOrvoFilter->Attenuator(GainSlotOfPanel(index)) : nullptr;
    // Nothing happens when the panel's slot has no attenuator.
    if (!panel || !attenuator)
        return;
    attenuator->Setdb(panel->Attenuation());
    RaiseFilterViewerChange();
}

void TClassOrvoFilterViewer_v2::ShowGains()
{
    // Without a filter, the panels keep their values.
    if (!fOrvoFilter)
        return;
    for (int i = 0; i < 2; ++i) {
        TFrameOrvoPanelGainControl* panel = fGainPanels[std::size_t(i)];
        if (!panel)
            continue;
        const int slot = GainSlotOfPanel(i);
        const TClassOrvoAttenuator_v2* attenuator = fOrvoFilter->Attenuator(slot);
        const TClassOrvoAGC_v2* agc = fOrvoFilter->AGC(slot);
        // Two panels show each chain's gain by index; a single panel shows the gain chosen from
        // A's chain.
        panel->SetGain(fTwoGainPanels ? fOrvoFilter->Gain(i) : fFilterGain);
        // Missing blocks show 0 dB.
        panel->SetAttenuation(attenuator ? attenuator->db() : 0);
        panel->SetAGC(agc ? agc->db() : 0);
        // Without an attenuator in this chain there is nothing to write the value to.
        if (auto* box = panel->findChild<QSpinBox*>(QStringLiteral("speAttenuationdb")))
            box->setEnabled(attenuator != nullptr);
    }
}
