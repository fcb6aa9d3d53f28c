// Views that act while the buffer tells them of a change, as edit controls do
// when their parent answers EN_CHANGE: a view leaves (its window destroyed),
// another one joins, or the text is set afresh or typed into.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/edit.h"
#include "skin/tests/edit_buffer_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "testing/temp_program_folder.h"

namespace {

// Runs `onNotify` once, at the first EN_CHANGE it is asked for.
class ActingView : public RecordingView {
 public:
  virtual ~ActingView() = default;
  LRESULT SendCommandNotify(UINT code) override {
    RecordingView::SendCommandNotify(code);
    if (onNotify) {
      const std::function<void()> act = std::move(onNotify);
      onNotify = nullptr;
      act();
    }
    return 0;
  }
  std::function<void()> onNotify;
};

// Regression: the view list changing while it is walked skipped views, told
// removed ones, or walked a freed array.
TEST(EditBufferViewsTest, ViewsJoinAndLeaveWhileTold) {
  enum class Act { kOtherLeaves, kSelfLeaves, kOtherJoins };
  struct Case {
    const char* name;
    Act act;
    size_t firstUpdates, otherUpdates, otherNotifies;  // after two changes
  };
  const Case cases[] = {
      {"a later view leaves", Act::kOtherLeaves, 2, 1, 0},
      {"the telling view leaves", Act::kSelfLeaves, 1, 2, 2},
      {"a view joins: told from the next change on", Act::kOtherJoins, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActingView first;
    RecordingView second, other;
    CQVSEditBuffer buffer;
    buffer.SetAutoDelete(FALSE);
    buffer.InitEmpty(&first);
    buffer.AddView(&first);
    buffer.AddView(&second);
    if (c.act != Act::kOtherJoins) buffer.AddView(&other);
    first.onNotify = [&] {
      if (c.act == Act::kOtherLeaves) buffer.RemoveView(&other);
      if (c.act == Act::kSelfLeaves) buffer.RemoveView(&first);
      if (c.act == Act::kOtherJoins) buffer.AddView(&other);
    };

    ASSERT_TRUE(buffer.InsertText(&first, 0, 0, L"a", nullptr, nullptr, TRUE, QVS_EDIT_UNDO_TYPING));
    ASSERT_TRUE(buffer.InsertText(&second, 0, 1, L"b", nullptr, nullptr, TRUE, QVS_EDIT_UNDO_TYPING));
    EXPECT_EQ(second.updates.size(), 2u);
    EXPECT_EQ(second.notifies.size(), 2u);
    EXPECT_EQ(first.updates.size(), c.firstUpdates);
    EXPECT_EQ(other.updates.size(), c.otherUpdates);
    EXPECT_EQ(other.notifies.size(), c.otherNotifies);
    EXPECT_EQ(Lines(buffer), std::vector<std::wstring>{L"ab"});
    buffer.RemoveView(&first);
    buffer.RemoveView(&second);
    buffer.RemoveView(&other);
  }
}

// Regression: the last view leaving while it was told deleted the buffer in the
// middle of the change, which then went on in freed memory.
TEST(EditBufferViewsTest, TheLastViewLeavingWhileToldDeletesTheBufferAfterTheChange) {
  pelk::testing::TempProgramFolder folder;
  LogCapture log(folder);
  for (bool undo : {false, true}) {
    SCOPED_TRACE(undo ? "undo" : "typing");
    ActingView view;
    auto* buffer = new CQVSEditBuffer;
    buffer->InitEmpty(&view);
    buffer->AddView(&view);
    if (undo) {
      buffer->InsertText(&view, 0, 0, L"abc", nullptr, nullptr, FALSE, QVS_EDIT_UNDO_PASTE);
      view.onNotify = [&] { buffer->RemoveView(&view); };
      POINT pos;
      EXPECT_TRUE(buffer->Undo(&pos));
    } else {
      view.onNotify = [&] { buffer->RemoveView(&view); };
      EXPECT_TRUE(buffer->InsertText(&view, 0, 0, L"a", nullptr, nullptr, TRUE, QVS_EDIT_UNDO_TYPING));
    }
    EXPECT_EQ(view.updates.size(), undo ? 2u : 1u);  // LeakSanitizer reports a buffer left behind
  }
  const std::string text = log.Text();
  const size_t once = text.find("auto delete this");
  ASSERT_NE(once, std::string::npos) << text;
  EXPECT_NE(text.find("auto delete this", once + 1), std::string::npos) << text;
}

// Regression: a view changing the text while undo or redo told it of a step
// left the history read through a stale record and the undo position past the
// last record.
TEST_F(EditBufferTest, TheTextChangedWhileUndoOrRedoTellsAView) {
  struct Case {
    const char* name;
    bool redo;
    bool reset;  // the text set afresh, else a character typed
    const wchar_t* text;
  };
  const Case cases[] = {
      {"undo, the text set afresh", false, true, L""},
      {"undo, a character typed", false, false, L"ab!"},
      {"redo, the text set afresh", true, true, L""},
      {"redo, a character typed", true, false, L"a!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    Make(FALSE);
    auto acting = std::make_unique<ActingView>();
    m_buffer->AddView(acting.get());
    Type(L"abc");  // one group of three records
    POINT pos;
    if (c.redo) {
      ASSERT_TRUE(m_buffer->Undo(&pos));
    }
    acting->onNotify = [&] {
      if (c.reset) {
        m_buffer->InitEmpty(acting.get());
      } else {
        m_buffer->InsertText(acting.get(), 0, m_buffer->GetLineLength(0), L"!", nullptr, nullptr, FALSE,
                             QVS_EDIT_UNDO_TYPING);
      }
    };
    ASSERT_TRUE(c.redo ? m_buffer->Redo(&pos) : m_buffer->Undo(&pos));
    EXPECT_EQ(Text(), c.text);
    EXPECT_LE(m_buffer->GetUndoPosition(), m_buffer->GetUndoRecordCount());
    EXPECT_FALSE(m_buffer->CanRedo());
    while (m_buffer->CanUndo()) ASSERT_TRUE(m_buffer->Undo(&pos));
    m_buffer->RemoveView(acting.get());
  }
}

}  // namespace
