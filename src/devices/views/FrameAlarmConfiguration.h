#pragma once
// One alarm's configuration as a host window shows it: its name, which relays it drives (one
// check box per installed relay), and whether it is available and enabled. The frame knows
// nothing of the protocol: the host writes the values in and reacts to the change events.

#include "gui/common/WidgetHelpers.h"

#include <QColor>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TfrmAlarmConfiguration : public TOrvoFrame
{
    Q_OBJECT
public:
    // Named "FrameAlarm" + index.
    TfrmAlarmConfiguration(QWidget* parent, uint8_t relayInstalled, uint8_t index);
    TfrmAlarmConfiguration(
        QWidget* parent, const QString& name, uint8_t relayInstalled, uint8_t index);

    // The sender is the control the user used: a relay's check box or one of the two buttons.
    using ChangeHandler = std::function<void(QObject* sender)>;
    void SetOnAlarmRelayChange(ChangeHandler h) { fOnAlarmRelayChange = std::move(h); }
    void SetOnAlarmEnabledChange(ChangeHandler h) { fOnAlarmEnableChange = std::move(h); }
    void SetOnAvailableChange(ChangeHandler h) { fOnAvailableChange = std::move(h); }

    uint8_t Index() const { return fIndex; }
    void SetIndex(uint8_t v);
    const QString& AlarmText() const { return fAlarmText; }
    void SetAlarmText(const QString& v);
    bool IsEnabled() const { return fIsEnabled; }
    // Ignored while the frame is read-only.
    void SetIsEnabled(bool v);
    bool IsAvailable() const { return fIsAvailable; }
    void SetIsAvailable(bool v);
    // Bit r-1 is relay r.
    uint8_t RelayAssigned() const { return fRelayAssigned; }
    void SetRelayAssigned(uint8_t v);
    uint8_t RelayInstalled() const { return fRelayInstalled; }
    void SetRelayInstalled(uint8_t v);
    bool IsReadOnly() const { return fIsReadOnly; }
    void SetIsReadOnly(bool v);

    // The background that tells the alarm's state at a glance.
    QColor Colour() const;

    static constexpr int RelayCount = 8;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void ShowInstalledRelays();
    void Recolour();
    void RelayClicked(int relay);

    uint8_t fRelayAssigned = 0;
    uint8_t fRelayInstalled = 0;
    uint8_t fIndex = 0;
    QString fAlarmText;
    bool fIsEnabled = false;
    bool fIsReadOnly = false;
    bool fIsAvailable = false;
    ChangeHandler fOnAlarmRelayChange;
    ChangeHandler fOnAlarmEnableChange;
    ChangeHandler fOnAvailableChange;

    QGroupBox* grpAlarm = nullptr;
    QLineEdit* edtAlarmName = nullptr;
    std::array<QCheckBox*, RelayCount> chkRele {};
    QPushButton* btnAvailable = nullptr;
    QPushButton* btnEnabled = nullptr;
};
