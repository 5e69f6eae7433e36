/*
 * Sets a control's value without its signals firing, optionally paints it, enables a container's
 * direct children, and climbs to the nearest TOrvoFrame. The plain setter tries each control type
 * in turn with qobject_cast and acts on the first that matches. The coloured variant calls the
 * plain one first and paints only when that succeeded.
 */
#include "gui/common/WidgetHelpers.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>

bool SetControlValueSilently(QWidget* control, const QVariant& value)
{
    if (!control)
        return false;
    // The blocker holds every signal of the control until the function returns, so slots connected
    // to value or toggle changes never run.
    const QSignalBlocker blocker(control);
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        spin->setValue(value.toInt());
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(control)) {
        dspin->setValue(value.toDouble());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A string selects an item by its text; on a non-editable combo a text not in the list
        // gives findText -1, which leaves no item selected.
        if (value.typeId() == QMetaType::QString) {
            if (combo->isEditable())
                combo->setEditText(value.toString());
            else
                combo->setCurrentIndex(combo->findText(value.toString()));
        } else {
            combo->setCurrentIndex(value.toInt());
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(value.toString());
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
        text->setPlainText(value.toString());
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // A push button that is not checkable has no state to set, so it counts as an unknown
        // control.
        if (!button->isCheckable())
            return false;
        button->setChecked(value.toBool());
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
        slider->setValue(value.toInt());
    } else {
        return false;
    }
    return true;
}

bool SetControlValueSilently(QWidget* control, const QVariant& value, const QColor& colour)
{
    if (!SetControlValueSilently(control, value))
        return false;
    // Setting Base, Button and Window covers edit fields, buttons and other widgets alike;
    // setAutoFillBackground makes the widget paint its Window colour.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    return true;
}

void EnableChildren(QWidget* container, bool on)
{
    if (!container)
        return;
    const auto children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        child->setEnabled(on);
}

TOrvoFrame* FindParentFrame(QWidget* control)
{
    QWidget* w = control ? control->parentWidget() : nullptr;
    // The walk starts at the parent, so the control itself is never returned even when it is a
    // TOrvoFrame; after 20 parents the search gives up.
    for (int depth = 0; w && depth < 20; ++depth, w = w->parentWidget()) {
        if (auto* frame = qobject_cast<TOrvoFrame*>(w))
            return frame;
    }
    return nullptr;
}
