// Stored downloads: a file that must be a JSON document, the business logo
// into its folder, and a stored product image task that still knows its
// product after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/data_manager.h"
#include "platform/win/codepage.h"
#include "sync/calls/file_tasks.h"
#include "sync/calls/service_call.h"
#include "sync/catalogue/product_image_task.h"
#include "sync/manager/task_registry.h"
#include "sync/tests/catalogue_fixture.h"
#include "testing/fake_cloud/catalogue_generator.h"
#include "transfer/transfer_manager.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;
namespace fs = std::filesystem;

// Binary mode keeps image bytes from newline translation on Windows. A file that cannot be opened
// gives an empty string, so a missing download shows up as a failed comparison.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

CString Wide(const std::string& text) { return CString(win::FromUtf8(text).c_str()); }

// The body and type are what the fake cloud serves; result and error are what the task must then
// report.
struct FileCase {
  const char* name;
  std::string body;
  const char* type;
  DWORD result;
  const wchar_t* error;
};

class GetFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(GetFileTest, OnlyAJsonDocumentSucceeds) {
  const FileCase& c = GetParam();
  CatalogueEnv env;
  env.Cloud().SetDefault("GET", "/files/doc", ScriptedReply::Ok(c.body, c.type));
  const fs::path folder = env.Transfer().Folder().NativePath("downloads");
  CGetFileTask task(env.bid, Wide(env.Cloud().HttpBase() + "/files/doc"), Wide(folder.string()), L"doc.bin");
  task.ftUserId = env.uid;
  CString error;
  EXPECT_EQ(env.Run(task, &error), c.result) << c.name;
  // Checked for failing cases too: the png run ends with 6, yet its bytes must still be in
  // doc.bin.
  EXPECT_EQ(error, CString(c.error)) << c.name;
  // Named folder and file: written straight there.
  EXPECT_EQ(ReadFile(folder / "doc.bin"), c.body) << c.name;
}

// The third case is well-formed JSON that reports a cloud error: the task's result is 7, while the
// cloud's own code 10001 appears only in the text, "[10001]no".
INSTANTIATE_TEST_SUITE_P(
    Bodies, GetFileTest,
    ::testing::Values(FileCase{"json document", "{\"errCode\":0,\"data\":[1,2]}", "application/json", 0, L""},
                      FileCase{"png", pelk::testing::TinyPng(), "image/png", 6, L"(6)无效的应答格式"},
                      FileCase{"json error", pelk::testing::CloudErrorBody(10001, "no"), "application/json",
                               7, L"[10001]no"}),
    [](const ::testing::TestParamInfo<FileCase>& info) {
      // Test name suffixes may hold only letters, digits and underscores, so "json document"
      // becomes "json_document".
      std::string name = info.param.name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(FileTasksTest, LogoArrivesInTheLogoFolderWhateverFolderTheRowHeld) {
  CatalogueEnv env;
  ScriptedReply png = ScriptedReply::Ok(pelk::testing::TinyPng(), "image/png");
  // The offered name climbs out of its folder. The path expected below ends in logo/logo.png, so
  // the "../" must not take effect.
  png.headers.emplace_back("Content-Disposition", "attachment; filename=\"../logo.png\"");
  env.Cloud().SetDefault("GET", "/img/logo", png);
  CGetBusinessLogoTask task(env.bid);
  task.ftUserId = env.uid;
  task.ftUrl = Wide(env.Cloud().HttpBase() + "/img/logo");
  // A folder the task has to ignore: the logo is looked for under images/<bid>/logo instead.
  task.ftLocalFolder = L"/tmp/elsewhere";
  CString error;
  ASSERT_EQ(env.Run(task, &error), 0u) << error.GetString();
  const fs::path logo =
      env.Transfer().Folder().NativePath("images/" + std::to_string(env.bid) + "/logo/logo.png");
  EXPECT_EQ(ReadFile(logo), pelk::testing::TinyPng());
}

// Both runs share one environment, so the request count at the end covers the file and the ftp
// address together.
TEST(FileTasksTest, DownloadsOnlyFromWebAddresses) {
  CatalogueEnv env;
  CGetFileTask file(env.bid, L"file:///etc/hostname", L"/tmp", L"x");
  CString error;
  EXPECT_EQ(env.Run(file, &error), 6u);
  CGetBusinessLogoTask logo(env.bid);
  logo.ftUrl = L"ftp://127.0.0.1/logo.png";
  EXPECT_EQ(env.Run(logo, &error), 6u);
  EXPECT_EQ(env.Cloud().RequestCount(), 0u);
}

TEST(FileTasksTest, QueuedProductImageTaskKnowsItsProductAfterARestart) {
  CatalogueEnv env;
  env.Cloud().SetDefault("GET", "/img/p", ScriptedReply::Ok(pelk::testing::TinyPng(), "image/png"));
  const UINT pid = env.AddProduct(L"PG", L"p", 1, 0, Wide(env.Cloud().HttpBase() + "/img/p"));
  // With the manager shut down first, the call below only leaves a stored row, and the download is
  // left to the restarted manager.
  env.Transfer().Manager().Shutdown();
  CGetProductImageTask task(env.bid, pid);
  task.ftUserId = env.uid;
  CString error;
  ASSERT_EQ(PelkRunSyncCall(task, 0, error, nullptr, L"product image"), 0u);
  CString params;
  // The product id is the row's whole parameter text: product 7 would be stored as
  // <xml><pid>7</pid></xml>.
  params.Format(L"<xml><pid>%u</pid></xml>", pid);
  EXPECT_EQ(env.Transfer().Row(task.id).ftTaskData, params);

  env.Transfer().RestartManager();
  // Task kinds are registered before the queue starts, because the stored row has to become a
  // product image task again.
  PelkRegisterSyncTasks();
  env.Transfer().Manager().StartTransferTask(L"");
  // The queue works in the background, so the row is polled; the product and its image are read
  // only once it is DONE.
  ASSERT_TRUE(WaitFor([&] { return env.Transfer().Row(task.id).ftStatus == L"DONE"; }, 5000));
  const CProduct row = env.Product(L"PG");
  ASSERT_FALSE(row.pImage.IsEmpty());
  EXPECT_EQ(ReadFile(env.ImageFolder() / win::ToUtf8(row.pImage.GetString())), pelk::testing::TinyPng());
}

}  // namespace
}  // namespace pelk::synctest
