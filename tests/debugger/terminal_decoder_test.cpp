// Terminal text against the break signature: tokens for control bytes, a signature split
// over chunks, partial matches that turn out to be text.
#include <gtest/gtest.h>

#include <vector>

#include "debugger/debug_link.h"
#include "fake_target.h"

namespace zt {
namespace {

using test::Bytes;

// Each case feeds its chunks to one link in order. The terminal must end up showing exactly the
// text in shown, and breaks says whether the signature completes. Control bytes appear as [$hh]
// tokens with two upper-case hex digits, so 18 shows as [$12] and 11 as [$0B].
struct TTerminalCase {
    const char* name;
    std::vector<std::string> chunks;
    bool localEcho;
    const char* shown;
    bool breaks;
};

class TerminalDecoding : public testing::TestWithParam<TTerminalCase> {};

// Each case gets a fresh terminal and link, so no matcher state carries between cases. A completed
// signature must fire OnBreak exactly once and leave InBreak true; otherwise neither happens.
TEST_P(TerminalDecoding, ShowsTextAndTokensAndFindsTheSignature) {
    const TTerminalCase& c = GetParam();
    test::TRecordingTerminal terminal;
    TDebugLink link(terminal);
    link.SetLocalEcho(c.localEcho);
    int breaks = 0;
    link.OnBreak = [&] { ++breaks; };
    // Separate Receive calls check that a partial match is held across chunks. SplitSignature
    // sends 2,18 then 5 then 1,11 and still breaks once. PartialMatchSurvivesChunks shows the two
    // held bytes as tokens before the next chunk's "x".
    for (const std::string& chunk : c.chunks) link.Receive(chunk);
    EXPECT_EQ(terminal.shown, c.shown);
    EXPECT_EQ(breaks, c.breaks ? 1 : 0);
    EXPECT_EQ(link.InBreak(), c.breaks);
}

// The case names become the test names through the lambda. In MismatchShowsMatchedBytes, the held
// bytes and the byte that broke the match are all shown as tokens. BytesAfterSignatureAreNotText
// shows nothing after the signature.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalDecoding,
    testing::Values(
        TTerminalCase{"SplitSignature",
                      {"ok" + Bytes({2, 18}), Bytes({5}), Bytes({1, 11})},
                      false,
                      "ok",
                      true},
        TTerminalCase{"BytesAfterSignatureAreNotText",
                      {"a" + Bytes({2, 18, 5, 1, 11}) + "zz"},
                      false,
                      "a",
                      true},
        TTerminalCase{
            "MismatchShowsMatchedBytes", {Bytes({2, 18, 7})}, false, "[$02][$12][$07]", false},
        TTerminalCase{"TextAfterPartialMatch", {Bytes({2, 18, 65})}, false, "[$02][$12]A", false},
        TTerminalCase{"MismatchingTwoStartsNoMatch",
                      {Bytes({2, 2, 18, 5, 1, 11})},
                      false,
                      "[$02][$02][$12][$05][$01][$0B]",
                      false},
        TTerminalCase{"LineEndIsTextAndResets", {Bytes({2, 18, 13})}, false, "[$02][$12]\r", false},
        TTerminalCase{
            "PartialMatchSurvivesChunks", {Bytes({2, 18}), "x"}, false, "[$02][$12]x", false},
        TTerminalCase{
            "BackspaceHiddenWithoutLocalEcho", {"a" + Bytes({8}) + "b"}, false, "ab", false},
        TTerminalCase{
            "BackspaceTokenWithLocalEcho", {"a" + Bytes({8}) + "b"}, true, "a[$08]b", false},
        TTerminalCase{"HighBytesAreText", {Bytes({0xE9, 0xFF})}, false, "\xE9\xFF", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Scrolling counts Receive calls rather than characters: two one-character chunks give two
// scrolls.
TEST(TerminalDecoding, EveryChunkScrollsTheTerminal) {
    test::TRecordingTerminal terminal;
    TDebugLink link(terminal);
    link.Receive("a");
    link.Receive("b");
    EXPECT_EQ(terminal.scrolls, 2);
}

}  // namespace
}  // namespace zt
