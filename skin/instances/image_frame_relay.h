// Hands the frames of animated images from the animation thread to the window
// thread. The animation thread posts a frame message to the window that shows
// the image; the window's procedure delivers it to the sink registered under
// the message's token, on the window thread, where the frame is selected and
// the instance redrawn. A sink that went away before its message arrived is
// simply not found.
#pragma once

#include "platform/win/types.h"

class CQVSFrameSink {
 public:
  // Window thread: the image reached `frame`.
  virtual void OnImageFrame(UINT frame) = 0;

 protected:
  ~CQVSFrameSink() = default;
};

// Window thread. The token is never 0 and never reused.
UINT_PTR QvsRegisterFrameSink(CQVSFrameSink* sink);
void QvsUnregisterFrameSink(UINT_PTR token);
// Any thread: posts the frame message; FALSE when it could not be posted.
BOOL QvsPostImageFrame(HWND hwnd, UINT_PTR token, UINT frame);
// The frame message's id (registered once).
UINT QvsImageFrameMessage();
// Window thread, from the window procedure: delivers a frame message.
void QvsDeliverImageFrame(WPARAM wParam, LPARAM lParam);
