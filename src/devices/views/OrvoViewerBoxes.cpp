/*
 * Two spin boxes, one for integers and one for doubles, share the same commit rules through the
 * helpers here. Keyboard tracking is off, and typing only marks a box as edited. Committed is
 * emitted once per step (naming the button or key), on Enter, or on focus loss after typing.
 * validate lets an out-of-range number through as Intermediate so that fixup can crop it.
 */
#include "devices/views/OrvoViewerBoxes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// Tries 4 and then 5 decimals and otherwise returns 6. For example, 0.0125 MHz times 10^4 is 125,
// giving 4, while 0.00001 MHz first becomes whole at 10^5, giving 5.
int DecimalsForStepMHz(double stepMHz)
{
    for (int decimals = 4; decimals < 6; ++decimals) {
        const double scaled = stepMHz * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-6)
            return decimals;
    }
    return 6;
}

namespace {

bool isStepKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
        || key == Qt::Key_PageDown;
}

TOrvoBoxAction stepAction(int steps, bool byKey)
{
    // steps is never 0 here, since both stepBy overrides return before calling this.
    if (steps > 0)
        return byKey ? TOrvoBoxAction::KeyUp : TOrvoBoxAction::ButtonUp;
    return byKey ? TOrvoBoxAction::KeyDown : TOrvoBoxAction::ButtonDown;
}

// The key handling both boxes share. Enter commits the typed text (cropped) instead of passing
// the key on to a dialog's default button; step keys are marked so the step reports the key.
template <class Box, class BaseKeyPress>
void handleKey(Box* box, QKeyEvent* event, bool& stepByKey, bool& edited, BaseKeyPress baseKeyPress)
{
    // A read-only box gets the base behaviour for every key and emits nothing.
    if (box->isReadOnly()) {
        baseKeyPress(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Enter || key == Qt::Key_Return) {
        // interpretText turns the typed text into the value, cropped like other typed text, before
        // Committed(Enter) is emitted.
        box->interpretText();
        box->selectAll();
        edited = false;
        event->accept();
        Q_EMIT box->Committed(TOrvoBoxAction::Enter);
        return;
    }
    if (isStepKey(key)) {
        // The base handler steps through stepBy, which reads this flag to report KeyUp or KeyDown
        // instead of a button. The flag is cleared right after, so a later arrow click reports a
        // button.
        stepByKey = true;
        baseKeyPress(event);
        stepByKey = false;
        return;
    }
    baseKeyPress(event);
    Q_EMIT box->KeyTyped();
}

template <class Box> void setUpBox(Box* box, QLineEdit* edit, bool& edited)
{
    // With tracking off, valueChanged waits for a commit instead of following each keystroke.
    box->setKeyboardTracking(false);
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Scrolling a window over a viewer must not retune a filter: the wheel only steps a box the
    // user has clicked into.
    box->setFocusPolicy(Qt::StrongFocus);
    // The lambda captures the box's own flag by reference; passing the box as context ends the
    // connection when the box is destroyed.
    QObject::connect(edit, &QLineEdit::textEdited, box, [&edited] { edited = true; });
}

} // namespace

TOrvoChannelBox::TOrvoChannelBox(QWidget* parent)
    : QSpinBox(parent)
{
    setUpBox(this, lineEdit(), fEdited);
}

void TOrvoChannelBox::stepBy(int steps)
{
    if (steps == 0 || isReadOnly())
        return;
    QSpinBox::stepBy(steps);
    // Cleared so that a focus loss after a step does not commit the same value a second time.
    fEdited = false;
    Q_EMIT Committed(stepAction(steps, fStepByKey));
}

QValidator::State TOrvoChannelBox::validate(QString& input, int& pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Invalid)
        return state;
    // A number beyond the limits may be typed; fixup crops it when the box is left.
    bool ok = false;
    // Example with a range of 1..100: typing 250 is Invalid to the base but parses as a number, so
    // it becomes Intermediate and fixup later crops it to 100. "abc" stays Invalid.
    locale().toLongLong(input.trimmed(), &ok);
    return ok ? QValidator::Intermediate : QValidator::Invalid;
}

void TOrvoChannelBox::fixup(QString& input) const
{
    bool ok = false;
    const qlonglong typed = locale().toLongLong(input.trimmed(), &ok);
    // Text that is no number (an emptied box) keeps the value the box had.
    const int v = ok ? int(std::clamp<qlonglong>(typed, minimum(), maximum())) : value();
    input = textFromValue(v);
}

void TOrvoChannelBox::keyPressEvent(QKeyEvent* event)
{
    handleKey(
        this, event, fStepByKey, fEdited, [this](QKeyEvent* e) { QSpinBox::keyPressEvent(e); });
}

void TOrvoChannelBox::focusOutEvent(QFocusEvent* event)
{
    const bool edited = fEdited && !isReadOnly();
    QSpinBox::focusOutEvent(event);
    if (edited) {
        fEdited = false;
        Q_EMIT Committed(TOrvoBoxAction::Leave);
    }
}

void TOrvoChannelBox::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event goes on to the parent, so the window scrolls instead of the box
    // stepping.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QSpinBox::wheelEvent(event);
}

TOrvoFrequencyBox::TOrvoFrequencyBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setUpBox(this, lineEdit(), fEdited);
}

void TOrvoFrequencyBox::stepBy(int steps)
{
    if (steps == 0 || isReadOnly())
        return;
    QDoubleSpinBox::stepBy(steps);
    fEdited = false;
    Q_EMIT Committed(stepAction(steps, fStepByKey));
}

QValidator::State TOrvoFrequencyBox::validate(QString& input, int& pos) const
{
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    if (state != QValidator::Invalid)
        return state;
    bool ok = false;
    const double typed = locale().toDouble(input.trimmed(), &ok);
    // Non-finite numbers such as infinity stay Invalid, so they are never offered to fixup.
    return ok && std::isfinite(typed) ? QValidator::Intermediate : QValidator::Invalid;
}

void TOrvoFrequencyBox::fixup(QString& input) const
{
    bool ok = false;
    const double typed = locale().toDouble(input.trimmed(), &ok);
    const double v = ok && std::isfinite(typed) ? std::clamp(typed, minimum(), maximum()) : value();
    input = textFromValue(v);
}

void TOrvoFrequencyBox::keyPressEvent(QKeyEvent* event)
{
    handleKey(this, event, fStepByKey, fEdited,
        [this](QKeyEvent* e) { QDoubleSpinBox::keyPressEvent(e); });
}

void TOrvoFrequencyBox::focusOutEvent(QFocusEvent* event)
{
    const bool edited = fEdited && !isReadOnly();
    QDoubleSpinBox::focusOutEvent(event);
    if (edited) {
        fEdited = false;
        Q_EMIT Committed(TOrvoBoxAction::Leave);
    }
}

void TOrvoFrequencyBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QDoubleSpinBox::wheelEvent(event);
}
