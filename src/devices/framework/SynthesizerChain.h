#pragma once
// Two small enumerated settings of a synthesizer definition, each kept with its byte form as
// stored in the parameter table so the two can never disagree.

#include "devices/framework/OrvoNotifyEvent.h"

#include <cstdint>

enum class TChainList : uint8_t { None = 0, IsUplink = 1, IsDownlink = 2 };

// The chain a synthesizer serves: "U" (85) uplink, "D" (68) downlink, or none (character 0).
class TClassSynthesizerChain : public TOrvoComponent
{
public:
    TChainList ChainList() const { return fChainList; }
    char ChainChar() const { return fChainChar; }
    uint8_t ChainByte() const { return fChainByte; }

    void SetChain(TChainList value);
    void SetChain(char value);
    void SetChain(uint8_t value);

private:
    TChainList fChainList = TChainList::None;
    char fChainChar = '\0';
    uint8_t fChainByte = 0;
};

enum class TSynthesizer41xxRegToProgramList : uint8_t { isIF = 0, isRF1 = 1, isRF2 = 2 };

// Which register set the synthesizer programs. A byte other than 0, 1 or 2 is kept as stored
// (so it goes back to the table unchanged) while the list value stays what it was.
class TClassSynthesizer41xxRegToProgram : public TOrvoComponent
{
public:
    TSynthesizer41xxRegToProgramList ValueList() const { return fRegToProgramList; }
    uint8_t ValueByte() const { return fRegToProgramByte; }

    void SetRegToProgram(uint8_t value);
    void SetRegToProgram(TSynthesizer41xxRegToProgramList value);

private:
    TSynthesizer41xxRegToProgramList fRegToProgramList = TSynthesizer41xxRegToProgramList::isIF;
    uint8_t fRegToProgramByte = 0;
};
