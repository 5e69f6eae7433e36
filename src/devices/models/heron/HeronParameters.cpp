/*
 * Converts between HeronK's 129-byte synthesizer record and the 130-byte
 * TSynthesizer41xxDefinitionRecord by byte copies that skip byte 19 of the longer record.
 */
#include "devices/models/heron/HeronParameters.h"

#include <algorithm>

TSynthesizer41xxDefinitionRecord HeronKFullSynthesizerRecord(const THeronKSynthesizerRecord& r)
{
    TSynthesizer41xxDefinitionRecord full {};
    auto* bytes = reinterpret_cast<uint8_t*>(&full);
    std::copy(r.Head.begin(), r.Head.end(), bytes);
    // The + 1 skips byte 19, which keeps the zero from full {}.
    std::copy(r.Tail.begin(), r.Tail.end(), bytes + r.Head.size() + 1);
    return full;
}

THeronKSynthesizerRecord HeronKSynthesizerRecordOf(const TSynthesizer41xxDefinitionRecord& r)
{
    THeronKSynthesizerRecord k {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    std::copy_n(bytes, k.Head.size(), k.Head.begin());
    std::copy_n(bytes + k.Head.size() + 1, k.Tail.size(), k.Tail.begin());
    return k;
}
