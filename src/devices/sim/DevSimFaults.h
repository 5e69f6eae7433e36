#pragma once
// Faults the simulator injects on request, each on chosen requests (counted from 1 over the
// well-formed requests it receives).
//
//   KIND[=VALUE][@N | @N- | @N-M]
//   noreply          no reply at all
//   badcrc           the reply's CRC is wrong
//   split=GAP        the reply goes in two bursts GAP ms apart (default 150)
//   garbage=COUNT    COUNT junk bytes go before the reply (default 5)
//   wrongpage        the reply names the next page instead of the one asked for
//   hangup           the line is dropped instead of replying, and the simulator ends
//   alarm=K          the device raises its alarm K (from 1, as the model numbers its alarms)
//                    while answering these requests; models without alarms ignore it

#include <QString>

#include <climits>
#include <optional>
#include <vector>

enum class TDevSimFaultKind { NoReply, BadCrc, Split, Garbage, WrongPage, HangUp, Alarm };

struct TDevSimFault
{
    TDevSimFaultKind Kind = TDevSimFaultKind::NoReply;
    int Value = 0;
    int First = 1;
    int Last = INT_MAX;

    bool AppliesTo(int request) const { return request >= First && request <= Last; }
};

// Nothing, and the reason in `error`, when the text is not a fault.
std::optional<TDevSimFault> ParseDevSimFault(const QString& text, QString* error);

// The faults that apply to a request.
std::vector<TDevSimFault> FaultsFor(const std::vector<TDevSimFault>& faults, int request);
