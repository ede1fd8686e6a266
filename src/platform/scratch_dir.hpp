// A fresh folder under the system's temporary folder, removed with all it holds when the object
// goes: the save folders of test runs, of the screen tour and of its sheets.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace plat {

class ScratchDir {
public:
    explicit ScratchDir(std::string_view prefix) {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                (std::string(prefix) + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace plat
