#pragma once
// The SwiftZ window: the alarm board's tabs with three power bars, and the two change timers
// that send the return-loss and power-low settings the user applied, each once, 500 ms apart at
// most.

#include "devices/models/swift/gui/SwiftFamilyWindow.h"

class QTimer;
class TfrmPowerLevel;

class TfrmSwiftZ : public TfrmSwiftAlarmBoard
{
    Q_OBJECT
public:
    explicit TfrmSwiftZ(QWidget* parent = nullptr);
    ~TfrmSwiftZ() override;

    TClassOrvoDeviceInfoSwiftZ* Device() const;
    // What the timers do on a tick; the tests call them instead of waiting.
    void VSWRDetectionTXPowerTick();
    void PowerLowLevelTick();
    bool TimersActive() const;

protected:
    TfrmAlarmStatus* CreateLamp(QWidget* parent, int k) override;
    void ApplyReturnLoss(int threshold, int detection, int sensitivity) override;
    void ApplyPowerLowLevel(int level) override;
    void ApplyPowerLowTime(uint32_t tenths) override;
    void BuildMemberViews() override;
    void Assigned(int row) override;
    void RefreshMemberStatus(
        const TSwiftZStatus& s, const TSwiftZConfigurableInformation& c) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StopTimers();
    // Redrawn once a second, whatever the poll brings in between.
    void RedrawBars();

    TfrmPowerLevel* frmPowerLevelPOWER = nullptr;
    TfrmPowerLevel* frmLowPowerLevel = nullptr;
    TfrmPowerLevel* frmVswrLevel = nullptr;
    QTimer* tmrVSWRDetectionTXPower = nullptr;
    QTimer* tmrPowerLowLevel = nullptr;
    QTimer* tmrBars = nullptr;
    QLabel* tabStatus_lblChangeCounters = nullptr;
};
