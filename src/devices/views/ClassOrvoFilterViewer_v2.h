#pragma once
// The base of the filter viewers: an embedded panel on a model window's status tab that shows one
// channel filter and lets the user move it. Every filter kind has its own viewer
// (CreateFilterViewer picks it); this base holds what they share: the display mode, the events,
// the log queue, and the controls every kind builds the same way (name, status text, on/off
// button, positioning buttons, chain panels, bandwidth panel, gain panels).
//
// The viewer never owns the filter, its synthesizers or its gain blocks. A filter without a
// synthesizer A is shown with its controls disabled, and one with a zero channel raster with zero
// widths, rather than refused: the device may report it that way while being reconfigured.

#include "devices/channels/ChannelRules.h"
#include "devices/framework/OrvoFilter_v2.h"
#include "gui/common/WidgetHelpers.h"
#include "logging/OrvoLogMem.h"

#include <QIcon>
#include <QList>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrameOrvoPanelGainControl;
class TOrvoChannelBox;
class TOrvoFrequencyBox;

enum TOrvoFilterViewerMode : uint8_t { ViewModeUser = 0, ViewModeTechnical = 1 };

class TClassOrvoFilterViewer_v2 : public TOrvoFrame
{
    Q_OBJECT
public:
    // The sender is the viewer.
    using TViewerNotifyEvent = std::function<void(QObject* Sender)>;

    ~TClassOrvoFilterViewer_v2() override;

    TOrvoFilterViewerMode ViewMode() const { return fViewMode; }
    // Like every display change, a new mode shows at the next Update.
    void SetViewMode(TOrvoFilterViewerMode value) { fViewMode = value; }
    // False when the device named a filter type the console does not know: the viewer says so
    // instead of showing frequencies computed from a definition it does not have.
    void SetFilterTypeKnown(bool value) { fFilterTypeKnown = value; }
    bool FilterTypeKnown() const { return fFilterTypeKnown; }
    const TViewerNotifyEvent& OnFilterViewerChange() const { return fOnFilterViewerChange; }
    void SetOnFilterViewerChange(TViewerNotifyEvent value)
    {
        fOnFilterViewerChange = std::move(value);
    }
    const TViewerNotifyEvent& OnFilterChange() const { return fOnFilterChange; }
    virtual void SetOnFilterChange(TViewerNotifyEvent value) { fOnFilterChange = std::move(value); }
    TClassOrvoFilter_v2* OrvoFilter() const { return fOrvoFilter; }
    bool LogEnabled() const { return fLogEnabled; }
    void SetLogEnabled(bool value) { fLogEnabled = value; }
    const QString& LogName() const { return fLogName; }
    void SetLogName(const QString& value);

    // Shows the filter's state in the controls.
    virtual void Update() = 0;
    // Copies the synthesizers' channels into the channel controls, then Update.
    virtual void UpdatefromVars() = 0;
    // The oldest line of the viewer's log queue; empty when there is none.
    virtual QString GetNextLogLine();

    static constexpr int kViewerWidth = 406;

protected:
    TClassOrvoFilterViewer_v2(QWidget* owner, TClassOrvoFilter_v2* filter);

    TClassSynthesizer41xxOrvoInfo* SintA() const;
    TClassSynthesizer41xxOrvoInfo* SintB() const;
    TClassSynthesizer41xxOrvoInfo* SintC() const;
    TClassSynthesizer41xxOrvoInfo* SintD() const;
    // A synthesizer's channel range; a single channel 1 without a synthesizer.
    static TChannelRange RangeOf(const TClassSynthesizer41xxOrvoInfo* synth);
    // Frequency of a channel on the filter's raster from the synthesizer's start frequency, in
    // MHz, as the frequency fields show it: a leading blank, four decimals.
    QString FrequencyText(const TClassSynthesizer41xxOrvoInfo* synth, int channel) const;
    // The synthesizers whose type codes the status text lists and that follow A on and off.
    virtual std::vector<TClassSynthesizer41xxOrvoInfo*> UsedSynthesizers() const;

    void RaiseFilterViewerChange();
    void Log(const QString& text);

    // --- building blocks ---------------------------------------------------------------
    struct TChainPanel
    {
        QFrame* Panel = nullptr;
        QLabel* Label = nullptr;
        QLineEdit* StartFreq = nullptr;
        QLineEdit* EndFreq = nullptr;
    };
    // pnlFilterViewer, and on the first row lblName, edtStatus and (unless `withOnOff` is false)
    // btnOnOff. Every other control is a child of pnlFilterViewer.
    void BuildHeader(bool withOnOff = true);
    // A captioned channel box at (x, y); the label is `labelWidth` wide (its size hint when 0).
    TOrvoChannelBox* AddChannelBox(const char* labelName, const QString& caption,
        const char* boxName, int x, int y, int labelWidth = 0);
    // pnlChain<index> with lblChain<index> and, as asked, the start and end frequency fields.
    // `stacked` puts the end frequency on a second row under the start frequency.
    TChainPanel AddChainPanel(int index, int x, int y, bool withStart, bool withEnd, bool stacked);
    // pnlBw with lblBandwidth, speBandwidth and, when asked, cbxBwLock.
    void AddBandwidthPanel(int x, int y, bool withLock);
    // A positioning button, as wide as its caption, for a row placer to place: hidden until an
    // Update in technical mode shows it.
    QPushButton* AddPositionButton(const char* name, const QString& caption);
    // btnLower "Low", btnCenter "Center" and btnUpper "Up" in a row from (x, y).
    void AddLowCenterUpButtons(int x, int y);
    // The header, the start and end channel boxes one under the other at the left and
    // pnlChain1 with the start and end frequencies stacked at the right; returns the next row's y.
    int BuildStackedChannelRows(TOrvoChannelBox*& start, TOrvoChannelBox*& end);
    // The header, the start and end channel boxes on one row, and pnlChain1 and pnlChain2 each
    // with a start and an end frequency on a full row; returns the next row's y.
    int BuildTwoChainRows(TOrvoChannelBox*& start, TOrvoChannelBox*& end);
    // One gain panel (`twoPanels` false) or the "Uplink" and "Downlink" pair, from y down.
    void AddGainPanels(bool twoPanels, int y);
    // The frame's fixed height, chosen by whether the filter has gain blocks.
    void ApplyFrameHeight(int withGainBlocks, int withoutGainBlocks);
    bool HasGainBlocks() const;
    // The filter's gain slot a gain panel shows and sets: the "Uplink" and "Downlink" panels
    // slots 0 and 1; a single panel the slot of the filter's own chain.
    int GainSlotOfPanel(int panel) const;

    // --- shared behaviour --------------------------------------------------------------
    // Colours and labels a chain panel from a synthesizer's chain; true for the uplink.
    bool ShowChain(const TChainPanel& panel, const TClassSynthesizer41xxOrvoInfo* synth);
    // The filter's gain for the chain of synthesizer A (fFilterGain) and the chain colours.
    void InitializeChainAndGain();
    // The bandwidth box's unit, decimals, limits and step from the filter.
    void InitializeBandwidthBox(bool inKHz);
    void ShowBandwidthHz(double hz);
    // The lock box from the filter; the bandwidth box is read-only while locked.
    void ShowLock(bool clicked);
    // Status text, on/off button, positioning buttons for the mode, gain panels.
    void ShowCommonState();
    // " " + A's trimmed description, then the type codes of the used synthesizers.
    virtual QString StatusText() const;
    void OnOffClicked();
    // The user clicked the lock box; kinds that keep a locked width take it here.
    virtual void BwLockChanged(bool locked) { Q_UNUSED(locked); }
    // Controls that move the filter; they are disabled while the filter has no synthesizer A.
    std::vector<QWidget*> fChannelControls;

    TClassOrvoFilter_v2* fOrvoFilter = nullptr;

private:
    TViewerNotifyEvent fOnFilterChange;
    TViewerNotifyEvent fOnFilterViewerChange;
    TOrvoFilterViewerMode fViewMode = ViewModeUser;
    bool fFilterTypeKnown = true;

protected:
    bool fShowBWinKHz = false;
    TOrvoLogMem fLog;
    QString fLogName;
    bool fLogEnabled = true;

    // The locked width in channels and the gain of A's chain, kept by the viewer itself.
    int fBwInChannels = 0;
    uint8_t fFilterGain = 80;

    QFrame* pnlFilterViewer = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* edtStatus = nullptr;
    QPushButton* btnOnOff = nullptr;
    QPushButton* btnLower = nullptr;
    QPushButton* btnCenter = nullptr;
    QPushButton* btnUpper = nullptr;
    std::array<TChainPanel, 2> fChains {};
    QFrame* pnlBw = nullptr;
    QLabel* lblBandwidth = nullptr;
    TOrvoFrequencyBox* speBandwidth = nullptr;
    QCheckBox* cbxBwLock = nullptr;
    std::array<TFrameOrvoPanelGainControl*, 2> fGainPanels {};
    bool fTwoGainPanels = false;
    // Off (0) and on (1) images of the on/off button.
    QList<QIcon> ImageList;

private:
    void AttenuationChanged(int index);
    void ShowGains();

    std::vector<QPushButton*> fPositionButtons;
};
