// The edit text buffer without history: inserting and deleting across lines,
// reading, display widths, read-only refusals, the contexts that move a view's
// positions, what the views are told, and the buffer leaving with its last view.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls/edit.h"
#include "skin/tests/edit_buffer_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "testing/temp_program_folder.h"

namespace {

using Strings = std::vector<std::wstring>;

// Every row gets a fresh buffer, and the text, the end position and the single update are
// compared. In a multi-line buffer CR LF is one break while LF CR is two; a single-line buffer
// drops the break characters and keeps the rest, so "a\r\nb" becomes "ab".
TEST_F(EditBufferTest, InsertSplitsAtEveryKindOfLineBreak) {
  struct Case {
    const char* name;
    BOOL multiLine;
    Strings before;
    // POINT holds x = character and y = line, whereas the buffer's methods take the line first;
    // hence the calls below pass at.y before at.x.
    POINT at;  // (character, line)
    const wchar_t* text;
    Strings after;
    POINT end;
    DWORD code;
  };
  const Case cases[] = {
      {"CR LF, multi-line", TRUE, {}, {0, 0}, L"a\r\nb", {L"a", L"b"}, {1, 1}, QVS_EDIT_UPDATE_LINES},
      {"CR LF, single-line", FALSE, {}, {0, 0}, L"a\r\nb", {L"ab"}, {2, 0}, QVS_EDIT_UPDATE_LINE},
      {"LF LF", TRUE, {}, {0, 0}, L"a\n\nb", {L"a", L"", L"b"}, {1, 2}, QVS_EDIT_UPDATE_LINES},
      {"CR CR", TRUE, {}, {0, 0}, L"a\r\rb", {L"a", L"", L"b"}, {1, 2}, QVS_EDIT_UPDATE_LINES},
      {"LF CR is two breaks", TRUE, {}, {0, 0}, L"a\n\rb", {L"a", L"", L"b"}, {1, 2}, QVS_EDIT_UPDATE_LINES},
      {"mid-line, the rest follows",
       TRUE,
       {L"abc"},
       {1, 0},
       L"X\nY",
       {L"aX", L"Ybc"},
       {1, 1},
       QVS_EDIT_UPDATE_LINES},
      {"mid-line, no break",
       TRUE,
       {L"abc", L"d"},
       {1, 0},
       L"XY",
       {L"aXYbc", L"d"},
       {3, 0},
       QVS_EDIT_UPDATE_LINE},
      {"break at the end", TRUE, {L"ab"}, {2, 0}, L"\r\n", {L"ab", L""}, {0, 1}, QVS_EDIT_UPDATE_LINES},
      {"into a later line",
       TRUE,
       {L"a", L"b", L"c"},
       {0, 1},
       L"1\r\n2\r\n",
       {L"a", L"1", L"2", L"b", L"c"},
       {0, 3},
       QVS_EDIT_UPDATE_LINES},
      {"only a break, single-line", FALSE, {L"ab"}, {1, 0}, L"\r", {L"ab"}, {1, 0}, QVS_EDIT_UPDATE_LINE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Make replaces the view before it creates a buffer, so the previous row's buffer must let go
    // of its view first; otherwise it would keep a pointer to a destroyed view and never be
    // deleted. In the first row m_buffer is null and this does nothing.
    TearDown();
    Make(c.multiLine, c.before);
    // No row expects -1, so an output the insertion failed to write shows up as a mismatch.
    int endLine = -1, endChar = -1;
    EXPECT_TRUE(m_buffer->InsertTextRaw(m_view.get(), c.at.y, c.at.x, c.text, &endLine, &endChar, FALSE));
    EXPECT_EQ(Lines(*m_buffer), c.after);
    EXPECT_EQ(endChar, c.end.x);
    EXPECT_EQ(endLine, c.end.y);
    // Make has cleared the updates caused by the starting text, so the one counted here belongs to
    // this insertion. It is an ASSERT because the next checks index element 0.
    ASSERT_EQ(m_view->updates.size(), 1u);
    EXPECT_EQ(m_view->updates[0].code, c.code);
    EXPECT_EQ(m_view->updates[0].line, c.at.y);
    EXPECT_TRUE(m_buffer->IsModified());
  }
}

// The range runs from start up to but not including end. From character 2 of "abc" to character 1
// of "def" it removes "c", the break and "d", and the two remainders join as "abef".
TEST_F(EditBufferTest, DeleteJoinsTheLinesOfTheRange) {
  struct Case {
    const char* name;
    Strings before;
    POINT start, end;
    // Success and change are separate: an empty range returns TRUE without an update, while a
    // reversed or out-of-range one returns FALSE and leaves the text alone.
    BOOL result;
    Strings after;
    size_t updates;
  };
  const Case cases[] = {
      {"across two lines", {L"abc", L"def"}, {2, 0}, {1, 1}, TRUE, {L"abef"}, 1},
      {"across three lines", {L"ab", L"cd", L"ef"}, {1, 0}, {1, 2}, TRUE, {L"af"}, 1},
      {"the break only", {L"ab", L"cd"}, {2, 0}, {0, 1}, TRUE, {L"abcd"}, 1},
      {"within a line", {L"abc", L"d"}, {1, 0}, {2, 0}, TRUE, {L"ac", L"d"}, 1},
      {"empty range changes nothing", {L"abc"}, {1, 0}, {1, 0}, TRUE, {L"abc"}, 0},
      {"reversed range", {L"abc", L"def"}, {1, 1}, {2, 0}, FALSE, {L"abc", L"def"}, 0},
      {"beyond the line", {L"abc"}, {0, 0}, {4, 0}, FALSE, {L"abc"}, 0},
      {"beyond the last line", {L"abc"}, {0, 0}, {0, 1}, FALSE, {L"abc"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    Make(TRUE, c.before);
    EXPECT_EQ(m_buffer->DeleteTextRaw(m_view.get(), c.start.y, c.start.x, c.end.y, c.end.x, FALSE), c.result);
    EXPECT_EQ(Lines(*m_buffer), c.after);
    ASSERT_EQ(m_view->updates.size(), c.updates);
    if (c.updates) {
      // The code depends on whether the range crosses a break, because joining lines shifts the
      // ones below and a change within one line does not.
      EXPECT_EQ(m_view->updates[0].code, c.start.y == c.end.y ? QVS_EDIT_UPDATE_LINE : QVS_EDIT_UPDATE_LINES);
      EXPECT_EQ(m_view->updates[0].line, c.start.y);
    }
    // The modified flag goes with the update, not with the result, so the empty range succeeds and
    // still leaves the buffer unmodified.
    EXPECT_EQ(m_buffer->IsModified(), c.updates ? TRUE : FALSE);
  }
}

// GetTextLength adds two for the last line as well: "ab" and "c" give 2 + 2 + 1 + 2 = 7, though
// copying them yields only 5 characters. An empty buffer therefore has length 2, and emptiness has
// to be asked of IsEmpty.
TEST_F(EditBufferTest, LengthsAndCopiesCountACrLfAfterEveryLine) {
  Make(TRUE, {L"ab", L"c"});
  EXPECT_EQ(m_buffer->GetTextLength(), 7);
  EXPECT_FALSE(m_buffer->IsEmpty());

  struct Case {
    // first and last are line numbers, both included; a last of -1 or one beyond the end means the
    // last line. size includes the terminating null, so 4 leaves room for "ab\r" only.
    int first, last, size;
    const wchar_t* text;
  };
  const Case cases[] = {
      {0, -1, 1, L""},       {0, -1, 3, L"ab"},        {0, -1, 4, L"ab\r"},  // a separator is cut like text
      {0, -1, 5, L"ab\r\n"}, {0, -1, 100, L"ab\r\nc"}, {0, 0, 100, L"ab"},
      {1, 1, 100, L"c"},     {0, 7, 100, L"ab\r\nc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " into " << c.size);
    // One element more than the size passed on, filled with '#', so that a write one past the
    // limit is caught.
    std::vector<wchar_t> dest(static_cast<size_t>(c.size) + 1, L'#');
    const int copied = m_buffer->CopyTextToBuffer(c.first, c.last, dest.data(), c.size);
    EXPECT_EQ(copied, static_cast<int>(std::wcslen(c.text)));
    EXPECT_STREQ(dest.data(), c.text);
    EXPECT_EQ(dest[static_cast<size_t>(c.size)], L'#');  // nothing past the size
  }

  CQVString text(L"kept");
  // The arguments are start line, start character, end line, end character. An end of -1, -1 means
  // the end of the last line, and -1 as the character alone means the end of the given line. The
  // result replaces the old string rather than being appended to it.
  m_buffer->GetText(0, 1, -1, -1, &text);
  EXPECT_STREQ(text.GetString(), L"b\r\nc");
  m_buffer->GetText(1, 1, 1, 1, &text);  // an empty range leaves the string
  EXPECT_STREQ(text.GetString(), L"b\r\nc");
  m_buffer->GetText(0, 0, 0, -1, &text);
  EXPECT_STREQ(text.GetString(), L"ab");

  TearDown();
  Make(FALSE);
  EXPECT_EQ(m_buffer->GetTextLength(), 2);
  EXPECT_TRUE(m_buffer->IsEmpty());
}

TEST_F(EditBufferTest, DisplayWidthsCountTabsAndWideCharacters) {
  struct Case {
    const wchar_t* text;
    // first and end are character indexes with end excluded; -1 stands for the end of the text,
    // and 99 is cut back to it.
    int first, end, width;
  };
  // With tabs of 4, a tab fills up to the next multiple of 4. Measured from index 1, "ab\tc" has b
  // in column 0, the tab up to column 4 and c after it, which makes 5; stops counted from the
  // line's start would give 4.
  const Case cases[] = {
      {L"\t", 0, -1, 4},     {L"a\t", 0, -1, 4},
      {L"\x4E2D", 0, -1, 2}, {L"\U0001F600", 0, -1, 2},  // one character outside the Basic Multilingual Plane
      {L"ab\tc", 1, -1, 5},                              // tabs count from the first index
      {L"a\tb", 0, 1, 1},    {L"a\tb", 0, 99, 5},
      {L"ab", 2, -1, 0},     {L"\xFF\x100", 0, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.end);
    EXPECT_EQ(
        CQVSEditBuffer::CalcDisplayWidth(c.text, static_cast<int>(std::wcslen(c.text)), c.first, c.end, 4),
        c.width);
  }

  Make(TRUE, {L"ab", L"\tx", L"\x4E2D"});
  // The widths are 2, 5 and 2. Asking for the maximum here measures the lines, so the insertions
  // below have to keep known widths correct.
  EXPECT_EQ(m_buffer->GetMaxLineLength(), 5);
  // Appending to a measured line adds the columns the appended text takes there.
  m_buffer->InsertTextRaw(nullptr, 0, 2, L"\tcd", nullptr, nullptr, FALSE);
  // The appended tab starts in column 2 and so takes 2 columns, not 4: 2 + 2 + 2 = 6.
  EXPECT_EQ(m_buffer->GetLineWidth(0), 6);
  EXPECT_EQ(m_buffer->GetMaxLineLength(), 6);
  m_buffer->InsertTextRaw(nullptr, 2, 0, L"\t", nullptr, nullptr, FALSE);
  EXPECT_EQ(m_buffer->GetMaxLineLength(), 6);
  m_buffer->InsertTextRaw(nullptr, 2, 2, L"\t", nullptr, nullptr, FALSE);
  EXPECT_EQ(m_buffer->GetLineWidth(2), 8);
  m_buffer->SetTabSize(8);
  EXPECT_EQ(m_buffer->GetMaxLineLength(), 16);
}

TEST_F(EditBufferTest, ColumnsMapToCharacters) {
  Make(TRUE, {L"\tabc", L""});
  struct Case {
    int line, column, index;
  };
  // The tab covers columns 0 to 3, and a column inside it goes to the nearer edge: 2 is halfway
  // and stays at index 0, 3 goes to index 1. Columns past the end give the line's length, and an
  // empty or missing line gives 0.
  const Case cases[] = {{0, 0, 0}, {0, 1, 0},  {0, 2, 0}, {0, 3, 1}, {0, 4, 1},
                        {0, 5, 2}, {0, 99, 4}, {1, 3, 0}, {5, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " column " << c.column);
    EXPECT_EQ(m_buffer->ColumnToCharIndex(c.line, c.column), c.index);
  }
}

TEST_F(EditBufferTest, ReadOnlyRefusesEveryChange) {
  Make(TRUE, {L"abc", L"def"});
  // Set only after Make, since Make fills the buffer through InsertTextRaw, which a read-only
  // buffer refuses.
  m_buffer->SetReadOnly(TRUE);
  int endLine = -1, endChar = -1;
  EXPECT_EQ(m_buffer->InsertTextRaw(m_view.get(), 0, 0, L"x", &endLine, &endChar, TRUE), 0);
  EXPECT_EQ(m_buffer->InsertText(m_view.get(), 0, 0, L"x\ny", &endLine, &endChar, TRUE, QVS_EDIT_UNDO_PASTE),
            0);
  EXPECT_EQ(m_buffer->DeleteTextRaw(m_view.get(), 0, 0, 1, 1, TRUE), 0);
  EXPECT_EQ(m_buffer->DeleteText(m_view.get(), 0, 0, 1, 1, TRUE, QVS_EDIT_UNDO_DELETE), 0);
  // A refused insertion leaves the caller's end position untouched, so a caller must look at the
  // result before using it.
  EXPECT_EQ(endLine, -1);
  EXPECT_EQ(Lines(*m_buffer), (Strings{L"abc", L"def"}));
  EXPECT_TRUE(m_view->updates.empty());
  EXPECT_TRUE(m_view->notifies.empty());
  EXPECT_FALSE(m_buffer->IsModified());
  EXPECT_EQ(m_buffer->GetUndoRecordCount(), 0);
}

TEST(EditBufferContextTest, PositionsMoveAcrossAChange) {
  struct Case {
    const char* name;
    bool insertion;
    POINT start, end, before, after;
  };
  const Case cases[] = {
      {"insert: earlier line", true, {1, 1}, {2, 2}, {5, 0}, {5, 0}},
      {"insert: at the point", true, {1, 1}, {2, 2}, {1, 1}, {1, 1}},
      {"insert: after the point", true, {1, 1}, {2, 2}, {3, 1}, {4, 2}},
      {"insert: later line", true, {1, 1}, {2, 2}, {0, 2}, {0, 3}},
      {"insert: same line", true, {1, 0}, {3, 0}, {2, 0}, {4, 0}},
      {"delete: earlier line", false, {1, 1}, {2, 3}, {9, 0}, {9, 0}},
      {"delete: later line", false, {1, 1}, {2, 3}, {7, 4}, {7, 2}},
      {"delete: end line after the end", false, {1, 1}, {2, 3}, {4, 3}, {3, 1}},
      {"delete: end line inside", false, {1, 1}, {2, 3}, {1, 3}, {1, 1}},
      {"delete: start line inside", false, {1, 1}, {2, 3}, {5, 1}, {1, 1}},
      {"delete: start line before", false, {1, 1}, {2, 3}, {0, 1}, {0, 1}},
      {"delete: middle line", false, {1, 1}, {2, 3}, {0, 2}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    POINT pt = c.before;
    if (c.insertion) {
      CQVSEditBuffer::CInsertContext(c.start, c.end).AdjustPoint(&pt);
    } else {
      CQVSEditBuffer::CDeleteContext(c.start, c.end).AdjustPoint(&pt);
    }
    EXPECT_EQ(pt.x, c.after.x);
    EXPECT_EQ(pt.y, c.after.y);
  }
}

TEST_F(EditBufferTest, EveryViewIsToldOfEveryChange) {
  Make(TRUE, {L"abc"});
  RecordingView other;
  m_buffer->AddView(&other);
  m_view->points = {{2, 0}};  // a caret after the insertion point

  m_buffer->InsertText(m_view.get(), 0, 1, L"XY", nullptr, nullptr, TRUE, QVS_EDIT_UNDO_PASTE);
  for (RecordingView* v : {m_view.get(), &other}) {
    ASSERT_EQ(v->updates.size(), 1u);
    EXPECT_EQ(v->updates[0].source, m_view.get());
    EXPECT_TRUE(v->updates[0].withContext);
    EXPECT_EQ(v->notifies, std::vector<UINT>{EN_CHANGE});
  }
  // Two characters inserted at 1 push the position from 2 to 4; the deletion of the first
  // character below then pulls it back to 3.
  EXPECT_EQ(m_view->points[0].x, 4);

  // Without the notify flag the views are told, but nobody sends EN_CHANGE.
  m_buffer->DeleteText(&other, 0, 0, 0, 1, FALSE, QVS_EDIT_UNDO_DELETE);
  EXPECT_EQ(other.updates.size(), 2u);
  EXPECT_EQ(other.updates[1].source, &other);
  EXPECT_EQ(other.notifies.size(), 1u);
  EXPECT_EQ(m_view->points[0].x, 3);

  // Undo is nobody's change; a reset has no context and line -1.
  POINT pos;
  m_buffer->Undo(&pos);
  EXPECT_EQ(other.updates.back().source, nullptr);
  // Undo sends EN_CHANGE although the deletion it takes back was made without the notify flag.
  EXPECT_EQ(other.notifies.size(), 2u);
  m_buffer->InitEmpty(&other);
  EXPECT_FALSE(other.updates.back().withContext);
  EXPECT_EQ(other.updates.back().code, QVS_EDIT_UPDATE_RESET);
  EXPECT_EQ(other.updates.back().line, -1);
  EXPECT_EQ(Lines(*m_buffer), Strings{L""});
  EXPECT_EQ(m_buffer->GetUndoRecordCount(), 0);
  // This view is a local and is destroyed before TearDown runs, so it has to leave the buffer
  // here; m_view is still attached and keeps the buffer alive.
  m_buffer->RemoveView(&other);
}

TEST(EditBufferLifetimeTest, TheLastViewLeavingDeletesTheBuffer) {
  pelk::testing::TempProgramFolder folder;
  LogCapture log(folder);
  RecordingView first, second;
  auto* buffer = new CQVSEditBuffer;
  buffer->InitEmpty(&first);
  buffer->AddView(&first);
  buffer->AddView(&second);
  buffer->InsertText(&first, 0, 0, L"some text", nullptr, nullptr, TRUE, QVS_EDIT_UNDO_PASTE);
  buffer->RemoveView(&first);
  // One view is still attached, so the buffer must not have logged its deletion yet.
  EXPECT_EQ(log.Text().find("auto delete this"), std::string::npos);
  buffer->RemoveView(&second);  // LeakSanitizer reports a buffer left behind
  const std::string text = log.Text();
  EXPECT_NE(text.find("auto delete this"), std::string::npos) << text;

  // Without auto-delete the owner frees it.
  CQVSEditBuffer kept;
  // This buffer is a local object, so it must not delete itself; the flag has to be off before the
  // last view leaves.
  kept.SetAutoDelete(FALSE);
  kept.InitEmpty(&first);
  kept.AddView(&first);
  kept.RemoveView(&first);
  EXPECT_EQ(kept.GetLineCount(), 1);
}

TEST_F(EditBufferTest, TypingALongLineReallocatesItLogarithmically) {
  Make(FALSE);
  // The list holds each new address of the line's characters, starting with that of the empty
  // line. Doubling from 16 to 1024 takes seven sizes, which with the first address makes the limit
  // of 8.
  std::vector<const wchar_t*> seen = {m_buffer->GetLineChars(0)};
  for (int i = 0; i < 1024; ++i) {
    Type(L"x");
    if (m_buffer->GetLineChars(0) != seen.back()) seen.push_back(m_buffer->GetLineChars(0));
  }
  EXPECT_EQ(m_buffer->GetLineLength(0), 1024);
  EXPECT_LE(seen.size(), 8u);  // 16, 32, ... 1024: not once every 16 characters
}

// The widest width is kept across changes rather than measured again over
// every line: after each step it must be what measuring every line gives.
TEST_F(EditBufferTest, TheWidestWidthFollowsEveryChange) {
  // The steps share one buffer and run in order, so the positions in each rely on the text left by
  // the ones before it.
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  auto typeAt = [this](int line, int ch, const std::wstring& text) {
    // The parameters are captured by copy because the step runs after typeAt has returned.
    // m_buffer is reached through this when the step runs, which is why the steps can be built
    // before Make.
    return [=, this] {
      m_caret = {ch, line};
      Type(text);
    };
  };
  auto remove = [this](int startLine, int startChar, int endLine, int endChar) {
    return [=, this] {
      m_buffer->DeleteText(m_view.get(), startLine, startChar, endLine, endChar, TRUE, QVS_EDIT_UNDO_DELETE);
    };
  };
  const Step steps[] = {
      {"typed on the widest line", typeAt(0, 6, L"gh")},
      {"typed past it on another line", typeAt(1, 2, L"0123456789")},
      {"a wide character typed inside", typeAt(2, 1, L"\x4E2D")},
      {"a tab typed inside", typeAt(2, 0, L"\t")},
      {"typed before a tab", typeAt(3, 0, L"zz")},
      {"the widest line shortened", remove(1, 3, 1, 12)},
      {"a shorter line shortened", remove(3, 0, 3, 1)},
      {"lines joined", remove(0, 2, 1, 1)},
      {"a line split", typeAt(0, 3, L"\r")},
      {"undone", [this] { m_buffer->Undo(nullptr); }},
      {"redone", [this] { m_buffer->Redo(nullptr); }},
      {"pasted lines",
       [this] {
         m_buffer->InsertText(m_view.get(), 0, 1, L"long pasted line\r\nx", nullptr, nullptr, TRUE,
                              QVS_EDIT_UNDO_PASTE);
       }},
  };
  Make(TRUE, {L"abcdef", L"ab", L"a\tb", L"\tq"});
  // Measures every line once, so that the steps work on kept widths instead of starting from
  // unmeasured lines.
  m_buffer->GetMaxLineLength();
  const auto measured = [this](int line) {
    return CQVSEditBuffer::CalcDisplayWidth(m_buffer->GetLineChars(line), m_buffer->GetLineLength(line), 0,
                                            -1, m_buffer->GetTabSize());
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    int widest = 0;
    for (int i = 0; i < m_buffer->GetLineCount(); ++i) widest = std::max(widest, measured(i));
    EXPECT_EQ(m_buffer->GetMaxLineLength(), widest) << Text();
    for (int i = 0; i < m_buffer->GetLineCount(); ++i) EXPECT_EQ(m_buffer->GetLineWidth(i), measured(i)) << i;
  }
}

// A typed character takes a road of its own: it must change the text, the
// measured widths and the views as the general road does, and refuse alike.
TEST(EditBufferTypingTest, ATypedCharacterChangesTheBufferAsAnyText) {
  struct Case {
    const wchar_t* name;
    std::vector<std::wstring> lines;
    int line, ch;
    wchar_t typed;
    BOOL multiLine, readOnly;
  };
  const Case cases[] = {
      {L"appended to a measured line", {L"ab", L"c"}, 0, 2, L'x', TRUE, FALSE},
      {L"a tab appended", {L"a"}, 0, 1, L'\t', TRUE, FALSE},
      {L"a wide character appended", {L"a"}, 0, 1, L'\x4E2D', FALSE, FALSE},
      {L"before a tab", {L"a\tb"}, 0, 1, L'x', TRUE, FALSE},  // 5 columns before and after
      {L"a tab inside a line", {L"abc"}, 0, 1, L'\t', TRUE, FALSE},
      {L"a wide character inside a line", {L"abc"}, 0, 1, L'\x4E2D', TRUE, FALSE},
      {L"at the start of a later line", {L"ab", L"\tc"}, 1, 0, L'y', TRUE, FALSE},
      {L"past the line's end", {L"ab"}, 0, 3, L'x', TRUE, FALSE},
      {L"below the last line", {L"ab"}, 1, 0, L'x', TRUE, FALSE},
      {L"read-only", {L"ab"}, 0, 1, L'x', TRUE, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One buffer with its own view, built identically for both roads. The destructor detaches the
    // view, which deletes the buffer while the view still exists.
    struct Side {
      RecordingView view;
      CQVSEditBuffer* buffer = new CQVSEditBuffer;
      BOOL result = 0;
      int endLine = -1, endChar = -1;
      explicit Side(const Case& c) : view(c.multiLine) {
        buffer->InitEmpty(&view);
        buffer->AddView(&view);
        std::wstring text;
        for (size_t i = 0; i < c.lines.size(); ++i) text += (i ? L"\r\n" : L"") + c.lines[i];
        buffer->InsertTextRaw(nullptr, 0, 0, text.c_str(), nullptr, nullptr, FALSE);
        buffer->GetMaxLineLength();  // every line measured
        buffer->SetModified(FALSE);
        // Comes after the starting text, which a read-only buffer would refuse.
        buffer->SetReadOnly(c.readOnly);
        view.updates.clear();
      }
      ~Side() { buffer->RemoveView(&view); }
    };
    const wchar_t one[2] = {c.typed, 0};
    Side typed(c), general(c);
    // InsertText with a single typed character takes the special road; InsertTextRaw below is the
    // general one it is measured against, and leaves no undo record.
    typed.result = typed.buffer->InsertText(&typed.view, c.line, c.ch, one, &typed.endLine, &typed.endChar,
                                            TRUE, QVS_EDIT_UNDO_TYPING);
    general.result = general.buffer->InsertTextRaw(&general.view, c.line, c.ch, one, &general.endLine,
                                                   &general.endChar, TRUE);
    EXPECT_EQ(typed.result, general.result);
    EXPECT_EQ(Lines(*typed.buffer), Lines(*general.buffer));
    EXPECT_EQ(typed.endLine, general.endLine);
    EXPECT_EQ(typed.endChar, general.endChar);
    for (int i = 0; i < general.buffer->GetLineCount(); ++i)
      EXPECT_EQ(typed.buffer->GetLineWidth(i), general.buffer->GetLineWidth(i)) << "line " << i;
    EXPECT_EQ(typed.buffer->GetMaxLineLength(), general.buffer->GetMaxLineLength());
    // The loop below indexes both lists by the general side's size, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(typed.view.updates.size(), general.view.updates.size());
    for (size_t i = 0; i < general.view.updates.size(); ++i) {
      EXPECT_EQ(typed.view.updates[i].code, general.view.updates[i].code);
      EXPECT_EQ(typed.view.updates[i].line, general.view.updates[i].line);
    }
    EXPECT_EQ(typed.view.notifies, general.view.notifies);
    EXPECT_EQ(typed.buffer->IsModified(), general.buffer->IsModified());
    // The record: one, undone back to the text before.
    EXPECT_EQ(typed.buffer->GetUndoRecordCount(), typed.result ? 1 : 0);
    if (typed.result) {
      POINT caret{};
      ASSERT_TRUE(typed.buffer->Undo(&caret));
      EXPECT_EQ(Lines(*typed.buffer), c.lines);
      // Undo hands back the place where the character was typed, as x = character and y = line.
      EXPECT_EQ(caret.x, c.ch);
      EXPECT_EQ(caret.y, c.line);
    }
  }
}

}  // namespace
