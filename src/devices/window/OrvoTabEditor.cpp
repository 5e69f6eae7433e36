/*
 * Runs an Edit/Accept/Cancel cycle for one edit area with two optional buttons. The Edit button's
 * caption doubles as the state, and "&Accept" means an edit is open. Starting, accepting and
 * cancelling each update that caption, the Cancel button and the area's flags in the shared
 * TOrvoLogicalInformation. Watch links the user-change signals of controls to WillingToChange, so
 * the first change opens an edit. Refresh code asks CanRefresh before updating the area.
 */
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
// These captions are compared as well as shown: EditClicked and WillingToChange read an Edit
// button whose text equals AcceptCaption as an open edit.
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
    // The buttons are held in QPointer, so a deleted button reads as null, and every use checks
    // for it.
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
    // Without an Edit button there is no Accept caption to read, so this branch always starts an
    // edit.
    if (!fEdit || fEdit->text() != AcceptCaption) {
        StartEdit();
        return;
    }
    // A failed check returns before any caption or state change, so the edit stays open.
    if (fAcceptCheck && !fAcceptCheck())
        return;
    fEdit->setText(EditCaption);
    if (fCancel)
        fCancel->setEnabled(false);
    fState.AcceptEditing(fArea);
    // The caption already reads "&Edit" here, so writes inside fOnAccept that emit signals on
    // watched controls would otherwise reopen an edit through WillingToChange.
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
    // Each call advances the area's countdown, so this should be called once per refresh tick.
    return !fState.TickEditingCountdown(fArea);
}

void TOrvoTabEditor::Watch(QWidget* w)
{
    // The spin boxes are tested before their generic bases. Combo boxes use activated and line
    // edits use textEdited, so only user actions fire. Non-checkable buttons and read-only edits
    // are never bound.
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        connect(spin, &QSpinBox::valueChanged, this, &TOrvoTabEditor::WillingToChange);
    else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w))
        connect(dspin, &QDoubleSpinBox::valueChanged, this, &TOrvoTabEditor::WillingToChange);
    else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (!edit->isReadOnly())
            connect(edit, &QLineEdit::textEdited, this, &TOrvoTabEditor::WillingToChange);
    } else if (auto* combo = qobject_cast<QComboBox*>(w))
        connect(combo, &QComboBox::activated, this, &TOrvoTabEditor::WillingToChange);
    else if (auto* slider = qobject_cast<QAbstractSlider*>(w))
        connect(slider, &QAbstractSlider::valueChanged, this, &TOrvoTabEditor::WillingToChange);
    else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, &TOrvoTabEditor::WillingToChange);
    }
}

void TOrvoTabEditor::Watch(const std::vector<QWidget*>& controls)
{
    for (QWidget* w : controls)
        Watch(w);
}

void TOrvoTabEditor::WatchControls(QWidget* container)
{
    if (!container)
        return;
    // findChildren searches recursively, so controls inside nested containers are watched too.
    const auto widgets = container->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Spin boxes own a line edit of their own; the spin box itself is watched.
        if (!qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            Watch(w);
    }
}
