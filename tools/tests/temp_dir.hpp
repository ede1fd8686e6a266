// A fresh folder per test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tools_test {

class TempDir {
public:
    // The folder is named after the suite and the test, so an object can be made only while a test
    // is running, and two in one test would share a folder.
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            // Names of parameterised tests hold slashes, which would otherwise nest folders.
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / ("morbrindle_tools_" + name);
        // Clears what an aborted earlier run may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        const auto p = path_ / name;
        // Lets a name carry a subfolder, as in "fonts/x.ttf".
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::filesystem::path path_;
};

} // namespace tools_test
