// The open-file dialog: filters and paths as tables, then the dialog itself
// driven from its modal loop over a temp folder of a.txt, b.TXT, c.pdf and
// sub/d.txt.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/ui/controls/file_filter.h"
#include "platform/ui/controls/open_file_dialog.h"
#include "platform/ui/tests/ui_test_env.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/path_encoding.h"
#include "testing/ui/ui_input.h"

namespace {

namespace fs = std::filesystem;
using ui::open_file::kFolderId;
using ui::open_file::kListId;
using ui::open_file::kNameId;
using ui::open_file::kTypeId;

// The literal's own closing NUL follows the written one, and that empty string ends the list.
// Filter indexes used below count from 1: 1 is *.txt, 2 is *.pdf;*.TXT, 3 is *.*.
constexpr wchar_t kFilters[] = L"Text files\0*.txt\0Documents\0*.pdf;*.TXT\0All files\0*.*\0";

TEST(FileFilterTest, ReadsDescriptionAndPatternPairs) {
  struct Case {
    const wchar_t* filters;
    std::vector<std::pair<std::wstring, std::wstring>> expected;
  };
  const Case cases[] = {
      {kFilters, {{L"Text files", L"*.txt"}, {L"Documents", L"*.pdf;*.TXT"}, {L"All files", L"*.*"}}},
      {L"Text\0*.txt\0Dangling\0", {{L"Text", L"*.txt"}}},  // a description without its pattern
      {L"\0*.txt\0", {}},                                   // an empty description ends the list
      {nullptr, {}},
  };
  // Only a pointer reaches the parser, so the NULs alone tell it where to stop. After "Dangling"
  // it meets the closing NUL where a pattern should be, and the half pair is dropped.
  for (const Case& c : cases) {
    std::vector<std::pair<std::wstring, std::wstring>> got;
    for (const ui::FileFilter& f : ui::ParseFileFilters(c.filters))
      got.emplace_back(f.description, f.patterns);
    EXPECT_EQ(got, c.expected);
  }
}

TEST(FileFilterTest, MatchesNamesAgainstPatternLists) {
  struct Case {
    const wchar_t* name;
    const wchar_t* patterns;
    bool matches;
  };
  // An empty pattern list takes every name, while ";" holds only blank patterns and takes none.
  // For "*abd" on "abcabcabd", the first "ab" runs into "c", so the star has to grow to "abcabc"
  // before the rest fits.
  const Case cases[] = {
      {L"a.txt", L"*.txt", true},
      {L"b.TXT", L"*.txt", true},  // without regard to case
      {L"c.pdf", L"*.txt", false},
      {L"c.pdf", L"*.txt;*.pdf", true},
      {L"c.pdf", L" *.txt ; *.pdf ", true},  // blanks around patterns
      {L"a.txt.bak", L"*.txt", false},
      {L"a.tx", L"*.txt", false},
      {L"README", L"*.*", true},  // "*.*" takes names without a dot
      {L"README", L"*.txt", false},
      {L"ab.txt", L"a?.txt", true},
      {L"a.txt", L"a?.txt", false},
      {L"abcabcabd", L"*abd", true},  // the star gives back what it took
      {L"x.pdf", L"", true},
      {L"x.pdf", L";", false},
      {L"收据.TXT", L"*.txt", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::MatchesFileFilter(c.name, c.patterns), c.matches) << c.name << " " << c.patterns;
}

TEST(OpenFilePathTest, TypedNamesJoinTheFolder) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* expected;
  };
  // A relative name is resolved against the folder and an absolute one replaces it. Backslashes
  // count as separators, and doubled or trailing slashes go. Four ".." from a folder two levels
  // deep stop at "/".
  const Case cases[] = {
      {L"a.txt", L"/srv/till/a.txt"},   {L"sub\\d.txt", L"/srv/till/sub/d.txt"},
      {L"./a.txt", L"/srv/till/a.txt"}, {L"../x", L"/srv/x"},
      {L"../../../..", L"/"},           {L"/etc//hosts/", L"/etc/hosts"},
      {L"sub/", L"/srv/till/sub"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::open_file::JoinPath(L"/srv/till", c.typed), c.expected) << c.typed;

  struct ExtCase {
    const wchar_t* path;
    LPCWSTR defExt;
    const wchar_t* expected;
  };
  // Only a dot in the last component counts as an extension, so "/d.x/notes" still gets one. A dot
  // already leading the default is not doubled, and a null or empty default leaves the path alone.
  const ExtCase exts[] = {
      {L"/d/notes", L"txt", L"/d/notes.txt"},   {L"/d/notes", L".txt", L"/d/notes.txt"},
      {L"/d/notes.md", L"txt", L"/d/notes.md"}, {L"/d.x/notes", L"txt", L"/d.x/notes.txt"},
      {L"/d/notes", nullptr, L"/d/notes"},      {L"/d/notes", L"", L"/d/notes"},
  };
  for (const ExtCase& c : exts) EXPECT_EQ(ui::open_file::WithDefaultExtension(c.path, c.defExt), c.expected);
}

TEST(OpenFilePathTest, ChosenPathWithOffsetsOrTheNeededSize) {
  struct Case {
    const wchar_t* path;
    DWORD maxFile;
    DWORD error;
    WORD offset;
    WORD extension;
    const wchar_t* title;  // with a 6-character title buffer
  };
  // Offsets are character indexes into the full path: in "/tmp/a.txt" the name starts at 5 and the
  // extension, after its dot, at 7. The path has 10 characters, so a buffer of 11 is the smallest
  // that holds it.
  const Case cases[] = {
      {L"/tmp/a.txt", 64, 0, 5, 7, L"a.txt"},
      {L"/tmp/a.txt", 11, 0, 5, 7, L"a.txt"},         // exactly fits with its NUL
      {L"/tmp.d/notes", 64, 0, 7, 12, L"notes"},      // no extension: the NUL's offset
      {L"/tmp/notes.", 64, 0, 5, 0, L"notes"},        // a trailing dot: 0
      {L"/tmp/receipt.txt", 64, 0, 5, 13, L"recei"},  // the title is cut to its buffer
      {L"/tmp/a.txt", 10, FNERR_BUFFERTOOSMALL, 0, 0, L""},
  };
  for (const Case& c : cases) {
    // The buffer is exactly as long as nMaxFile says and holds no zeros, so the NUL that ends the
    // path has to come from the call itself.
    std::vector<wchar_t> file(c.maxFile, L'#');
    wchar_t title[6] = L"";
    OPENFILENAMEW ofn{};
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = c.maxFile;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = 6;
    EXPECT_EQ(ui::open_file::WriteChosenPath(&ofn, c.path), c.error) << c.path;
    // The name, offsets and title are compared on success only; the zeros and empty title in the
    // failing row are not checked.
    if (c.error == 0) {
      EXPECT_STREQ(file.data(), c.path);
      EXPECT_EQ(ofn.nFileOffset, c.offset) << c.path;
      EXPECT_EQ(ofn.nFileExtension, c.extension) << c.path;
      EXPECT_STREQ(title, c.title);
    } else {
      // On failure the needed length, NUL included, stands in the first two bytes of the buffer.
      // It is copied out as a WORD because a wchar_t may be wider and would take in bytes that are
      // not part of it.
      WORD needed = 0;
      std::memcpy(&needed, file.data(), sizeof needed);
      EXPECT_EQ(needed, std::wcslen(c.path) + 1);
    }
  }
}

// a.txt, b.TXT, c.pdf, .hidden.txt and sub/d.txt in a fresh folder.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/pelk-ofn-XXXXXX";
    native_ = ::mkdtemp(pattern);
    for (const char* name : {"a.txt", "b.TXT", "c.pdf", ".hidden.txt"})
      std::ofstream(native_ + "/" + name) << "x";
    // The folder has to exist before the stream below can create a file in it.
    fs::create_directory(native_ + "/sub");
    std::ofstream(native_ + "/sub/d.txt") << "x";
  }
  ~TempFolder() {
    // With an error code remove_all reports a failed cleanup instead of throwing, and an exception
    // leaving a destructor would end the whole test run.
    std::error_code ec;
    fs::remove_all(native_, ec);
  }
  std::wstring Path() const { return win::WidePath(native_); }
  std::wstring operator/(const std::wstring& name) const { return Path() + L"/" + name; }

 private:
  std::string native_;
};

TEST(OpenFilePathTest, ListsFoldersFirstThenMatchingFiles) {
  TempFolder dir;
  std::vector<ui::open_file::FolderEntry> entries;
  ASSERT_TRUE(ui::open_file::ListFolder(dir.Path(), L"*.txt", &entries));
  std::vector<std::wstring> lines;
  for (const auto& e : entries) lines.push_back(ui::open_file::EntryText(e));
  // "sub" is listed although it does not match *.txt, since the pattern applies to files only. The
  // hidden file matches it and is still left out.
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"[..]", L"[sub]", L"a.txt", L"b.TXT"}));

  // The vector still holds the first listing, whose front is "..", so the check on the front entry
  // also shows that a new listing replaces the old one.
  ASSERT_TRUE(ui::open_file::ListFolder(L"/", L"*.none", &entries));
  ASSERT_FALSE(entries.empty());
  EXPECT_NE(entries.front().name, L"..");  // nothing above the top
  EXPECT_FALSE(ui::open_file::ListFolder(dir / L"missing", L"*.*", &entries));
}

// Tests queue their whole script first and then call Run, which blocks until the dialog closes.
// The helpers that type, click or expect only add steps, so each one sees the state left by the
// steps queued before it. No dialog exists while queueing, so steps look windows up when they run.
class OpenFileDialogTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ofn_.lStructSize = sizeof ofn_;
    ofn_.lpstrFilter = kFilters;
    ofn_.nFilterIndex = 1;
    ofn_.lpstrFile = file_;
    ofn_.nMaxFile = 260;
    ofn_.lpstrFileTitle = title_;
    ofn_.nMaxFileTitle = 64;
    // The structure borrows these pointers, so the members behind them must stay in place until
    // the call returns.
    ofn_.lpstrInitialDir = initialDir_.c_str();
    ofn_.lpstrTitle = L"Pick a file";
    ofn_.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  }

  // Steps run one per idle turn of the dialog once it shows (see DialogSteps).
  void Then(std::function<void()> step) { steps_.Then(std::move(step)); }
  BOOL Run() {
    return steps_.Run([this] { return Dialog(); }, [this] { return ::GetOpenFileNameW(&ofn_); });
  }

  // The warning box has the dialog's class and title: the dialog is the one with the list.
  HWND Dialog() const {
    for (HWND h = ::FindWindowExW(nullptr, nullptr, L"#32770", L"Pick a file"); h != nullptr;
         h = ::FindWindowExW(nullptr, h, L"#32770", L"Pick a file")) {
      if (::GetDlgItem(h, kListId) != nullptr) return h;
    }
    return nullptr;
  }
  // Looked up anew on each use, because a test may open several dialogs in turn and a kept handle
  // would belong to a closed one.
  HWND Item(int id) const { return ::GetDlgItem(Dialog(), id); }

  std::vector<std::wstring> ListLines() const {
    std::vector<std::wstring> lines;
    const int count = static_cast<int>(::SendMessageW(Item(kListId), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // LB_GETTEXT is given no buffer length, so this array must be longer than any line a test
      // puts in the list.
      wchar_t text[260] = L"";
      ::SendMessageW(Item(kListId), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      lines.emplace_back(text);
    }
    return lines;
  }
  std::wstring FolderShown() const {
    wchar_t text[512] = L"";
    ::GetWindowTextW(Item(kFolderId), text, 512);
    return text;
  }

  // The user's ways in: a name typed and Enter, a double click on a line.
  void TypeName(const std::wstring& text) {
    // The text is captured by value: the step runs inside Run, long after the caller's argument is
    // gone.
    Then([this, text] {
      ::SetFocus(Item(kNameId));
      ::SendMessageW(Item(kNameId), EM_SETSEL, 0, -1);
      pelk::testing::TypeText(text);
      pelk::testing::Key(VK_RETURN);
    });
  }
  void ClickLine(const std::wstring& line, bool twice = false) {
    Then([this, line, twice] {
      // A start of -1 searches from the top. A missing line gives LB_ERR, which is negative; the
      // assertion then leaves this step only, and the later steps still run.
      const LRESULT index = ::SendMessageW(Item(kListId), LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(line.c_str()));
      ASSERT_GE(index, 0) << "no such line";
      RECT rc{};
      ::SendMessageW(Item(kListId), LB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&rc));
      ClickAt(Item(kListId), POINT{rc.left + 10, (rc.top + rc.bottom) / 2}, twice ? 2 : 1);
    });
  }
  void DoubleClickLine(const std::wstring& line) { ClickLine(line, true); }
  void ClickButton(int id) {
    Then([this, id] {
      RECT rc{};
      ::GetClientRect(Item(id), &rc);
      ClickAt(Item(id), POINT{rc.right / 2, rc.bottom / 2}, 1);
    });
  }
  // Takes client coordinates and converts them, as the simulated mouse works on the screen. Two
  // clicks in a row at one point make the double click.
  static void ClickAt(HWND window, POINT pt, int times) {
    ::ClientToScreen(window, &pt);
    for (int i = 0; i < times; ++i) pelk::testing::Click(pt.x, pt.y);
  }
  void ExpectList(std::vector<std::wstring> lines, std::wstring folder) {
    Then([this, lines, folder] {
      EXPECT_EQ(ListLines(), lines);
      EXPECT_EQ(FolderShown(), folder);
    });
  }
  // Answers the warning box over the dialog with Enter, counting it.
  void ExpectWarning() {
    Then([this] {
      HWND box = ui_test::OwnedBox(Dialog());
      // Counted before the assertion, so warnings_ tells how many of these steps ran. Without a
      // box the step ends here, and Enter does not reach the dialog, where it would accept the
      // name.
      ++warnings_;
      ASSERT_NE(box, nullptr) << "no warning box";
      EXPECT_TRUE(::IsWindowVisible(Dialog()));
      pelk::testing::Key(VK_RETURN);
    });
  }

  TempFolder dir_;
  // Initialised from dir_, so it must stay declared after it.
  std::wstring initialDir_ = dir_.Path();
  // Used both ways: a path placed here before the call sets the starting folder and name, and the
  // chosen path comes back in it.
  wchar_t file_[260] = L"";
  wchar_t title_[64] = L"";
  OPENFILENAMEW ofn_{};
  ui_test::DialogSteps steps_;
  int warnings_ = 0;
};

TEST_F(OpenFileDialogTest, ListFollowsTheFileTypeAndEscapeCancels) {
  HWND owner = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{0, 0, 640, 480});
  ofn_.hwndOwner = owner;
  wcscpy(file_, L"untouched");
  ExpectList({L"[..]", L"[sub]", L"a.txt", L"b.TXT"}, dir_.Path());
  // Capturing by reference works because the step runs within Run below, while this function's
  // locals are still alive.
  Then([&] {
    EXPECT_FALSE(::IsWindowEnabled(owner));
    EXPECT_EQ(::GetWindow(Dialog(), GW_OWNER), owner);
    EXPECT_EQ(::GetFocus(), Item(kNameId));
    ::UpdateWindow(Dialog());
    const pelk::testing::ScreenImage shot = pelk::testing::CaptureWindowImage(Dialog());
    EXPECT_TRUE(shot.SavePng(::testing::TempDir() + "open_file_dialog.png"));
    EXPECT_TRUE(shot.SaveShot("open_file_dialog.png"));
    ::SetFocus(Item(kTypeId));
    // Moves the type box from filter 1 to 2, which adds c.pdf. The focus stays there, so the next
    // Down reaches filter 3.
    pelk::testing::Key(VK_DOWN);
  });
  ExpectList({L"[..]", L"[sub]", L"a.txt", L"b.TXT", L"c.pdf"}, dir_.Path());
  Then([] { pelk::testing::Key(VK_DOWN); });
  ExpectList({L"[..]", L"[sub]", L"a.txt", L"b.TXT", L"c.pdf"},
             dir_.Path());  // "*.*": the hidden name stays out
  Then([] { pelk::testing::Key(VK_ESCAPE); });

  EXPECT_FALSE(Run());
  // A zero error is what tells a cancel from a failure, as both return FALSE.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(file_, L"untouched");
  EXPECT_EQ(ofn_.nFilterIndex, 1u);  // not written on cancel
  EXPECT_TRUE(::IsWindowEnabled(owner));
}

TEST_F(OpenFileDialogTest, EntersAFolderGoesUpAndPicksAFile) {
  const fs::path cwd = fs::current_path();
  // The second filter takes both pdf and txt files, so c.pdf appears in the top folder and d.txt
  // in sub.
  ofn_.nFilterIndex = 2;
  ofn_.Flags |= OFN_FILEMUSTEXIST;
  DoubleClickLine(L"[sub]");
  ExpectList({L"[..]", L"d.txt"}, dir_ / L"sub");
  Then([this] {
    ::SetFocus(Item(kListId));
    pelk::testing::Key(VK_HOME);
    pelk::testing::Key(VK_RETURN);  // Enter on "[..]"
  });
  ExpectList({L"[..]", L"[sub]", L"a.txt", L"b.TXT", L"c.pdf"}, dir_.Path());
  ClickLine(L"[sub]");
  ClickButton(IDOK);  // Open with no name takes the selected folder
  ExpectList({L"[..]", L"d.txt"}, dir_ / L"sub");
  ClickLine(L"d.txt");
  Then([this] {
    wchar_t name[64] = L"";
    ::GetWindowTextW(Item(kNameId), name, 64);
    EXPECT_STREQ(name, L"d.txt");  // a file picked in the list goes to the name box
  });
  ClickButton(IDOK);

  ASSERT_TRUE(Run());
  const std::wstring expected = dir_ / L"sub/d.txt";
  EXPECT_EQ(file_, expected);
  // "d.txt" is the last 5 characters of the path and "txt" the last 3.
  EXPECT_EQ(ofn_.nFileOffset, expected.size() - 5);
  EXPECT_EQ(ofn_.nFileExtension, expected.size() - 3);
  EXPECT_STREQ(title_, L"d.txt");
  EXPECT_EQ(ofn_.nFilterIndex, 2u);
  EXPECT_EQ(fs::current_path(), cwd);
}

TEST_F(OpenFileDialogTest, TypedNamesGiveFullPaths) {
  struct Case {
    const char* what;
    DWORD flags;
    LPCWSTR defExt;
    std::vector<std::wstring> typed;  // each but the last is refused with a warning, or changes the folder
    int warnings;
    std::wstring expected;  // relative to the temp folder
  };
  const Case cases[] = {
      {"plain name", 0, nullptr, {L"a.txt"}, 0, L"a.txt"},
      {"backslash path", OFN_FILEMUSTEXIST, nullptr, {L"sub\\d.txt"}, 0, L"sub/d.txt"},
      {"absolute path", 0, nullptr, {(dir_ / L"c.pdf")}, 0, L"c.pdf"},
      {"folder then name", OFN_FILEMUSTEXIST, nullptr, {L"sub", L"d.txt"}, 0, L"sub/d.txt"},
      {"default extension", 0, L"txt", {L"notes"}, 0, L"notes.txt"},
      {"default extension finds the file", OFN_FILEMUSTEXIST, L"txt", {L"a"}, 0, L"a.txt"},
      {"missing file refused", OFN_FILEMUSTEXIST, nullptr, {L"missing.txt", L"b.TXT"}, 1, L"b.TXT"},
      {"missing path refused", OFN_PATHMUSTEXIST, nullptr, {L"nowhere/x.txt", L"new.txt"}, 1, L"new.txt"},
      {"missing file allowed", 0, nullptr, {L"new.txt"}, 0, L"new.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the flags from SetUp altogether, so each case runs with just those in its row.
    ofn_.Flags = c.flags;
    ofn_.lpstrDefExt = c.defExt;
    warnings_ = 0;
    file_[0] = L'\0';  // each case starts in the temp folder
    for (size_t i = 0; i < c.typed.size(); ++i) {
      TypeName(c.typed[i]);
      // Refused names come first in a row, so the first c.warnings names each get a step that
      // answers the box. "sub" only changes the folder and gets none.
      if (i < static_cast<size_t>(c.warnings)) ExpectWarning();
    }
    ASSERT_TRUE(Run());
    EXPECT_EQ(file_, dir_ / c.expected);
    EXPECT_EQ(warnings_, c.warnings);
  }
}

TEST_F(OpenFileDialogTest, TypedWildcardsFilterAndAreKeptAsTheCustomFilter) {
  // A description with an empty pattern after it; the rest of the array is zero and leaves room
  // for the typed pattern.
  wchar_t custom[64] = L"Typed\0";
  ofn_.lpstrCustomFilter = custom;
  ofn_.nMaxCustFilter = 64;
  TypeName(L"*.pdf");
  ExpectList({L"[..]", L"[sub]", L"c.pdf"}, dir_.Path());
  TypeName(L"nowhere/*.txt");  // refused: folder and filter stay
  ExpectWarning();
  ExpectList({L"[..]", L"[sub]", L"c.pdf"}, dir_.Path());
  TypeName(L"sub/*.TXT");
  ExpectList({L"[..]", L"d.txt"}, dir_ / L"sub");
  DoubleClickLine(L"d.txt");

  ASSERT_TRUE(Run());
  EXPECT_EQ(file_, dir_ / L"sub/d.txt");
  EXPECT_STREQ(custom, L"Typed");
  EXPECT_STREQ(custom + 6, L"*.TXT");
}

TEST_F(OpenFileDialogTest, InitialNameAndCustomFilter) {
  wchar_t custom[32] = L"Mine\0*.pdf\0";
  ofn_.lpstrCustomFilter = custom;
  ofn_.nMaxCustFilter = 32;
  ofn_.nFilterIndex = 0;  // the custom filter
  ofn_.lpstrInitialDir = nullptr;
  // With no initial folder given, the path in the buffer supplies both the folder and the name.
  // start.txt does not exist, which passes because OFN_FILEMUSTEXIST is not set.
  wcscpy(file_, (dir_.Path() + L"\\sub\\start.txt").c_str());
  ExpectList({L"[..]"}, dir_ / L"sub");
  Then([this] {
    wchar_t name[64] = L"";
    ::GetWindowTextW(Item(kNameId), name, 64);
    EXPECT_STREQ(name, L"start.txt");
    // The custom filter is not an entry of the type box, so nothing is selected there.
    EXPECT_EQ(::SendMessageW(Item(kTypeId), CB_GETCURSEL, 0, 0), CB_ERR);
    pelk::testing::Key(VK_RETURN);
  });

  ASSERT_TRUE(Run());
  EXPECT_EQ(file_, dir_ / L"sub/start.txt");
  EXPECT_EQ(ofn_.nFilterIndex, 0u);
}

TEST_F(OpenFileDialogTest, TooSmallABufferGivesTheNeededSize) {
  // "a.txt" and its NUL would fit in 8 characters, but the full path does not. The dialog still
  // accepts the name, and the call fails afterwards.
  ofn_.nMaxFile = 8;
  TypeName(L"a.txt");
  EXPECT_FALSE(Run());
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  WORD needed = 0;
  std::memcpy(&needed, file_, sizeof needed);
  EXPECT_EQ(needed, (dir_ / L"a.txt").size() + 1);
}

TEST_F(OpenFileDialogTest, BadStructuresFailWithoutADialog) {
  struct Case {
    DWORD size;
    LPWSTR file;
    DWORD maxFile;
    DWORD error;
  };
  const Case cases[] = {
      {sizeof(OPENFILENAMEW) - 1, file_, 260, CDERR_STRUCTSIZE},
      {0, file_, 260, CDERR_STRUCTSIZE},
      {sizeof(OPENFILENAMEW), nullptr, 260, CDERR_INITIALIZATION},
      {sizeof(OPENFILENAMEW), file_, 0, CDERR_INITIALIZATION},
  };
  for (const Case& c : cases) {
    ofn_.lStructSize = c.size;
    ofn_.lpstrFile = c.file;
    ofn_.nMaxFile = c.maxFile;
    // Called directly and not through Run: these calls must fail before any dialog opens, so there
    // are no steps to drive one.
    EXPECT_FALSE(::GetOpenFileNameW(&ofn_));
    EXPECT_EQ(CommDlgExtendedError(), c.error);
  }
  EXPECT_FALSE(::GetOpenFileNameW(nullptr));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
  // The older, shorter structure is accepted.
  ofn_.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
  ofn_.lpstrFile = file_;
  // The last row of the table left this at 0, which would fail again.
  ofn_.nMaxFile = 260;
  Then([] { pelk::testing::Key(VK_ESCAPE); });
  EXPECT_FALSE(Run());
  // The failed call above left CDERR_INITIALIZATION, so a zero here shows that a new call clears
  // the earlier error.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

}  // namespace
