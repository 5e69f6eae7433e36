/*
 * Shows a power reading as a vertical bar. Refresh decides everything in one pass and stores it in
 * fDrawn: the level colours, the rounded position, whether and where the threshold mark goes, and
 * the three labels. The bar widget only paints fDrawn against the frame's current Min and Max. The
 * setters store changed values and redraw at once when Power or ThresholdMark changes. They also
 * redraw on every second setter call.
 */
#include "devices/views/FramePowerLevel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

// The bar itself: paints what the frame's last redraw decided.
class TPowerLevelBar : public QWidget
{
public:
    TPowerLevelBar(QWidget* parent, const TfrmPowerLevel& frame)
        : QWidget(parent)
        , fFrame(frame)
    {
        setObjectName(QStringLiteral("pbPower"));
        setMinimumSize(24, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        const TfrmPowerLevel::TDrawn& d = fFrame.Drawn();
        const float span = fFrame.Max() - fFrame.Min();
        // An empty or inverted range draws no fill, which also avoids dividing by zero.
        if (span > 0) {
            // Example: Min 0, Max 100, Position 25 and height 120 give filled 0.25 and top 90, so
            // rows 90 to 119 are filled. A position outside the range is clamped to empty or full.
            const double filled = std::clamp((d.Position - fFrame.Min()) / span, 0.0f, 1.0f);
            const int top = height() - int(std::lround(filled * height()));
            // The gradient runs from the bottom edge (From) to the top (To), so a partly filled
            // bar shows only the lower colours.
            QLinearGradient g(0, height(), 0, 0);
            g.setColorAt(0, d.From);
            g.setColorAt(1, d.To);
            p.fillRect(QRect(0, top, width(), height() - top), g);
        }
        if (d.Mark) {
            p.setPen(QPen(fFrame.LineColor, 3));
            p.drawLine(0, d.MarkY, width(), d.MarkY);
            p.setPen(QPen(QColor(QColorConstants::Svg::navy), 1));
            p.drawLine(width() - 6, d.MarkY - 3, width(), d.MarkY);
            p.drawLine(width() - 6, d.MarkY + 3, width(), d.MarkY);
        }
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const TfrmPowerLevel& fFrame;
};

TfrmPowerLevel::TfrmPowerLevel(QWidget* parent)
    : TOrvoFrame(parent)
{
    setObjectName(QStringLiteral("frmPowerLevel"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    lblMax = new QLabel(this);
    lblMax->setObjectName(QStringLiteral("lblMax"));
    lblMin = new QLabel(this);
    lblMin->setObjectName(QStringLiteral("lblMin"));
    fBar = new TPowerLevelBar(this, *this);
    // Placed by hand beside the bar at the mark's height, so it lives outside the layout.
    lblThreshold = new QLabel(this);
    lblThreshold->setObjectName(QStringLiteral("lblThreshold"));
    grid->addWidget(lblMax, 0, 0);
    grid->addWidget(fBar, 1, 0);
    grid->addWidget(lblMin, 2, 0);
    grid->setColumnMinimumWidth(1, 48);
    Refresh();
}

// Rounds half away from zero and adds "+" only when v >= 0: 2.6 gives "+3", -0.4 gives "0", 0
// gives "+0".
QString TfrmPowerLevel::SignedRounded(float v)
{
    const long r = std::lround(v);
    return (v >= 0 ? QStringLiteral("+") : QString()) + QString::number(r);
}

void TfrmPowerLevel::SetMin(float v)
{
    if (v != fMin) {
        fMin = v;
        lblMin->setText(SignedRounded(v) + QLatin1Char(' ') + Units);
    }
    // Counted runs even when the value is unchanged, so a pair of unchanged writes still redraws.
    Counted();
}

void TfrmPowerLevel::SetMax(float v)
{
    if (v != fMax) {
        fMax = v;
        lblMax->setText(SignedRounded(v) + QLatin1Char(' ') + Units);
    }
    Counted();
}

void TfrmPowerLevel::SetPower(float v)
{
    if (v != fPower) {
        fPower = v;
        Refresh();
    }
    Counted();
}

void TfrmPowerLevel::SetThresholdMark(float v)
{
    if (v != fThresholdMark) {
        fThresholdMark = v;
        Refresh();
    }
    Counted();
}

void TfrmPowerLevel::Counted()
{
    // fCountToRefresh is uint8_t and wraps at 256, which is even, so the every-second-call rhythm
    // survives the wrap.
    ++fCountToRefresh;
    if (fCountToRefresh % 2 == 0)
        Refresh();
}

void TfrmPowerLevel::Refresh()
{
    ++fRedraws;
    // The high level is tested first and both bounds are inclusive: with levels 30 and 70, a power
    // of 70 is high, 30 is medium and 29.9 is low.
    if (fPower >= PowerHighLevel) {
        fDrawn.From = ColorHighLevelFrom;
        fDrawn.To = ColorHighLevelTo;
    } else if (fPower >= PowerLowLevel) {
        fDrawn.From = ColorMediumLevelFrom;
        fDrawn.To = ColorMediumLevelTo;
    } else {
        fDrawn.From = ColorLowLevelFrom;
        fDrawn.To = ColorLowLevelTo;
    }
    fDrawn.Position = int(std::lround(fPower));
    // Drawn only when the mark lies within Min..Max and the range is not empty.
    fDrawn.Mark = fThresholdMark >= fMin && fThresholdMark <= fMax && fMax > fMin;
    lblThreshold->setVisible(fDrawn.Mark);
    if (fDrawn.Mark) {
        const int h = fBar->height();
        fDrawn.MarkY = int(std::lround(h - (fThresholdMark - fMin) * (h - 8) / (fMax - fMin))) - 4;
        lblThreshold->setText((fThresholdMark >= 0 ? QStringLiteral("+") : QString())
            + QString::number(double(fThresholdMark), 'f', 1));
        lblThreshold->adjustSize();
        // The value's label sits 4 pixels right of the bar and 5 pixels above the line's y, raised
        // over the laid-out widgets.
        lblThreshold->move(fBar->geometry().right() + 4, fBar->geometry().top() + fDrawn.MarkY - 5);
        lblThreshold->raise();
    }
    // Rewritten on every redraw so that a change of Units reaches both labels.
    lblMin->setText(SignedRounded(fMin) + QLatin1Char(' ') + Units);
    lblMax->setText(SignedRounded(fMax) + QLatin1Char(' ') + Units);
    fBar->update();
}
