// The languages the game speaks. Each is data: a record (assets/lang/CODE.json: its name, the
// number the settings keep, its fonts, the places and sizes that differ from English, its worded
// art) and a catalogue of its words built from its PO file. English is the key of every text and
// the fallback for whatever a language lacks. Start-up loads the records once; every screen
// reads the record of the player's language and never asks which language it is.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {
class Manifest;
}

namespace shell {

// One picture of a worded piece of art: which sprite, how high and how large.
struct ArtPiece {
    std::string sprite;
    double y = 0, scale = 1;
};

struct Language {
    std::string code;        // "POR": what the state dump reports
    std::string name;        // in the language itself
    double number = 0;       // as the settings store it under language/set
    bool source = false;     // the language of the keys (English): its catalogue is its keys
    std::string plate;       // its plate on the language screen; empty: not offered there
    std::string sprite_prefix; // "sp_POR_": put before an English sprite's name without "sp_"
    std::map<std::string, std::string, std::less<>> sprites; // English sprite -> its own
    std::map<std::string, std::string, std::less<>> fonts;   // text role -> font
    std::map<std::string, std::vector<double>, std::less<>> layout; // place or size -> numbers
    std::map<std::string, std::vector<ArtPiece>, std::less<>> art;  // worded picture -> pieces
    std::unordered_map<std::string, std::string> texts;             // catalogue key -> words
};

// A chosen language; nullptr while none is chosen.
using Lang = const Language*;

// Reads every record in `dir` (CODE.json) with its catalogue (texts/CODE.json). A record whose
// code or number is already known is left out, so loading a folder twice changes nothing.
// Returns one line per record that could not be read; the others load all the same.
std::vector<std::string> load_languages(const std::filesystem::path& dir);
// Reads one record from its JSON text; throws std::runtime_error saying what is wrong.
Language parse_language(std::string_view record_json, std::string_view catalogue_json);

// Adds a language as load_languages() does; one whose code or number is known is left out.
void add_language(Language l);

// The loaded languages by their stored numbers.
std::span<const Lang> languages();
// English, or nullptr before any record is loaded.
Lang source_language();

// By the stored number or the code; nullptr for none known.
Lang lang_from_number(double n);
Lang lang_from_code(std::string_view code);
double lang_number(Lang l);
std::string_view lang_code(Lang l); // empty for none

// The words for an English text (optionally with the context that tells apart two texts that
// are alike in English). A language that lacks them shows the English, and stderr names the
// text once. With no language chosen, the English.
std::string_view tr(Lang l, std::string_view english);
std::string_view tr(Lang l, std::string_view context, std::string_view english);
// The catalogue's key of a text: the context, the EOT character and the English, as gettext has it.
std::string catalogue_key(std::string_view context, std::string_view english);

// The font of a text role ("heading", "name", "label", "body", "small"), English's where the
// language names none.
const std::string& font(Lang l, std::string_view role);
// The numbers of a place or size ("pause.heading_y", "transition.completed"); English's where
// the language gives none, and no numbers at all where neither does.
std::span<const double> layout(Lang l, std::string_view key);
// The first number of layout(), or `otherwise`.
double layout_number(Lang l, std::string_view key, double otherwise = 0);
// The pieces of a worded picture: the language's, or English's where it has none or the assets
// lack one of its sprites (named once on stderr). None while no language is chosen.
std::span<const ArtPiece> art(const plat::Manifest& assets, Lang l, std::string_view key);

// The language's own sprite for English art with words on it: its record's name for it, else
// its prefix before the name. Where the assets lack that sprite, the English one, and stderr
// names the missing sprite once.
std::string worded_sprite(const plat::Manifest& assets, Lang l, std::string_view english);

// Where warnings go (stderr); a test may listen in.
void set_language_warnings(std::function<void(const std::string&)> sink);

} // namespace shell
