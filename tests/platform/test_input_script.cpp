/*
 * Feeds small scripts held in strings to the parser and checks the events, or the error, that come
 * back. One long script covers the accepted forms and is compared field by field, while a table of
 * bad lines checks that parsing stops with an exception whose text leads to the culprit. The file
 * name passed in is a label for messages, since the script text itself is handed over as a string.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/input_script.hpp"
#include "platform/print_key.hpp"

using plat::Key;
using plat::ScriptEvent;
using Verb = plat::ScriptEvent::Verb;

TEST(InputScript, ReadsEveryKindOfLine) {
    const std::string text =
        "# a whole-line comment\n"
        "\n"
        "1 down right\n"
        "  40\tup   right   # trailing comment\r\n"
        "41 press 400 200.5\n"
        "41 move -3 1e2\n"
        "42 release 400 200\r\n"
        "   \t \n"
        "90 background\n"
        "91 down L\n"
        "92 pad dpad_left down\n"
        "93 pad start up";
    const auto events = plat::parse_input_script(text, "walk.txt");
    // Twelve lines go in and nine events come out: the comment line, the empty line and the line
    // of blanks give none. This has to be an ASSERT, because the checks below index up to
    // events[8].
    ASSERT_EQ(events.size(), 9u);

    EXPECT_EQ(events[0].frame, 1);
    EXPECT_EQ(events[0].verb, Verb::Down);
    EXPECT_EQ(events[0].key, Key::Right);
    EXPECT_EQ(events[0].line, 3);

    EXPECT_EQ(events[1].frame, 40);
    EXPECT_EQ(events[1].verb, Verb::Up);
    EXPECT_EQ(events[1].key, Key::Right);

    EXPECT_EQ(events[2].verb, Verb::Press);
    EXPECT_DOUBLE_EQ(events[2].x, 400);
    EXPECT_DOUBLE_EQ(events[2].y, 200.5);
    EXPECT_EQ(events[3].verb, Verb::Move);
    EXPECT_DOUBLE_EQ(events[3].x, -3);
    EXPECT_DOUBLE_EQ(events[3].y, 100);
    EXPECT_EQ(events[4].verb, Verb::Release);
    EXPECT_EQ(events[4].line, 7);

    EXPECT_EQ(events[5].verb, Verb::Background);
    EXPECT_EQ(events[5].frame, 90);
    EXPECT_EQ(events[6].key, Key::L);

    EXPECT_EQ(events[7].verb, Verb::Pad);
    EXPECT_EQ(events[7].button, plat::PadButton::DpadLeft);
    EXPECT_TRUE(events[7].button_down);
    EXPECT_EQ(events[8].button, plat::PadButton::Start);
    EXPECT_FALSE(events[8].button_down);
}

TEST(InputScript, AnEmptyOrCommentOnlyScriptHasNoEvents) {
    EXPECT_TRUE(plat::parse_input_script("", "empty.txt").empty());
    EXPECT_TRUE(plat::parse_input_script("# nothing\n\n#\r\n", "c.txt").empty());
}

TEST(InputScript, EachBadLineIsNamedByFileAndLine) {
    struct Case {
        const char* line;
        const char* says; // part of the message after "FILE:LINE: "
    };
    const Case cases[] = {
        {"0 down left", "frame '0'"},
        {"-4 down left", "frame '-4'"},
        {"1.5 down left", "frame '1.5'"},
        {"x down left", "frame 'x'"},
        {"99999999999999999999999 down left", "frame"},
        {"5", "followed by"},
        {"5 jump", "unknown action 'jump'"},
        {"5 DOWN left", "unknown action 'DOWN'"},
        {"5 down", "'down' needs a key name"},
        {"5 down sideways", "unknown key 'sideways'"},
        {"5 up left right", "unexpected 'right'"},
        {"5 press 10", "'press' needs an x and a y"},
        {"5 press ten 10", "'ten' is not a number"},
        {"5 move 10 1,5", "'1,5' is not a number"},
        {"5 release 10 nan", "'nan' is not a number"},
        {"5 release 1 2 3", "unexpected '3'"},
        {"5 background now", "unexpected 'now'"},
        {"5 pad y down", "unknown pad button 'y'"},
        {"5 pad a pressed", "'down' or 'up'"},
        {"5 pad a", "needs a button and down or up"},
        {"1 down right", "frame 1 comes after frame 2 (line 3)"}, // out of frame order
    };
    // The bad line's frame is checked against the line before it, which is on frame 2. Rows
    // starting with 5 are therefore in order and fail for their own reason, while the last row's
    // frame 1 falls behind frame 2.
    for (const Case& c : cases) {
        // Two good lines and a comment first, so the bad line is line 4.
        const std::string text = "1 down left\n# note\n2 up left\n" + std::string(c.line) + "\n6 down right\n";
        try {
            plat::parse_input_script(text, "bad.txt");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const plat::ScriptError& e) {
            const std::string msg = e.what();
            // A match at position 0 means the message starts with the file and line, not merely
            // that it mentions them.
            EXPECT_EQ(msg.rfind("bad.txt:4: ", 0), 0u) << c.line << " -> " << msg;
            EXPECT_NE(msg.find(c.says), std::string::npos) << c.line << " -> " << msg;
        }
    }
}

TEST(InputScript, ScriptErrorIsARuntimeError) {
    EXPECT_THROW(plat::parse_input_script("1 fly", "f.txt"), std::runtime_error);
}
