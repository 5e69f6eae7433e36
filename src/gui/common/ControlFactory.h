#pragma once
// Small builders the model windows use for their controls: every control gets its name, so the
// window, the tests and the run-time lookups find it again.

#include "devices/framework/OrvoDeviceTypes.h"
#include "gui/common/ClampingSpinBox.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include <cstddef>
#include <initializer_list>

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

// A scroll area on `parent` around a new content widget that grows with what it holds: the
// area to place, and the content for the caller to fill.
struct TScrolledContent
{
    QScrollArea* Area;
    QWidget* Content;
};
inline TScrolledContent ScrolledContent(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    return { scroll, content };
}

// One cell of a grid row: a caption, shown as a label on the grid's widget; a control; or
// nothing, which leaves the column empty.
struct TGridCell
{
    TGridCell(const char* caption)
        : Caption(QString::fromUtf8(caption))
    {
    }
    TGridCell(QWidget* widget)
        : Widget(widget)
    {
    }
    TGridCell(std::nullptr_t) { }
    QString Caption;
    QWidget* Widget = nullptr;
};

// A row of captions and controls, one column each from `column` on.
inline void AddGridRow(
    QGridLayout* grid, int row, std::initializer_list<TGridCell> cells, int column = 0)
{
    for (const TGridCell& c : cells) {
        if (c.Widget)
            grid->addWidget(c.Widget, row, column);
        else if (!c.Caption.isEmpty())
            grid->addWidget(new QLabel(c.Caption, grid->parentWidget()), row, column);
        ++column;
    }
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
