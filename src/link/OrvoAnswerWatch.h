#pragma once
// Tells a device that has stopped answering from one that lost a reply now and then. The
// communication thread reports every exchange of its command cycle here; the state starts after
// NotAnsweringAfter requests in a row without a valid reply and ends with the next valid reply.
//
// Five requests: one or two lost replies are line noise and must not alarm anyone; five in a row
// are, at the console's usual reply time-out of 1 s and pause of 100 ms, about 5.5 s of silence,
// soon enough for a technician watching the window. The identification gives up after the same
// number of tries. Requests are counted rather than seconds, so the state follows the
// conversation whatever its pace.
//
// The console's activity log and `orvo-cli monitor` print the same two lines, one when the state
// starts and one when it ends.

#include <QString>

#include <cstdint>

enum class TOrvoAnswerChange : uint8_t {
    None,
    StoppedAnswering, // this exchange made NotAnsweringAfter in a row without a valid reply
    AnsweringAgain, // the first valid reply after the state had started
};

class TOrvoAnswerWatch
{
public:
    static constexpr int NotAnsweringAfter = 5;

    // One exchange: whether a valid reply came for the request sent.
    TOrvoAnswerChange Exchange(bool answered);

    bool NotAnswering() const { return fUnanswered >= NotAnsweringAfter; }
    // Requests in a row without a valid reply up to now; 0 after a valid reply.
    int Unanswered() const { return fUnanswered; }
    // How many requests in a row went without a valid reply before the state last ended.
    int LastSilence() const { return fLastSilence; }

private:
    int fUnanswered = 0;
    int fLastSilence = 0;
};

// The line that tells the user of a change, or empty for None.
QString OrvoAnswerChangeLine(TOrvoAnswerChange change, const TOrvoAnswerWatch& watch);
