/*
 * Turns a parsed text file into a Tune: settings, voices, and for each voice a list of notes
 * placed on the step grid. parse_tune reads the top settings, then all voices, then patterns and
 * the song order, because a pattern line is valid only if its voice is known. The order is then
 * unrolled into one token stream per voice, with all streams equally long, and to_events turns
 * each stream into notes. Working on the whole stream lets a '-' at the start of a pattern hold a
 * note from the pattern before. The first problem throws through TextFile::fail, so no partial
 * tune is returned.
 */
#include "synth/tune.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <sstream>

namespace synth {

namespace {

// Carries its own line because a voice may span several lines of a pattern, and a bad note should
// be reported where it was written.
struct Token {
    std::string text;
    int line = 0;
};

struct Pattern {
    std::string name;
    int line = 0;
    // Shared length of all voices in the pattern, one step per token; parse_tune refuses a pattern
    // whose voices differ.
    long steps = 0;
    std::map<std::string, std::vector<Token>> voices;
};

// Tokens are separated by blanks, so "E5 - | C6" gives three tokens. A '|' is dropped only when it
// stands alone; in "E5|C6" it stays part of one token, which is not a valid note.
std::vector<Token> split_tokens(const Entry& e) {
    std::vector<Token> out;
    std::istringstream in(e.value);
    std::string t;
    while (in >> t) {
        if (t != "|") out.push_back(Token{t, e.line});
    }
    return out;
}

bool is_drum(char c) { return c == 'k' || c == 's' || c == 'h' || c == 'o'; }

// The defaults in Voice serve as fallbacks, so a key left out keeps the value from the struct.
Voice parse_voice(const TextFile& file, const Section& s) {
    if (s.name.empty()) file.fail(s.line, "a voice needs a name, as in [voice lead]");
    Fields f(file, s);
    Voice v;
    v.name = s.name;
    // "drums" is accepted as a wave in the text but is no Wave value, so it is added to the
    // choices here and kept away from wave_from_name below.
    std::vector<std::string> waves = wave_names();
    waves.push_back("drums");
    const std::string wave = f.word("wave", "square", waves);
    v.drums = wave == "drums";
    if (!v.drums) v.wave = wave_from_name(wave);
    v.volume = f.number("volume", v.volume, 0, 1);
    v.duty = f.number("duty", v.duty, 0.01, 0.99);
    v.attack = f.number("attack", v.attack, 0, 5);
    v.decay = f.number("decay", v.decay, 0.001, 10);
    v.sustain = f.number("sustain", v.sustain, 0, 1);
    v.release = f.number("release", v.release, 0, 5);
    v.gate = f.number("gate", v.gate, 0.05, 1);
    v.vibrato_depth = f.number("vibrato_depth", v.vibrato_depth, 0, 0.5);
    v.vibrato_speed = f.number("vibrato_speed", v.vibrato_speed, 0, 50);
    v.vibrato_delay = f.number("vibrato_delay", v.vibrato_delay, 0, 10);
    v.lpf_cutoff = f.number("lpf_cutoff", v.lpf_cutoff, 0, 20000);
    v.transpose = static_cast<int>(f.integer("transpose", 0, -48, 48));
    f.finish();
    return v;
}

// One voice's tokens for the whole song, turned into notes with their lengths.
std::vector<NoteEvent> to_events(const TextFile& file, const Voice& voice, const std::vector<Token>& tokens) {
    std::vector<NoteEvent> out;
    // True while the latest entry in out is a pitched note that '-' may lengthen. A '.' clears it,
    // so "E5 . -" is an error. Drum hits never set it.
    bool sounding = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const long step = static_cast<long>(i);
        if (t.text == ".") {
            sounding = false;
        } else if (t.text == "-") {
            if (voice.drums) file.fail(t.line, "voice '" + voice.name + "' plays drums, which cannot be held with '-'");
            if (!sounding) file.fail(t.line, "'-' holds a note, but voice '" + voice.name + "' has none sounding here");
            // "E5 - - ." becomes one note at step 0 with steps = 3. out cannot be empty here,
            // since sounding is set only after a note was added.
            ++out.back().steps;
        } else if (voice.drums) {
            // A token longer than one character becomes '?', which is no drum, so "kk" is refused
            // by the same check as an unknown letter.
            const char c = t.text.size() == 1 ? t.text[0] : '?';
            const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            if (!is_drum(lower)) file.fail(t.line, "'" + t.text + "' is not a drum; use k, s, h, o (capital for an accent) or '.'");
            // The drum is stored in lower case, and a changed letter marks the accent: 'K' gives
            // drum 'k' with accent true, 'k' gives accent false.
            out.push_back(NoteEvent{step, 1, 0, lower, lower != c});
        } else {
            double hz = 0;
            if (!note_frequency(t.text, voice.transpose, hz))
                file.fail(t.line, "'" + t.text + "' is not a note; write a name and octave such as C4, F#5 or Bb3, '-' or '.'");
            out.push_back(NoteEvent{step, 1, hz, 0, false});
            sounding = true;
        }
    }
    return out;
}

} // namespace

bool note_frequency(const std::string& token, int transpose, double& hz) {
    // Semitones above C, not above A, because octave numbers change at C: B3 is followed by C4.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (token.size() < 2 || token.size() > 3 || token[0] < 'A' || token[0] > 'G') return false;
    int semitone = kSemitone[token[0] - 'A'];
    std::size_t pos = 1;
    if (token[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (token[pos] == 'b') {
        --semitone;
        ++pos;
    }
    // The length test comes first and guards the index: for "C#", pos is 2 and the token ends
    // there, so token[2] is not examined. It also refuses leftovers such as the second 4 in "C44".
    // On failure hz is left untouched.
    if (pos + 1 != token.size() || token[pos] < '0' || token[pos] > '8') return false;
    // A4 gives 12 * 5 + 9 = 69, hence exactly 440 Hz. Bb3 gives 12 * 4 + 10 = 58, eleven semitones
    // lower, about 233.1 Hz. Cb4 gives 59, the same pitch as B3.
    const int midi = 12 * (token[pos] - '0' + 1) + semitone + transpose;
    hz = 440.0 * std::exp2((midi - 69) / 12.0);
    return true;
}

Tune parse_tune(const TextFile& file) {
    Tune tune;
    {
        // parse_text puts the lines before any heading in the first section, even when there are
        // none. The lower limits of tempo and steps_per_beat are above zero because rendering
        // divides by their product.
        Fields f(file, file.sections.front());
        tune.tempo = f.number("tempo", tune.tempo, 20, 400);
        tune.steps_per_beat = static_cast<int>(f.integer("steps_per_beat", tune.steps_per_beat, 1, 16));
        tune.loop = f.flag("loop", tune.loop);
        tune.volume = f.number("volume", tune.volume, 0, 2);
        // integer() works in signed 64 bits, so the seed stops at that type's maximum although it
        // is stored unsigned.
        tune.seed = static_cast<std::uint64_t>(f.integer("seed", 1, 0, std::numeric_limits<std::int64_t>::max()));
        f.finish();
    }

    // Voices first, wherever they stand in the file, so patterns may come before them.
    std::map<std::string, std::size_t> voice_index;
    for (const Section& s : file.sections) {
        if (s.kind != "voice") continue;
        Voice v = parse_voice(file, s);
        if (voice_index.contains(v.name)) file.fail(s.line, "voice '" + v.name + "' is defined twice");
        voice_index[v.name] = tune.voices.size();
        tune.voices.push_back(std::move(v));
    }
    if (tune.voices.empty()) file.fail(1, "a tune needs at least one [voice NAME] section");

    std::map<std::string, Pattern> patterns;
    const Section* song = nullptr;
    for (const Section& s : file.sections) {
        // The empty kind is the top section, which was read above; voices were taken in the first
        // pass.
        if (s.kind.empty() || s.kind == "voice") continue;
        if (s.kind == "song") {
            if (song) file.fail(s.line, "there is already a [song] section on line " + std::to_string(song->line));
            song = &s;
            continue;
        }
        if (s.kind != "pattern") file.fail(s.line, "unknown section kind '" + s.kind + "'; expected voice, pattern or song");
        if (s.name.empty()) file.fail(s.line, "a pattern needs a name, as in [pattern verse]");
        if (patterns.contains(s.name)) file.fail(s.line, "pattern '" + s.name + "' is defined twice");
        Pattern p{s.name, s.line, 0, {}};
        // p.voices is a map sorted by name, so it cannot tell which voice was written first. That
        // voice sets the expected length, and the error message names it as the reference.
        std::vector<std::string> written; // voices in the order the pattern first names them
        for (const Entry& e : s.entries) {
            if (!voice_index.contains(e.key)) file.fail(e.line, "pattern '" + s.name + "' plays voice '" + e.key + "', which is not defined");
            auto more = split_tokens(e);
            // Must run before p.voices[e.key] below, which creates the entry and would make every
            // voice look already seen.
            if (!p.voices.contains(e.key)) written.push_back(e.key);
            auto& list = p.voices[e.key];
            list.insert(list.end(), more.begin(), more.end());
        }
        if (p.voices.empty()) file.fail(s.line, "pattern '" + s.name + "' plays nothing");
        for (const std::string& name : written) {
            const auto& tokens = p.voices[name];
            const long n = static_cast<long>(tokens.size());
            if (name == written.front()) {
                p.steps = n;
            } else if (n != p.steps) {
                // Points at the last line written for the voice, where steps are usually missing
                // or extra. A voice holding only '|' has no tokens, so the heading's line is used.
                const int line = tokens.empty() ? s.line : tokens.back().line;
                file.fail(line, "in pattern '" + s.name + "', voice '" + name + "' has " + std::to_string(n) + " steps but '" +
                                    written.front() + "' has " + std::to_string(p.steps));
            }
        }
        // Reached when every voice holds only '|'. Refusing it means each stored pattern has at
        // least one step.
        if (p.steps == 0) file.fail(s.line, "pattern '" + s.name + "' has no steps");
        patterns.emplace(s.name, std::move(p));
    }
    if (!song) file.fail(1, "a tune needs a [song] section with 'order = PATTERN ...'");

    Fields song_fields(file, *song);
    if (!song_fields.has("order")) file.fail(song->line, "the [song] section needs 'order = PATTERN ...'");
    // Rebuilt as an Entry so that split_tokens can be reused and '|' may also divide the order.
    // text() is what marks "order" as read; has() and line_of() do not, and without it finish()
    // would reject the key.
    const Entry order_entry{song_fields.line_of("order"), "order", song_fields.text("order", "")};
    song_fields.finish();

    // One stream per voice, indexed like tune.voices; tune.notes is filled in the same order, and
    // rendering pairs the two by index.
    std::vector<std::vector<Token>> streams(tune.voices.size());
    for (const Token& t : split_tokens(order_entry)) {
        const auto it = patterns.find(t.text);
        if (it == patterns.end()) file.fail(t.line, "the song plays pattern '" + t.text + "', which is not defined");
        const Pattern& p = it->second;
        for (std::size_t v = 0; v < tune.voices.size(); ++v) {
            const auto mine = p.voices.find(tune.voices[v].name);
            if (mine != p.voices.end()) {
                streams[v].insert(streams[v].end(), mine->second.begin(), mine->second.end());
            } else {
                // A voice the pattern leaves out rests for its full length, which keeps later
                // patterns aligned across voices. If an 8-step pattern without bass follows a
                // 16-step one, the bass stream still reaches 24 tokens. The rest also ends any
                // note held from before.
                streams[v].insert(streams[v].end(), static_cast<std::size_t>(p.steps), Token{".", p.line});
            }
        }
        tune.total_steps += p.steps;
    }
    // Patterns have at least one step, so a zero total means the order held nothing but '|'.
    if (tune.total_steps == 0) file.fail(order_entry.line, "the song order plays no pattern");
    for (std::size_t v = 0; v < tune.voices.size(); ++v) tune.notes.push_back(to_events(file, tune.voices[v], streams[v]));
    return tune;
}

} // namespace synth
