// The headless command line as tools and scripts see it: JSON on stdout, exit status 2 and a
// message naming the fault for bad input.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/cli.hpp"
#include "support/game_harness.hpp"
#include "support/run_game.hpp"

namespace {

using Result = testing_support::RunResult;
using testing_support::run_game;

TEST(CommandLine, AHeadlessRunPrintsItsStateAsJson) {
    testing_support::TempDir dir;
    Result r = run_game({"--headless", "--frames", "2", "--display", "854x480", "--save-dir", dir.path().string()}, dir.path());
    // Checked before parsing, because parse() throws on text that is not JSON and the game's own
    // message would be lost.
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["frame"], 2);
    EXPECT_EQ(j["room"], "rm_choose_lang");
    EXPECT_EQ(j["room_index"], 1);
    // In proportion, 854x480 at a height of 240 would be 427 wide; the view is expected to be one
    // unit wider.
    EXPECT_EQ(j["view"]["w"], 428);
    EXPECT_EQ(j["view"]["h"], 240);
    EXPECT_EQ(j["window"]["w"], 428);
    EXPECT_EQ(j["window"]["h"], 240);
    EXPECT_TRUE(j["globals"]["lang"].is_null());
    EXPECT_EQ(j["globals"]["last_level"], 8);
    EXPECT_EQ(j["globals"]["sound"], 1);
    EXPECT_TRUE(j["kinds"].contains("obj_display_manager"));
    ASSERT_TRUE(j["events"].is_array());
    // The run begins in rm_start_up and has moved on to rm_choose_lang by its second frame, so the
    // first event and the final room differ.
    EXPECT_EQ(j["events"][0]["type"], "room");
    EXPECT_EQ(j["events"][0]["name"], "rm_start_up");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "MBR_DATA.ini"));
}

// A settings file the game cannot read is kept aside whole, and the new one holds what a first
// run writes, not only the keys written later.
TEST(CommandLine, AnUnreadableSettingsFileMakesWayForAFirstRunsFile) {
    testing_support::TempDir dir;
    // The length is given because the text holds zero bytes; without it the string would end after
    // the first eight. What follows them looks like a settings section, which a reader that skips
    // over junk might take for real.
    const std::string junk("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[level]\n1=1\n", 27);
    std::ofstream(dir.path() / "MBR_DATA.ini", std::ios::binary) << junk;
    Result r = run_game({"--headless", "--frames", "2", "--save-dir", dir.path().string()}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("MBR_DATA.ini.unreadable"), std::string::npos) << r.err;
    // Compared with all the junk, zero bytes included, so a copy that stops early or is tidied up
    // fails.
    EXPECT_EQ(testing_support::read_text(dir.path() / "MBR_DATA.ini.unreadable"), junk);
    // The match is exact, so a change to what a first run writes needs the same change in the
    // fixture.
    EXPECT_EQ(testing_support::read_text(dir.path() / "MBR_DATA.ini"),
              testing_support::read_text(std::filesystem::path(MORBRINDLE_TEST_FIXTURES) / "ini" / "first_run.ini"));
}

TEST(CommandLine, DumpListsTheNamedKindsWithTheirFields) {
    testing_support::TempDir dir;
    // Kinds are listed with a comma and no space between them, as one argument.
    Result r = run_game({"--headless", "--frames", "1", "--save-dir", dir.path().string(), "--dump",
                         "obj_display_manager,obj_global_variables_manager"},
                        dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json j = nlohmann::json::parse(r.out);
    // An ASSERT, because the lines below read both instances by position.
    ASSERT_EQ(j["instances"].size(), 2u);
    EXPECT_EQ(j["instances"][0]["kind"], "obj_display_manager");
    EXPECT_EQ(j["instances"][0]["fields"]["ideal_width"], 480);
    EXPECT_EQ(j["instances"][0]["fields"]["r"], 1);
    EXPECT_EQ(j["instances"][1]["fields"]["lang_see"], 0);
}

// Each bad command line must end with status 2, a message that names the fault, and nothing on
// stdout.
TEST(CommandLine, BadInputIsRefusedWithStatusTwoAndAMessage) {
    testing_support::TempDir dir;
    {
        // The inner block closes the script, and so writes it out, before a run reads it.
        std::ofstream script(dir.path() / "bad.txt");
        // The comment line counts as a line too, so the fault in the third one is reported as
        // bad.txt:3.
        script << "# fine\n1 down left\n3 jump around\n";
    }
    const std::string save = dir.path().string();
    struct Case {
        std::vector<std::string> args;
        std::string message_part;
    };
    // Two cases fail for what is absent: --headless alone is told about --frames, and --frames
    // alone about --headless. Most others add one bad value to options that work in the other
    // tests, so that the refusal can come only from that value.
    const std::vector<Case> cases = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--headless"}, "--frames"},
        {{"--headless", "--frames", "ten"}, "ten"},
        {{"--headless", "--frames", "1", "--display", "800by600"}, "800by600"},
        {{"--headless", "--frames", "1", "--display", "0x600"}, "0x600"},
        {{"--headless", "--frames", "1", "--seed", "-4"}, "-4"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--room", "rm_nowhere"}, "rm_nowhere"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--dump", "obj_nothing"}, "obj_nothing"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--input", (dir.path() / "bad.txt").string()}, "bad.txt:3"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--input", (dir.path() / "missing.txt").string()}, "missing.txt"},
        {{"--frames", "3"}, "--headless"},
        {{"--touch-only"}, "--touch-only"},
        // Input and map files must be plain files: a folder or an endless device is no script.
        {{"--headless", "--frames", "1", "--save-dir", save, "--input", "/dev/zero"}, "/dev/zero is not a plain file"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--input", save}, "is a folder"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--map", "/dev/zero"}, "--map: /dev/zero is not a plain file"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--map", save}, "is a folder"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--map", (dir.path() / "missing.tmj").string()},
         "--map: " + (dir.path() / "missing.tmj").string() + " cannot be read"},
        // An empty value is refused for every option that takes one, never taken as none.
        {{"--headless", "--frames", "1", "--save-dir", save, "--map", ""}, "--map: the value is empty"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--input", ""}, "--input: the value is empty"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--shot", ""}, "--shot: the value is empty"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--room", ""}, "--room: the value is empty"},
        {{"--headless", "--frames", "1", "--save-dir", ""}, "--save-dir: the value is empty"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--dump", ""}, "--dump: the value is empty"},
        {{"--headless", "--frames", "1", "--save-dir", save, "--dump", ","}, "--dump: no kind is named"},
        {{"--headless", "--frames", ""}, "--frames: the value is empty"},
    };
    for (const Case& c : cases) {
        Result r = run_game(c.args, dir.path());
        EXPECT_EQ(r.status, 2) << c.message_part << ": " << r.err;
        EXPECT_NE(r.err.find(c.message_part), std::string::npos) << r.err;
        // The message must open with the program's name, which tells its lines apart in the output
        // of a longer script.
        EXPECT_EQ(r.err.rfind("morbrindle: ", 0), 0u) << r.err;
        // A tool that reads JSON from stdout must find nothing there, not part of a document.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(CommandLine, APictureThatCannotBeWrittenFailsTheRun) {
    testing_support::TempDir dir;
    // The parent folders do not exist, so the path is well formed as an argument and fails only
    // when the picture is written.
    const std::string shot = (dir.path() / "no" / "such" / "folder" / "shot.png").string();
    Result r = run_game({"--headless", "--frames", "1", "--save-dir", dir.path().string(), "--shot", shot}, dir.path());
    // Hence status 1, a failed run, and not the 2 of a bad argument.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(shot), std::string::npos) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["frame"], 1) << "the run itself is still reported";
}

TEST(CommandLine, ARelativeDataHomeIsIgnored) {
    testing_support::TempDir dir;
    // The XDG rules call for absolute paths, so the relative one must give way to .local/share
    // under HOME. HOME is the temporary folder, which keeps the run out of the real user's data.
    const std::string env = "HOME=" + testing_support::shell_quoted(dir.path().string()) +
                            " XDG_DATA_HOME=relative/data ";
    // The run starts inside the temporary folder, so a relative path that was followed after all
    // would show up there, where the last check looks. No --save-dir is passed, as it would name
    // the folder outright.
    const std::string cmd = "cd " + testing_support::shell_quoted(dir.path().string()) + " && " + env +
                            testing_support::shell_quoted(MORBRINDLE_EXE) + " --headless --frames 2 2>/dev/null";
    ASSERT_EQ(testing_support::run_command(cmd).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / ".local" / "share" / "morbrindle" / "MBR_DATA.ini"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "relative"));
}

TEST(CommandLine, HelpAndVersion) {
    testing_support::TempDir dir;
    Result help = run_game({"--help"}, dir.path());
    EXPECT_EQ(help.status, 0);
    // This list is kept by hand: a new option goes unchecked until it is added here.
    for (const char* opt : {"--headless", "--frames", "--room", "--map", "--display", "--save-dir", "--input", "--seed",
                            "--dump", "--shot", "--touch-only", "--dev", "--help", "--version"})
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
    // The two leading spaces are part of the match, so the layout of the status table is checked
    // along with its words.
    for (const char* status : {"exit status:", "  1  the run failed", "  2  a bad argument"})
        EXPECT_NE(help.out.find(status), std::string::npos) << status;
    Result version = run_game({"--version"}, dir.path());
    EXPECT_EQ(version.status, 0);
    // Only the start is compared, so a new version number does not break the test.
    EXPECT_EQ(version.out.rfind("morbrindle ", 0), 0u);
}

TEST(CommandLine, ASeedMakesRunsRepeatable) {
    testing_support::TempDir dir;
    auto once = [&] {
        // Each run gets a save folder of its own; in a shared one the second would start from the
        // settings the first left behind.
        testing_support::TempDir save;
        Result r = run_game({"--headless", "--frames", "30", "--seed", "42", "--room", "level_1", "--save-dir",
                             save.path().string()},
                            dir.path());
        // An EXPECT, because ASSERT returns without a value and so cannot stand in a lambda that
        // returns a string.
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    // The whole output is compared as text, so anything that varies between runs, such as a time
    // or the save folder's path, would fail here once printed.
    EXPECT_EQ(once(), once());
}

} // namespace
