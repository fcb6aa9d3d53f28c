// The packer: what it writes is what the engine's package reader finds; a
// faulty source stops it with its file and line and leaves no package.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cashier/skinpack/package_writer.h"
#include "platform/win/path_encoding.h"
#include "skin/toolkit/skin_package.h"
#include "testing/file_helpers.h"
#include "testing/run_tool.h"
#include "testing/temp_program_folder.h"

namespace {

namespace fs = std::filesystem;

void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_TRUE(pelk::testing::WriteFile(path, text)) << path;
}

// The bytes of a part as the engine's package reader opens it.
std::string ReadPart(CQVCFBFFile& package, const wchar_t* part) {
  CQVOleStreamFile file;
  int count = 0;
  if (package.OpenStream(part, &file, &count) != 1) return "<missing>";
  std::string bytes(file.GetLength(), '\0');
  bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
  file.Close();
  if (count) package.CloseStorages(count);
  return bytes;
}

class SkinPackTest : public ::testing::Test {
 protected:
  // Runs the packer on the parts of the source folder; its exit code, and
  // what it printed in *errors.
  int Pack(const std::vector<std::string>& parts, std::string* errors = nullptr) {
    std::vector<std::string> args{package, sources};
    args.insert(args.end(), parts.begin(), parts.end());
    const std::string errFile = folder.NativePath("errors.txt");
    const int status = pelk::testing::RunProgram(PELK_SKINPACK, args, errFile);
    if (errors) *errors = pelk::testing::ReadFile(errFile);
    return status;
  }

  pelk::testing::TempProgramFolder folder;
  const std::string sources = folder.NativePath("src");
  const std::string package = folder.NativePath("skin.db");
};

TEST_F(SkinPackTest, PartsAreFoundByTheirPathsInsideThePackage) {
  WriteText(sources + "/main.xml", "<theme>主窗口</theme>");
  WriteText(sources + "/images/tray.png", "tray bytes");
  WriteText(sources + "/images/marks/ok.png", "mark bytes");
  ASSERT_EQ(Pack({"main.xml", "images/tray.png", "images/marks/ok.png"}), 0);
  EXPECT_FALSE(fs::exists(package + ".part"));

  CQVCFBFFile reader;
  ASSERT_EQ(reader.Open(win::WidePath(package).c_str()), 1);
  EXPECT_EQ(ReadPart(reader, L"main.xml"), "<theme>主窗口</theme>");
  EXPECT_EQ(ReadPart(reader, L"images\\tray.png"), "tray bytes");
  EXPECT_EQ(ReadPart(reader, L"images\\marks\\ok.png"), "mark bytes");
}

TEST_F(SkinPackTest, AFaultySourceNamesItsFileAndLineAndLeavesNoPackage) {
  struct Case {
    const char* what;
    const char* source;
    const char* told;  // the start of what the packer prints
  } const cases[] = {
      {"unclosed element", "<theme>\n  <dswindow>\n    <window name=\"a\">\n</theme>\n", "/src/bad.xml:4: "},
      {"bad attribute", "<theme>\n<dswindow a=b/>\n</theme>", "/src/bad.xml:2: "},
      {"root other than theme", "\n<skin/>", "/src/bad.xml:2: the root element must be \"theme\""},
      {"empty", "", "/src/bad.xml:1: "},
  };
  WriteText(sources + "/main.xml", "<theme/>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText(package, "an older package");
    WriteText(sources + "/bad.xml", c.source);
    std::string errors;
    EXPECT_EQ(Pack({"main.xml", "bad.xml"}, &errors), 1);
    EXPECT_NE(errors.find(folder.NativePath() + c.told), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(package));
  }
  std::string errors;
  EXPECT_EQ(Pack({"main.xml", "gone.xml"}, &errors), 1);
  EXPECT_NE(errors.find("gone.xml: cannot read"), std::string::npos) << errors;
}

}  // namespace
