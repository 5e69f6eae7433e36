#pragma once
// A spin box that takes any whole number typed into it and brings it into its range. A plain
// spin box refuses the keystroke that leaves the range, so typing "25" into a box that stops at
// 18 leaves "2"; here it gives 18, and "-3" in a box that starts at 0 gives 0.

#include <QSpinBox>

class TClampingSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;

private:
    // The number typed, without prefix, suffix and blanks; empty when there is none yet.
    QString NumberText(const QString& text) const;
};
