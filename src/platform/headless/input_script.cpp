/*
 * Turns the text of an input script into a list of events. The text is cut into lines, each line
 * is stripped of its comment and split into words, and the words are read as a frame number, an
 * action and that action's arguments. The first mistake throws a ScriptError naming file and line,
 * so a caller gets either the whole list or none of it.
 */
#include "platform/headless/input_script.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/number_text.hpp"

namespace plat {

namespace {

// The size is written out: an extra entry without raising it does not compile, and a size too
// large leaves entries with empty names. The error text in parse_line repeats these names and must
// be kept in step.
constexpr std::array<std::pair<std::string_view, PadButton>, 10> kPadButtons = {{
    {"a", PadButton::A}, {"b", PadButton::B}, {"x", PadButton::X}, {"start", PadButton::Start},
    {"lb", PadButton::LB}, {"rb", PadButton::RB}, {"dpad_left", PadButton::DpadLeft},
    {"dpad_right", PadButton::DpadRight}, {"dpad_up", PadButton::DpadUp}, {"dpad_down", PadButton::DpadDown},
}};

// The words are views into the line, so they are valid only while the script text is. Runs of
// spaces and tabs count as one gap, and a blank line gives no words.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

class LineReader {
public:
    // Keeps a reference to the file name, which must outlive the reader.
    LineReader(const std::string& file, int line) : file_(file), line_(line) {}

    // Because this never returns, callers can use a value right after the check that would have
    // failed, as parse_line does with the key.
    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError(file_ + ":" + std::to_string(line_) + ": " + what);
    }

    long frame(std::string_view word) const {
        long value = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The end must be the word's end, or "12x" would pass as 12. The value test turns away 0
        // and -3, and a number too big for a long comes back as an error code.
        if (ec != std::errc() || end != word.data() + word.size() || value < 1)
            fail("the frame '" + std::string(word) + "' is not a whole number of 1 or more");
        return value;
    }

    double real(std::string_view word) const {
        double value = 0;
        // Read without the process locale, so "0.5" reads the same everywhere.
        if (!parse_number(word, value) || !std::isfinite(value))
            fail("'" + std::string(word) + "' is not a number");
        return value;
    }

    // The count includes the frame and the action, so press takes 4. "5 press 10" is too short,
    // while "5 press 10 20 30" is refused naming '30'. Both messages read words[1], so at least
    // two words must be there already.
    void expect_count(const std::vector<std::string_view>& words, std::size_t count, const char* usage) const {
        if (words.size() < count) fail(std::string("'") + std::string(words[1]) + "' needs " + usage);
        if (words.size() > count)
            fail("unexpected '" + std::string(words[count]) + "' after '" + std::string(words[1]) + "' (it takes " + usage + ")");
    }

private:
    const std::string& file_;
    int line_;
};

// Needs at least one word. The line field is left for the caller to fill in.
ScriptEvent parse_line(const std::vector<std::string_view>& words, const LineReader& in) {
    ScriptEvent ev;
    ev.frame = in.frame(words[0]);
    if (words.size() < 2) in.fail("the frame number must be followed by what happens (down, up, press, move, release, background or pad)");
    const std::string_view verb = words[1];
    if (verb == "down" || verb == "up") {
        in.expect_count(words, 3, "a key name");
        ev.verb = verb == "down" ? ScriptEvent::Verb::Down : ScriptEvent::Verb::Up;
        const auto key = key_from_name(words[2]);
        if (!key) {
            in.fail("unknown key '" + std::string(words[2]) +
                    "' (keys: left right up down L S R M E 1 2 3 4 back enter space escape f11)");
        }
        ev.key = *key;
    } else if (verb == "press" || verb == "move" || verb == "release") {
        in.expect_count(words, 4, "an x and a y in overlay units");
        ev.verb = verb == "press" ? ScriptEvent::Verb::Press
                : verb == "move"  ? ScriptEvent::Verb::Move
                                  : ScriptEvent::Verb::Release;
        ev.x = in.real(words[2]);
        ev.y = in.real(words[3]);
    } else if (verb == "background") {
        in.expect_count(words, 2, "nothing more");
        ev.verb = ScriptEvent::Verb::Background;
    } else if (verb == "pad") {
        in.expect_count(words, 4, "a button and down or up");
        ev.verb = ScriptEvent::Verb::Pad;
        bool known = false;
        for (const auto& [name, button] : kPadButtons) {
            if (name == words[2]) {
                ev.button = button;
                known = true;
            }
        }
        if (!known) {
            in.fail("unknown pad button '" + std::string(words[2]) +
                    "' (buttons: a b x start lb rb dpad_left dpad_right dpad_up dpad_down)");
        }
        if (words[3] != "down" && words[3] != "up") in.fail("a pad button goes 'down' or 'up', not '" + std::string(words[3]) + "'");
        ev.button_down = words[3] == "down";
    } else {
        in.fail("unknown action '" + std::string(verb) + "' (expected down, up, press, move, release, background or pad)");
    }
    return ev;
}

} // namespace

std::vector<ScriptEvent> parse_input_script(std::string_view text, const std::string& file_name) {
    std::vector<ScriptEvent> events;
    int line_no = 0;
    std::size_t pos = 0;
    // The position may equal the size, so text ending in a newline yields one last empty line,
    // which is skipped. After the last line the position goes one past the size, which ends the
    // loop.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Blank and comment lines are counted too, so the numbers in messages match the file.
        ++line_no;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // With Windows line ends the return would otherwise stick to the last word, and "L\r" is
        // no known key.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto words = split_words(line);
        if (words.empty()) continue;
        const LineReader in(file_name, line_no);
        ScriptEvent ev = parse_line(words, in);
        // The player cannot act in a frame that has gone by; a line out of order is a slip.
        if (!events.empty() && ev.frame < events.back().frame)
            in.fail("frame " + std::to_string(ev.frame) + " comes after frame " + std::to_string(events.back().frame) +
                    " (line " + std::to_string(events.back().line) + "); lines stand in frame order");
        // Kept so that a later line out of order can name the line it clashes with.
        ev.line = line_no;
        events.push_back(ev);
    }
    return events;
}

} // namespace plat
