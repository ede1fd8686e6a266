// The game's executable started as a tool or a script starts it: its own process, its exit
// status, and both of its output streams whole.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace testing_support {

struct RunResult {
    int status = -1; // the exit status; -1 when the game could not be started or was killed
    std::string out, err;
};

// One argument as the shell passes it on untouched, quotes inside it and all.
inline std::string shell_quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The whole of a text file; empty when it cannot be read.
inline std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a shell command line, gathering what it prints on its standard output.
inline RunResult run_command(const std::string& command) {
    RunResult r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Runs the built game with `args`. Its error stream goes through a file in `scratch`, so that
// the two streams can be read whole and apart.
inline RunResult run_game(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
    std::string cmd = shell_quoted(MORBRINDLE_EXE);
    for (const std::string& a : args) cmd += " " + shell_quoted(a);
    const std::filesystem::path err_file = scratch / "stderr.txt";
    RunResult r = run_command(cmd + " 2>" + shell_quoted(err_file.string()));
    r.err = read_text(err_file);
    return r;
}

} // namespace testing_support
