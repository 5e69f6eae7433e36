#include "devices/window/OrvoTabEditor.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
const QString EditCaption = QStringLiteral("&Edit");
const QString AcceptCaption = QStringLiteral("&Accept");
const QString CancelCaption = QStringLiteral("&Cancel");
} // namespace

TOrvoTabEditor::TOrvoTabEditor(QPushButton* edit, QPushButton* cancel,
    TOrvoLogicalInformation& state, const TOrvoEditArea& area, std::function<void()> onAccept,
    QObject* parent)
    : QObject(parent)
    , fEdit(edit)
    , fCancel(cancel)
    , fState(state)
    , fArea(area)
    , fOnAccept(std::move(onAccept))
{
    if (fEdit) {
        fEdit->setText(EditCaption);
        connect(fEdit, &QPushButton::clicked, this, &TOrvoTabEditor::EditClicked);
    }
    if (fCancel) {
        fCancel->setText(CancelCaption);
        fCancel->setEnabled(false);
        connect(fCancel, &QPushButton::clicked, this, &TOrvoTabEditor::Cancel);
    }
}

void TOrvoTabEditor::StartEdit()
{
    if (fEdit)
        fEdit->setText(AcceptCaption);
    if (fCancel)
        fCancel->setEnabled(true);
    fState.StartEditing(fArea);
}

void TOrvoTabEditor::WillingToChange()
{
    // Refreshes set controls silently, so only the user's own changes get here; and while the
    // writes of an accept are being queued, their side effects must not restart the edit.
    if (fAccepting || (fEdit && fEdit->text() == AcceptCaption))
        return;
    StartEdit();
}

void TOrvoTabEditor::EditClicked()
{
    if (!fEdit || fEdit->text() != AcceptCaption) {
        StartEdit();
        return;
    }
    fEdit->setText(EditCaption);
    if (fCancel)
        fCancel->setEnabled(false);
    fState.AcceptEditing(fArea);
    fAccepting = true;
    if (fOnAccept)
        fOnAccept();
    fAccepting = false;
}

void TOrvoTabEditor::Cancel()
{
    if (fEdit)
        fEdit->setText(EditCaption);
    if (fCancel)
        fCancel->setEnabled(false);
    fState.CancelEditing(fArea);
}

bool TOrvoTabEditor::IsEditing() const
{
    return fState.IsEditing(fArea);
}

bool TOrvoTabEditor::CanRefresh()
{
    return !fState.TickEditingCountdown(fArea);
}

void TOrvoTabEditor::WatchControls(QWidget* container)
{
    if (!container)
        return;
    const auto spins = container->findChildren<QSpinBox*>();
    for (QSpinBox* w : spins)
        connect(w, &QSpinBox::valueChanged, this, &TOrvoTabEditor::WillingToChange);
    const auto dspins = container->findChildren<QDoubleSpinBox*>();
    for (QDoubleSpinBox* w : dspins)
        connect(w, &QDoubleSpinBox::valueChanged, this, &TOrvoTabEditor::WillingToChange);
    const auto edits = container->findChildren<QLineEdit*>();
    for (QLineEdit* w : edits) {
        // Spin boxes own a line edit of their own; they are already watched above.
        if (!qobject_cast<QAbstractSpinBox*>(w->parentWidget()) && !w->isReadOnly())
            connect(w, &QLineEdit::textEdited, this, &TOrvoTabEditor::WillingToChange);
    }
    const auto combos = container->findChildren<QComboBox*>();
    for (QComboBox* w : combos)
        connect(w, &QComboBox::activated, this, &TOrvoTabEditor::WillingToChange);
    const auto sliders = container->findChildren<QAbstractSlider*>();
    for (QAbstractSlider* w : sliders)
        connect(w, &QAbstractSlider::valueChanged, this, &TOrvoTabEditor::WillingToChange);
    const auto buttons = container->findChildren<QAbstractButton*>();
    for (QAbstractButton* w : buttons) {
        if (w->isCheckable())
            connect(w, &QAbstractButton::toggled, this, &TOrvoTabEditor::WillingToChange);
    }
}
