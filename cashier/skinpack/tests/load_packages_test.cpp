// The built packages load as the till loads them: the main document opens the
// till's package, each area document and then the shared style are added, all
// with result 0. A missing or broken package, or a package without its main
// document, fails the load; a broken area document fails only its own adding.
#include <gtest/gtest.h>

#include <string>

#include "cashier/skin_ids/skin_documents.h"
#include "cashier/skinpack/package_writer.h"
#include "platform/win/path_encoding.h"
#include "skin/api/qvs_api.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace {

using namespace cashier::skin_ids;

std::wstring BuiltPackage(const wchar_t* name) {
  return win::WidePath(CASHIER_SKIN_DIR) + L"/" + name;
}

class LoadPackagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(pelk::testing::OpenTestScreen()); }
  void SetUp() override { ASSERT_EQ(qvsInit(), QVS_OK); }
  void TearDown() override {
    if (skin) qvsUnloadSkin(skin);
    qvsCleanup();
  }

  // A package of its own in the temporary folder.
  std::wstring Package(const std::vector<skinpack::PackagePart>& parts) {
    const std::string path = folder.NativePath("test.db");
    std::string error;
    EXPECT_TRUE(skinpack::WritePackage(path, parts, &error)) << error;
    return win::WidePath(path);
  }

  pelk::testing::TempProgramFolder folder;
  void* skin = nullptr;
};

TEST_F(LoadPackagesTest, EveryDocumentLoadsInTheTillsOrder) {
  const std::wstring main = BuiltPackage(kCashierPackage);
  ASSERT_EQ(qvsLoadSkin(main.c_str(), 1, &skin, kCashierMainDocument), QVS_OK);
  ASSERT_NE(skin, nullptr);
  for (const wchar_t* document : kCashierDocuments) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(document)));
    EXPECT_EQ(qvsAddSkinResource(skin, main.c_str(), 1, document), QVS_OK);
  }
  EXPECT_EQ(qvsAddSkinResource(skin, BuiltPackage(kStylePackage).c_str(), 1, kStyleDocument), QVS_OK);
}

TEST_F(LoadPackagesTest, AMissingOrBrokenPackageFailsTheLoad) {
  const std::wstring missing = folder.Path(L"none.db");
  EXPECT_NE(qvsLoadSkin(missing.c_str(), 1, &skin, kCashierMainDocument), QVS_OK);
  EXPECT_EQ(skin, nullptr);

  const std::wstring noMain = Package({{"main.xml", "<theme/>"}});
  EXPECT_NE(qvsLoadSkin(noMain.c_str(), 1, &skin, kCashierMainDocument), QVS_OK);
  EXPECT_EQ(skin, nullptr);

  const std::wstring broken = Package({{"pelkcashier.xml", "<theme><dswindow>"}});
  EXPECT_NE(qvsLoadSkin(broken.c_str(), 1, &skin, kCashierMainDocument), QVS_OK);
  EXPECT_EQ(skin, nullptr);

  const std::string notAPackage = folder.NativePath("plain.db");
  FILE* file = fopen(notAPackage.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  fputs("<theme/>", file);
  fclose(file);
  EXPECT_NE(qvsLoadSkin(win::WidePath(notAPackage).c_str(), 1, &skin, kCashierMainDocument), QVS_OK);
  EXPECT_EQ(skin, nullptr);
}

TEST_F(LoadPackagesTest, ABrokenAreaDocumentFailsOnlyItsOwnAdding) {
  const std::wstring path = Package({{"pelkcashier.xml", "<theme><manifest/></theme>"},
                                     {"main.xml", "<theme><dswindow>"},
                                     {"order.xml", "<theme><manifest/></theme>"}});
  ASSERT_EQ(qvsLoadSkin(path.c_str(), 1, &skin, kCashierMainDocument), QVS_OK);
  EXPECT_NE(qvsAddSkinResource(skin, path.c_str(), 1, L"main.xml"), QVS_OK);
  EXPECT_NE(qvsAddSkinResource(skin, path.c_str(), 1, L"wizard.xml"), QVS_OK);
  EXPECT_EQ(qvsAddSkinResource(skin, path.c_str(), 1, L"order.xml"), QVS_OK);
}

}  // namespace
