/*
 * Builds the kind-12 viewer, where the user enters the start and end of the window as MHz values.
 * Initialize lays out two frequency rows, the bandwidth and gain panels, then sets the boxes'
 * ranges from A's configuration. ChannelOf and FrequencyOf convert between box values and A's
 * channels, so WindowShown and ShowWindow let the base class work in channels while the boxes show
 * frequencies. Without A they fall back to channel 1 and 0 MHz.
 */
#include "devices/views/ClassOrvoFilterViewerKind12_v2.h"

#include "devices/views/OrvoViewerLayout.h"

#include <QLabel>

TClassOrvoFilterViewerKind12_v2::TClassOrvoFilterViewerKind12_v2(
    QWidget* owner, TClassOrvoFilter_v2* filter)
    : TClassOrvoFilterViewerStartEnd_v2(owner, filter)
{
    Initialize();
    UpdatefromVars();
}

void TClassOrvoFilterViewerKind12_v2::Initialize()
{
    BuildHeader();
    // The chain panel holds the two frequency boxes, one row each.
    const TChainPanel chain = AddChainPanel(1, 4, 29, false, false, false);
    QWidget* p = chain.Panel;
    const int x = chain.Label->geometry().right() + 1 + kOrvoGap;
    const QFontMetrics metrics(font());
    // The caption column takes the width of the wider caption plus 4 px, so the two boxes line up.
    const int captionWidth = std::max(metrics.horizontalAdvance(QStringLiteral("Start Freq.")),
                                 metrics.horizontalAdvance(QStringLiteral("End Freq.")))
        + 4;
    int right = 0;
    // Places a caption, a 100-px box and a unit label in one row, tracks the right edge of the
    // widest row, and registers the box in fChannelControls.
    auto addRow = [&](int y, const char* labelName, const QString& caption, const char* boxName,
                      const char* unitName) {
        TOrvoRowPlacer row(x, y);
        auto* l = row.Add(new QLabel(caption, p), captionWidth);
        l->setObjectName(QLatin1String(labelName));
        auto* box = row.Add(new TOrvoFrequencyBox(p), 100);
        box->setObjectName(QLatin1String(boxName));
        row.Add(new QLabel(QStringLiteral("MHz"), p))->setObjectName(QLatin1String(unitName));
        right = std::max(right, row.Right());
        fChannelControls.push_back(box);
        return box;
    };
    speStartChannel = addRow(
        1, "lblStartChannel", QStringLiteral("Start Freq."), "speStartChannel", "lblStartMHz");
    speEndChannel = addRow(1 + kOrvoRowPitch, "lblEndChannel", QStringLiteral("End Freq."),
        "speEndChannel", "lblEndMHz");
    // The panel is as wide as its widest row plus 6 px, and two row pitches high.
    p->resize(right + 6, 2 * kOrvoRowPitch);

    AddBandwidthPanel(4, 81, false);
    AddLowCenterUpButtons(pnlBw->geometry().right() + 8, 82);
    AddGainPanels(false, 133);

    // Both boxes span A's band on its raster of StepSize.
    if (const TClassSynthesizer41xxOrvoInfo* a = SintA()) {
        const TClassSynthesizer41xxConfigData& d = a->Structure();
        const double first = d.StartFrequency() / 1e6;
        // With a 2400 MHz start, channels 0 to 80 and a 1 MHz step, the range is 2400 to 2480. A
        // negative span is clamped to 0, which leaves a single value.
        const double last
            = first + double(std::max(0, d.ChannelMax() - d.ChannelMin())) * d.StepSize() / 1e6;
        for (TOrvoFrequencyBox* box : { speStartChannel, speEndChannel }) {
            box->setDecimals(DecimalsForStepMHz(d.StepSize() / 1e6));
            box->setRange(first, last);
            box->setSingleStep(d.StepSize() / 1e6);
        }
    }
    InitializeBandwidthBox(false);
    InitializeChainAndGain();
    // Runs only after both boxes exist and have their ranges.
    InitializeStartEnd(speStartChannel, speEndChannel);
    ApplyFrameHeight(182, 134);
}

int TClassOrvoFilterViewerKind12_v2::ChannelOf(const TOrvoFrequencyBox* box) const
{
    const TClassSynthesizer41xxOrvoInfo* a = SintA();
    if (!a)
        return 1;
    // Converts the MHz value to a channel using A's start frequency and step size.
    return ChannelFromFrequencyMHz(
        box->value(), a->Structure().StartFrequency(), a->Structure().StepSize());
}

double TClassOrvoFilterViewerKind12_v2::FrequencyOf(int channel) const
{
    const TClassSynthesizer41xxOrvoInfo* a = SintA();
    if (!a)
        return 0;
    return FrequencyMHzFromChannel(channel, a->Structure().ChannelMin(),
        a->Structure().StartFrequency(), a->Structure().StepSize());
}

TChannelWindow TClassOrvoFilterViewerKind12_v2::WindowShown() const
{
    return { ChannelOf(speStartChannel), ChannelOf(speEndChannel) };
}

void TClassOrvoFilterViewerKind12_v2::ShowWindow(const TChannelWindow& window)
{
    SetControlValueSilently(speStartChannel, FrequencyOf(window.Start));
    SetControlValueSilently(speEndChannel, FrequencyOf(window.End));
}

double TClassOrvoFilterViewerKind12_v2::BandwidthShownHz(const TChannelWindow&) const
{
    // The bandwidth comes from the filter, not from the window, and is 0 when there is no filter.
    return fOrvoFilter ? double(fOrvoFilter->Bw()) : 0;
}

std::vector<TClassSynthesizer41xxOrvoInfo*>
TClassOrvoFilterViewerKind12_v2::UsedSynthesizers() const
{
    return StartTargets();
}
