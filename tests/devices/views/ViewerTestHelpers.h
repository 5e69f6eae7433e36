#pragma once
// Driving a viewer the way a technician does: typing into its boxes and pressing keys, clicking
// spin buttons and buttons.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

template <class T> T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Replaces the box's text with `text`, as typed, without committing it.
inline void TypeInto(QAbstractSpinBox* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

inline void TypeAndPress(QAbstractSpinBox* box, const QString& text, Qt::Key key = Qt::Key_Return)
{
    TypeInto(box, text);
    QTest::keyClick(box, key);
}

inline void Leave(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// A number as the user's locale writes it.
inline QString Number(double value, int decimals)
{
    return QLocale().toString(value, 'f', decimals);
}

// Clicks the up (or down) arrow of a spin box.
inline void ClickSpinButton(QAbstractSpinBox* box, bool up)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.rect = box->rect();
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.buttonSymbols = box->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect arrow = box->style()->subControlRect(
        QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, arrow.center());
}

// Counts the viewer's change events.
struct TChangeCounter
{
    int Count = 0;
    QObject* Sender = nullptr;
    std::function<void(QObject*)> Handler()
    {
        return [this](QObject* s) {
            ++Count;
            Sender = s;
        };
    }
};
