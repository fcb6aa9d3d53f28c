// The build packs a skin again after one of its sources changes, and not
// otherwise: a small project of its own uses the same CMake function.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/run_tool.h"
#include "testing/temp_program_folder.h"

namespace {

namespace fs = std::filesystem;

class SkinRebuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root + "/skin/images");
    std::ofstream(root + "/skin/main.xml") << "<theme/>";
    std::ofstream(root + "/skin/images/a.png") << "png";
    std::ofstream(root + "/CMakeLists.txt")
        << "cmake_minimum_required(VERSION 3.20)\nproject(skinrebuild NONE)\n"
           "include(" CASHIER_SKIN_PACKAGE_CMAKE ")\n"
           "pelk_add_skin_package(skin OUTPUT ${CMAKE_BINARY_DIR}/out/skin.db "
           "SOURCE_DIR ${CMAKE_SOURCE_DIR}/skin TOOL " PELK_SKINPACK ")\n";
    // Ninja prints what a failed step wrote on its own output.
    ASSERT_EQ(Run({"cmake", "-G", "Ninja", "-S", root, "-B", build}), 0) << log;
  }

  int Run(const std::vector<std::string>& argv) {
    int status = -1;
    log += pelk::testing::RunTool(argv, &status);
    return status;
  }
  int Build() { return Run({"cmake", "--build", build}); }
  fs::file_time_type Packed() { return fs::last_write_time(build + "/out/skin.db"); }
  // Moves a source's time past the package's, as an edit does, without
  // waiting for the clock (a loaded machine can take longer to pack than any
  // fixed step from the source's own time).
  void Touch(const std::string& part) {
    const std::string path = root + "/skin/" + part;
    const auto newest = std::max(fs::last_write_time(path), Packed());
    fs::last_write_time(path, newest + std::chrono::seconds(5));
  }

  pelk::testing::TempProgramFolder folder;
  const std::string root = folder.NativePath("project");
  const std::string build = folder.NativePath("build");
  std::string log;
};

TEST_F(SkinRebuildTest, PacksAgainOnlyAfterASourceChanges) {
  ASSERT_EQ(Build(), 0) << log;
  const auto first = Packed();

  ASSERT_EQ(Build(), 0) << log;
  EXPECT_EQ(Packed(), first) << "packed again with nothing changed";

  for (const char* part : {"main.xml", "images/a.png"}) {
    SCOPED_TRACE(part);
    const auto before = Packed();
    Touch(part);
    ASSERT_EQ(Build(), 0) << log;
    EXPECT_NE(Packed(), before);
  }
}

TEST_F(SkinRebuildTest, AFaultySourceFailsTheBuild) {
  std::ofstream(root + "/skin/main.xml") << "<theme>\n<window>\n</theme>";
  EXPECT_NE(Build(), 0);
  EXPECT_NE(log.find("main.xml:3: "), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(build + "/out/skin.db"));
}

}  // namespace
