#pragma once
// A power reading as a vertical bar between Min and Max, coloured by level (low, medium, high:
// each a gradient from one colour to another), with an arrow and a line at a threshold mark and
// the mark's value beside it. The host sets the levels, colours and units once and then writes
// Power and ThresholdMark as readings arrive.

#include "gui/common/WidgetHelpers.h"

#include <QColor>

#include <cstdint>

class QLabel;
class TPowerLevelBar;

class TfrmPowerLevel : public TOrvoFrame
{
    Q_OBJECT
public:
    explicit TfrmPowerLevel(QWidget* parent = nullptr);

    float Min() const { return fMin; }
    void SetMin(float v);
    float Max() const { return fMax; }
    void SetMax(float v);
    float Power() const { return fPower; }
    void SetPower(float v);
    float ThresholdMark() const { return fThresholdMark; }
    void SetThresholdMark(float v);

    // Plain values, read at the next redraw.
    float PowerHighLevel = 0;
    float PowerLowLevel = 0;
    QColor LineColor = QColorConstants::Svg::navy;
    QString Units;
    QColor ColorHighLevelFrom = QColor(255, 128, 128);
    QColor ColorHighLevelTo = Qt::red;
    QColor ColorMediumLevelFrom = QColor(255, 255, 160);
    QColor ColorMediumLevelTo = Qt::yellow;
    QColor ColorLowLevelFrom = QColor(160, 255, 160);
    QColor ColorLowLevelTo = Qt::green;

    // Redraws now: bar colours and position, the mark and the three labels.
    void Refresh();

    // What the last redraw drew, for the window's tests and for painting.
    struct TDrawn
    {
        QColor From, To;
        int Position = 0;
        bool Mark = false;
        int MarkY = 0; // the line's centre, in the bar's coordinates
    };
    const TDrawn& Drawn() const { return fDrawn; }
    int Redraws() const { return fRedraws; }

private:
    // The four setters redraw on every second call: a host writes them in pairs per reading.
    void Counted();
    static QString SignedRounded(float v);

    float fMin = 0;
    float fMax = 100;
    float fPower = 0;
    float fThresholdMark = 0;
    uint8_t fCountToRefresh = 0;
    TDrawn fDrawn;
    int fRedraws = 0;

    TPowerLevelBar* fBar = nullptr;
    QLabel* lblMin = nullptr;
    QLabel* lblMax = nullptr;
    QLabel* lblThreshold = nullptr;
};
