#pragma once

#include "devices/framework/OrvoLogicalInformation.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

class QPushButton;
class QWidget;

// The Edit/Accept/Cancel protocol of one edit area, bound to the area's flags in the device's
// editing state. The first click of "&Edit" (or any change of one of the tab's controls) starts the
// edit; the second click ("&Accept") queues the tab's writes and starts the hold countdown;
// "&Cancel" ends the edit.
class TOrvoTabEditor : public QObject
{
    Q_OBJECT
public:
    TOrvoTabEditor(QPushButton* edit, QPushButton* cancel, TOrvoLogicalInformation& state,
        const TOrvoEditArea& area, std::function<void()> onAccept, QObject* parent = nullptr);

    // A control of the tab was changed by the user.
    void WillingToChange();
    // Binds a control's user changes (values, texts, choices, switches) to WillingToChange.
    void Watch(QWidget* control);
    void Watch(const std::vector<QWidget*>& controls);
    // Binds every editable control below `container` to WillingToChange.
    void WatchControls(QWidget* container);
    void Cancel();
    bool IsEditing() const;
    // One refresh tick: runs the hold countdown; true when the tab may be refreshed now.
    bool CanRefresh();
    const TOrvoEditArea& Area() const { return fArea; }
    // Consulted when "&Accept" is clicked, before anything is queued: false keeps the edit open
    // with what the user entered (the check says why to the user), and nothing is written.
    void SetAcceptCheck(std::function<bool()> check) { fAcceptCheck = std::move(check); }

private:
    void EditClicked();
    void StartEdit();

    QPointer<QPushButton> fEdit;
    QPointer<QPushButton> fCancel;
    TOrvoLogicalInformation& fState;
    TOrvoEditArea fArea;
    std::function<void()> fOnAccept;
    std::function<bool()> fAcceptCheck;
    bool fAccepting = false;
};
