// The compiled-in WMM2025 table is what tools/make-wmm-table makes of the
// coefficient file: the generator is run in a folder of its own and its
// output compared with the committed source.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string contents(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(MagneticTable, GeneratedSourceMatchesTheCoefficientFile) {
  namespace fs = std::filesystem;
  const fs::path source = MERIDEX_SOURCE_DIR;
  if (std::system("python3 -c '' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
  std::string pattern = (fs::temp_directory_path() / "meridex-wmm-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path work = pattern;
  fs::create_directories(work / "nav" / "magnetic" / "data");
  fs::copy_file(source / "nav/magnetic/data/WMM2025.COF", work / "nav/magnetic/data/WMM2025.COF");
  const std::string command = "cd '" + work.string() + "' && python3 '" +
                              (source / "tools/make-wmm-table").string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(contents(work / "nav/magnetic/Wmm2025Coefficients.cpp"),
            contents(source / "nav/magnetic/Wmm2025Coefficients.cpp"));
  fs::remove_all(work);
}

}  // namespace
