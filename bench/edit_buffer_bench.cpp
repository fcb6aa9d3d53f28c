// Typing 10,000 characters one by one into an edit text buffer as the edit
// control types them (an undo group per word, merged typing, a view attached,
// EN_CHANGE asked for) beside appending the same characters to a std::wstring
// and one plain record each to a vector: the cost of lines, undo records,
// groups and view calls over bare appends. Prints the ratio against its aim.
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
  void OnUndoGroupEnd(int, const wchar_t*) override { ++groups; }
  BOOL IsMultiLine() override { return TRUE; }
  int updates = 0, notifies = 0, groups = 0;
};

void BM_EditBufferTyping(benchmark::State& state) {
  const std::wstring text = TypedText();
  for (auto _ : state) {
    // Made and freed inside the timing, as the bare appends make and free their containers.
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

void BM_WstringAndRecordVector(benchmark::State& state) {
  const std::wstring text = TypedText();
  for (auto _ : state) {
    std::wstring typed;
    std::vector<PlainRecord> records;
    LONG line = 0, at = 0;
    for (wchar_t c : text) {
      if (c == L'\r') {
        typed += L"\r\n";
        records.push_back({1, {at, line}, {0, line + 1}, QVS_EDIT_UNDO_TYPING, {c, 0}});
        ++line;
        at = 0;
        continue;
      }
      typed.push_back(c);
      records.push_back({1, {at, line}, {at + 1, line}, QVS_EDIT_UNDO_TYPING, {c, 0}});
      ++at;
    }
    benchmark::DoNotOptimize(typed.data());
    benchmark::DoNotOptimize(records.data());
  }
  state.SetItemsProcessed(state.iterations() * kChars);
}
BENCHMARK(BM_WstringAndRecordVector)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Freed blocks stay in the heap: otherwise each pass of the bare appends maps
  // and unmaps its growing vector and mostly measures page faults.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  return bench_ratio::RunPairs(argc, argv, {{"BM_EditBufferTyping", "BM_WstringAndRecordVector", 3}});
}
