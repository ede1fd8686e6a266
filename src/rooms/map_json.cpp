/*
 * Guards the loader against JSON that is nested too deep and against messages that grow too long.
 * check_nesting runs the library's event parser over the text with a NestingCheck, which keeps one
 * frame for each list or object still open. The excerpt functions shorten what a message quotes,
 * and both rely on cut.
 */
#include "rooms/map_json.hpp"

#include <stdexcept>
#include <vector>

namespace rooms {

namespace {

using json = nlohmann::json;

constexpr std::size_t kExcerptChars = 40;

// The length counts bytes, not characters, and the three dots come on top of it.
std::string cut(std::string s, std::size_t chars = kExcerptChars) {
    if (s.size() <= chars) return s;
    s.resize(chars);
    // Not in the middle of a character.
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xc0) == 0x80) s.pop_back();
    // The loop above took off the trailing bytes of a multi-byte character, so its first byte goes
    // too; a character that ended exactly at the cut is dropped with them.
    if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0xc0) s.pop_back();
    return s + "...";
}

// Walks the text without building it, keeping only the path to where it is.
class NestingCheck {
public:
    explicit NestingCheck(const std::string& name) : name_(name) {}

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(json::number_integer_t) { return value(); }
    bool number_unsigned(json::number_unsigned_t) { return value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return value(); }
    bool string(json::string_t&) { return value(); }
    bool binary(json::binary_t&) { return value(); }
    bool start_object(std::size_t) { return open(false); }
    bool start_array(std::size_t) { return open(true); }
    // Remembered until the next key, so that path() can name the member being read.
    bool key(json::string_t& k) {
        frames_.back().key = k;
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // Returning false ends the walk quietly; the full parse afterwards meets the same fault and
    // reports it.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    struct Frame {
        bool list = false;
        std::size_t index = 0;
        std::string key;
    };

    // Counts finished values, so in a list the index is that of the value now being read.
    bool value() {
        if (!frames_.empty() && frames_.back().list) ++frames_.back().index;
        return true;
    }
    // Tested before the push: with 80 frames open, the 81st list or object is refused, and path()
    // tells where it would have started.
    bool open(bool list) {
        if (frames_.size() >= static_cast<std::size_t>(kMaxMapNesting))
            throw std::runtime_error(name_ + ": " + path() + ": lists and objects lie more than " +
                                     std::to_string(kMaxMapNesting) + " deep inside each other; a map needs far fewer");
        frames_.push_back({list, 0, {}});
        return true;
    }
    // The closed list or object is itself a value of whatever holds it, hence the call to value()
    // after the pop.
    bool close() {
        frames_.pop_back();
        return value();
    }
    // The first steps and the last, which say where in the map it starts and what it is.
    std::string path() const {
        // With 80 frames open it prints frames 0 to 7, the dots, then 77 to 79. Up to 12 frames
        // are printed whole, as skipping a single one would save nothing.
        constexpr std::size_t kHead = 8, kTail = 3;
        std::string out;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (i == kHead && frames_.size() > kHead + kTail + 1) {
                out += " ... ";
                i = frames_.size() - kTail;
            }
            const Frame& f = frames_[i];
            if (f.list) out += "[" + std::to_string(f.index) + "]";
            else out += (out.empty() || out.back() == ' ' ? "" : ".") + cut(f.key);
        }
        return out.empty() ? "the top" : out;
    }

    const std::string& name_;
    std::vector<Frame> frames_;
};

} // namespace

void check_nesting(std::string_view text, const std::string& name) {
    NestingCheck check(name);
    json::sax_parse(text.begin(), text.end(), &check);
}

std::string excerpt(const json& value) {
    if (value.is_array()) return "a list of " + std::to_string(value.size()) + (value.size() == 1 ? " value" : " values");
    if (value.is_object()) return "an object";
    const json flat = value.is_string() ? json(cut(value.get<std::string>())) : value;
    // Bytes that are not valid UTF-8 are replaced, because the library's default is to throw,
    // which would lose the message being built.
    return flat.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string library_message(const std::exception& e) { return cut(e.what(), 160); }

} // namespace rooms

