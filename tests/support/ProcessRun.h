// The built program run as a process through the shell, in a temporary
// folder of its own: arguments quoted, standard input from a file, its
// status and what it printed on standard output and standard error.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CliRun.h"

namespace meridex::testing {

// A test of the built program (named by MERIDEX_BINARY, which ctest sets;
// skipped without it), with a temporary folder removed afterwards.
class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* binary = std::getenv("MERIDEX_BINARY");
    if (binary == nullptr || *binary == '\0') GTEST_SKIP() << "MERIDEX_BINARY is not set: run through ctest";
    binary_ = binary;
    std::string pattern = (std::filesystem::temp_directory_path() / "meridex-process-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // The text between single quotes, for the shell.
  static std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // Runs the program with these arguments and standard input.
  CliRun run(const std::vector<std::string>& args, const std::string& input = "") {
    {
      std::ofstream in(dir_ / "in", std::ios::binary);
      in << input;
    }
    std::string command = quote(binary_);
    for (const std::string& a : args) command += " " + quote(a);
    command += " < " + quote((dir_ / "in").string()) + " > " + quote((dir_ / "out").string()) + " 2> " +
               quote((dir_ / "err").string());
    const int raw = std::system(command.c_str());
    CliRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read(dir_ / "out");
    r.err = read(dir_ / "err");
    return r;
  }

  std::string binary_;
  std::filesystem::path dir_;
};

}  // namespace meridex::testing
