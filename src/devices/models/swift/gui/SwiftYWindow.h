#pragma once
// The SwiftY window: the alarm board's tabs with plain alarm lamps and no power bars. The
// return-loss and power-low settings go to the board when the user presses their buttons, not
// from a timer.

#include "devices/models/swift/gui/SwiftFamilyWindow.h"

#include <memory>

class TfrmSwiftY : public TfrmSwiftAlarmBoard
{
    Q_OBJECT
public:
    explicit TfrmSwiftY(QWidget* parent = nullptr);

    TClassOrvoDeviceInfoSwiftY* Device() const;

protected:
    TfrmAlarmStatus* CreateLamp(QWidget* parent, int k) override;
    void ApplyReturnLoss(int threshold, int detection, int sensitivity) override;
    void ApplyPowerLowLevel(int level) override;
    void ApplyPowerLowTime(uint32_t tenths) override;
    void RefreshMemberStatus(
        const TSwiftZStatus& s, const TSwiftZConfigurableInformation& c) override;

private:
    QLabel* tabStatus_lblVSWRDetectionReported = nullptr;
    std::unique_ptr<TSwiftBytePowerEdit> fVSWRDetection;
    QPushButton* tabStatus_btnSetReturnLoss = nullptr;
    QPushButton* tabStatus_btnSetPowerLow = nullptr;
    QPushButton* tabStatus_btnClearPowerLow = nullptr;
};
