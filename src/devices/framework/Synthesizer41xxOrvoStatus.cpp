/*
 * Keeps paired flags consistent: on and off are opposite after either setter runs, and a failure
 * report clears OK.
 */
#include "devices/framework/Synthesizer41xxOrvoStatus.h"

void TClassSynthesizer41xxOrvoStatus::SetSynthOn(bool value)
{
    if (value != fSynthON) {
        fSynthON = value;
        fSynthOFF = !value;
    }
}

void TClassSynthesizer41xxOrvoStatus::SetSynthOff(bool value)
{
    fSynthOFF = value;
    fSynthON = !value;
}

// A false argument changes nothing, so OK only becomes false through SetSynthLDFailure or
// SetSynthCommFailure.
void TClassSynthesizer41xxOrvoStatus::SetSynthOk(bool value)
{
    if (value) {
        fSynthOK = true;
        fSynthLDFailure = false;
        fSynthCommFailure = false;
    }
}

void TClassSynthesizer41xxOrvoStatus::SetSynthLDFailure(bool value)
{
    if (value) {
        fSynthLDFailure = true;
        fSynthOK = false;
    }
}

void TClassSynthesizer41xxOrvoStatus::SetSynthCommFailure(bool value)
{
    if (value) {
        fSynthCommFailure = true;
        fSynthOK = false;
    }
}
