// Every test sees the game's languages, as the game does once it has started.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/lang.hpp"

namespace {

class GameLanguages : public ::testing::Environment {
public:
    void SetUp() override {
        for (const std::string& problem : shell::load_languages(std::filesystem::path(MORBRINDLE_BUILD_ASSETS) / "lang"))
            ADD_FAILURE() << problem;
    }
};

[[maybe_unused]] ::testing::Environment* const kGameLanguages = ::testing::AddGlobalTestEnvironment(new GameLanguages);

} // namespace
