/*
 * Turns the argument list into checked Options and builds the two texts that describe them, the
 * help output and the manual page. parse_options walks the arguments once, throws CliError at the
 * first bad one, and then checks how the options combine. The option and exit status tables feed
 * both usage() and man_page(), but the parser does not read them, so a new option needs a branch
 * in parse_options as well as a row in kOptionHelp. Retired names are the exception: parser and
 * help table both take them from kRetiredOptions.
 */
#include "app/cli.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/player_options.hpp"
#include "shell/records.hpp"
#include "shell/settings.hpp"

namespace app {

namespace {

// from_chars stops at the first character that does not fit, so comparing p with end is what makes
// "12x" fail; " 12" and "+12" fail too, as does a number too large for T. On "12x" `out` already
// holds 12 although the answer is false, so callers must not use it after a failure.
template <class T>
bool whole(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}

// Empty parts are dropped: "a,,b," gives a and b, and "," gives an empty list.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        if (!part.empty()) out.push_back(part);
    return out;
}

// Options that once did something and now do nothing; they stay accepted, so that the scripts
// written for them still run.
constexpr const char* kRetiredOptions[] = {"--no-coasting"};

// A name added to kRetiredOptions is accepted by the parser at once, but its help row must be
// added by hand, since kOptionHelp picks its entry by index.
bool retired(const std::string& option) {
    return std::find(std::begin(kRetiredOptions), std::end(kRetiredOptions), option) != std::end(kRetiredOptions);
}

} // namespace

// The one list of options: --help prints it, and the manual page is made from it.
struct OptionHelp {
    const char* name;
    const char* value; // what follows the option, or ""
    const char* text;
};

// Rows appear in this order in both texts. Defaults quoted here, such as 1920x1080, are typed by
// hand and must follow the initial values in Options.
constexpr OptionHelp kOptionHelp[] = {
    {"--headless", "", "run without a window or sound; needs --frames"},
    {"--frames", "N", "headless: run N frames, then print the state as JSON"},
    {"--room", "NAME", "start in room NAME instead of the language choice"},
    {"--map", "FILE", "play the map FILE as the room named by --room (level_1 if none)"},
    {"--display", "WxH", "headless: the display size the view is fitted to (1920x1080)"},
    {"--save-dir", "DIR", "keep the progress, options, records and ghosts (see FILES in the manual) in DIR"},
    {"--input", "FILE", "headless: the input script (FRAME VERB ARGS per line)"},
    {"--seed", "S", "seed the random generator with S (a whole number)"},
    {"--dump", "KIND[,KIND]", "headless: list the instances of these kinds with their fields"},
    {"--shot", "FILE.png", "headless: write the last frame's picture to FILE.png"},
    {"--shot-room", "", "with --shot: picture the whole room, not just the view"},
    {"--touch-only", "", "headless: play as on a phone, whose only input is its touch screen"},
    {kRetiredOptions[0], "", "no effect (accepted so that older scripts still run)"},
    {"--dev", "", "place the developer shortcuts (screenshots, room jumps)"},
    {"--help", "", "show this help"},
    {"--version", "", "show the version"},
};

// What the exit status tells, for --help and the manual page alike.
struct ExitStatusHelp {
    const char* status;
    const char* text;
};

constexpr ExitStatusHelp kExitStatus[] = {
    {"0", "the game ended normally"},
    {"1", "the run failed: damaged game files, a broken map, a picture that cannot be written"},
    {"2", "a bad argument: an unknown option, an empty or bad value, a file named by an option that is "
          "missing or no plain file, an input script with a bad line"},
};

// The files the game keeps for the player, for the manual's FILES.
struct FileHelp {
    const char* name;
    const char* text;
};
// Read by man_page() alone. Names taken from constants follow a rename by themselves; the ghost
// file's name is a literal and does not.
constexpr FileHelp kSettingsFiles[] = {
    {shell::kSettingsFile, "The progress through the levels and the language chosen."},
    {plat::kOptionsFileName, "The player's options: the sound and its loudness, fullscreen and window scale, the "
                             "on-screen keys, the controls and the assists; a key that is missing or cannot be read "
                             "keeps its default."},
    {shell::kRecordsFile, "The player's records: each level's best time, fewest deaths, deaths and finishes, and the "
                          "best time for the whole campaign; tries with assists are kept apart."},
    {"ghost_N.bin", "The ghost of level N's best try, drawn faint in later tries of that level."},
};

std::string usage() {
    std::string out = "usage: morbrindle [options]\n";
    for (const OptionHelp& o : kOptionHelp) {
        // An option without a value has "" here, whose first character is the terminating zero, so
        // *o.value is false and no stray space is added.
        std::string left = std::string("  ") + o.name + (*o.value ? std::string(" ") + o.value : "");
        // Pads the left column to 24 characters but keeps at least one space before the text: "
        // --headless" grows from 12 to 24, while a left part of 30 would become 31.
        left.resize(std::max<std::size_t>(left.size() + 1, 24), ' ');
        out += left + o.text + "\n";
    }
    out += "exit status:\n";
    for (const ExitStatusHelp& e : kExitStatus) out += std::string("  ") + e.status + "  " + e.text + "\n";
    return out;
}

namespace {

// Text for troff: a leading dot or quote would be read as a request, a backslash as an escape,
// and '-' must be \- to stay a minus sign that can be searched and pasted.
std::string troff(std::string_view text) {
    // Built into a new string one character at a time, so the backslashes added here are not
    // escaped again: "--dev" becomes "\-\-dev".
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // \& prints nothing but moves the dot or quote away from the start of the line. Only the first
    // character is guarded, so the text must be a single line.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

} // namespace

// Table texts go through troff(), while the literals here are already escaped by hand; passing a
// literal through troff() as well would print its backslashes.
std::string man_page(const std::string& version) {
    std::string m;
    m += ".TH MORBRINDLE 6 \"\" \"morbrindle " + troff(version) + "\" \"Games\"\n";
    m += ".SH NAME\nmorbrindle \\- a small 2D puzzle\\-platformer\n";
    m += ".SH SYNOPSIS\n.B morbrindle\n.RI [ options ]\n";
    m += ".SH DESCRIPTION\n"
         "A box\\-shaped hero runs, jumps, climbs ladders and swims through twenty vertically scrolling "
         "levels, collecting every Milky\\-Stone to open each exit. Started without options, the game "
         "opens a window; arrow keys, Enter, Space and Escape, the mouse, touch screens and gamepads play it.\n"
         ".PP\nWith \\fB\\-\\-headless\\fR it runs without a window or sound, as fast as it can, and prints "
         "its state as one JSON object: tests, level replays and tools use this form.\n";
    m += ".SH OPTIONS\n";
    for (const OptionHelp& o : kOptionHelp) {
        m += ".TP\n.B " + troff(o.name);
        // The font changes stay outside troff(), which would turn \fI into visible text.
        if (*o.value) m += " \\fI" + troff(o.value) + "\\fR";
        m += "\n" + troff(o.text) + "\n";
    }
    m += ".SH FILES\n";
    // \% keeps troff from breaking a path across lines.
    for (const FileHelp& f : kSettingsFiles)
        m += ".TP\n.I \\%$XDG_DATA_HOME/morbrindle/" + troff(f.name) + "\n" + troff(f.text) + "\n";
    // Both install folders are written right after "/usr/", so they must be relative to the
    // prefix, with no leading slash.
    m += ".TP\n.I \\%/usr/" + troff(MORBRINDLE_INSTALL_DATADIR) + "\n"
         "The game's pictures, sounds, fonts, texts and level maps, for the game installed as "
         "\\fI\\%/usr/" + troff(MORBRINDLE_INSTALL_GAMESDIR) + "/morbrindle\\fR; installed below another "
         "prefix, the game looks in the same place below that prefix.\n"
         ".PP\n\\fI$XDG_DATA_HOME\\fR is \\fI\\%~/.local/share\\fR on most systems. Each settings file is saved "
         "through a temporary file and a rename; all of these files are kept in the folder "
         "\\fB\\-\\-save\\-dir\\fR names when it is given.\n";
    m += ".SH ENVIRONMENT\n.TP\n.B MORBRINDLE_ASSETS\nThe folder holding the game's assets (manifest.json), "
         "when they are not installed beside the executable.\n";
    m += ".SH EXIT STATUS\n";
    for (const ExitStatusHelp& e : kExitStatus) m += ".TP\n.B " + std::string(e.status) + "\n" + troff(e.text) + "\n";
    return m;
}

// A repeated option overrides its earlier value, and a second --dump replaces the first list.
// --help does not end the walk, so an unknown option after it still throws.
Options parse_options(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound before value() moves i, so `a` still names the option, not its value, in the error
        // messages.
        const std::string& a = args[i];
        // An empty value is never meant: a shell variable that was not set, most likely.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw CliError{a + " needs a value"};
            if (args[i + 1].empty()) throw CliError{a + ": the value is empty"};
            // Steps past the value so that the loop does not read it as an option. It is taken as
            // it stands, even when it begins with dashes.
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--frames") {
            const std::string& v = value();
            // Negative counts are refused because -1 in Options means that --frames was not given;
            // 0 is a valid count.
            if (!whole(v, o.frames) || o.frames < 0) throw CliError{"--frames: not a whole number of frames: " + v};
        } else if (a == "--room") {
            o.room = value();
        } else if (a == "--display") {
            const std::string& v = value();
            auto x = v.find('x');
            // The npos test must come first, since x + 1 is used to cut the height. "1920x1080"
            // splits at position 4; "800x600x2" fails because "600x2" is not a whole number. Each
            // side must lie between 1 and 100000.
            if (x == std::string::npos || !whole(v.substr(0, x), o.display_w) || !whole(v.substr(x + 1), o.display_h) ||
                o.display_w <= 0 || o.display_h <= 0 || o.display_w > 100000 || o.display_h > 100000)
                throw CliError{"--display: expected WIDTHxHEIGHT in pixels, such as 1920x1080, not " + v};
            // The size has defaults, so its value alone cannot tell the check below that the
            // option was used.
            o.display_given = true;
        } else if (a == "--save-dir") {
            o.save_dir = value();
        } else if (a == "--input") o.input_file = value();
        else if (a == "--seed") {
            const std::string& v = value();
            // Unsigned, so "-1" is refused. It is stored only after a full parse, and the optional
            // in Options keeps a seed of 0 apart from no seed.
            std::uint64_t s;
            if (!whole(v, s)) throw CliError{"--seed: not a whole number: " + v};
            o.seed = s;
        } else if (a == "--dump") {
            o.dump_kinds = split(value(), ',');
            // value() has already refused an empty argument; this catches one made of separators
            // only, such as ",".
            if (o.dump_kinds.empty()) throw CliError{"--dump: no kind is named"};
        } else if (a == "--shot") {
            o.shot = value();
        } else if (a == "--shot-room") o.shot_whole_room = true;
        else if (a == "--touch-only") o.touch_only = true;
        else if (retired(a)) continue; // accepted, and nothing to do
        else if (a == "--map") o.map_file = value();
        else if (a == "--dev") o.dev = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--help-man") o.help_man = true; // for the build, which makes the manual page
        else throw CliError{"unknown option " + a + " (see --help)"};
    }
    // Requests for information skip the combination checks, so --help together with --frames 5 is
    // fine without --headless.
    if (o.help || o.version || o.help_man) return o;
    if (o.headless && o.frames < 0) throw CliError{"--headless needs --frames N"};
    if (!o.headless) {
        // Finds the first headless-only option in this fixed order, whatever the order on the
        // command line, so the error names just one. --frames 0 counts as given.
        const char* only = o.frames >= 0 ? "--frames" : !o.input_file.empty() ? "--input"
                         : !o.dump_kinds.empty() ? "--dump" : !o.shot.empty() ? "--shot" : o.display_given ? "--display"
                         : o.touch_only ? "--touch-only" : nullptr;
        if (only) throw CliError{std::string(only) + " works only with --headless"};
    }
    // Applies to both modes, but a windowed run with --shot has already been stopped above.
    if (o.shot_whole_room && o.shot.empty()) throw CliError{"--shot-room needs --shot FILE.png"};
    return o;
}

} // namespace app
