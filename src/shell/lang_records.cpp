// Reading the language records and their catalogues.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "shell/lang.hpp"

namespace shell {

namespace {

using nlohmann::json;

// load_languages() catches this and puts the record's path before the text.
[[noreturn]] void bad(const std::string& what) { throw std::runtime_error(what); }

// A missing key gives a shared null, which callers test for or loop over as empty; a value of the
// wrong type throws, an explicit null included.
const json& member(const json& j, const char* key, json::value_t type) {
    static const json none;
    auto it = j.find(key);
    if (it == j.end()) return none;
    // number_float stands for any number here: the parser keeps 3 as an integer and 3.5 as a
    // float, and both must pass.
    const bool number_wanted = type == json::value_t::number_float;
    if (number_wanted ? !it->is_number() : it->type() != type) bad(std::string("\"") + key + "\" has the wrong type");
    return *it;
}

std::string text_of(const json& j, const char* key) {
    const json& v = member(j, key, json::value_t::string);
    return v.is_null() ? std::string() : v.get<std::string>();
}

void read_names(const json& j, const char* key, std::map<std::string, std::string, std::less<>>& into) {
    for (const auto& [name, value] : member(j, key, json::value_t::object).items()) {
        if (!value.is_string()) bad(std::string(key) + "." + name + " is not a text");
        into[name] = value.get<std::string>();
    }
}

// A place or size is one number or a list of them.
void read_layout(const json& j, Language& l) {
    for (const auto& [name, value] : member(j, "layout", json::value_t::object).items()) {
        // The entry is made before any number is read, so an empty list still counts as the
        // language's own and layout() does not turn to English for it.
        std::vector<double>& numbers = l.layout[name];
        // A lone number is wrapped in a list, so 12 reads the same as [12].
        for (const json& n : value.is_array() ? value : json::array({value})) {
            if (!n.is_number()) bad("layout." + name + " is not a number or a list of numbers");
            numbers.push_back(n.get<double>());
        }
    }
}

void read_art(const json& j, Language& l) {
    for (const auto& [name, pieces] : member(j, "art", json::value_t::object).items()) {
        if (!pieces.is_array()) bad("art." + name + " is not a list of pieces");
        for (const json& p : pieces) {
            if (!p.is_object()) bad("art." + name + " holds a piece that is not an object");
            // A piece must give its y, since get<double>() throws on the null of a missing key;
            // scale may be left out and is then 1.
            ArtPiece piece{text_of(p, "sprite"), member(p, "y", json::value_t::number_float).get<double>(),
                           p.value("scale", 1.0)};
            if (piece.sprite.empty()) bad("art." + name + " holds a piece with no sprite");
            // The entry is made only with its first piece, so an empty list leaves none and art()
            // shows the English.
            l.art[name].push_back(std::move(piece));
        }
    }
}

// A file that cannot be opened reads as empty: as a catalogue that means no words, as a record it
// fails to parse.
std::string read_text_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

Language parse_language(std::string_view record_json, std::string_view catalogue_json) {
    // With exceptions off, broken JSON gives a discarded value, which is no object either, so one
    // check covers both.
    const json j = json::parse(record_json, nullptr, false);
    if (!j.is_object()) bad("the record is not a JSON object");
    Language l;
    l.code = text_of(j, "code");
    if (l.code.empty()) bad("the record has no \"code\"");
    const json& number = member(j, "number", json::value_t::number_float);
    // 0 is what lang_number() gives for no language, so no record may claim it.
    if (number.is_null() || number.get<double>() <= 0) bad("the record has no \"number\" above 0");
    l.number = number.get<double>();
    l.name = text_of(j, "name");
    l.source = j.value("source", false);
    l.plate = text_of(j, "plate");
    l.sprite_prefix = text_of(j, "sprite_prefix");
    read_names(j, "sprites", l.sprites);
    read_names(j, "fonts", l.fonts);
    read_layout(j, l);
    read_art(j, l);
    if (catalogue_json.empty()) return l;
    const json c = json::parse(catalogue_json, nullptr, false);
    if (!c.is_object()) bad("its catalogue is not a JSON object");
    // Empty words are left out, so tr() finds no entry and shows the English instead of a blank.
    for (const auto& [key, words] : member(c, "texts", json::value_t::object).items())
        if (words.is_string() && !words.get<std::string>().empty()) l.texts[key] = words.get<std::string>();
    return l;
}

std::vector<std::string> load_languages(const std::filesystem::path& dir) {
    std::vector<std::string> problems;
    std::error_code ec;
    std::vector<std::filesystem::path> records;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json" && e.is_regular_file(ec)) records.push_back(e.path());
    // A folder that cannot be opened sets ec and yields no entries, so this one line is the whole
    // answer.
    if (ec) return {dir.string() + ": " + ec.message()};
    // Folder order is unspecified, and add_language() keeps the first of two records that clash;
    // sorting makes the winner the same on each run.
    std::sort(records.begin(), records.end());
    for (const std::filesystem::path& p : records) {
        try {
            // A record that throws never reaches add_language(), so no half-read one is registered
            // and the loop goes on to the next.
            add_language(parse_language(read_text_file(p), read_text_file(dir / "texts" / p.filename())));
        } catch (const std::exception& e) {
            problems.push_back(p.string() + ": " + e.what());
        }
    }
    return problems;
}

} // namespace shell
