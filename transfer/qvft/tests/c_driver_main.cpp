// Runs the C driver against the shared library and checks what it fetched.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "testing/fake_cloud/fake_cloud.h"
#include "testing/fake_cloud/temp_folder.h"
#include "transfer/qvft/tests/c_driver.h"

namespace {

// Runs the whole flow through the C driver: a small text goes to memory, a larger binary to disk,
// and both are compared byte for byte with what the fake cloud served.
TEST(QvftFromC, UpdateClientFlow) {
  pelk::testing::TempFolder program("qvft-c-program-");
  pelk::testing::TempFolder work("qvft-c-work-");
  win::SetProgramFolder(win::FromUtf8(program.Path()));
  pelk::testing::FakeCloud cloud;
  const std::string description = "version=2.1\nsize=123456\n";
  std::string installer(300000, '\0');
  // The pattern repeats every 253 bytes, which shares no factor with power-of-two block sizes, so
  // a block of such a size that is lost or written at the wrong place shows up in the comparison.
  for (size_t i = 0; i < installer.size(); ++i) installer[i] = static_cast<char>(i % 253);
  cloud.SetDefault("GET", "/update.txt", pelk::testing::ScriptedReply::Ok(description));
  cloud.SetDefault("GET", "/setup.bin", pelk::testing::ScriptedReply::Ok(installer));

  // Far larger than the 24-byte description, so the callback's size check does not refuse it.
  std::vector<char> data(4096);
  int length = 0;
  char finalPath[1024] = {};
  const std::string target = work.Path() + "/setup.bin";
  // A value other than 0 is the number of the driver step that failed.
  ASSERT_EQ(QvftDriveFromC(work.Path().c_str(), (cloud.HttpBase() + "/update.txt").c_str(),
                           (cloud.HttpBase() + "/setup.bin").c_str(), target.c_str(), data.data(),
                           static_cast<int>(data.size()), &length, finalPath, sizeof(finalPath)),
            0);
  // The data has no terminator of its own, so the string is built from the reported length.
  EXPECT_EQ(std::string(data.data(), static_cast<size_t>(length)), description);
  EXPECT_EQ(std::string(finalPath), target);
  std::ifstream in(target, std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), installer);
  win::SetProgramFolder(L"");
}

}  // namespace
