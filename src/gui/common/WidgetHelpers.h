#pragma once
// Helpers the device windows use on their controls.

#include <QColor>
#include <QFrame>
#include <QVariant>

class QWidget;

// A reusable composite placed on a window's tab (a filter viewer, a status frame...).
// FindParentFrame finds the nearest one above a control.
class TOrvoFrame : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
};

// Sets the value of an edit (text), spin box (number), combo box (index, or text when given a
// string), check box, radio button or checkable button (checked), or slider (position) without
// firing its change or click signals. False for a control type it does not know.
bool SetControlValueSilently(QWidget* control, const QVariant& value);
// As above, and paints the control's background in `colour`.
bool SetControlValueSilently(QWidget* control, const QVariant& value, const QColor& colour);

// Enables or disables every direct child widget of the container.
void EnableChildren(QWidget* container, bool on);

// The nearest enclosing TOrvoFrame, looking at most 20 parents up; nullptr when none.
TOrvoFrame* FindParentFrame(QWidget* control);
