/*
 * Replaces each external tileset entry and each templated object with the contents of the file it
 * names, in place in the map's JSON. Tilesets go first, and embed notes where each one's numbers
 * start; the walk through the layers then uses those notes to renumber tile objects that come from
 * templates, adding a tileset when the map has not noted the one a template uses. Both sorts of
 * file are read through one cache shared by the whole process, guarded by a mutex and checked
 * against each file's time and size. The first fault throws and ends the run.
 */
#include "rooms/map_references.hpp"

#include "platform/input_file.hpp"
#include "rooms/map_bounds.hpp"
#include "rooms/map_json.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace rooms {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The low 28 bits hold the tile number. map_gid carries the top four over unchanged, since Tiled
// keeps its flip and rotation flags there.
constexpr std::uint32_t kGidMask = 0x0fffffffu;

// Tileset and template files as read and parsed, once a run however many maps name them. A file
// changed since (a test writing it again, the editor saving) is read afresh.
class ParsedFiles {
public:
    struct Stamp {
        fs::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    // Neither call throws: a file that cannot be stamped gives nullopt, so read() passes the cache
    // by and leaves the fault to read_afresh.
    static std::optional<Stamp> stamp_of(const fs::path& file) {
        std::error_code time_ec, size_ec;
        Stamp s{fs::last_write_time(file, time_ec), fs::file_size(file, size_ec)};
        if (time_ec || size_ec) return std::nullopt;
        return s;
    }
    std::optional<json> find(const std::string& key, const Stamp& stamp) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto it = files_.find(key);
        if (it == files_.end() || !(it->second.first == stamp)) return std::nullopt;
        // Handed out as a copy made under the lock, because embed erases keys from its result and
        // moves it into the map.
        return it->second.second;
    }
    void keep(const std::string& key, const Stamp& stamp, const json& parsed) {
        const std::lock_guard<std::mutex> lock(mutex_);
        files_[key] = {stamp, parsed};
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::pair<Stamp, json>> files_;
};

ParsedFiles& parsed_files() {
    static ParsedFiles files;
    return files;
}

class References {
public:
    References(json& map, const fs::path& dir, const std::string& label) : map_(map), dir_(dir), label_(label) {}

    void run() {
        // This must come before the layers: map_gid looks in the numbers embed notes, and
        // next_firstgid needs the tile counts that embedding brings in.
        if (map_.contains("tilesets") && map_["tilesets"].is_array())
            for (json& t : map_["tilesets"])
                if (t.is_object() && t.contains("source")) embed(t);
        if (map_.contains("layers") && map_["layers"].is_array()) layers(map_["layers"]);
    }

private:
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw std::runtime_error(label_ + ": " + where + ": " + what);
    }

    json read(const fs::path& file, const std::string& where) const {
        // Stamped before the read, so if the file changes in between, its text is kept under the
        // old stamp and the next look-up misses and reads again.
        const std::optional<ParsedFiles::Stamp> stamp = ParsedFiles::stamp_of(file);
        if (stamp)
            if (std::optional<json> known = parsed_files().find(key(file), *stamp)) return std::move(*known);
        json j = read_afresh(file, where);
        if (stamp) parsed_files().keep(key(file), *stamp, j);
        return j;
    }

    json read_afresh(const fs::path& file, const std::string& where) const {
        // Tilesets and templates are held to the same limits as the map that names them.
        const plat::FileText in = plat::read_input_file(file, kMaxMapFileBytes);
        if (!in.problem.empty()) fail(where, "the file " + file.string() + " " + in.problem);
        check_nesting(in.text, label_ + ": " + where + ": " + file.string());
        try {
            json j = json::parse(in.text);
            // This fail throws a std::runtime_error, which the parse_error handler below lets
            // through with its own message.
            if (!j.is_object()) fail(where, file.string() + " holds no JSON object");
            return j;
        } catch (const json::parse_error&) {
            fail(where, file.string() + " is not JSON");
        }
    }

    // The same file however it was reached ("templates/../pieces.tsj" or "pieces.tsj").
    static std::string key(const fs::path& p) {
        std::error_code ec;
        // weakly_canonical accepts a path whose last parts do not exist; if it still fails, the
        // path is tidied by its text alone.
        const fs::path full = fs::weakly_canonical(p, ec);
        return (ec ? p.lexically_normal() : full).string();
    }

    // An external tileset becomes an embedded one with the same first tile number.
    void embed(json& entry, const std::string& context = "") {
        const std::string source = entry["source"].is_string() ? entry["source"].get<std::string>() : "";
        const std::string where = context + "tileset \"" + source + "\"";
        if (fs::path(source).extension() == ".tsx")
            fail(where, "is an XML tileset file; embed it in the map (Tiled: the Embed Tileset button in the "
                        "Tilesets panel) or keep it as JSON (.tsj)");
        const fs::path file = dir_ / source;
        json ts = read(file, where);
        if (ts.contains("type") && ts["type"] != "tileset") fail(where, file.string() + " is not a tileset");
        ts.erase("type");
        // The map's number replaces any the file holds; an entry without one starts at 1.
        ts["firstgid"] = entry.contains("firstgid") ? entry["firstgid"] : json(1);
        if (!ts.contains("name")) ts["name"] = source;
        // Only an unsigned number is noted, as map_gid does its sums in unsigned values.
        if (ts["firstgid"].is_number_unsigned()) firstgid_[key(file)] = ts["firstgid"].get<std::uint32_t>();
        entry = std::move(ts);
    }

    void layers(json& list) {
        for (json& layer : list) {
            if (!layer.is_object()) continue;
            if (layer.contains("objects") && layer["objects"].is_array())
                for (json& o : layer["objects"])
                    if (o.is_object() && o.contains("template")) detach(o);
            // Group layers hold layers of their own, so the walk goes down into them.
            if (layer.contains("layers") && layer["layers"].is_array()) layers(layer["layers"]);
        }
    }

    // The template's object with the instance's own values over it, as the editor shows it.
    void detach(json& o) {
        const std::string source = o["template"].is_string() ? o["template"].get<std::string>() : "";
        const std::string where = "object " + (o.contains("id") ? excerpt(o["id"]) : std::string("?"));
        if (fs::path(source).extension() == ".tx")
            fail(where, "comes from the XML template file " + source +
                        "; keep templates as JSON (.tj), or detach it (Tiled: Detach Template)");
        const fs::path file = dir_ / source;
        // Each template is read once per map. The stored copy stays untouched, and a reference to
        // it stays good while others are added, as std::map does not move its entries.
        auto [it, fresh] = templates_.try_emplace(key(file));
        if (fresh) it->second = read(file, where + " template \"" + source + "\"");
        const json& tmpl = it->second;
        if (!tmpl.contains("object") || !tmpl["object"].is_object()) fail(where, "the template " + source + " holds no object");
        json merged = tmpl["object"];
        // The template's own id must not reach the map; the instance's id, if it has one, is
        // copied in below.
        merged.erase("id");
        // Only a number taken from the template needs converting: one on the instance already
        // counts in the map's tilesets.
        if (merged.contains("gid") && !o.contains("gid")) merged["gid"] = map_gid(merged["gid"], tmpl, file, where);
        for (const auto& [k, v] : o.items())
            if (k != "template" && k != "properties") merged[k] = v;
        if (o.contains("properties") && o["properties"].is_array()) {
            json props = merged.contains("properties") && merged["properties"].is_array() ? merged["properties"] : json::array();
            for (const json& p : o["properties"]) {
                // Properties are matched by name: a template with a=1, b=2 and an instance with
                // b=5, c=7 give a=1, b=5, c=7. The whole entry is replaced, its type included.
                auto same = std::find_if(props.begin(), props.end(), [&](const json& q) {
                    return q.is_object() && p.is_object() && q.value("name", "") == p.value("name", "");
                });
                if (same != props.end()) *same = p;
                else props.push_back(p);
            }
            merged["properties"] = std::move(props);
        }
        o = std::move(merged);
    }

    // A template's tile number counts in the template's own tileset; in the map the same tileset
    // may start elsewhere, or not be there yet.
    json map_gid(const json& gid, const json& tmpl, const fs::path& tmpl_file, const std::string& where) {
        if (!gid.is_number_unsigned()) return gid;
        const json& ref = tmpl.contains("tileset") ? tmpl["tileset"] : json();
        if (!ref.is_object() || !ref.contains("source") || !ref["source"].is_string())
            fail(where, "its template's tile object names no tileset");
        // The template names its tileset relative to its own folder, not the map's.
        const fs::path ts_file = tmpl_file.parent_path() / ref["source"].get<std::string>();
        const std::uint32_t tmpl_first = ref.value("firstgid", 1u);
        auto found = firstgid_.find(key(ts_file));
        if (found == firstgid_.end()) {
            // The path is turned relative to the map's folder because embed joins it to dir_.
            // next_firstgid also makes sure the tilesets array exists for the push_back below.
            json entry = {{"firstgid", next_firstgid()}, {"source", ts_file.lexically_relative(dir_).string()}};
            // Named by its template: the map itself names no such tileset.
            embed(entry, where + " template \"" + tmpl_file.lexically_relative(dir_).string() + "\": ");
            map_["tilesets"].push_back(std::move(entry));
            found = firstgid_.find(key(ts_file));
        }
        const std::uint32_t raw = gid.get<std::uint32_t>();
        // Example: with the template's tileset starting at 1 and the map's at 101, 0x80000003
        // becomes 3 - 1 + 101 = 103 with its top bit put back, 0x80000067.
        return ((raw & kGidMask) - tmpl_first + found->second) | (raw & ~kGidMask);
    }

    // The first number past all the tilesets that have an unsigned firstgid, in whatever order
    // they are listed: starts 1 and 21 with 20 and 10 tiles give 31. With none, it is 1.
    std::uint32_t next_firstgid() {
        if (!map_.contains("tilesets") || !map_["tilesets"].is_array()) map_["tilesets"] = json::array();
        std::uint32_t next = 1;
        for (const json& t : map_["tilesets"]) {
            if (!t.is_object() || !t.contains("firstgid") || !t["firstgid"].is_number_unsigned()) continue;
            // Ids can have gaps, so the highest id may reach past the tile count: 2 tiles with ids
            // 0 and 7 take up 8 numbers.
            std::uint32_t count = t.value("tilecount", 0u);
            if (t.contains("tiles") && t["tiles"].is_array())
                for (const json& tile : t["tiles"])
                    if (tile.is_object() && tile.contains("id") && tile["id"].is_number_unsigned())
                        count = std::max(count, tile["id"].get<std::uint32_t>() + 1);
            next = std::max(next, t["firstgid"].get<std::uint32_t>() + count);
        }
        return next;
    }

    // These three are borrowed from the caller and must outlive the object, which lasts only for
    // one inline_references call.
    json& map_;
    const fs::path& dir_;
    const std::string& label_;
    std::map<std::string, std::uint32_t> firstgid_; // by the tileset file's full path
    std::map<std::string, json> templates_;
};

} // namespace

// A throw leaves the map with the replacements made so far.
void inline_references(json& map, const fs::path& dir, const std::string& label) { References(map, dir, label).run(); }

} // namespace rooms
