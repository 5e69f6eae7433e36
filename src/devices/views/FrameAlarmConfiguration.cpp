/*
 * Builds the alarm's group box: a read-only name field, a grid of eight relay check boxes four to
 * a row, and the two toggle buttons. It then keeps each control's caption and the frame's
 * background in step with the fields. The host's setters change fields and controls without
 * calling any handler. A user's click changes the field first, then passes the clicked control to
 * the host's handler. While read-only, an event filter on each check box swallows mouse and key
 * input, and SetIsEnabled is ignored.
 */
#include "devices/views/FrameAlarmConfiguration.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Not available wins over the enabled state in Colour, so an unavailable alarm is silver whether
// enabled or not.
const QColor NotAvailableColour(192, 192, 192); // silver
const QColor EnabledColour(192, 220, 192); // money green
const QColor DisabledColour(67, 124, 67);
// With at most relays 1-4 installed the check boxes need one row only.
constexpr int OneRowHeight = 55;
constexpr int TwoRowHeight = 80;

} // namespace

TfrmAlarmConfiguration::TfrmAlarmConfiguration(
    QWidget* parent, uint8_t relayInstalled, uint8_t index)
    : TfrmAlarmConfiguration(
        parent, QStringLiteral("FrameAlarm") + QString::number(index), relayInstalled, index)
{
}

// Build must run before the setters, which write into its controls; the final Recolour paints
// silver because fIsAvailable starts false.
TfrmAlarmConfiguration::TfrmAlarmConfiguration(
    QWidget* parent, const QString& name, uint8_t relayInstalled, uint8_t index)
    : TOrvoFrame(parent)
{
    setObjectName(name);
    // Without an auto-filled background the Window colour that Recolour sets in the palette would
    // not be painted.
    setAutoFillBackground(true);
    Build();
    SetIndex(index);
    SetRelayInstalled(relayInstalled);
    SetIsReadOnly(false);
    Recolour();
}

void TfrmAlarmConfiguration::Build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    grpAlarm = new QGroupBox(this);
    grpAlarm->setObjectName(QStringLiteral("grpAlarm"));
    outer->addWidget(grpAlarm);
    auto* row = new QHBoxLayout(grpAlarm);
    row->setContentsMargins(4, 2, 4, 2);
    edtAlarmName = new QLineEdit(grpAlarm);
    edtAlarmName->setObjectName(QStringLiteral("edtAlarmName"));
    edtAlarmName->setReadOnly(true);
    edtAlarmName->setMinimumWidth(140);
    row->addWidget(edtAlarmName);
    auto* relays = new QGridLayout;
    relays->setSpacing(2);
    for (int r = 1; r <= RelayCount; ++r) {
        // The relay number is the name's 8th character, which the click handler reads back.
        auto* box = new QCheckBox(QStringLiteral("Rele ") + QString::number(r), grpAlarm);
        box->setObjectName(QStringLiteral("chkRele") + QString::number(r));
        // Relay r goes to row (r-1)/4, column (r-1)%4: relay 6 lands on row 1, column 1.
        relays->addWidget(box, (r - 1) / 4, (r - 1) % 4);
        connect(box, &QCheckBox::clicked, this, [this, r] { RelayClicked(r); });
        // The frame filters each box's events so that eventFilter can drop the user's input while
        // read-only.
        box->installEventFilter(this);
        chkRele[size_t(r - 1)] = box;
    }
    row->addLayout(relays);
    btnAvailable = new QPushButton(QStringLiteral("Not Available"), grpAlarm);
    btnAvailable->setObjectName(QStringLiteral("btnAvailable"));
    row->addWidget(btnAvailable);
    btnEnabled = new QPushButton(QStringLiteral("Disabled"), grpAlarm);
    btnEnabled->setObjectName(QStringLiteral("btnEnabled"));
    row->addWidget(btnEnabled);
    // The caption and colour change before the handler runs, so the handler already sees the new
    // state.
    connect(btnEnabled, &QPushButton::clicked, this, [this] {
        fIsEnabled = !fIsEnabled;
        btnEnabled->setText(fIsEnabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
        Recolour();
        if (fOnAlarmEnableChange)
            fOnAlarmEnableChange(btnEnabled);
    });
    connect(btnAvailable, &QPushButton::clicked, this, [this] {
        fIsAvailable = !fIsAvailable;
        btnAvailable->setText(
            fIsAvailable ? QStringLiteral("Available") : QStringLiteral("Not Available"));
        Recolour();
        if (fOnAvailableChange)
            fOnAvailableChange(btnAvailable);
    });
}

void TfrmAlarmConfiguration::SetIndex(uint8_t v)
{
    fIndex = v;
    grpAlarm->setTitle(QStringLiteral("Alarm ") + QString::number(v));
}

void TfrmAlarmConfiguration::SetAlarmText(const QString& v)
{
    fAlarmText = v;
    edtAlarmName->setText(QStringLiteral(" ") + v);
}

void TfrmAlarmConfiguration::SetIsEnabled(bool v)
{
    if (fIsReadOnly)
        return;
    fIsEnabled = v;
    btnEnabled->setText(v ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
    Recolour();
}

void TfrmAlarmConfiguration::SetIsAvailable(bool v)
{
    fIsAvailable = v;
    btnAvailable->setText(v ? QStringLiteral("Available") : QStringLiteral("Not Available"));
    Recolour();
}

void TfrmAlarmConfiguration::SetRelayAssigned(uint8_t v)
{
    fRelayAssigned = v;
    // Bit r drives box r+1: 0x05 checks relays 1 and 3. setChecked does not emit clicked, so no
    // relay handler runs.
    for (int r = 0; r < RelayCount; ++r)
        chkRele[size_t(r)]->setChecked((v >> r) & 1);
}

void TfrmAlarmConfiguration::SetRelayInstalled(uint8_t v)
{
    fRelayInstalled = v;
    ShowInstalledRelays();
}

void TfrmAlarmConfiguration::ShowInstalledRelays()
{
    for (int r = 0; r < RelayCount; ++r)
        chkRele[size_t(r)]->setVisible((fRelayInstalled >> r) & 1);
    // Any relay from 5 up makes the mask at least 16: 0x0F (relays 1-4) keeps one row, 0x10 (relay
    // 5 alone) needs two.
    setFixedHeight(fRelayInstalled < 16 ? OneRowHeight : TwoRowHeight);
}

void TfrmAlarmConfiguration::SetIsReadOnly(bool v)
{
    // A check box has no read-only state of its own: it keeps its look, and eventFilter keeps
    // the user's clicks and keys from it.
    for (QCheckBox* box : chkRele)
        box->setFocusPolicy(v ? Qt::NoFocus : Qt::StrongFocus);
    // The name field stays read-only in both modes; only the setters change its text.
    edtAlarmName->setReadOnly(true);
    fIsReadOnly = v;
}

QColor TfrmAlarmConfiguration::Colour() const
{
    if (!fIsAvailable)
        return NotAvailableColour;
    return fIsEnabled ? EnabledColour : DisabledColour;
}

void TfrmAlarmConfiguration::Recolour()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Colour());
    setPalette(p);
}

void TfrmAlarmConfiguration::RelayClicked(int relay)
{
    QCheckBox* box = chkRele[size_t(relay - 1)];
    // For "chkRele3" the character at index 7 is '3', giving bit 2; names reach chkRele8, so one
    // digit suffices.
    const int bit = box->objectName().at(7).digitValue() - 1;
    if (bit < 0 || bit >= RelayCount)
        return;
    // Only this relay's bit is set or cleared; the other relays' bits are kept.
    if (box->isChecked())
        fRelayAssigned = uint8_t(fRelayAssigned | (1u << bit));
    else
        fRelayAssigned = uint8_t(fRelayAssigned & ~(1u << bit));
    if (fOnAlarmRelayChange)
        fOnAlarmRelayChange(box);
}

bool TfrmAlarmConfiguration::eventFilter(QObject* watched, QEvent* event)
{
    if (fIsReadOnly) {
        // Consuming presses, releases and keys stops a box from toggling; paint, hover and other
        // events still reach the base.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            break;
        }
    }
    return TOrvoFrame::eventFilter(watched, event);
}
