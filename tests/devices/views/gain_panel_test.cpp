/*
 * Checks that the gain panel's effective gain is gain minus attenuation minus AGC and may go below
 * zero. It also checks that only a user's edit of the attenuation box raises the attenuator event,
 * while values set from the device raise nothing.
 */
#include "devices/views/FrameOrvoPanelGainControl.h"

#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(GainControlPanel, EffectiveGainIsSigned)
{
    struct Case
    {
        uint8_t gain, attenuation, agc;
        int effective;
    };
    // 65 - 10 - 5 = 50 and 10 - 20 - 0 = -10: the subtraction has to stay signed even though every
    // input is a uint8_t.
    const Case cases[] = { { 65, 10, 5, 50 }, { 10, 20, 0, -10 }, { 0, 0, 0, 0 } };
    for (const auto& c : cases) {
        TFrameOrvoPanelGainControl panel;
        panel.SetGain(c.gain);
        panel.SetAttenuation(c.attenuation);
        panel.SetAGC(c.agc);
        EXPECT_EQ(panel.EffectiveGainShown(), c.effective);
        EXPECT_EQ(
            panel.findChild<QSpinBox*>(QStringLiteral("speEffectiveGain"))->value(), c.effective);
    }
}

TEST(GainControlPanel, UserEditRaisesTheEventDeviceValuesDoNot)
{
    TFrameOrvoPanelGainControl panel;
    panel.SetChainText(QStringLiteral("Downlink"));
    EXPECT_EQ(
        panel.findChild<QLabel*>(QStringLiteral("lblChain"))->text(), QStringLiteral("Downlink"));
    panel.SetGain(30);
    QObject* sender = nullptr;
    int raised = 0;
    panel.SetOnAttenuatorChange([&](QObject* s) {
        sender = s;
        ++raised;
    });
    panel.SetAttenuation(4); // from the device
    EXPECT_EQ(raised, 0);

    auto* box = panel.findChild<QSpinBox*>(QStringLiteral("speAttenuationdb"));
    panel.show();
    box->setFocus();
    // A key press on the focused box counts as a user edit. The attenuation goes from 4 to 5, the
    // event fires once with the box as sender, and the shown gain becomes 30 - 5 = 25.
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(sender, box);
    EXPECT_EQ(panel.Attenuation(), 5);
    EXPECT_EQ(panel.EffectiveGainShown(), 25);
    // The box never goes beyond 20.
    box->setValue(35);
    EXPECT_EQ(panel.Attenuation(), 20);
}

} // namespace
