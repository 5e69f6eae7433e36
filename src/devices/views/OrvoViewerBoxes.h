#pragma once
// The number boxes of the filter viewers. A viewer moves a filter when the user commits a value
// (a spin button, the Up or Down key, Enter, or leaving a box that was typed into), never on each
// typed character, because every move programs the device. A typed value outside the limits is
// cropped to them rather than refused or silently reverted, and text that is not a number is
// never accepted.

#include <QDoubleSpinBox>
#include <QSpinBox>

enum class TOrvoBoxAction { ButtonUp, ButtonDown, KeyUp, KeyDown, Enter, Leave };

// Decimals that show every step of a frequency raster given in MHz: at least 4, at most 6.
int DecimalsForStepMHz(double stepMHz);

class TOrvoChannelBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit TOrvoChannelBox(QWidget* parent = nullptr);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

Q_SIGNALS:
    void Committed(TOrvoBoxAction action);
    // Any other key pressed in the box (typing, editing keys).
    void KeyTyped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool fStepByKey = false;
    bool fEdited = false;
};

class TOrvoFrequencyBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit TOrvoFrequencyBox(QWidget* parent = nullptr);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

Q_SIGNALS:
    void Committed(TOrvoBoxAction action);
    void KeyTyped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool fStepByKey = false;
    bool fEdited = false;
};
