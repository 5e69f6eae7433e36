#pragma once
// Small builders the model windows use for their controls: every control gets its name, so the
// window, the tests and the run-time lookups find it again.

#include "devices/framework/OrvoDeviceTypes.h"
#include "gui/common/ClampingSpinBox.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

inline QSpinBox* NamedSpin(QWidget* parent, const QString& name, int min, int max)
{
    auto* s = new TClampingSpinBox(parent);
    s->setObjectName(name);
    s->setRange(min, max);
    return s;
}

inline QDoubleSpinBox* NamedDoubleSpin(
    QWidget* parent, const QString& name, double min, double max, double step, int decimals)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setDecimals(decimals);
    s->setRange(min, max);
    s->setSingleStep(step);
    return s;
}

inline QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

inline QPushButton* NamedButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// A table row number as the names of the table boxes carry it: two digits, zero-padded.
inline QString TwoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// Firmware and hardware versions as the windows show them: major "." minor.
inline QString SoftVersionText(const TSoftVersion& v)
{
    return QString::number(v.Major) + QLatin1Char('.') + QString::number(v.Minor);
}

// A synthesizer step as the offsets show it: kHz with two decimals below 10001 Hz, else whole.
inline QString SynthesizerStepText(uint32_t hz)
{
    return hz < 10001 ? QString::number(hz / 1000.0, 'f', 2) : QString::number(hz / 1000);
}

// A status lamp: green when all is well, red otherwise.
inline void SetStatusLamp(QLabel* lamp, bool ok)
{
    lamp->setStyleSheet(ok ? QStringLiteral("background:#00c000;border-radius:6px;")
                           : QStringLiteral("background:#d00000;border-radius:6px;"));
}
