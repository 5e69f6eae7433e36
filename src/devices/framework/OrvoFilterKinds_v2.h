#pragma once
// The filter kinds. They differ in how synthesizer B relates to A and whether the user may change
// the width:
//   1, 5, 9, 11, 12, 14  one-synthesizer kinds: width fixed at the minimum, locked
//   3, 15                A lower edge, B upper edge, held between the minimum and maximum width
//   7                    A and C lower edge, B and D upper edge, width is the span of A and B
//   8                    A and C lower edge, B and D upper edge, no width arithmetic

#include "devices/framework/OrvoFilter_v2.h"

#include <memory>

class TClassOrvoFilterOneSynth_v2 : public TClassOrvoFilter_v2
{
public:
    explicit TClassOrvoFilterOneSynth_v2(uint8_t kind);
    void SetSintA(TClassSynthesizer41xxOrvoInfo* value) override;
    void LockBw() { fBwLocked = true; }
};

class TClassOrvoFilterClampedPair_v2 : public TClassOrvoFilter_v2
{
public:
    explicit TClassOrvoFilterClampedPair_v2(uint8_t kind);
    void SetSintA(TClassSynthesizer41xxOrvoInfo* value) override;
    // Clamps B into its own range, then moves the edges so the window is between the minimum and
    // maximum width and inside A's range; both synthesizers are told their new channels.
    void SetSintB(TClassSynthesizer41xxOrvoInfo* value) override;
    void SetBwLocked(bool value) override { fBwLocked = value; }
};

class TClassOrvoFilterSpanPair_v2 : public TClassOrvoFilter_v2
{
public:
    TClassOrvoFilterSpanPair_v2();
    void SetSintA(TClassSynthesizer41xxOrvoInfo* value) override;
    void SetSintB(TClassSynthesizer41xxOrvoInfo* value) override;
    void SetBwLocked(bool value) override { fBwLocked = value; }
};

class TClassOrvoFilterFreePair_v2 : public TClassOrvoFilter_v2
{
public:
    TClassOrvoFilterFreePair_v2();
    void SetSintA(TClassSynthesizer41xxOrvoInfo* value) override;
    void SetBwLocked(bool value) override { fBwLocked = value; }
};

// The filter of a kind, or nullptr for a kind that does not exist.
std::unique_ptr<TClassOrvoFilter_v2> MakeOrvoFilter(uint8_t kind);
