// The two render commands as the build runs them: a good source gives a WAV, a bad one an
// error naming its file and line, a non-zero exit, and no half-written output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "synth/wav.hpp"
#include "temp_dir.hpp"

namespace {

struct Outcome {
    int status;
    std::string err;
};

// Runs a tool through the shell and waits for it, so its error output is complete when read back.
// That output goes to a file in the test's folder, which a second call would overwrite. The single
// quotes keep paths with spaces in one piece.
Outcome run(const std::string& exe, const std::filesystem::path& in, const std::filesystem::path& out, const tools_test::TempDir& dir) {
    const auto err = dir.path() / "stderr.txt";
    const std::string cmd = "'" + exe + "' '" + in.string() + "' '" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    std::ifstream f(err);
    std::stringstream text;
    text << f.rdbuf();
    // The value from system is a wait status and has to be unpacked. An abnormal end becomes -1,
    // so it cannot pass for the exit code 0 or 1 that the tests expect.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

// Describes one tool with a source it must accept and one it must refuse.
struct Tool {
    const char* name;
    const char* exe;
    const char* good;
    const char* bad; // wrong on line 3
    const char* bad_says;
};
void PrintTo(const Tool& c, std::ostream* os) { *os << c.name; }

class RenderTool : public ::testing::TestWithParam<Tool> {};

TEST_P(RenderTool, WritesAWavFromAGoodSource) {
    tools_test::TempDir dir;
    const auto in = dir.write("snd_ok.src", GetParam().good);
    const auto out = dir.path() / "snd_ok.wav";
    const Outcome r = run(GetParam().exe, in, out, dir);
    // Stops here on failure and shows the tool's own message, since there would be no WAV worth
    // reading.
    ASSERT_EQ(r.status, 0) << r.err;
    std::string error;
    const auto pcm = synth::read_wav(out, error);
    ASSERT_TRUE(pcm) << error;
    // Above 1000 samples, about 23 ms at 44100 Hz, rules out a file with a header and next to no
    // sound.
    EXPECT_GT(pcm->samples.size(), 1000u);
}

TEST_P(RenderTool, RefusesABadSourceNamingFileAndLine) {
    tools_test::TempDir dir;
    const auto in = dir.write("snd_bad.src", GetParam().bad);
    const auto out = dir.path() / "snd_bad.wav";
    const Outcome r = run(GetParam().exe, in, out, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(in.string() + ":3: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().bad_says), std::string::npos) << r.err;
    // The output path was unused before the run, so a file there could only come from the tool.
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A missing source has no line to point at, so the message goes straight from the file name to the
// reason.
TEST_P(RenderTool, SaysWhenTheSourceIsMissing) {
    tools_test::TempDir dir;
    const Outcome r = run(GetParam().exe, dir.path() / "snd_gone.src", dir.path() / "x.wav", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("snd_gone.src: cannot be read"), std::string::npos) << r.err;
}

// The paths of the two programs come in as macros, which must be defined when this test is
// compiled. Both tools go through the same three tests.
INSTANTIATE_TEST_SUITE_P(, RenderTool,
    ::testing::Values(
        Tool{"sfx_render", SFX_RENDER_EXE, "wave = square\nfrequency = 300\nslide = 1\n",
             "wave = square\nfrequency = 300\nslide = quick\n", "must be a number"},
        Tool{"music_render", MUSIC_RENDER_EXE, "[voice v]\nwave = triangle\n[pattern a]\nv = C4 - E4 - G4 - - -\n[song]\norder = a\n",
             "[voice v]\n[pattern a]\nv = C4 - Q4\n[song]\norder = a\n", "'Q4' is not a note"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
