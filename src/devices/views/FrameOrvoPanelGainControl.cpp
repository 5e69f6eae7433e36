/*
 * Lays out a grid of captions over number boxes, and only the attenuation box accepts input. Each
 * setter stores or shows its value and then calls Recompute. Recompute writes the effective gain
 * from the stored gain and AGC and the attenuation box's current value. A user edit of the
 * attenuation also recomputes, then calls the registered handler.
 */
#include "devices/views/FrameOrvoPanelGainControl.h"

#include "devices/channels/ChannelRules.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace {
// Display-only: read-only and without arrow buttons, so the user cannot change the value.
QSpinBox* readOnlyBox(QWidget* parent, const char* name, int min, int max)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setReadOnly(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}
QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}
} // namespace

TFrameOrvoPanelGainControl::TFrameOrvoPanelGainControl(QWidget* parent)
    : TOrvoFrame(parent)
{
    setObjectName(QStringLiteral("FrameOrvoPanelGainControl"));
    resize(397, 48);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlGainControl"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    lblChain = label(panel, "lblChain", QStringLiteral("Uplink"));
    grid->addWidget(lblChain, 0, 0);
    grid->addWidget(label(panel, "lblGainControl", QStringLiteral("Gain Control")), 1, 0);
    grid->addWidget(label(panel, "lblGain", QStringLiteral("Gain")), 0, 1);
    // Gain and AGC span 0..255, the whole range of the uint8_t they are set from.
    speGaindb = readOnlyBox(panel, "speGaindb", 0, 255);
    grid->addWidget(speGaindb, 1, 1);
    grid->addWidget(label(panel, "lblAttenuationdb", QStringLiteral("Attenuation")), 0, 2);
    speAttenuationdb = new QSpinBox(panel);
    speAttenuationdb->setObjectName(QStringLiteral("speAttenuationdb"));
    speAttenuationdb->setRange(0, 20);
    grid->addWidget(speAttenuationdb, 1, 2);
    grid->addWidget(label(panel, "lblAGCdb", QStringLiteral("AGC db")), 0, 3);
    speAGCdb = readOnlyBox(panel, "speAGCdb", 0, 255);
    grid->addWidget(speAGCdb, 1, 3);
    grid->addWidget(label(panel, "lblEffectiveGaindb", QStringLiteral("Effective Gain")), 0, 4);
    // Wider than the inputs and signed, so a result below zero can still be shown.
    speEffectiveGain = readOnlyBox(panel, "speEffectiveGain", -600, 600);
    grid->addWidget(speEffectiveGain, 1, 4);

    // Only user edits reach the handler: the setters go through SetControlValueSilently, so a
    // value shown from the device is not reported back as a change.
    connect(speAttenuationdb, &QSpinBox::valueChanged, this,
        &TFrameOrvoPanelGainControl::AttenuationEdited);
}

void TFrameOrvoPanelGainControl::SetAGC(uint8_t v)
{
    fAGC = v;
    SetControlValueSilently(speAGCdb, int(v));
    Recompute();
}

void TFrameOrvoPanelGainControl::SetGain(uint8_t v)
{
    fGain = v;
    SetControlValueSilently(speGaindb, int(v));
    Recompute();
}

uint8_t TFrameOrvoPanelGainControl::Attenuation() const
{
    // Read straight from the box, whose 0..20 range always fits in uint8_t.
    return uint8_t(speAttenuationdb->value());
}

void TFrameOrvoPanelGainControl::SetAttenuation(uint8_t v)
{
    SetControlValueSilently(speAttenuationdb, int(v));
    Recompute();
}

void TFrameOrvoPanelGainControl::SetChainText(const QString& text)
{
    lblChain->setText(text);
}

int TFrameOrvoPanelGainControl::EffectiveGainShown() const
{
    return speEffectiveGain->value();
}

void TFrameOrvoPanelGainControl::Recompute()
{
    SetControlValueSilently(speEffectiveGain, EffectiveGain(fGain, Attenuation(), fAGC));
}

void TFrameOrvoPanelGainControl::AttenuationEdited()
{
    // Recomputed before the handler runs, so a handler that reads EffectiveGainShown sees the
    // value for the new attenuation.
    Recompute();
    if (fOnAttenuatorChange)
        fOnAttenuatorChange(speAttenuationdb);
}
