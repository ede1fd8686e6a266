/*
 * Reads a whole file under a size limit and reports failure as a phrase instead of throwing one of
 * its own. The path is checked before the file is opened, and the limit is applied again to the
 * bytes that really arrive.
 */
#include "platform/input_file.hpp"

#include <fstream>
#include <system_error>

namespace plat {

namespace fs = std::filesystem;

namespace {

// Only whole multiples are shown in MiB: 16777216 gives "16 MiB", 1500000 gives "1500000 bytes".
std::string size_text(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::string too_big(std::size_t max_bytes) { return "is bigger than " + size_text(max_bytes); }

} // namespace

std::string input_file_problem(const fs::path& path, std::size_t max_bytes) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) return "cannot be read";
    if (fs::is_directory(st)) return "is a folder, not a file";
    if (!fs::is_regular_file(st)) return "is not a plain file";
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return "cannot be read";
    if (size > max_bytes) return too_big(max_bytes);
    return {};
}

FileText read_input_file(const fs::path& path, std::size_t max_bytes) {
    FileText out;
    out.problem = input_file_problem(path, max_bytes);
    if (!out.problem.empty()) return out;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.problem = "cannot be read";
        return out;
    }
    char chunk[1 << 14];
    // May run past the limit by up to one chunk; that overshoot tells a file that is too big from
    // one exactly at the limit.
    while (in && out.text.size() <= max_bytes) {
        in.read(chunk, sizeof chunk);
        out.text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        out.problem = "cannot be read";
    } else if (out.text.size() > max_bytes) {
        out.problem = too_big(max_bytes);
    }
    // A caller never gets part of a file along with a problem.
    if (!out.problem.empty()) out.text.clear();
    return out;
}

} // namespace plat
