// When a device counts as not answering, and when it answers again.

#include "link/OrvoAnswerWatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exchanges as a text, 'a' answered and '-' unanswered, and the changes they make, one mark per
// exchange: '.' none, 'S' stopped answering, 'E' answering again.
struct WatchCase
{
    const char* name;
    const char* exchanges;
    const char* changes;
    bool notAnsweringAtEnd;
};

class AnswerWatch : public ::testing::TestWithParam<WatchCase>
{
};

TEST_P(AnswerWatch, ChangesOnceAtEachEdge)
{
    TOrvoAnswerWatch watch;
    std::string changes;
    // Each character is one request, and only 'a' counts as answered; the change returned by that
    // exchange adds one mark.
    for (const char* e = GetParam().exchanges; *e; ++e) {
        switch (watch.Exchange(*e == 'a')) {
        case TOrvoAnswerChange::None:
            changes += '.';
            break;
        case TOrvoAnswerChange::StoppedAnswering:
            changes += 'S';
            break;
        case TOrvoAnswerChange::AnsweringAgain:
            changes += 'E';
            break;
        }
    }
    // Comparing the whole mark string checks both when each change happens and that no extra
    // change occurs.
    EXPECT_EQ(changes, GetParam().changes);
    EXPECT_EQ(watch.NotAnswering(), GetParam().notAnsweringAtEnd);
}

// The case strings depend on this threshold. In "a-----", the fifth '-' is the sixth exchange,
// giving five '.' marks and then 'S'.
static_assert(TOrvoAnswerWatch::NotAnsweringAfter == 5, "the cases below count five requests");

// In "-------aa", 'S' comes at the fifth miss, the next two misses add nothing, the first answer
// gives 'E', and the second answer gives nothing.
INSTANTIATE_TEST_SUITE_P(Exchanges, AnswerWatch,
    ::testing::Values(
        WatchCase { "LostRepliesBelowTheThresholdAreNoise", "a----a----a", "...........", false },
        WatchCase { "FifthMissInARowStarts", "a-----", ".....S", true },
        WatchCase { "LongSilenceStartsOnlyOnce", "------------", "....S.......", true },
        WatchCase { "FirstValidReplyEnds", "-------aa", "....S..E.", false },
        WatchCase { "EachOutageHasItsOwnPair", "-----a-----a", "....SE....SE", false },
        WatchCase { "AnAnswerRestartsTheCount", "----a----a", "..........", false },
        WatchCase { "StartsWithoutAnyAnswerEver", "-----", "....S", true }),
    [](const ::testing::TestParamInfo<WatchCase>& info) { return std::string(info.param.name); });

TEST(AnswerWatchLines, TheEndLineTellsHowLongTheSilenceLasted)
{
    TOrvoAnswerWatch watch;
    TOrvoAnswerChange change = TOrvoAnswerChange::None;
    // After twelve misses the last change is None, because 'S' was already reported at the fifth.
    for (int i = 0; i < 12; ++i)
        change = watch.Exchange(false);
    // A None change produces no line.
    EXPECT_EQ(OrvoAnswerChangeLine(change, watch), QString());
    change = watch.Exchange(true);
    EXPECT_EQ(OrvoAnswerChangeLine(change, watch),
        QStringLiteral("Device answering again after 12 requests without a valid reply."));
    // Unanswered is zero after the answer, yet the line still reports twelve requests, so that
    // number does not come from Unanswered.
    EXPECT_EQ(watch.Unanswered(), 0);
}

} // namespace
