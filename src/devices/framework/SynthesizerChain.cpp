/*
 * Keeps a chain setting and a register choice in step with their byte forms in the parameter
 * table. The char and byte chain setters both funnel into the enum overload, which sets all three
 * fields together.
 */
#include "devices/framework/SynthesizerChain.h"

void TClassSynthesizerChain::SetChain(TChainList value)
{
    switch (value) {
    case TChainList::IsUplink:
        fChainList = value;
        fChainChar = 'U';
        fChainByte = 85;
        break;
    case TChainList::IsDownlink:
        fChainList = value;
        fChainChar = 'D';
        fChainByte = 68;
        break;
    // Any other enum value, including one cast from an out-of-range number, resets to none with
    // character and byte 0.
    default:
        fChainList = TChainList::None;
        fChainChar = '\0';
        fChainByte = 0;
        break;
    }
}

void TClassSynthesizerChain::SetChain(char value)
{
    SetChain(value == 'U'  ? TChainList::IsUplink
            : value == 'D' ? TChainList::IsDownlink
                           : TChainList::None);
}

void TClassSynthesizerChain::SetChain(uint8_t value)
{
    // Example: 85 gives uplink and 'U', and 68 gives downlink and 'D'. Any other byte, such as 0
    // or 117, gives none.
    SetChain(value == 85  ? TChainList::IsUplink
            : value == 68 ? TChainList::IsDownlink
                          : TChainList::None);
}

void TClassSynthesizer41xxRegToProgram::SetRegToProgram(uint8_t value)
{
    fRegToProgramByte = value;
    // Values 0 to 2 map straight onto isIF, isRF1 and isRF2 by their numbers.
    if (value <= 2)
        fRegToProgramList = TSynthesizer41xxRegToProgramList(value);
}

// The enum overload always brings the byte back in step with the list.
void TClassSynthesizer41xxRegToProgram::SetRegToProgram(TSynthesizer41xxRegToProgramList value)
{
    fRegToProgramList = value;
    fRegToProgramByte = uint8_t(value);
}
