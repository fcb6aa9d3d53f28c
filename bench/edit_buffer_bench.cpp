// Typing 10,000 characters one by one into an edit text buffer as the edit
// control types them (an undo group per word, merged typing, a view attached
// that moves its caret and is sent EN_CHANGE, and like the control does not
// listen to group ends) beside a plain editor doing what typing must: lines
// of std::wstring, the character inserted at the caret, Enter splitting the
// line, the caret and each line's display width kept, and one plain record a
// change in a vector. The cost of the buffer's lines, undo groups, history
// limit and view calls over that. Prints the ratio against its aim.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

#include "bench/pair_ratio.h"
#include "skin/edit/edit_buffer.h"

namespace {

constexpr int kChars = 10000;

// Words of five letters and a space, Enter after every 72 characters, as typed
// text runs.
std::wstring TypedText() {
  std::wstring text;
  for (int i = 0; i < kChars; ++i) {
    if (i % 72 == 71) {
      text += L'\r';
    } else {
      text += i % 6 == 5 ? L' ' : static_cast<wchar_t>(L'a' + i % 26);
    }
  }
  return text;
}

class CountingView : public CQVSEditView {
 public:
  virtual ~CountingView() = default;
  void UpdateView(CQVSEditView*, CUpdateContext* context, DWORD, int) override {
    POINT caret = {0, 0};
    if (context) context->AdjustPoint(&caret);
    benchmark::DoNotOptimize(caret);
    ++updates;
  }
  LRESULT SendCommandNotify(UINT) override { return ++notifies; }
  void OnUndoGroupEnd(int, const wchar_t*) override {}
  BOOL IsMultiLine() override { return TRUE; }
  int updates = 0, notifies = 0;
};

void BM_EditBufferTyping(benchmark::State& state) {
  const std::wstring text = TypedText();
  for (auto _ : state) {
    // Made and freed inside the timing, as the plain editor makes and frees its containers.
    CountingView view;
    auto* buffer = new CQVSEditBuffer;
    buffer->InitEmpty(&view);
    buffer->AddView(&view);
    int line = 0, ch = 0;
    for (wchar_t c : text) {
      // Enter opens a group of its own and puts CR LF; a space starts a new group.
      buffer->BeginUndoGroup(c != L' ' && c != L'\r');
      const wchar_t one[2] = {c, 0};
      buffer->InsertText(&view, line, ch, c == L'\r' ? L"\r\n" : one, &line, &ch, TRUE, QVS_EDIT_UNDO_TYPING);
      buffer->FlushUndoGroup(&view);
    }
    benchmark::DoNotOptimize(buffer->GetLineCount());
    buffer->RemoveView(&view);  // the last view: the buffer deletes itself
  }
  state.SetItemsProcessed(state.iterations() * kChars);
}
BENCHMARK(BM_EditBufferTyping)->Unit(benchmark::kMicrosecond);

struct PlainRecord {
  DWORD flags;
  POINT start;
  POINT end;
  int action;
  wchar_t text[2];
};

// Fields stored straight into the vector's slot: a record built on the stack
// and copied in stalled every push on a store the copy's load could not take
// (it measured the stall, not the record).
void PushRecord(std::vector<PlainRecord>& records, POINT start, POINT end, wchar_t c) {
  PlainRecord& record = records.emplace_back();
  record.flags = 1;
  record.start = start;
  record.end = end;
  record.action = QVS_EDIT_UNDO_TYPING;
  record.text[0] = c;
}

// A line of the plain editor: its characters and display columns.
struct PlainLine {
  std::wstring text;
  int width = 0;
};

void BM_PlainLinesAndRecords(benchmark::State& state) {
  const std::wstring text = TypedText();
  for (auto _ : state) {
    std::vector<PlainLine> lines(1);
    std::vector<PlainRecord> records;
    LONG line = 0, at = 0;
    for (wchar_t c : text) {
      if (c == L'\r') {
        // Enter: the rest of the line goes to a new line after it; a width
        // that is not known (-1) is measured when asked for.
        PlainLine& split = lines[static_cast<size_t>(line)];
        const bool atEnd = static_cast<size_t>(at) == split.text.size();
        PlainLine rest{split.text.substr(static_cast<size_t>(at)), atEnd ? 0 : -1};
        if (!atEnd) {
          split.text.resize(static_cast<size_t>(at));
          split.width = -1;
        }
        lines.insert(lines.begin() + line + 1, std::move(rest));
        PushRecord(records, {at, line}, {0, line + 1}, c);
        ++line;
        at = 0;
        continue;
      }
      PlainLine& typed = lines[static_cast<size_t>(line)];
      // At the line's end (typing's usual case) an append: std::wstring's
      // insert takes several times as long even there.
      if (static_cast<size_t>(at) == typed.text.size()) {
        typed.text.push_back(c);
      } else {
        typed.text.insert(static_cast<size_t>(at), 1, c);
      }
      if (typed.width >= 0) typed.width += static_cast<unsigned>(c) >= 256u ? 2 : 1;
      PushRecord(records, {at, line}, {at + 1, line}, c);
      ++at;
    }
    benchmark::DoNotOptimize(lines.data());
    benchmark::DoNotOptimize(records.data());
  }
  state.SetItemsProcessed(state.iterations() * kChars);
}
BENCHMARK(BM_PlainLinesAndRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Freed blocks stay in the heap: otherwise each pass of the plain editor maps
  // and unmaps its growing vector and mostly measures page faults.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  return bench_ratio::RunPairs(argc, argv, {{"BM_EditBufferTyping", "BM_PlainLinesAndRecords", 3}});
}
