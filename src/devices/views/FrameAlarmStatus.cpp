/*
 * Builds one alarm row from a fixed-size round lamp label and a bold caption that takes the spare
 * width, and counts how often the lamp is repainted. The base SetIsActive repaints the lamp on
 * every call. The v2 override first compares with the stored state and repaints only when it
 * differs. Both then store the new state.
 */
#include "devices/views/FrameAlarmStatus.h"

#include <QHBoxLayout>
#include <QLabel>

TfrmAlarmStatus::TfrmAlarmStatus(QWidget* parent, int index)
    : TfrmAlarmStatus(parent, QStringLiteral("AlarmStatus") + QString::number(index), index)
{
}

TfrmAlarmStatus::TfrmAlarmStatus(QWidget* parent, const QString& name, int)
    : TOrvoFrame(parent)
{
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    shpAlarm = new QLabel(this);
    shpAlarm->setObjectName(QStringLiteral("shpAlarm"));
    shpAlarm->setFixedSize(14, 14);
    row->addWidget(shpAlarm);
    lblAlarm = new QLabel(this);
    lblAlarm->setObjectName(QStringLiteral("lblAlarm"));
    QFont bold = lblAlarm->font();
    bold.setBold(true);
    lblAlarm->setFont(bold);
    row->addWidget(lblAlarm, 1);
    SetLamp(false);
    // Zeroed after the initial green paint, so a fresh row reports no repaints.
    fLampChanges = 0;
}

void TfrmAlarmStatus::SetAlarmText(const QString& v)
{
    fAlarmText = v;
    lblAlarm->setText(v);
}

void TfrmAlarmStatus::SetIsActive(bool v)
{
    SetLamp(v);
    fAlarmActive = v;
}

void TfrmAlarmStatus::SetLamp(bool on)
{
    shpAlarm->setStyleSheet(on ? QStringLiteral("background:#ff0000;border-radius:7px;")
                               : QStringLiteral("background:#00ff00;border-radius:7px;"));
    ++fLampChanges;
}

void TfrmAlarmStatusv2::SetIsActive(bool v)
{
    // fAlarmActive starts false, so a first call with false on a new row paints nothing.
    if (v != fAlarmActive)
        SetLamp(v);
    fAlarmActive = v;
}
