/*
 * Counts requests in a row that got no valid reply and reports the two moments the user is told
 * of: when the count first reaches NotAnsweringAfter, and the first valid reply after that.
 * OrvoAnswerChangeLine turns either moment into its log line.
 */
#include "link/OrvoAnswerWatch.h"

#include <limits>

TOrvoAnswerChange TOrvoAnswerWatch::Exchange(bool answered)
{
    if (answered) {
        const bool wasSilent = NotAnswering();
        // The count is saved before the reset so the AnsweringAgain line can report it; seven
        // misses and then a reply give LastSilence 7.
        if (wasSilent)
            fLastSilence = fUnanswered;
        fUnanswered = 0;
        return wasSilent ? TOrvoAnswerChange::AnsweringAgain : TOrvoAnswerChange::None;
    }
    // Saturates: a device left off for years of polling must not wrap the count into a new start.
    if (fUnanswered < std::numeric_limits<int>::max())
        ++fUnanswered;
    // Equality rather than >= makes StoppedAnswering fire once, on the fifth miss; the sixth and
    // later misses return None.
    return fUnanswered == NotAnsweringAfter ? TOrvoAnswerChange::StoppedAnswering
                                            : TOrvoAnswerChange::None;
}

QString OrvoAnswerChangeLine(TOrvoAnswerChange change, const TOrvoAnswerWatch& watch)
{
    switch (change) {
    case TOrvoAnswerChange::StoppedAnswering:
        return QStringLiteral("Device not answering: no valid reply to the last %1 requests.")
            .arg(TOrvoAnswerWatch::NotAnsweringAfter);
    case TOrvoAnswerChange::AnsweringAgain:
        return QStringLiteral("Device answering again after %1 requests without a valid reply.")
            .arg(watch.LastSilence());
    case TOrvoAnswerChange::None:
        break;
    }
    return {};
}
