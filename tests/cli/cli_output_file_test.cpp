// Files the subcommands write are replaced whole: written under a
// temporary name in the same folder and renamed, so that a reader of the
// old file, or a run that fails, never sees a part of one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/OutputFile.h"

namespace meridex::testing {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(std::istream& in) {
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder of the test's own.
fs::path freshFolder(const std::string& name) {
  const fs::path folder = fs::path(::testing::TempDir()) / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

// The accuracy picture replaces an older one whole: a reader that opened the
// old file before still reads all of it, the path holds the new picture,
// and no temporary file is left in the folder.
TEST(OutputFile, SvgReplacesTheOldFileWhole) {
  const fs::path folder = freshFolder("cli_output_file_svg");
  const fs::path path = folder / "map.svg";
  const std::string old(100000, 'x');
  std::ofstream(path) << old;
  std::ifstream oldReader(path);

  std::istringstream in;
  std::ostringstream out, err;
  const int status = cli::runSubcommand({"accuracy", "--sights", "300", "--svg", path.string()}, in, out, err);
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_EQ(contentsOf(oldReader), old);
  std::ifstream newReader(path);
  EXPECT_EQ(contentsOf(newReader).rfind("<svg ", 0), 0u);
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"map.svg"});
  fs::remove_all(folder);
}

// A file that cannot be made is one line naming it, status 1, and leaves
// nothing behind.
TEST(OutputFile, SvgInAFolderThatIsNotThereIsAnError) {
  const fs::path folder = freshFolder("cli_output_file_missing");
  const fs::path path = folder / "no-such-folder" / "map.svg";
  std::istringstream in;
  std::ostringstream out, err;
  const int status = cli::runSubcommand({"accuracy", "--sights", "100", "--svg", path.string()}, in, out, err);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), "meridex accuracy: --svg: cannot write \"" + path.string() + "\": No such file or directory\n");
  EXPECT_TRUE(namesIn(folder).empty());
  fs::remove_all(folder);
}

// replaceFile keeps the folder clean and the old file when it cannot write:
// a path naming a folder is refused before anything is made.
TEST(OutputFile, ReplaceFileWritesTheBytesAndRefusesAFolder) {
  const fs::path folder = freshFolder("cli_output_file_replace");
  const fs::path path = folder / "a.txt";
  EXPECT_EQ(cli::replaceFile(path.string(), "first\n"), "");
  EXPECT_EQ(cli::replaceFile(path.string(), std::string("second\0line\n", 12)), "");
  std::ifstream reader(path, std::ios::binary);
  EXPECT_EQ(contentsOf(reader), std::string("second\0line\n", 12));
  EXPECT_NE(cli::replaceFile(folder.string() + "/", "x"), "");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"a.txt"});
  fs::remove_all(folder);
}

}  // namespace
}  // namespace meridex::testing
