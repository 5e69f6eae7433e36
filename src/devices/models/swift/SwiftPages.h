#pragma once
// The Swift family's reply pages and write bodies, declared once for the console and the
// simulated devices. Offsets count from the first byte after the serial number. The same write
// index means different things on different members, so each member's bodies are declared in
// its own namespace.

#include "devices/framework/OrvoPageFields.h"
#include "devices/framework/OrvoWireHooks.h"
#include "devices/models/swift/SwiftRecords.h"

#include <array>
#include <cstdint>

namespace SwiftPages {

// The general status byte: bit 0 normal, bit 1 overload.
template <class V, class S> constexpr void StatusGral(V& v, S& s)
{
    v(OrvoHook<TOrvoFlagBits<0, 1>>(s.StatusGral.Status_Normal, s.StatusGral.Status_Overload));
}

template <class V> constexpr void U24(V& v, auto& value)
{
    v(OrvoHook<TOrvoU24>(value));
}

// The two 24-bit times that close a long status page 0 or configuration page 0, as sent
// (tenths of seconds).
struct TTimes
{
    uint32_t High = 0;
    uint32_t Low = 0;
};
struct TTimesPage
{
    template <class V, class T> static constexpr void Fields(V& v, T& t)
    {
        U24(v, t.High);
        U24(v, t.Low);
    }
};
static_assert(OrvoPageSize<TTimesPage>(TTimes {}) == 6);

// ---- SwiftZ and SwiftY ----------------------------------------------------------------------

// Status page 0 up to the relay bytes; the running timers may follow (TTimesPage).
struct TAlarmBoardStatusPage0
{
    template <class V, class S, class C> static constexpr void Fields(V& v, S& s, C& c)
    {
        StatusGral(v, s);
        v(s.ADAIS);
        v(s.ADCOUP);
        v(c.vrcon);
        v(s.AlarmsRtdo);
        v(s.PoweroutAislado);
        v(s.PoweroutAcoplado);
        v(s.PowerDiferencia);
        v(s.CantCiclosMenorUmbral);
        v(s.Rele);
    }
};
static_assert(
    OrvoPageSize<TAlarmBoardStatusPage0>(TSwiftZStatus {}, TSwiftZConfigurableInformation {})
    == 24);

// Status page 1: five bytes the console does not use, then counters and thresholds.
struct TAlarmBoardStatusPage1
{
    template <class V, class S> static constexpr void Fields(V& v, S& s)
    {
        v(TOrvoReserved<5> {});
        v(s.AlarmsCuenta);
        v(s.AlarmsUmbral);
    }
};
static_assert(OrvoPageSize<TAlarmBoardStatusPage1>(TSwiftZStatus {}) == 37);

// Configuration page 0 from the minimum TX power on: the same on both members but for that
// field's width, which the member gives.
template <bool ByteMinimum> struct TAlarmBoardConfigPage0
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.vrcon);
        v(c.UartMode);
        v(c.BoardType);
        v(c.ADInit);
        v(c.PotInit);
        v(c.ADFinal);
        v(c.PotFinal);
        v(c.Multiplicador);
        v(c.UmbralRetLoss);
        if constexpr (ByteMinimum)
            v(OrvoHook<TOrvoSignedByte>(c.UmbralRetLowPowerTxMin));
        else
            v(c.UmbralRetLowPowerTxMin);
        v(c.UmbralCtaCantMediciones);
        v(c.NivelAlarmaTxPowerLow);
        v(c.AdSampleRatio);
        v(c.AlarmsEnabledMaskByte);
        v(c.AlarmsInstalledMaskByte);
        v(c.RelayLogicaConfig);
        v(c.RelayInstalled);
        v(c.AlarmRelaySet);
        v(c.TimeOutUartSlave_ms);
        v(c.TimeoutUartSlaveCommErrort200ms_MasterCommRetries);
    }
};
using TSwiftZConfigPage0 = TAlarmBoardConfigPage0<false>;
using TSwiftYConfigPage0 = TAlarmBoardConfigPage0<true>;
static_assert(OrvoPageSize<TSwiftZConfigPage0>(TSwiftZConfigurableInformation {}) == 46);
static_assert(OrvoPageSize<TSwiftYConfigPage0>(TSwiftZConfigurableInformation {}) == 45);

// SwiftZ's RS485 address: after the times in a long page, right after the fixed part in a
// short one.
struct TRS485AddressPage
{
    template <class V, class C> static constexpr void Fields(V& v, C& c) { v(c.RS485Address); }
};

// The body sizes that tell the layouts apart.
inline constexpr qsizetype SwiftZStatusPage0Short = 24;
inline constexpr qsizetype SwiftZStatusPage0Long = 30;
inline constexpr qsizetype SwiftZConfigPage0Short = 47; // fixed part and the address
inline constexpr qsizetype SwiftZConfigPage0Long = 53; // fixed part, times, address
inline constexpr qsizetype SwiftYConfigPage0Long = 51; // fixed part and times

// ---- Swift and SwiftX -----------------------------------------------------------------------

struct TSwiftStatusPage0
{
    template <class V, class S, class C> static constexpr void Fields(V& v, S& s, C& c)
    {
        StatusGral(v, s);
        v(s.ADAIS);
        v(s.ADCOUP);
        v(c.vrcon);
        v(s.Alarms);
        v(s.PoweroutAislado);
        v(s.PoweroutAcoplado);
        v(s.PowerDiferencia);
        v(s.CantCiclosMenorUmbral);
        v(s.Rele);
    }
};
static_assert(
    OrvoPageSize<TSwiftStatusPage0>(TSwiftStatus {}, TSwiftConfigurableInformation {}) == 20);

// SwiftX from firmware 1.4: the filter index after the relays.
struct TSwiftXStatusPage0Extra
{
    template <class V, class C> static constexpr void Fields(V& v, C& c) { v(c.ADCantSamples); }
};

struct TSwiftConfigPage0
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.vrcon);
        v(c.UartMode);
        v(c.bAislado);
        v(c.bAcoplado);
        v(c.M);
        v(c.Multiplicador);
        v(c.Umbral);
        v(c.UmbralPtx);
        v(c.UmbralCtaCantMediciones);
        v(c.NivelAlarmaTxPowerLow);
    }
};
static_assert(OrvoPageSize<TSwiftConfigPage0>(TSwiftConfigurableInformation {}) == 17);

// SwiftX from firmware 1.4: the two enabled-mask bytes.
struct TSwiftXConfigPage0Extra
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.AlarmsEnabledMaskByte);
    }
};

// ---- Martin ---------------------------------------------------------------------------------

struct TMartinStatusPage0
{
    template <class V, class S, class C, class I>
    static constexpr void Fields(V& v, S& s, C& c, I& input)
    {
        v(s.AlarmsStatus);
        v(c.AlarmsEnabledMaskByte);
        v(s.AlarmsRtdoByte);
        v(s.ADIsense);
        v(s.ADReferenceMV);
        v(input);
    }
};
static_assert(OrvoPageSize<TMartinStatusPage0>(
                  TMartinStatus {}, TMartinConfigurableInformation {}, uint8_t {})
    == 12);

// The A/D window of each input, low then high, then the enabled inputs.
struct TMartinConfigPage0
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        for (std::size_t k = 0; k < 3; ++k) {
            v(c.ADUmbralMin[k]);
            v(c.ADUmbralMax[k]);
        }
        v(c.AlarmsEnabledMaskByte);
    }
};
static_assert(OrvoPageSize<TMartinConfigPage0>(TMartinConfigurableInformation {}) == 13);

} // namespace SwiftPages
