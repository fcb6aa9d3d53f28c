// The link button: what its rows may open, through a recording stand-in for
// the desktop's opener put first on PATH (no browser is ever started).
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "skin/tests/button_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "testing/file_helpers.h"
#include "testing/scoped_path.h"
#include "testing/wait.h"

namespace button_test {
namespace {

using pelk::testing::ReadLines;
using pelk::testing::ScopedPath;

// Follows symbolic links, so a link's expected text is the file's real path even when the test
// folder is itself reached through a link. When realpath fails, for a file that doesn't exist say,
// the path comes back as given.
std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

class ButtonLinkTest : public ButtonTest {
 protected:
  // The skin folder (the program folder) with a document, a program, a link
  // out of it, a file beside it, and the recording opener in "bin".
  void SetUp() override {
    ButtonTest::SetUp();
    ASSERT_TRUE(pelk::testing::WriteFile(folder.NativePath("doc.txt"), "doc"));
    ASSERT_TRUE(pelk::testing::WriteFile(folder.NativePath("tool.sh"), "#!/bin/sh\n"));
    // The execute bits make tool.sh a runnable program, for the row expected to end in
    // reason=program.
    chmod(folder.NativePath("tool.sh").c_str(), 0755);
    // By its name out.txt lies in the skin's folder, but it resolves to /etc/passwd. Only a check
    // of the resolved path can tell the two apart.
    ASSERT_EQ(symlink("/etc/passwd", folder.NativePath("out.txt").c_str()), 0);
    ASSERT_EQ(mkdir(folder.NativePath("bin").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(folder.NativePath("empty").c_str(), 0755), 0);
    const std::string opener = folder.NativePath("bin/xdg-open");
    ASSERT_TRUE(pelk::testing::WriteFile(
        opener, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + folder.NativePath("opened") + "'\n"));
    chmod(opener.c_str(), 0755);
  }

  std::vector<std::string> Opened() const { return ReadLines(folder.NativePath("opened")); }
};

// Each row gets a fresh host and one real click, and is judged three ways: by the code the parent
// heard, by what the opener wrote and by the log.
TEST_F(ButtonLinkTest, OnlySafeRowsOpenAndOnlyWhenTheParentLetsThem) {
  // The ampersand and the $(x) would be changed or run if a shell ever parsed this text. The
  // opener must receive both literally.
  const std::string url = "https://example.com/shop?a=1&b=$(x)";
  const struct {
    const char* what;
    LinkRows rows;
    LRESULT answer;      // the parent's answer to BN_CLICKED
    std::string opened;  // what the opener received (empty: not started)
    const char* log;     // a line logged (null: nothing about the link)
  } cases[] = {
      {"a URL opens once with exactly its text", {"", url, "", ""}, 0, url, "link opened:file="},
      {"the open verb by name",
       {"OPEN", "mailto:shop@example.com", "", ""},
       0,
       "mailto:shop@example.com",
       "link opened:"},
      {"a document of the skin's folder",
       {"", "doc.txt", "", ""},
       0,
       RealPath(folder.NativePath("doc.txt")),
       "link opened:"},
      {"a parent answering non-zero keeps it shut", {"", url, "", ""}, 1, "", nullptr},
      {"a program of the skin", {"", "tool.sh", "", ""}, 0, "", "link refused:reason=program"},
      {"a file outside the skin's folder",
       {"", "/etc/passwd", "", ""},
       0,
       "",
       "reason=outside the skin folder"},
      {"a link leading out of the folder", {"", "out.txt", "", ""}, 0, "", "reason=outside the skin folder"},
      {"a parent step", {"", "bin/../doc.txt", "", ""}, 0, "", "reason=parent folder"},
      {"parameters", {"", url, "--new-window", ""}, 0, "", "reason=parameters"},
      {"another verb", {"runas", url, "", ""}, 0, "", "reason=operation"},
      {"a directory", {"", url, "", "/tmp"}, 0, "", "reason=directory"},
      {"another scheme", {"", "file:///etc/passwd", "", ""}, 0, "", "reason=scheme"},
      {"a missing file", {"", "nosuch.txt", "", ""}, 0, "", "reason=no such file"},
  };
  // With "bin" in front, its xdg-open is found before one installed on the machine.
  ScopedPath path(folder.NativePath("bin") + ":" + (std::getenv("PATH") ? std::getenv("PATH") : ""));
  for (const auto& c : cases) {
    // The opener only appends, so the lines of the row before must go first.
    unlink(folder.NativePath("opened").c_str());
    ASSERT_NE(MakeHost(LinkElement(c.rows)), nullptr) << c.what;
    // MakeHost clears the recorded commands but not the answer, so each row sets its own.
    Host().clickAnswer = c.answer;
    unlink(folder.NativePath("qvskin.log").c_str());  // each case reads its own lines
    LogCapture log(folder);
    ClickOn(kLinkId);
    // The parent is told of the click in every row, also where the link is then refused.
    EXPECT_EQ(CodesFrom(kLinkId), std::vector<UINT>{BN_CLICKED}) << c.what;
    const std::string text = log.Text();
    if (c.opened.empty()) {
      EXPECT_EQ(text.find("link opened"), std::string::npos) << c.what;
      EXPECT_TRUE(Opened().empty()) << c.what;
    } else {
      // The opener is a separate process and may write its line after ClickOn has returned, hence
      // the wait before comparing.
      EXPECT_TRUE(pelk::testing::WaitUntil([&] { return !Opened().empty(); }, 5000)) << c.what;
      EXPECT_EQ(Opened(), std::vector<std::string>{c.opened}) << c.what;
    }
    // When the parent answers non-zero, neither an opening nor a refusal is logged.
    if (c.log != nullptr)
      EXPECT_NE(text.find(c.log), std::string::npos) << c.what << "\n" << text;
    else
      EXPECT_EQ(text.find("link refused"), std::string::npos) << c.what;
  }
}

TEST_F(ButtonLinkTest, WithoutAnOpenerTheLaunchFailsCleanlyAndIsLogged) {
  // PATH names only a folder without files, so no xdg-open can be found, not even the machine's
  // own.
  ScopedPath path(folder.NativePath("empty"));
  ASSERT_NE(MakeHost(LinkElement({"", "https://example.com/", "", ""})), nullptr);
  LogCapture log(folder);
  ClickOn(kLinkId);
  EXPECT_EQ(CodesFrom(kLinkId), std::vector<UINT>{BN_CLICKED});
  // The failed launch is also logged as "link opened". Only the result behind it shows the
  // failure.
  EXPECT_NE(log.Text().find("link opened:file=https://example.com/,result=2"), std::string::npos)
      << log.Text();
  EXPECT_TRUE(Opened().empty());
  ClickOn(kLinkId);  // and the button goes on working
  // Nothing clears the record between the two clicks, so the first code is still in the list.
  EXPECT_EQ(CodesFrom(kLinkId), (std::vector<UINT>{BN_CLICKED, BN_CLICKED}));
}

}  // namespace
}  // namespace button_test
