// The edit text buffer's history: typing grouped as the edit control groups it,
// undo and redo a group at a time, the modified flag against the saved
// position, the end of redo, and the undo limit dropping the oldest records.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "skin/tests/edit_buffer_fixture.h"

namespace {

TEST_F(EditBufferTest, TypingGroupsUntilASpace) {
  Make(FALSE);
  Type(L"ab c");
  EXPECT_EQ(m_buffer->GetUndoRecordCount(), 4);
  ASSERT_EQ(m_view->groupEnds.size(), 4u);
  EXPECT_EQ(m_view->groupEnds.back().action, QVS_EDIT_UNDO_TYPING);
  EXPECT_EQ(m_view->groupEnds.back().text, L"c");

  POINT pos = {-1, -1};
  ASSERT_TRUE(m_buffer->Undo(&pos));
  EXPECT_EQ(Text(), L"ab");
  EXPECT_EQ(pos.x, 2);
  ASSERT_TRUE(m_buffer->Undo(&pos));
  EXPECT_EQ(Text(), L"");
  EXPECT_EQ(pos.x, 0);
  EXPECT_FALSE(m_buffer->CanUndo());
  EXPECT_FALSE(m_buffer->Undo(&pos));

  ASSERT_TRUE(m_buffer->Redo(&pos));
  EXPECT_EQ(Text(), L"ab");
  EXPECT_EQ(pos.x, 2);
  ASSERT_TRUE(m_buffer->Redo(&pos));
  EXPECT_EQ(Text(), L"ab c");
  EXPECT_EQ(pos.x, 4);
  EXPECT_FALSE(m_buffer->Redo(&pos));

  // A change outside any group is a group of its own.
  m_buffer->InsertText(m_view.get(), 0, 0, L">", nullptr, nullptr, TRUE, QVS_EDIT_UNDO_PASTE);
  m_buffer->Undo(&pos);
  EXPECT_EQ(Text(), L"ab c");
}

// The edit control has no use for group ends: a view that does not listen is
// not called, and the groups are the same.
TEST_F(EditBufferTest, AViewThatDoesNotListenIsToldNoGroupEnd) {
  Make(FALSE, {}, false);
  Type(L"ab c");
  EXPECT_TRUE(m_view->groupEnds.empty());
  EXPECT_EQ(m_view->notifies.size(), 4u);
  POINT pos = {-1, -1};
  ASSERT_TRUE(m_buffer->Undo(&pos));
  EXPECT_EQ(Text(), L"ab");
  ASSERT_TRUE(m_buffer->Undo(&pos));
  EXPECT_EQ(Text(), L"");
  m_buffer->InsertText(m_view.get(), 0, 0, L"xyz", nullptr, nullptr, TRUE, QVS_EDIT_UNDO_PASTE);
  EXPECT_TRUE(m_view->groupEnds.empty());
}

TEST_F(EditBufferTest, ModifiedFollowsTheSavedPosition) {
  Make(FALSE);
  EXPECT_FALSE(m_buffer->IsModified());
  Type(L"ab");
  EXPECT_TRUE(m_buffer->IsModified());
  m_buffer->SetModified(FALSE);  // saved here
  Type(L" c");
  EXPECT_TRUE(m_buffer->IsModified());

  struct Step {
    bool undo;  // else redo
    const wchar_t* text;
    BOOL modified;
  };
  const Step steps[] = {
      {true, L"ab", FALSE},   {true, L"", TRUE},    {false, L"ab", FALSE},
      {false, L"ab c", TRUE}, {true, L"ab", FALSE},
  };
  for (const Step& s : steps) {
    POINT pos;
    ASSERT_TRUE(s.undo ? m_buffer->Undo(&pos) : m_buffer->Redo(&pos));
    EXPECT_EQ(Text(), s.text);
    EXPECT_EQ(m_buffer->IsModified(), s.modified) << "at " << testing::PrintToString(Text());
  }
}

TEST_F(EditBufferTest, AChangeAfterUndoEndsRedo) {
  Make(FALSE);
  Type(L"ab c");
  POINT pos;
  m_buffer->Undo(&pos);
  m_caret = pos;
  Type(L"x");
  EXPECT_EQ(Text(), L"abx");
  EXPECT_FALSE(m_buffer->CanRedo());
  EXPECT_FALSE(m_buffer->Redo(&pos));
  EXPECT_EQ(Text(), L"abx");
  // The typed character merged into the group before the undone one.
  m_buffer->Undo(&pos);
  EXPECT_EQ(Text(), L"");
}

// Regression: the saved text was one of the discarded states, so coming back to
// its undo position by other changes must not count as unmodified.
TEST_F(EditBufferTest, ASavedStateEndedWithRedoStaysModified) {
  Make(FALSE);
  Type(L"a");
  m_buffer->SetModified(FALSE);
  POINT pos;
  m_buffer->Undo(&pos);
  m_caret = pos;
  Type(L" ");  // a group of its own in place of "a"
  m_buffer->Undo(&pos);
  m_buffer->Redo(&pos);
  EXPECT_EQ(Text(), L" ");
  EXPECT_TRUE(m_buffer->IsModified());
}

// Regression: multi-character texts of both kinds of record come back whole.
TEST_F(EditBufferTest, UndoAndRedoRestoreWholeTexts) {
  Make(TRUE);
  m_buffer->InsertText(m_view.get(), 0, 0, L"abc\ndef", nullptr, nullptr, TRUE, QVS_EDIT_UNDO_PASTE);
  m_buffer->DeleteText(m_view.get(), 0, 1, 1, 2, TRUE, QVS_EDIT_UNDO_CUT);
  m_buffer->InsertText(m_view.get(), 0, 1, L"hello world", nullptr, nullptr, TRUE, QVS_EDIT_UNDO_REPLACE);
  ASSERT_EQ(m_view->groupEnds.size(), 3u);
  EXPECT_EQ(m_view->groupEnds[0].text, L"abc\r\ndef");  // breaks recorded as CR LF
  EXPECT_EQ(m_view->groupEnds[1].action, QVS_EDIT_UNDO_CUT);
  EXPECT_EQ(m_view->groupEnds[1].text, L"bc\r\nde");
  EXPECT_EQ(m_view->groupEnds[2].text, L"hello world");

  const wchar_t* const states[] = {L"", L"abc|def", L"af", L"ahello worldf"};
  POINT pos;
  for (int i = 2; i >= 0; --i) {
    ASSERT_TRUE(m_buffer->Undo(&pos));
    EXPECT_EQ(Text(), states[i]);
  }
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(m_buffer->Redo(&pos));
    EXPECT_EQ(Text(), states[i]);
  }
  EXPECT_EQ(pos.x, 12);  // after the redone insertion
}

// Regression: one group longer than the limit (typing without a space) loses
// its oldest records only; undo takes the rest back and stops at the start.
TEST_F(EditBufferTest, UndoOfAGroupLongerThanTheLimitStopsAtTheStart) {
  Make(FALSE);
  const std::wstring typed(2000, L'x');
  Type(typed);
  EXPECT_EQ(m_buffer->GetUndoRecordCount(), CQVSEditBuffer::kUndoLimit);
  POINT pos;
  ASSERT_TRUE(m_buffer->Undo(&pos));
  EXPECT_EQ(m_buffer->GetUndoPosition(), 0);
  EXPECT_EQ(m_buffer->GetLineLength(0), 2000 - CQVSEditBuffer::kUndoLimit);
  EXPECT_EQ(pos.x, 2000 - CQVSEditBuffer::kUndoLimit);
  EXPECT_FALSE(m_buffer->Undo(&pos));
  EXPECT_EQ(m_buffer->GetLineLength(0), 2000 - CQVSEditBuffer::kUndoLimit);
  EXPECT_TRUE(m_buffer->IsModified());  // the start is not the text it began with
  ASSERT_TRUE(m_buffer->Redo(&pos));
  EXPECT_EQ(m_buffer->GetLineLength(0), 2000);
}

// At the limit the whole oldest group goes; the saved position moves with the
// drop or, when the drop took it, is forgotten (regression: "modified" then
// stays set at the oldest remaining state).
TEST_F(EditBufferTest, TheLimitDropsTheOldestGroupWhole) {
  struct Case {
    const char* name;
    bool saveAtLimit;
    int undos;  // to the saved position, or to the start
    BOOL modified;
  };
  const Case cases[] = {
      {"saved before the dropped group", false, 1022, TRUE},
      {"saved after it", true, 1, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    Make(FALSE);
    Type(L"abc");  // one group of three records
    for (int i = 3; i < CQVSEditBuffer::kUndoLimit; ++i)
      m_buffer->InsertText(m_view.get(), 0, i, L"-", nullptr, nullptr, TRUE, QVS_EDIT_UNDO_PASTE);
    ASSERT_EQ(m_buffer->GetUndoRecordCount(), CQVSEditBuffer::kUndoLimit);
    if (c.saveAtLimit) m_buffer->SetModified(FALSE);

    m_buffer->InsertText(m_view.get(), 0, 0, L"!", nullptr, nullptr, TRUE, QVS_EDIT_UNDO_PASTE);
    EXPECT_EQ(m_buffer->GetUndoRecordCount(), CQVSEditBuffer::kUndoLimit - 2);
    EXPECT_TRUE(m_buffer->IsModified());

    POINT pos;
    for (int i = 0; i < c.undos; ++i) ASSERT_TRUE(m_buffer->Undo(&pos));
    EXPECT_EQ(m_buffer->IsModified(), c.modified);
    if (!c.saveAtLimit) {
      EXPECT_FALSE(m_buffer->CanUndo());
      EXPECT_EQ(Text(), L"abc");
    }
  }
}

// An insertion's record holds the text as the buffer holds it: every break a
// CR LF in a multi-line buffer, none in a single-line one.
TEST_F(EditBufferTest, AnInsertionRecordsTheTextAsHeld) {
  struct Case {
    const char* name;
    BOOL multiLine;
    const wchar_t* text;
    const wchar_t* recorded;
    const wchar_t* lines;  // joined by '|'
  };
  const Case cases[] = {
      {"CR LF", TRUE, L"a\r\nb\r\n", L"a\r\nb\r\n", L"a|b|"},
      {"Enter alone", TRUE, L"\r\n", L"\r\n", L"|"},
      {"LF and CR", TRUE, L"a\nb\rc", L"a\r\nb\r\nc", L"a|b|c"},
      {"CR LF and a lone CR", TRUE, L"a\r\nb\r", L"a\r\nb\r\n", L"a|b|"},
      {"single-line", FALSE, L"a\r\nb", L"ab", L"ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    Make(c.multiLine);
    ASSERT_TRUE(
        m_buffer->InsertText(m_view.get(), 0, 0, c.text, nullptr, nullptr, TRUE, QVS_EDIT_UNDO_PASTE));
    EXPECT_EQ(Text(), c.lines);
    EXPECT_EQ(m_view->groupEnds.back().text, c.recorded);
    POINT pos;
    ASSERT_TRUE(m_buffer->Undo(&pos));
    EXPECT_EQ(Text(), L"");
    ASSERT_TRUE(m_buffer->Redo(&pos));
    EXPECT_EQ(Text(), c.lines);
  }
}

// Characters typed one after another are kept together, yet they stay a
// record each: counted one by one, undone and redone one by one (each change
// told to the views), and the group's end reports the last character alone.
TEST_F(EditBufferTest, TypedCharactersStayARecordEach) {
  struct Case {
    const char* name;
    std::wstring before;  // the one line, the caret at `at`
    int at;
    const wchar_t* typed;
    const wchar_t* afterOneUndo;
    size_t undoneRecords;  // by that undo
  };
  const Case cases[] = {
      {"a word longer than a run", L"", 0, L"abcdefghijklmnopq", L"", 17},
      {"two words", L"", 0, L"abcdefghij klm", L"abcdefghij", 4},
      {"inside a line", L"<>", 1, L"abcdefghij", L"<>", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    Make(FALSE, {c.before});
    m_caret = {c.at, 0};
    Type(c.typed);
    const std::wstring typed = Text();
    const size_t length = std::wcslen(c.typed);
    EXPECT_EQ(m_buffer->GetUndoRecordCount(), static_cast<int>(length));
    EXPECT_EQ(m_buffer->GetUndoPosition(), static_cast<int>(length));
    EXPECT_EQ(m_view->groupEnds.back().text, std::wstring(1, c.typed[length - 1]));

    POINT pos = {-1, -1};
    m_view->updates.clear();
    m_view->notifies.clear();
    ASSERT_TRUE(m_buffer->Undo(&pos));
    EXPECT_EQ(Text(), c.afterOneUndo);
    EXPECT_EQ(m_view->updates.size(), c.undoneRecords);
    EXPECT_EQ(m_view->notifies.size(), c.undoneRecords);
    EXPECT_EQ(m_buffer->GetUndoPosition(), static_cast<int>(length - c.undoneRecords));
    EXPECT_EQ(pos.x, static_cast<LONG>(c.at + length - c.undoneRecords));

    m_view->updates.clear();
    ASSERT_TRUE(m_buffer->Redo(&pos));
    EXPECT_EQ(Text(), typed);
    EXPECT_EQ(m_view->updates.size(), c.undoneRecords);
    EXPECT_EQ(pos.x, static_cast<LONG>(c.at + length));
  }
}

TEST(EditBufferNamesTest, ActionNames) {
  CQVSEditBuffer buffer;
  const wchar_t* const names[] = {L"unknown",    L"paste", L"delete selections", L"cut",     L"typing",
                                  L"backspace",  L"ident", L"drag drop",         L"replace", L"delete",
                                  L"auto indent"};
  for (int code = 0; code <= 10; ++code) {
    CQVString name;
    EXPECT_EQ(buffer.GetUndoActionName(code, &name), 1);
    EXPECT_STREQ(name.GetString(), names[code]);
  }
  for (int code : {-1, 11}) {
    CQVString name(L"as it was");
    EXPECT_EQ(buffer.GetUndoActionName(code, &name), 1);
    EXPECT_STREQ(name.GetString(), L"as it was");
  }
}

}  // namespace
