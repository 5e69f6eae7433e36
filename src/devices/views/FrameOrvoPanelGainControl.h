#pragma once
// The gain budget of one chain: nominal gain, attenuation (the one value the user edits), AGC
// attenuation and the effective gain that results.

#include "gui/common/WidgetHelpers.h"

#include <functional>

class QLabel;
class QSpinBox;

class TFrameOrvoPanelGainControl : public TOrvoFrame
{
    Q_OBJECT
public:
    explicit TFrameOrvoPanelGainControl(QWidget* parent = nullptr);

    // Raised with the attenuation box as sender when the user changes the attenuation.
    using AttenuatorChangeHandler = std::function<void(QObject* sender)>;
    void SetOnAttenuatorChange(AttenuatorChangeHandler h) { fOnAttenuatorChange = std::move(h); }

    uint8_t AGC() const { return fAGC; }
    void SetAGC(uint8_t v);
    uint8_t Gain() const { return fGain; }
    void SetGain(uint8_t v);
    uint8_t Attenuation() const;
    // Shows a value from the device; does not count as a user change.
    void SetAttenuation(uint8_t v);
    void SetChainText(const QString& text);
    int EffectiveGainShown() const;

private:
    void Recompute();
    void AttenuationEdited();

    AttenuatorChangeHandler fOnAttenuatorChange;
    uint8_t fAGC = 0;
    uint8_t fGain = 0;
    QLabel* lblChain = nullptr;
    QSpinBox* speGaindb = nullptr;
    QSpinBox* speAttenuationdb = nullptr;
    QSpinBox* speAGCdb = nullptr;
    QSpinBox* speEffectiveGain = nullptr;
};
