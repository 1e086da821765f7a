// Files the subcommands write are replaced whole: written under a
// temporary name in the same folder and renamed, so that a reader of the
// old file, or a run that fails, never sees a part of one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>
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
  // The process's own folder: two runs of the tests at once share no file.
  const fs::path folder = fs::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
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

// What a path names decides how it is written: a link's target is
// replaced and the link stays a link; a FIFO and a device are written
// directly and stay what they are; a folder is refused with its reason.
TEST(OutputFile, WrittenByWhatThePathNames) {
  const fs::path folder = freshFolder("cli_output_file_kinds");
  // A link to a regular file in another folder: the target replaced, its
  // temporary file beside it, the link left a link.
  fs::create_directory(folder / "elsewhere");
  std::ofstream(folder / "elsewhere" / "target.svg") << "old";
  fs::create_symlink("elsewhere/target.svg", folder / "link.svg");
  EXPECT_EQ(cli::writeOutputFile((folder / "link.svg").string(), "new"), "");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.svg")));
  std::ifstream target(folder / "elsewhere" / "target.svg");
  EXPECT_EQ(contentsOf(target), "new");
  EXPECT_EQ(namesIn(folder / "elsewhere"), std::vector<std::string>{"target.svg"});

  // A link to a name not there yet: the name made, the link kept.
  fs::create_symlink("elsewhere/made.svg", folder / "dangling.svg");
  EXPECT_EQ(cli::writeOutputFile((folder / "dangling.svg").string(), "made"), "");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "dangling.svg")));
  std::ifstream made(folder / "elsewhere" / "made.svg");
  EXPECT_EQ(contentsOf(made), "made");

  // A FIFO: written straight to its reader, and still a FIFO.
  const fs::path fifo = folder / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string read;
  std::thread reader([&] {
    std::ifstream in(fifo);
    read = contentsOf(in);
  });
  EXPECT_EQ(cli::writeOutputFile(fifo.string(), "through the pipe"), "");
  reader.join();
  EXPECT_EQ(read, "through the pipe");
  EXPECT_TRUE(fs::is_fifo(fifo));

  // Devices: /dev/null takes it and stays a device; /dev/full says why not.
  EXPECT_EQ(cli::writeOutputFile("/dev/null", "nothing"), "");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(cli::writeOutputFile("/dev/full", "too much"), "No space left on device");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }

  // A folder, directly or through a link, is refused and left as it is.
  EXPECT_EQ(cli::writeOutputFile((folder / "elsewhere").string(), "x"), "names a folder, not a file");
  fs::create_directory_symlink("elsewhere", folder / "folder-link");
  EXPECT_EQ(cli::writeOutputFile((folder / "folder-link").string(), "x"), "names a folder, not a file");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "folder-link")));
  fs::remove_all(folder);
}

// `--svg -` puts the picture alone on standard output: the text is not
// printed, and no file named "-" is made.
TEST(OutputFile, SvgToStandardOutputAlone) {
  const fs::path folder = freshFolder("cli_output_file_dash");
  const fs::path here = fs::current_path();
  fs::current_path(folder);
  const std::string log = "--body Dubhe --ho \"45 14.0\" --time 2026-03-20T22:04:10Z\n"
                          "--body Rigel --ho \"37 11.8\" --time 2026-03-20T22:09:05Z\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"accuracy", "--sights", "100", "--svg", "-"},
        std::vector<std::string>{"fix", "--lat", "41 25 N", "--lon", "52 20 W", "--svg", "-"}}) {
    std::istringstream in(log);
    std::ostringstream out, err;
    EXPECT_EQ(cli::runSubcommand(args, in, out, err), 0) << err.str();
    EXPECT_EQ(out.str().rfind("<", 0), 0u) << args[0] << ": " << out.str().substr(0, 200);
    EXPECT_NE(out.str().find("</svg>"), std::string::npos) << args[0];
    EXPECT_EQ(out.str().find("Fix at"), std::string::npos) << args[0];
    EXPECT_FALSE(fs::exists(folder / "-")) << args[0];
  }
  fs::current_path(here);
  fs::remove_all(folder);
}

// A fix whose sheet cannot be written says why, with status 1.
TEST(OutputFile, FixSheetOnAFolderSaysWhy) {
  const std::string log = "--body Dubhe --ho \"45 14.0\" --time 2026-03-20T22:04:10Z\n"
                          "--body Rigel --ho \"37 11.8\" --time 2026-03-20T22:09:05Z\n";
  std::istringstream in(log);
  std::ostringstream out, err;
  const std::string folder = ::testing::TempDir();
  EXPECT_EQ(cli::runSubcommand({"fix", "--lat", "41 25 N", "--lon", "52 20 W", "--svg", folder}, in, out, err), 1);
  EXPECT_NE(err.str().find("--svg: cannot write "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(": names a folder, not a file\n"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace meridex::testing
