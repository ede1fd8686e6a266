/*
 * Keeps every loaded language in one registry and answers lookups for words, fonts, layout numbers
 * and art. add_language() fills the registry; the lookups take a Lang that points into it and
 * mostly hand back views of the record's own data. What a language lacks comes from the source
 * language's record or from the English passed in. Missing words and sprites go through one
 * warning function that drops repeats.
 */
#include "shell/lang.hpp"

#include <iostream>
#include <memory>
#include <set>

#include "platform/assets.hpp"

namespace shell {

namespace {

// Loaded once and never let go: every Lang points into these records.
struct Registry {
    // Held by pointer so that a record keeps its address when this vector grows; a Lang taken
    // earlier would dangle otherwise.
    std::vector<std::unique_ptr<Language>> owned;
    std::vector<Lang> by_number;
    std::set<std::string, std::less<>> warned;
    std::function<void(const std::string&)> sink;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Says `message` once in the run, however often it is asked for.
void warn_once(const std::string& message) {
    Registry& r = registry();
    // The whole message is the key, so the same gap in two languages is told once for each.
    if (!r.warned.insert(message).second) return;
    if (r.sink) r.sink(message);
    else std::cerr << "morbrindle: " << message << "\n";
}

// Tries the language, then the source language, skipping a null one, so the English entry is found
// even with no language chosen.
template <class Map>
auto find_in(Lang l, const Map& (*of)(const Language&), std::string_view key) -> const typename Map::mapped_type* {
    for (Lang from : {l, source_language()}) {
        if (!from) continue;
        const Map& m = of(*from);
        if (auto it = m.find(key); it != m.end()) return &it->second;
    }
    return nullptr;
}

const auto& fonts_of(const Language& l) { return l.fonts; }
const auto& layout_of(const Language& l) { return l.layout; }

} // namespace

void add_language(Language l) {
    Registry& r = registry();
    // A clash of code or number drops the newcomer: the first record added wins.
    for (Lang known : r.by_number)
        if (known->code == l.code || known->number == l.number) return;
    r.owned.push_back(std::make_unique<Language>(std::move(l)));
    const Lang added = r.owned.back().get();
    // Keeps by_number ascending: with 1 and 3 held, a 2 stops at the 3 and goes in before it.
    auto at = r.by_number.begin();
    while (at != r.by_number.end() && (*at)->number < added->number) ++at;
    r.by_number.insert(at, added);
}

std::span<const Lang> languages() { return registry().by_number; }

Lang source_language() {
    for (Lang l : languages())
        if (l->source) return l;
    return nullptr;
}

Lang lang_from_number(double n) {
    for (Lang l : languages())
        if (l->number == n) return l;
    return nullptr;
}

Lang lang_from_code(std::string_view code) {
    for (Lang l : languages())
        if (l->code == code) return l;
    return nullptr;
}

double lang_number(Lang l) { return l ? l->number : 0; }
std::string_view lang_code(Lang l) { return l ? std::string_view(l->code) : std::string_view(); }

std::string catalogue_key(std::string_view context, std::string_view english) {
    if (context.empty()) return std::string(english);
    return std::string(context) + '\x04' + std::string(english);
}

std::string_view tr(Lang l, std::string_view english) { return tr(l, {}, english); }

std::string_view tr(Lang l, std::string_view context, std::string_view english) {
    // The view returned here is the caller's own text, so it lasts only as long as that does.
    if (!l || l->source || english.empty()) return english;
    const std::string key = catalogue_key(context, english);
    if (auto it = l->texts.find(key); it != l->texts.end()) return it->second;
    // Only the first line is quoted: "Paused\nTap to go on" is named as "Paused...".
    std::string shown(english.substr(0, english.find('\n')));
    warn_once(l->code + " has no words for \"" + shown + (shown.size() < english.size() ? "...\"" : "\"") +
              (context.empty() ? "" : " (" + std::string(context) + ")") + "; showing the English");
    return english;
}

const std::string& font(Lang l, std::string_view role) {
    // A reference is returned, so the empty answer needs a string that outlives the call.
    static const std::string none;
    const std::string* f = find_in(l, fonts_of, role);
    return f ? *f : none;
}

std::span<const double> layout(Lang l, std::string_view key) {
    const std::vector<double>* v = find_in(l, layout_of, key);
    if (v) return *v;
    return {};
}

double layout_number(Lang l, std::string_view key, double otherwise) {
    const std::span<const double> v = layout(l, key);
    return v.empty() ? otherwise : v.front();
}

std::span<const ArtPiece> art(const plat::Manifest& assets, Lang l, std::string_view key) {
    if (!l) return {};
    if (auto it = l->art.find(key); it != l->art.end()) {
        // One missing sprite rejects the language's whole list, so pieces of two languages never
        // mix. The loop still runs on, to name each missing sprite.
        bool whole = true;
        for (const ArtPiece& p : it->second) {
            if (assets.sprite(p.sprite) >= 0) continue;
            warn_once(l->code + " has no sprite " + p.sprite + "; showing the English " + std::string(key));
            whole = false;
        }
        if (whole) return it->second;
    }
    const Lang en = source_language();
    if (!en) return {};
    const auto it = en->art.find(key);
    if (it == en->art.end()) return {};
    return it->second;
}

std::string worded_sprite(const plat::Manifest& assets, Lang l, std::string_view english) {
    if (!l || l->source) return std::string(english);
    std::string own;
    // A name from the record is taken whole; otherwise "sp_play" with the prefix "sp_POR_" becomes
    // "sp_POR_play".
    if (auto it = l->sprites.find(english); it != l->sprites.end()) own = it->second;
    else own = l->sprite_prefix + std::string(english.starts_with("sp_") ? english.substr(3) : english);
    if (assets.sprite(own) >= 0) return own;
    warn_once(l->code + " has no sprite " + own + "; showing " + std::string(english));
    return std::string(english);
}

void set_language_warnings(std::function<void(const std::string&)> sink) {
    Registry& r = registry();
    r.sink = std::move(sink);
    // Forgetting what was said lets the new sink hear warnings that came before it.
    r.warned.clear();
}

} // namespace shell
