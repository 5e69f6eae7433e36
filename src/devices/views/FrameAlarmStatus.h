#pragma once
// One alarm as a lamp and a bold name: red while the alarm is on, lime while it is off.

#include "gui/common/WidgetHelpers.h"

class QLabel;

class TfrmAlarmStatus : public TOrvoFrame
{
    Q_OBJECT
public:
    // Named "AlarmStatus" + index.
    TfrmAlarmStatus(QWidget* parent, int index);
    TfrmAlarmStatus(QWidget* parent, const QString& name, int index);

    const QString& AlarmText() const { return fAlarmText; }
    void SetAlarmText(const QString& v);
    bool IsActive() const { return fAlarmActive; }
    virtual void SetIsActive(bool v);

    // How many times the lamp was repainted: the second version spares the repaint when
    // nothing changed, which matters with many lamps refreshed every poll.
    int LampChanges() const { return fLampChanges; }

protected:
    void SetLamp(bool on);

    bool fAlarmActive = false;

private:
    QString fAlarmText;
    QLabel* shpAlarm = nullptr;
    QLabel* lblAlarm = nullptr;
    int fLampChanges = 0;
};

// Touches the lamp only when the alarm's state changes.
class TfrmAlarmStatusv2 : public TfrmAlarmStatus
{
    Q_OBJECT
public:
    using TfrmAlarmStatus::TfrmAlarmStatus;
    void SetIsActive(bool v) override;
};
