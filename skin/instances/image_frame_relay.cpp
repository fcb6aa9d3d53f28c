#include "skin/instances/image_frame_relay.h"

#include "platform/ui/window_messages.h"
#include "skin/toolkit/qv_id_registry.h"

namespace {

// Sinks by token, handed out and looked up on window threads; the registry's
// lock keeps the windows of several threads apart.
CQVIdRegistry<CQVSFrameSink, UINT_PTR>& Sinks() {
  static CQVIdRegistry<CQVSFrameSink, UINT_PTR> sinks;
  return sinks;
}

}  // namespace

UINT_PTR QvsRegisterFrameSink(CQVSFrameSink* sink) { return sink ? Sinks().Add(sink) : 0; }

void QvsUnregisterFrameSink(UINT_PTR token) { Sinks().Remove(token); }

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
  // Found, then called outside the registry's lock: the sink may unregister
  // itself (or others) while it redraws. A sink gone since the post is not found.
  if (CQVSFrameSink* sink = Sinks().Find(static_cast<UINT_PTR>(wParam)))
    sink->OnImageFrame(static_cast<UINT>(lParam));
}
