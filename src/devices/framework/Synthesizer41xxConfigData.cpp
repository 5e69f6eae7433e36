/*
 * Starts a synthesizer definition on the uplink chain, with its description, band and SAW filter
 * texts blank-filled.
 */
#include "devices/framework/Synthesizer41xxConfigData.h"

#include <QString>

TClassSynthesizer41xxConfigData::TClassSynthesizer41xxConfigData()
{
    fSynthesizerChain.SetChain(TChainList::IsUplink);
    fDescription.SetText(QString(40, QLatin1Char(' ')));
    fBand.SetText(QString(20, QLatin1Char(' ')));
    fSawFilterModelName.SetText(QString(20, QLatin1Char(' ')));
}
