// The session-script player itself: the grammar of tests/README.md, and a
// play that stops at the first surprise with the transcript so far.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "support/script.h"
#include "support/session_runner.h"

namespace moltra::test {
namespace {

TEST(SessionScriptGrammar, WordsQuotesEscapesCommentsAndReplies) {
    auto steps = parseScript(
        "# a comment line\n"
        "\n"
        "  type Form6.txtPopID \"a b\\tc\\\"d\\\\e\\x41\\r\\n\"   # trailing comment\r\n"
        "msgbox \"Data Preview\" -> Yes\n"
        "input \"Other\" default \"|\" -> cancel\n"
        "input \"Other\" -> \"cancel\"\n"
        "cd \"$TMP/sub\" $NOPE\n",
        {{"TMP", "/tmp/x"}});
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].verb, "type");
    EXPECT_EQ(steps[0].args, (std::vector<std::string>{"Form6.txtPopID", "a b\tc\"d\\eA\r\n"}));
    EXPECT_FALSE(steps[0].isExpectation());
    EXPECT_EQ(steps[1].args, (std::vector<std::string>{"Data Preview"}));
    EXPECT_EQ(steps[1].reply, (std::vector<std::string>{"Yes"}));
    EXPECT_TRUE(steps[1].isExpectation());
    // The word cancel answers with Cancel; the quoted text "cancel" is typed.
    EXPECT_EQ(steps[2].args, (std::vector<std::string>{"Other", "default", "|"}));
    EXPECT_EQ(steps[2].reply, (std::vector<std::string>{"cancel"}));
    EXPECT_FALSE(steps[2].replyQuoted);
    EXPECT_TRUE(steps[3].replyQuoted);
    // Known variables are replaced, unknown ones stay as written.
    EXPECT_EQ(steps[4].args, (std::vector<std::string>{"/tmp/x/sub", "$NOPE"}));
}

TEST(SessionScriptGrammar, UnclosedQuoteNamesItsLine) {
    try {
        parseScript("menu \"&About\"\nclick \"Proceed\n", {});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
}

TEST(SessionScriptPlay, TranscriptShowsActionsAndBoxes) {
    SessionRunner r;
    auto result = r.run(R"(
menu "&About"
msgbox "Version" -> OK
)");
    ASSERT_TRUE(result.ok) << result;
    EXPECT_EQ(result.transcript,
              "> menu \"&About\"\n"
              "< msgbox \"Version\" \"MOLTRA v1.38\\rLast Updated 02/22/2012\" information OK -> OK\n");

    // The example of tests/README.md: the answer to the box is missing.
    SessionRunner forgetful;
    result = forgetful.run("menu \"&About\"\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.transcript,
              "> menu \"&About\"\n"
              "!! unexpected msgbox \"Version\" \"MOLTRA v1.38\\rLast Updated 02/22/2012\" information OK after the end "
              "of the script\n");
}

// Each of these stops the play at the line named, with the transcript so far.
TEST(SessionScriptPlay, FirstSurpriseEndsThePlay) {
    struct Case {
        const char* name;
        const char* script;
        const char* failure;  // the start of the failure text
    } cases[] = {
        {"box nobody expected", "menu \"&About\"\n", "unexpected msgbox \"Version\""},
        {"box that never came", "msgbox \"Version\" -> OK\n", "line 1 (msgbox \"Version\" -> OK)"},
        {"other title", "menu \"&About\"\nmsgbox \"About\" -> OK\n", "line 2"},
        {"other text", "menu \"&About\"\nmsgbox \"Version\" \"MOLTRA v1.38\" -> OK\n", "line 2"},
        {"other icon", "menu \"&About\"\nmsgbox \"Version\" critical -> OK\n", "line 2"},
        {"answer without its button", "menu \"&About\"\nmsgbox \"Version\" -> Yes\n", "line 2"},
        {"no such control", "click \"Nothing Here\"\n", "line 1"},
        {"unknown action", "wave Command1\n", "line 1"},
        {"failed check", "expect Command1 caption \"Create\"\n", "line 1"},
    };
    for (const auto& c : cases) {
        SessionRunner r;
        auto result = r.run(c.script);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.failure.rfind(c.failure, 0), 0u) << c.name << ": " << result.failure;
        EXPECT_NE(result.transcript.find("!! " + result.failure), std::string::npos) << c.name;
    }
}

TEST(SessionScriptPlay, LaterScriptsContinueTheSameSession) {
    SessionRunner r;
    ASSERT_SCRIPT(r, "click \"Create From Raw Data\"\n");
    EXPECT_SCRIPT(r, "expect form Form6 visible\nexpect form Form9 hidden\n");
}

}  // namespace
}  // namespace moltra::test
