#include "skin/instances/image_frame_relay.h"

#include <mutex>
#include <unordered_map>

#include "platform/ui/window_messages.h"

namespace {

// Sinks by token. Tokens are handed out on window threads and looked up there;
// the lock keeps the windows of several threads apart.
struct SinkTable {
  std::mutex lock;
  std::unordered_map<UINT_PTR, CQVSFrameSink*> sinks;
  UINT_PTR next = 1;
};

SinkTable& Table() {
  static SinkTable table;
  return table;
}

}  // namespace

UINT_PTR QvsRegisterFrameSink(CQVSFrameSink* sink) {
  if (sink == nullptr) return 0;
  SinkTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  const UINT_PTR token = table.next++;
  table.sinks[token] = sink;
  return token;
}

void QvsUnregisterFrameSink(UINT_PTR token) {
  SinkTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  table.sinks.erase(token);
}

UINT QvsImageFrameMessage() {
  static const UINT message = RegisterWindowMessageW(L"QVS_MSG_IMAGEFRAME");
  return message;
}

BOOL QvsPostImageFrame(HWND hwnd, UINT_PTR token, UINT frame) {
  if (hwnd == nullptr || token == 0) return FALSE;
  const UINT message = QvsImageFrameMessage();
  if (message == 0) return FALSE;
  return PostMessageW(hwnd, message, static_cast<WPARAM>(token), static_cast<LPARAM>(frame));
}

void QvsDeliverImageFrame(WPARAM wParam, LPARAM lParam) {
  CQVSFrameSink* sink = nullptr;
  {
    SinkTable& table = Table();
    std::lock_guard<std::mutex> hold(table.lock);
    auto found = table.sinks.find(static_cast<UINT_PTR>(wParam));
    if (found == table.sinks.end()) return;  // the sink went away after the post
    sink = found->second;
  }
  // Outside the lock: the sink may unregister itself (or others) while it redraws.
  sink->OnImageFrame(static_cast<UINT>(lParam));
}
