// The settings file: what it reads from files in the wild, what it writes, and that a save that
// goes wrong never costs the player the file they already had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/ini_store.hpp"

namespace fs = std::filesystem;
using plat::IniStore;

namespace {

// Fixtures are the expected side of the byte comparisons, so the tests copy them or read them and
// point no store at this folder.
const fs::path kFixtures = fs::path(MORBRINDLE_TEST_FIXTURES) / "ini";

// Opened in binary so that line endings and NUL bytes come through as they are on disk. A file
// that cannot be opened gives an empty string rather than an error, so a missing file shows up as
// a failed comparison.
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Plants a file as another program or a crash might have left it, replacing what was there. The
// folder must exist already. Errors are not reported, so a failed write shows in the checks that
// follow.
void write_bytes(const fs::path& p, std::string_view data) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// The keys the first run writes, in the order it writes them.
struct Key {
    std::string section, key;
    double value;
};
// Twenty level keys and three single ones make the 23 of a first run, with level 1 alone starting
// at 1. The order counts: the test that saves them compares the result byte for byte with
// first_run.ini.
std::vector<Key> first_run_keys() {
    std::vector<Key> keys;
    for (int n = 1; n <= 20; ++n) keys.push_back({"level", std::to_string(n), n == 1 ? 1.0 : 0.0});
    keys.push_back({"rate_us", "status", 0});
    keys.push_back({"game", "status", 0});
    keys.push_back({"language", "set", 0});
    return keys;
}

// A writer that records what it was asked and can be told how to fail.
struct FakeDisk {
    // WritesHalf and WritesAllThenFails leave a file behind and still report failure, so a save
    // has something to tidy up. Refuses fails before touching the disk, and Throws leaves by an
    // exception instead of a return value.
    enum class Mode { Works, Refuses, WritesHalf, WritesAllThenFails, Throws };
    Mode mode = Mode::Works;
    int calls = 0;
    // The path of each attempt in order, failed ones included, so a test can check that the text
    // was headed for a temporary name and not for the settings file itself.
    std::vector<fs::path> paths;

    // The function holds a pointer to this object, so the FakeDisk must outlive the store it is
    // given to; the tests declare it first for that. The mode is looked up at each call, which
    // lets a test repair the disk between two saves of one store.
    IniStore::Writer writer() {
        return [this](const fs::path& path, std::string_view data) {
            ++calls;
            paths.push_back(path);
            switch (mode) {
            case Mode::Works: return plat::write_file_durably(path, data);
            case Mode::Refuses: return false;
            case Mode::WritesHalf: write_bytes(path, data.substr(0, data.size() / 2)); return false;
            case Mode::WritesAllThenFails: write_bytes(path, data); return false;
            case Mode::Throws: throw std::runtime_error("disk on fire");
            }
            return false;
        };
    }
};

class IniStoreTest : public ::testing::Test {
protected:
    // Each test gets a folder of its own. mkdtemp writes the final letters over the six X's in the
    // string it is given, so it needs a writable buffer, and the same string then holds the real
    // name.
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "morbrindle_ini_XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root_ = templ;
    }
    void TearDown() override {
        // The error code keeps remove_all from throwing, so trouble while tidying up does not turn
        // a passed test into a failed one.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path file() const { return root_ / "MBR_DATA.ini"; }
    // The bare temporary name, used to plant leftovers. The names that saves choose may carry more
    // after it, so those are looked for by prefix through temporaries().
    fs::path temp_file() const { return root_ / "MBR_DATA.ini.tmp"; }
    // What saves left beside the file: temporary files by any name a save gives them.
    static std::vector<std::string> temporaries(const fs::path& dir) {
        std::vector<std::string> out;
        std::error_code ec;
        // With the error code, a folder that is missing or cannot be opened gives an empty list
        // instead of an exception; one test asks about a save folder that could not be made.
        // Searching backwards from position 0 and getting 0 means the name starts with the prefix,
        // so numbered names match as well.
        for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
            if (e.path().filename().string().rfind("MBR_DATA.ini.tmp", 0) == 0) out.push_back(e.path().filename());
        return out;
    }
    // copy_file throws when the target exists already, so a test that installs several fixtures in
    // a loop has to remove the file before each one.
    void install(const std::string& fixture) { fs::copy_file(kFixtures / fixture, file()); }

    fs::path root_;
};

// ---------------------------------------------------------------------------------------------
// Numbers

TEST(IniNumbers, ReadsTheFormsOtherToolsWrite) {
    // Blanks around the number, a leading plus, and a bare dot at either end are all accepted.
    // "-0" is compared with ==, which holds for both zeros, so the sign of a zero is not checked.
    const std::pair<const char*, double> cases[] = {
        {"1", 1},        {"1.0", 1},   {"1.000000", 1}, {"+1", 1},     {"-0", 0},
        {"  1  ", 1},    {"\t0.5\t", 0.5}, {"0", 0},    {"-2.25", -2.25}, {"1e0", 1},
        {"3.", 3},       {".5", 0.5},  {"20", 20},
    };
    for (const auto& [text, expected] : cases) {
        // No case expects -99, so a parse that reports success without storing a result is caught
        // by the comparison.
        double got = -99;
        EXPECT_TRUE(IniStore::parse_real(text, got)) << "'" << text << "'";
        EXPECT_EQ(got, expected) << "'" << text << "'";
    }
}

TEST(IniNumbers, RefusesWhatIsNotANumberAndLeavesTheOutputAlone) {
    // The whole text has to be one finite decimal number: "1.0x" and "1 1" start well but have
    // something left over, "1e999" is larger than a double can hold, and "nan", "inf" and hex are
    // refused too. Quotes are refused here even though a quoted value in a file is read, so they
    // must come off before this call.
    const char* cases[] = {"",    "   ", "yes", "1,0",  "1.0x", "x1",  "1 1", "--1", "+-1", "++1",
                           "+",   "- 1", "nan", "inf",  "-inf", "0x10", "1e999", "\"1\"", "1;"};
    for (const char* text : cases) {
        double got = 42;
        EXPECT_FALSE(IniStore::parse_real(text, got)) << "'" << text << "'";
        EXPECT_EQ(got, 42) << "'" << text << "'";
    }
}

TEST(IniNumbers, PrintsTheShortestTextThatReadsBack) {
    const std::pair<double, const char*> cases[] = {
        {1, "1"}, {0, "0"}, {0.5, "0.5"}, {20, "20"}, {-3, "-3"}, {0.1, "0.1"}, {1e21, "1e+21"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(IniStore::format_real(value), expected);

    // Values that need many digits or sit at the ends of the range must come back bit for bit,
    // hence the exact comparison. 0.1 + 0.2, for one, is 0.30000000000000004; printed with fewer
    // digits it would read back as 0.3, a different double.
    for (double v : {1.0 / 3.0, 0.1 + 0.2, 1e-300, DBL_MAX, DBL_MIN, -123456789.125, 2.0 / 3.0}) {
        double back = 0;
        ASSERT_TRUE(IniStore::parse_real(IniStore::format_real(v), back)) << v;
        EXPECT_EQ(back, v);
    }
}

// Sets a locale whose decimal mark is a comma for the life of the object, if one is installed.
class DecimalCommaLocale {
public:
    // Both the C and the C++ locale are remembered, since either can steer number formatting. The
    // C name is copied into a string because a later setlocale call may overwrite the text its
    // returned pointer leads to.
    DecimalCommaLocale() : old_c_(std::setlocale(LC_ALL, nullptr)), old_cpp_(std::locale()) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            try {
                // The constructor of std::locale throws for a name that is not installed, and the
                // loop then tries the next one.
                std::locale::global(std::locale(name));
            } catch (const std::runtime_error&) {
                continue;
            }
            // A name counts only once the C library really reports a comma; some systems could
            // accept the name and still use another mark. Returning here leaves the locale
            // switched until the destructor runs.
            if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point == std::string(",")) {
                name_ = name;
                return;
            }
        }
        // No candidate worked, but one of them may have been switched on before it was turned
        // down, so the old state is put back. name() stays empty, and the test skips itself.
        restore();
    }
    ~DecimalCommaLocale() { restore(); }
    const std::optional<std::string>& name() const { return name_; }

private:
    // The C++ locale goes first because setting a named global locale also sets the C one. Calling
    // setlocale last leaves the C side exactly as it was saved.
    void restore() {
        std::locale::global(old_cpp_);
        std::setlocale(LC_ALL, old_c_.c_str());
    }
    std::string old_c_;
    std::locale old_cpp_;
    std::optional<std::string> name_;
};

TEST_F(IniStoreTest, NumbersIgnoreTheDecimalCommaOfThePlayersLocale) {
    DecimalCommaLocale locale;
    if (!locale.name()) GTEST_SKIP() << "no locale with a decimal comma is installed";

    double got = 0;
    // A parser that followed the locale would stop at the dot here, or take "0,5" below for a
    // half. The file format has to mean the same on every player's machine.
    ASSERT_TRUE(IniStore::parse_real("1.000000", got));
    EXPECT_EQ(got, 1);
    ASSERT_TRUE(IniStore::parse_real("0.5", got));
    EXPECT_EQ(got, 0.5);
    EXPECT_FALSE(IniStore::parse_real("0,5", got));
    EXPECT_EQ(IniStore::format_real(0.5), "0.5");

    install("foreign_tool.ini");
    IniStore store(root_);
    store.open();
    EXPECT_EQ(store.read_real("level", "1", 0), 1);
    store.write_real("rate_us", "status", 0.25);
    ASSERT_TRUE(store.close());
    EXPECT_NE(read_bytes(file()).find("status=0.25\n"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Reading files

TEST_F(IniStoreTest, FirstRunWritesTheTwentyThreeKeysInOrderAndReadsThemBack) {
    // None of these three folders exists, so the save has to make them all before it can write.
    const fs::path nested = root_ / "not" / "there" / "yet";
    IniStore store(nested);
    EXPECT_FALSE(store.exists());
    store.open();
    for (const Key& k : first_run_keys()) store.write_real(k.section, k.key, k.value);
    ASSERT_TRUE(store.close());

    EXPECT_TRUE(store.exists());
    EXPECT_EQ(read_bytes(nested / "MBR_DATA.ini"), read_bytes(kFixtures / "first_run.ini"));
    EXPECT_TRUE(temporaries(nested).empty());

    IniStore again(nested);
    again.open();
    // The default of -1 differs from every value written, so a key that went missing cannot pass
    // for a stored 0.
    for (const Key& k : first_run_keys()) EXPECT_EQ(again.read_real(k.section, k.key, -1), k.value) << k.key;
    EXPECT_TRUE(again.close());
}

// A file name and what each key must read as, the default being -1.
struct FileCase {
    const char* fixture;
    std::vector<Key> expect;
};

TEST_F(IniStoreTest, ReadsFilesFromOtherToolsAndDamagedFiles) {
    const FileCase cases[] = {
        {"foreign_tool.ini",
         {{"level", "1", 1}, {"level", "2", 1}, {"level", "3", 0}, {"level", "4", 1}, {"level", "5", -1},
          {"rate_us", "status", 1}, {"game", "status", 0}, {"language", "set", 3}}},
        {"empty.ini", {{"level", "1", -1}, {"language", "set", -1}}},
        {"cut_in_key.ini",
         {{"level", "2", 1}, {"level", "3", 1}, {"language", "set", 2}, {"rate_us", "status", -1}}},
        {"cut_in_value.ini", {{"level", "2", 1}, {"level", "3", 1}}},
        {"cut_in_header.ini", {{"level", "2", 1}, {"language", "set", -1}}},
        {"nul.ini", {{"level", "1", -1}, {"rate_us", "status", -1}}},
        {"nul_tail.ini", {{"level", "1", 1}, {"level", "2", 1}, {"level", "3", -1}}},
        // Binary bytes with a few text lines among them, and a few NUL bytes: not a settings file,
        // so not even its readable lines count.
        {"junk.ini", {{"level", "2", -1}, {"level", "7", -1}, {"language", "set", -1}}},
        {"duplicates.ini", {{"level", "2", 1}, {"Level", "2", 5}, {"LEVEL", "2", -1}, {"level", "3", 1}}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        fs::remove(file());
        install(c.fixture);
        IniStore store(root_);
        EXPECT_TRUE(store.exists());
        store.open();
        for (const Key& k : c.expect) EXPECT_EQ(store.read_real(k.section, k.key, -1), k.value) << k.section << "/" << k.key;
        EXPECT_TRUE(store.close());
        EXPECT_EQ(read_bytes(file()), read_bytes(kFixtures / c.fixture)) << "a reading visit changed the file";
    }
}

// Choosing a language saves one key; whatever else the file holds must come through it.
struct KeepCase {
    const char* name;
    std::string original;
    // For a file the store can read: the one change the save makes to its text (an empty
    // `from` appends `to`). For one it cannot: nothing, and the file is kept aside instead.
    bool readable;
    std::string from, to;
};

// Each round saves one key into a different odd file. A readable file must change in that one
// place and give no warning; one the store cannot read must be moved aside whole, with a warning
// that names where it went. The overlong comment is 1,048,576 letters followed by a good first-run
// text, so valid lines further down do not rescue the file.
TEST_F(IniStoreTest, ASaveKeepsEveryLineItDidNotWriteOrKeepsTheWholeFileAside) {
    const std::string first_run = read_bytes(kFixtures / "first_run.ini");
    const KeepCase cases[] = {
        {"a header with text after it", read_bytes(kFixtures / "header_with_trailing_text.ini"), true,
         "[language]\nset=0\n", "[language]\nset=2\n"},
        {"a tab in a section's name", read_bytes(kFixtures / "tab_in_section_name.ini"), true,
         "[language]\nset=0\n", "[language]\nset=2\n"},
        {"a key that starts with the mark's bytes", read_bytes(kFixtures / "mark_bytes_in_key.ini"), true,
         "", "\n[language]\nset=2\n"},
        {"UTF-16 with a byte-order mark", read_bytes(kFixtures / "utf16_bom.ini"), false, "", ""},
        {"a comment longer than the store reads", "; " + std::string(std::size_t{1} << 20, 'x') + "\n" + first_run,
         false, "", ""},
    };
    const fs::path aside = root_ / "MBR_DATA.ini.unreadable";
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file());
        fs::remove(aside);
        write_bytes(file(), c.original);

        testing::internal::CaptureStderr();
        IniStore store(root_);
        store.open();
        store.write_real("language", "set", 2);
        ASSERT_TRUE(store.close());
        const std::string said = testing::internal::GetCapturedStderr();

        if (c.readable) {
            std::string expected = c.original;
            if (c.from.empty()) expected += c.to;
            else expected.replace(expected.find(c.from), c.from.size(), c.to);
            EXPECT_EQ(read_bytes(file()), expected);
            EXPECT_FALSE(fs::exists(aside));
            EXPECT_EQ(said, "");
            IniStore again(root_);
            again.open();
            EXPECT_EQ(again.read_real("language", "set", -1), 2);
            // The bool adds as 0 or 1: a file where the language line was replaced keeps its
            // number of entries, while the one where a new section was appended has exactly one
            // more.
            EXPECT_EQ(IniStore::parse(read_bytes(file())).size(), IniStore::parse(c.original).size() + c.from.empty());
            continue;
        }
        EXPECT_EQ(read_bytes(aside), c.original) << "the unreadable file must be kept whole";
        // Nothing from the unreadable file is carried over, so the new one holds just the key
        // saved in this visit.
        EXPECT_EQ(read_bytes(file()), "[language]\nset=2\n");
        EXPECT_NE(said.find(aside.string()), std::string::npos) << said;

        // Kept aside once: the new file is ours, and the next save simply rewrites it.
        testing::internal::CaptureStderr();
        // A second save by the same store must not take its own new file for a foreign one. A
        // second copy would have gone to the "-2" name, since the first name is taken.
        store.write_real("level", "1", 1);
        ASSERT_TRUE(store.close());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(read_bytes(aside), c.original);
        EXPECT_FALSE(fs::exists(root_ / "MBR_DATA.ini.unreadable-2"));
    }
}

TEST_F(IniStoreTest, AKeyStartingWithTheMarksBytesKeepsItsName) {
    install("mark_bytes_in_key.ini");
    IniStore store(root_);
    store.open();
    store.write_real("", "\xEF\xBB\xBFnew", 3); // ahead of every header, after the comment
    ASSERT_TRUE(store.close());
    IniStore again(root_);
    again.open();
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the b of "bonus" would become part of the \xBF escape. The n and k in the other
    // names are not hex digits, so those need no split.
    EXPECT_EQ(again.read_real("", "\xEF\xBB\xBF" "bonus", -1), 1);
    EXPECT_EQ(again.read_real("", "\xEF\xBB\xBFnew", -1), 3);
    // The plain name must not be found, which shows that the three bytes were kept as part of the
    // key and not stripped as a byte-order mark.
    EXPECT_EQ(again.read_real("", "bonus", -1), -1);

    // In a file that holds nothing yet, such a key would stand first; a blank line goes ahead.
    fs::remove(file());
    IniStore fresh(root_);
    fresh.write_real("", "\xEF\xBB\xBFk", 1);
    ASSERT_TRUE(fresh.close());
    fresh.open();
    EXPECT_EQ(fresh.read_real("", "\xEF\xBB\xBFk", -1), 1);
}

TEST_F(IniStoreTest, AFileThatIsAnotherKindOfDataIsKeptAsideButACutOneIsRead) {
    std::string stray_bytes = "[level]\n";
    // Two bytes that can never occur in UTF-8 on each of six lines make twelve in a text of 50
    // bytes, which is too many. The hand-edited case has two such bytes, inside one comment, and
    // must still be read.
    for (int n = 1; n <= 6; ++n) stray_bytes += std::to_string(n) + "=1 \xff\xfe\n";
    // Each case is a name, the file's bytes and whether the store should read them. The text with
    // one NUL in it passes its length of 18, since a string built from a bare literal would end at
    // the NUL. Zeros at the end of a text are forgiven, but a single one in the middle is not.
    const std::tuple<const char*, std::string, bool> cases[] = {
        {"nothing but zero bytes", read_bytes(kFixtures / "nul.ini"), false},
        {"text cut short by a crash, then zeros", read_bytes(kFixtures / "nul_tail.ini"), true},
        {"binary with a few NUL bytes", read_bytes(kFixtures / "junk.ini"), false},
        {"one NUL in the middle of text", std::string("[level]\n1=1\n\0\n2=1\n", 18), false},
        {"a hand edit in another encoding, in a few places", "; caf\xe9 cr\xe8me\n[level]\n1=1\n", true},
        {"bytes that are not UTF-8 in many places", stray_bytes, false},
        {"a long form of a slash, and a surrogate", "[level]\n1=1\n\xc0\xaf\xed\xa0\x80\xc0\xaf\xc0\xaf\xc0\xaf\n", false},
        {"UTF-8 of every length", "; \xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae\n[level]\n1=1\n", true},
    };
    for (const auto& [name, original, readable] : cases) {
        SCOPED_TRACE(name);
        for (const fs::path& p : {file(), root_ / "MBR_DATA.ini.unreadable"}) fs::remove(p);
        write_bytes(file(), original);
        testing::internal::CaptureStderr();
        IniStore store(root_);
        store.open();
        EXPECT_EQ(store.found_unreadable(), !readable);
        store.write_real("game", "status", 1); // a section none of them has: it goes to the end
        ASSERT_TRUE(store.close());
        // The warning's wording is checked elsewhere. The capture still has to be closed here,
        // because googletest allows one at a time and the next round starts another.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::exists(root_ / "MBR_DATA.ini.unreadable"), !readable);
        if (readable) {
            // The new section goes to the end, so the original must survive as an untouched
            // prefix, stray bytes and trailing zeros included.
            EXPECT_EQ(read_bytes(file()).substr(0, original.size()), original);
        } else {
            EXPECT_EQ(read_bytes(root_ / "MBR_DATA.ini.unreadable"), original);
            EXPECT_EQ(read_bytes(file()), "[game]\nstatus=1\n");
        }
    }
}

TEST_F(IniStoreTest, AMissingFileReadsAsDefaults) {
    IniStore store(root_);
    EXPECT_FALSE(store.exists());
    store.open();
    EXPECT_TRUE(store.is_open());
    EXPECT_EQ(store.read_real("level", "2", 0), 0);
    EXPECT_EQ(store.read_real("language", "set", 7), 7);
    EXPECT_TRUE(store.close());
    EXPECT_FALSE(store.is_open());
    // Asking for defaults does not count as a change, so closing must not create a file.
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(IniStoreTest, AFolderWhereTheFileShouldBeReadsAsDefaults) {
    fs::create_directory(file());
    IniStore store(root_);
    // Something does bear the file's name, but a folder is not a settings file, so the answer has
    // to be no.
    EXPECT_FALSE(store.exists());
    store.open();
    EXPECT_EQ(store.read_real("level", "2", 0), 0);
    EXPECT_TRUE(store.close());
}

TEST(IniParse, FormatGivesBackWhatParseRead) {
    using E = IniStore::Entry;
    // These entries are awkward to write as text: values with blanks or quotes that reading would
    // otherwise strip, a section that comes back after another, repeated keys, and an entry
    // without a section after one that has one. All must return in the same order, with the same
    // text.
    const std::vector<std::vector<E>> cases = {
        {},
        {{"level", "1", "1"}, {"level", "2", "0"}, {"game", "status", "0"}},
        {{"", "loose", "1"}, {"level", "1", "1"}, {"", "late", "2"}},
        {{"a", "k", ""}, {"a", "spaced", "  x  "}, {"a", "quoted", "\"1\""}, {"a", "half", "\"1"}},
        {{"a", "k", "1"}, {"b", "k", "2"}, {"a", "k", "3"}, {"a", "k", "4"}},
        {{"sp ace", "my key", "a=b=c"}, {"x", "semi", "; not a comment"}},
        {{"", "\xEF\xBB\xBFk", "1"}, {"a", "k", "2"}},
    };
    for (const auto& entries : cases) {
        const std::string text = IniStore::format(entries);
        EXPECT_EQ(IniStore::parse(text), entries) << text;
    }
}

// ---------------------------------------------------------------------------------------------
// Writing

TEST_F(IniStoreTest, WritesReplaceInPlaceOrJoinTheEndOfTheirSection) {
    write_bytes(file(), "[level]\n1=1\n2=0\n\n[game]\nstatus=0\n");
    IniStore store(root_);
    store.open();
    store.write_real("level", "3", 1);      // new key: end of its section, ahead of [game]
    store.write_real("level", "2", 1);      // known key: its own line
    store.write_real("language", "set", 2); // new section: end of the file
    store.write_real("Level", "2", 7);      // names are case-sensitive
    // A write is visible to reads at once, before close() has put it on disk.
    EXPECT_EQ(store.read_real("level", "2", 0), 1);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(read_bytes(file()),
              "[level]\n1=1\n2=1\n3=1\n\n[game]\nstatus=0\n\n[language]\nset=2\n\n[Level]\n2=7\n");
}

TEST_F(IniStoreTest, TheFirstOfTwinKeysIsTheOneRewritten) {
    install("duplicates.ini");
    IniStore store(root_);
    store.open();
    store.write_real("level", "2", 0);
    store.write_real("level", "3", 0);
    store.write_real("level", "9", 1); // after the last line of a section that comes twice
    ASSERT_TRUE(store.close());
    // Key 3 stands only in the second [level] block, so the search for a key must go on past the
    // first block of that name.
    EXPECT_EQ(read_bytes(file()), "[level]\n2=0\n2=0\n\n[Level]\n2=5\n\n[game]\nstatus=0\n\n[level]\n3=0\n3=0\n9=1\n");
}

TEST_F(IniStoreTest, RewritingAForeignFileKeepsItsOtherValues) {
    install("foreign_tool.ini");
    IniStore store(root_);
    store.open();
    store.write_real("level", "3", 1);
    ASSERT_TRUE(store.close());
    // Only the written key's line changes; the mark, the comments, the spacing, the quotes and
    // the line endings of the rest stay as the other tool left them.
    std::string expected = read_bytes(kFixtures / "foreign_tool.ini");
    // The rewritten line loses its quotes and the blanks around the equals sign but keeps its \r\n
    // ending. If the fixture no longer held this line, find would give npos and replace would
    // throw, so the test cannot pass by accident.
    const std::string old_line = "3 = \"0.000000\"\r\n";
    expected.replace(expected.find(old_line), old_line.size(), "3=1\r\n");
    EXPECT_EQ(read_bytes(file()), expected);
}

TEST_F(IniStoreTest, AWriteWithoutOpenKeepsTheKeysOnDisk) {
    install("first_run.ini");
    IniStore store(root_);
    // No open() comes first, so the store itself has to take in what is on disk before it saves.
    // Otherwise the new file would hold this one key and the player's other progress would be
    // lost.
    store.write_real("level", "2", 1);
    ASSERT_TRUE(store.close());
    IniStore again(root_);
    again.open();
    EXPECT_EQ(again.read_real("level", "1", 0), 1);
    EXPECT_EQ(again.read_real("level", "2", 0), 1);
    EXPECT_EQ(again.read_real("language", "set", -1), 0);
}

TEST_F(IniStoreTest, ClosingWithoutAChangeTouchesNoDisk) {
    // The second case writes 1 to a key that is already 1 in first_run.ini, so a write counts as a
    // change only if the value differs. The lambdas capture nothing, which is what lets them be
    // stored as plain function pointers.
    const std::pair<const char*, void (*)(IniStore&)> cases[] = {
        {"only reads", [](IniStore& s) { s.read_real("level", "2", 0); }},
        {"the same value again", [](IniStore& s) { s.write_real("level", "1", 1); }},
        {"nothing at all", [](IniStore&) {}},
    };
    install("first_run.ini");
    for (const auto& [name, visit] : cases) {
        SCOPED_TRACE(name);
        FakeDisk disk;
        IniStore store(root_);
        store.set_writer(disk.writer());
        store.open();
        visit(store);
        EXPECT_TRUE(store.close());
        EXPECT_EQ(disk.calls, 0);
    }
}

TEST_F(IniStoreTest, NamesTheFileCannotHoldAreDropped) {
    // Each of these would read back as something else: "a=b" would become key a, " 2" would lose
    // its blank, "[2" would look like a header, and "2\n3=1" would slip a second key into the
    // file.
    const std::pair<const char*, const char*> cases[] = {
        {"level", ""},     {"level", "a=b"}, {"level", " 2"}, {"level", "[2"}, {"level", ";2"},
        {"level", "#2"},   {"level", "2\n3=1"}, {"le]vel", "2"}, {"level\n", "2"}, {" level", "2"},
    };
    FakeDisk disk;
    IniStore store(root_);
    store.set_writer(disk.writer());
    store.open();
    testing::internal::CaptureStderr();
    for (const auto& [section, key] : cases) {
        store.write_real(section, key, 1);
        // The name is turned down when it is written, not at the save, so not even this run can
        // read it back. With nothing accepted, the close below has no reason to call the writer.
        EXPECT_EQ(store.read_real(section, key, -1), -1) << section << "/" << key;
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("dropped"), std::string::npos);
    EXPECT_TRUE(store.close());
    EXPECT_EQ(disk.calls, 0);
}

TEST(IniDurableWrite, WritesEveryByteAndFailsCleanlyWhereItCannot) {
    std::string templ = (fs::temp_directory_path() / "morbrindle_ini_XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    // The length is given because the text holds a NUL after its first letter; without it, the
    // string would be that one letter instead of 13 bytes.
    const std::string data("a\0b\r\n[level]\n", 13);

    EXPECT_TRUE(plat::write_file_durably(dir / "f", data));
    EXPECT_EQ(read_bytes(dir / "f"), data);
    // Five bytes over thirteen: if the old contents were not cut off, their tail would still
    // follow "short".
    EXPECT_TRUE(plat::write_file_durably(dir / "f", "short"));
    EXPECT_EQ(read_bytes(dir / "f"), "short");
    // The writer does not make missing folders; it reports failure. Making them is up to the
    // store, as the first-run test shows.
    EXPECT_FALSE(plat::write_file_durably(dir / "missing" / "f", data));
    EXPECT_FALSE(plat::write_file_durably(dir, data));
    fs::remove_all(dir);
}

// ---------------------------------------------------------------------------------------------
// Saving safely

TEST_F(IniStoreTest, AFailedSaveLeavesTheOldFileWholeAndTheNextSaveWorks) {
    const std::pair<const char*, FakeDisk::Mode> cases[] = {
        {"refuses", FakeDisk::Mode::Refuses},
        {"disk full halfway", FakeDisk::Mode::WritesHalf},
        {"flush fails", FakeDisk::Mode::WritesAllThenFails},
        {"throws", FakeDisk::Mode::Throws},
    };
    for (const auto& [name, mode] : cases) {
        SCOPED_TRACE(name);
        fs::remove(file());
        install("first_run.ini");
        const std::string before = read_bytes(file());

        FakeDisk disk;
        disk.mode = mode;
        IniStore store(root_);
        store.set_writer(disk.writer());

        testing::internal::CaptureStderr();
        store.open();
        store.write_real("level", "2", 1);
        EXPECT_FALSE(store.close());
        // The same store goes round again after a failed save. Opening it must not throw away the
        // write still waiting, which the later checks on key 2 rely on.
        store.open();
        store.write_real("level", "3", 1);
        EXPECT_FALSE(store.close());
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(read_bytes(file()), before);
        EXPECT_TRUE(temporaries(root_).empty());
        // Two saves, two calls: a failed write is not tried again within the same close().
        ASSERT_EQ(disk.paths.size(), 2u);
        EXPECT_EQ(disk.paths[0].parent_path(), root_) << "the text must go to a file beside the real one";
        EXPECT_EQ(disk.paths[0].filename().string().rfind("MBR_DATA.ini.tmp", 0), 0u) << disk.paths[0];
        EXPECT_NE(said.find("MBR_DATA.ini"), std::string::npos) << said;
        // The first line break is also the last character, so there is exactly one line. Empty
        // text would pass too, since npos equals size() - 1 when the size is 0, but the check
        // before this one already asks for the file's name.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one warning per store, not one per save:\n" << said;

        // The writes that could not be saved still count in this run and go out with the next save.
        EXPECT_EQ(store.read_real("level", "2", 0), 1);
        disk.mode = FakeDisk::Mode::Works;
        store.open();
        store.write_real("level", "4", 1);
        EXPECT_TRUE(store.close());

        IniStore fresh(root_);
        fresh.open();
        // Key 1 comes from the fixture, 2 and 3 from the two failed saves, and 4 from the one that
        // worked. A fresh store reads them, so they are known to be on disk and not just
        // remembered.
        for (const char* key : {"1", "2", "3", "4"}) EXPECT_EQ(fresh.read_real("level", key, 0), 1) << key;
        EXPECT_EQ(fresh.read_real("level", "5", -1), 0);
        EXPECT_TRUE(temporaries(root_).empty());
    }
}

TEST_F(IniStoreTest, SavingWhereNoFileCanGoFailsQuietlyAndOnce) {
    write_bytes(root_ / "plain_file", "not a folder");
    // A file cannot be renamed over a folder, and because this one is not empty, a plain remove
    // cannot clear it out of the way either.
    fs::create_directories(file() / "inside"); // a folder with something in it holds the file's name
    const std::pair<const char*, fs::path> cases[] = {
        {"the save folder is a file", root_ / "plain_file" / "save"},
        {"the file name is taken by a folder", root_},
    };
    for (const auto& [name, dir] : cases) {
        SCOPED_TRACE(name);
        IniStore store(dir);
        testing::internal::CaptureStderr();
        store.open();
        store.write_real("level", "2", 1);
        EXPECT_FALSE(store.close());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_TRUE(temporaries(dir).empty());
    }
    EXPECT_EQ(read_bytes(root_ / "plain_file"), "not a folder");
}

TEST_F(IniStoreTest, ALeftoverTemporaryFileIsNeverReadAndIsReplaced) {
    write_bytes(temp_file(), "[level]\n2=1\n3=1\n");
    IniStore store(root_);
    EXPECT_FALSE(store.exists());
    store.open();
    // The leftover says 1 for this key, so getting the default shows that it was not read. The
    // save below must not bring in its keys 2 and 3 either.
    EXPECT_EQ(store.read_real("level", "2", 0), 0);

    store.write_real("level", "5", 1);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(read_bytes(file()), "[level]\n5=1\n");
    EXPECT_FALSE(fs::exists(temp_file()));

    // One left beside a real file, and one that is a link to someone else's file.
    write_bytes(temp_file(), "junk from a crash");
    store.write_real("level", "6", 1);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(read_bytes(file()), "[level]\n5=1\n6=1\n");

    write_bytes(root_ / "victim", "keep me");
    // If the save opened this name for writing, it would follow the link and overwrite the other
    // file. The leftover itself has to go, or another name has to be used.
    fs::create_symlink(root_ / "victim", temp_file());
    store.write_real("level", "7", 1);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(read_bytes(root_ / "victim"), "keep me");
    EXPECT_EQ(read_bytes(file()), "[level]\n5=1\n6=1\n7=1\n");
    EXPECT_TRUE(temporaries(root_).empty());
}

// Temporary files of games that crashed go; a folder by a temporary file's name, and the file
// of a game that is saving right now, stay and stand in no save's way.
TEST_F(IniStoreTest, StaleTemporariesNeverBlockASave) {
    // The folder inside keeps a plain remove from deleting this one, so saves have to work around
    // it, and without a warning.
    fs::create_directories(temp_file() / "inside");
    const fs::path crashed = root_ / "MBR_DATA.ini.tmp-999999999-1"; // no process has that number
    // The parent of the test process is certain to be running, so its number stands in for another
    // game in the middle of a save. That file must stay, while the one with the dead number is
    // cleared away.
    const fs::path running = root_ / ("MBR_DATA.ini.tmp-" + std::to_string(::getppid()) + "-1");
    write_bytes(crashed, "half a save");
    write_bytes(running, "a save under way");
    testing::internal::CaptureStderr();
    for (int n = 1; n <= 3; ++n) {
        IniStore store(root_);
        store.open();
        store.write_real("level", std::to_string(n), 1);
        EXPECT_TRUE(store.close()) << n;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read_bytes(file()), "[level]\n1=1\n2=1\n3=1\n");
    EXPECT_FALSE(fs::exists(crashed));
    EXPECT_EQ(read_bytes(running), "a save under way");
    EXPECT_TRUE(fs::is_directory(temp_file() / "inside"));
}

// A settings file that is a link to one kept elsewhere: the save replaces the file the link leads
// to, whole and at once, and the link stays a link. A link to nothing yet makes that file.
TEST_F(IniStoreTest, ALinkedFileIsSavedWhereTheLinkLeads) {
    const fs::path elsewhere = root_ / "synced" / "settings.ini";
    fs::create_directories(elsewhere.parent_path());
    write_bytes(elsewhere, "; mine\n[level]\n1=1\n");
    // A relative target counts from the folder the link is in, not from the current directory, so
    // the save has to join the two before it can replace the file.
    fs::create_symlink(fs::path("synced") / "settings.ini", file()); // relative, as `ln -s` makes it
    IniStore store(root_);
    store.open();
    EXPECT_EQ(store.read_real("level", "1", 0), 1);
    store.write_real("level", "2", 1);
    ASSERT_TRUE(store.close());
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(read_bytes(elsewhere), "; mine\n[level]\n1=1\n2=1\n");
    EXPECT_TRUE(temporaries(root_).empty());
    // One entry means the settings file is alone there: a temporary file made beside the link's
    // target must be gone as well, and the check on root_ would not see it.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.parent_path()), fs::directory_iterator()), 1);

    fs::remove(file());
    fs::remove(elsewhere);
    fs::create_symlink(elsewhere, file());
    // Keys 1 and 2 were saved earlier and went with the deleted file, so the store must not bring
    // them back from memory; the expected text has key 3 alone.
    store.write_real("level", "3", 1);
    ASSERT_TRUE(store.close());
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(read_bytes(elsewhere), "[level]\n3=1\n");

    // An unreadable file behind the link is kept aside beside itself.
    write_bytes(elsewhere, std::string("\0\1\2binary", 9));
    store.open();
    store.write_real("level", "4", 1);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.close());
    testing::internal::GetCapturedStderr();
    // The += joins the suffix onto the file name, where / would have added a path component. It
    // works on a copy, so `elsewhere` keeps its value for the checks below.
    EXPECT_EQ(read_bytes(fs::path(elsewhere) += ".unreadable"), std::string("\0\1\2binary", 9));
    EXPECT_EQ(read_bytes(elsewhere), "[level]\n4=1\n");
    EXPECT_TRUE(fs::is_symlink(file()));
}

TEST(IniNoSaveArea, ReadsDefaultsAndNeverWrites) {
    FakeDisk disk;
    IniStore store{""};
    store.set_writer(disk.writer());
    EXPECT_FALSE(store.available());
    EXPECT_FALSE(store.exists());

    testing::internal::CaptureStderr();
    store.open();
    EXPECT_EQ(store.read_real("language", "set", 0), 0);
    store.write_real("language", "set", 2);
    // Having nowhere to save is not a failed save: close() reports success without a warning,
    // unlike a folder that cannot be written, which gives false and one line of warning.
    EXPECT_TRUE(store.close());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(disk.calls, 0);

    store.open();
    // The 2 written before the close is gone after opening again, so without a save area a value
    // does not last from one visit to the next.
    EXPECT_EQ(store.read_real("language", "set", 0), 0);
    EXPECT_TRUE(store.close());
}

} // namespace
