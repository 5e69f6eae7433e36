/*
 * Extends the two-edge viewer so it also drives synthesizers C and D. It lists every synthesizer
 * that is present, fills the second chain's frequency boxes, and sets C and D to the channels
 * before the base class sets its own.
 */
#include "devices/views/ClassOrvoFilterViewerFourSynth_v2.h"

#include <QLineEdit>

std::vector<TClassSynthesizer41xxOrvoInfo*>
TClassOrvoFilterViewerFourSynth_v2::UsedSynthesizers() const
{
    std::vector<TClassSynthesizer41xxOrvoInfo*> used;
    // Missing synthesizers are skipped.
    for (TClassSynthesizer41xxOrvoInfo* s : { SintA(), SintB(), SintC(), SintD() }) {
        if (s)
            used.push_back(s);
    }
    return used;
}

void TClassOrvoFilterViewerFourSynth_v2::ShowFrequencies(int start, int end)
{
    TClassOrvoFilterViewerTwoEdge_v2::ShowFrequencies(start, end);
    TClassSynthesizer41xxOrvoInfo* c = SintC();
    TClassSynthesizer41xxOrvoInfo* d = SintD();
    // When only one of C or D exists, it supplies the text for both the start and the end.
    fChains[1].StartFreq->setText(FrequencyText(c ? c : d, start));
    fChains[1].EndFreq->setText(FrequencyText(d ? d : c, end));
}

void TClassOrvoFilterViewerFourSynth_v2::SetSynthesizerChannels(int start, int end)
{
    if (TClassSynthesizer41xxOrvoInfo* c = SintC())
        c->SetChannel(uint16_t(start));
    if (TClassSynthesizer41xxOrvoInfo* d = SintD())
        d->SetChannel(uint16_t(end));
    TClassOrvoFilterViewerTwoEdge_v2::SetSynthesizerChannels(start, end);
}
