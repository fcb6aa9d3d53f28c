// Edit buffer tests: a view that records what the buffer tells it and moves the
// positions it remembers, a buffer owned by that view, and typing as the edit
// control types (a new undo group at a space, merged otherwise).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/edit/edit_buffer.h"

class RecordingView : public CQVSEditView {
 public:
  struct Update {
    CQVSEditView* source;
    bool withContext;
    DWORD code;
    int line;
  };
  struct GroupEnd {
    int action;
    std::wstring text;
  };

  // `listens`: told of group ends (the edit control is not).
  explicit RecordingView(BOOL multiLine = TRUE, bool listens = true)
      : CQVSEditView(listens), m_multiLine(multiLine) {}
  virtual ~RecordingView() = default;

  void UpdateView(CQVSEditView* source, CUpdateContext* context, DWORD code, int line) override {
    updates.push_back({source, context != nullptr, code, line});
    if (context) {
      for (POINT& pt : points) context->AdjustPoint(&pt);
    }
  }
  LRESULT SendCommandNotify(UINT code) override {
    notifies.push_back(code);
    return 0;
  }
  void OnUndoGroupEnd(int action, const wchar_t* text) override { groupEnds.push_back({action, text}); }
  BOOL IsMultiLine() override { return m_multiLine; }

  std::vector<Update> updates;
  std::vector<UINT> notifies;
  std::vector<GroupEnd> groupEnds;
  std::vector<POINT> points;  // positions the view keeps, moved by every change

 private:
  BOOL m_multiLine;
};

inline std::vector<std::wstring> Lines(const CQVSEditBuffer& buffer) {
  std::vector<std::wstring> lines;
  for (int i = 0; i < buffer.GetLineCount(); ++i)
    lines.emplace_back(buffer.GetLineChars(i), static_cast<size_t>(buffer.GetLineLength(i)));
  return lines;
}

// A buffer as the edit control makes it: InitEmpty with its view, then the view
// added; the view leaving at the end deletes it.
class EditBufferTest : public ::testing::Test {
 protected:
  void Make(BOOL multiLine, const std::vector<std::wstring>& lines = {}, bool listens = true) {
    m_view = std::make_unique<RecordingView>(multiLine, listens);
    m_buffer = new CQVSEditBuffer;
    m_buffer->InitEmpty(m_view.get());
    m_buffer->AddView(m_view.get());
    std::wstring text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? L"\r\n" : L"") + lines[i];
    if (!text.empty()) m_buffer->InsertTextRaw(nullptr, 0, 0, text.c_str(), nullptr, nullptr, FALSE);
    m_buffer->SetModified(FALSE);
    m_view->updates.clear();
    m_caret = {0, 0};
  }
  void TearDown() override {
    if (m_buffer) m_buffer->RemoveView(m_view.get());
    m_buffer = nullptr;
  }

  // Each character in its undo group as the edit control does it; the caret follows.
  void Type(const std::wstring& chars) {
    for (wchar_t c : chars) {
      m_buffer->BeginUndoGroup(c != L' ');
      const wchar_t one[2] = {c, 0};
      int endLine = 0, endChar = 0;
      ASSERT_TRUE(m_buffer->InsertText(m_view.get(), m_caret.y, m_caret.x, one, &endLine, &endChar, TRUE,
                                       QVS_EDIT_UNDO_TYPING));
      m_caret = {endChar, endLine};
      m_buffer->FlushUndoGroup(m_view.get());
    }
  }
  // The lines joined by '|'.
  std::wstring Text() const {
    std::wstring all;
    for (int i = 0; i < m_buffer->GetLineCount(); ++i) {
      if (i) all += L'|';
      all.append(m_buffer->GetLineChars(i), static_cast<size_t>(m_buffer->GetLineLength(i)));
    }
    return all;
  }

  std::unique_ptr<RecordingView> m_view;
  CQVSEditBuffer* m_buffer = nullptr;
  POINT m_caret = {0, 0};
};
