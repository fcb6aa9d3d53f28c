// The clipboard: text in either form read in either form (GBK for CF_TEXT),
// registered formats, and who may open it.
#include <cstring>
#include <string>
#include <thread>

#include "platform/ui/tests/ui_test_env.h"
#include "platform/win/codepage.h"

namespace ui_test {
namespace {

// Copies size bytes into a new movable block, the kind the clipboard takes. Movable memory has an
// address only while locked, hence the lock around the copy. Once SetClipboardData accepts the
// block it belongs to the clipboard, so callers do not free it.
HGLOBAL Block(const void* bytes, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  return block;
}

// Takes the length from the block, not from a terminator, so zeros inside the data and at its end
// take part in the comparison.
std::string Bytes(HGLOBAL block) {
  const auto* p = static_cast<const char*>(GlobalLock(block));
  std::string bytes(p, GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

// The text's bytes with the terminating zero, in whatever width wchar_t has here.
std::string Wide(const std::wstring& text) {
  return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
}

class ClipboardTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Fixes the code page for CF_TEXT, so that the expected bytes do not depend on the machine's
    // settings.
    win::SetAnsiCodePage(936);
  }
};

TEST_F(ClipboardTest, TextInEitherFormReadsInEither) {
  const UINT order = RegisterClipboardFormatW(L"Pelk Order");
  // Two bytes for each Chinese character and three for the rest make 7; the terminator is left out
  // so that cases can add it or not.
  const std::string gbk("\xCA\xD5\xD2\xF8 ok", 7);  // 收银 ok
  const struct {
    const char* name;
    UINT setFormat;
    std::string set;
    UINT getFormat;
    std::string expected;  // empty: not available
  } cases[] = {
      {"Unicode as Unicode", CF_UNICODETEXT, Wide(L"收银 ok"), CF_UNICODETEXT, Wide(L"收银 ok")},
      {"Unicode as CF_TEXT", CF_UNICODETEXT, Wide(L"收银 ok"), CF_TEXT, gbk + '\0'},
      {"CF_TEXT as Unicode", CF_TEXT, gbk + '\0', CF_UNICODETEXT, Wide(L"收银 ok")},
      {"CF_TEXT without its terminator", CF_TEXT, gbk, CF_UNICODETEXT, Wide(L"收银 ok")},
      {"a registered format keeps its bytes", order, std::string("\x01\x00\x02", 3), order,
       std::string("\x01\x00\x02", 3)},
      {"a registered format is no text", order, std::string("x", 1), CF_UNICODETEXT, ""},
  };
  HWND owner = TopLevel(Class());
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenClipboard(owner)) << c.name;
    // Drops the previous case's data and makes the window that opened the clipboard its owner.
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(c.setFormat, Block(c.set.data(), c.set.size())), nullptr) << c.name;
    ASSERT_TRUE(CloseClipboard());
    // Asked while the clipboard is closed. A format that would be converted from the one set must
    // count as available too.
    EXPECT_EQ(IsClipboardFormatAvailable(c.getFormat) != FALSE, !c.expected.empty()) << c.name;
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle stays the clipboard's property: it is read before closing and not freed.
    HANDLE got = GetClipboardData(c.getFormat);
    if (c.expected.empty()) {
      EXPECT_EQ(got, nullptr) << c.name;
    } else {
      ASSERT_NE(got, nullptr) << c.name;
      EXPECT_EQ(Bytes(got), c.expected) << c.name;
    }
    CloseClipboard();
  }
  // Opening with no window just to read has not changed the owner.
  EXPECT_EQ(GetClipboardOwner(), owner);
}

TEST_F(ClipboardTest, FormatsOwnerAndOpening) {
  HWND owner = TopLevel(Class());
  const UINT order = RegisterClipboardFormatW(L"Pelk Order");
  EXPECT_EQ(RegisterClipboardFormatW(L"pelk order"), order);  // names ignore case
  // Registered formats lie in the range from 0xC000 up, apart from the predefined ones.
  EXPECT_GE(order, 0xC000u);
  wchar_t name[32];
  // The length excludes the terminator: "Pelk Order" has 10 characters.
  EXPECT_EQ(GetClipboardFormatNameW(order, name, 32), 10);
  EXPECT_EQ(RegisterClipboardFormatW(L""), 0u);

  // Not open: nothing may be set or read.
  SetLastError(0);
  EXPECT_EQ(SetClipboardData(CF_TEXT, Block("a", 2)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());

  ASSERT_TRUE(OpenClipboard(owner));
  EXPECT_EQ(GetOpenClipboardWindow(), owner);
  EmptyClipboard();
  SetClipboardData(order, Block("o", 1));
  SetClipboardData(CF_UNICODETEXT, Block(Wide(L"t").data(), Wide(L"t").size()));
  // Formats in the order set, then CF_TEXT made from the Unicode text.
  EXPECT_EQ(EnumClipboardFormats(0), order);
  // Each call passes the format returned before; 0 starts the walk and a result of 0 ends it.
  EXPECT_EQ(EnumClipboardFormats(order), static_cast<UINT>(CF_UNICODETEXT));
  EXPECT_EQ(EnumClipboardFormats(CF_UNICODETEXT), static_cast<UINT>(CF_TEXT));
  EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0u);
  // The two formats set and the converted CF_TEXT.
  EXPECT_EQ(CountClipboardFormats(), 3);

  // Another thread waits its turn.
  BOOL openedElsewhere = TRUE;
  DWORD error = 0;
  // Joined at once, so both captured variables are written before they are read, while this thread
  // still holds the clipboard open.
  std::thread([&] {
    openedElsewhere = OpenClipboard(nullptr);
    // The last error is kept per thread, so it must be fetched inside this one.
    error = GetLastError();
  }).join();
  EXPECT_FALSE(openedElsewhere);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseClipboard();
  std::thread([&] {
    openedElsewhere = OpenClipboard(nullptr);
    if (openedElsewhere) {
      EmptyClipboard();
      CloseClipboard();
    }
  }).join();
  EXPECT_TRUE(openedElsewhere);
  EXPECT_EQ(GetClipboardOwner(), nullptr);  // emptied by a thread without a window
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

}  // namespace
}  // namespace ui_test
