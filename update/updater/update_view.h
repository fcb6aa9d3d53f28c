// What the updater shows: its caption, a status line, the item and step
// progress bars and message boxes. The dialog talks only to this interface:
// the window of dialog 102 stands behind it on a screen, the headless form
// where there is none.
#pragma once

#include <memory>

#include "platform/win/types.h"

#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#define IDRETRY 4
#endif
#ifndef MB_OK
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_RETRYCANCEL 0x00000005L
#endif

class IUpdateView {
 public:
  virtual ~IUpdateView() = default;
  // The dialog window whose messages the dialog's loop dispatches; null headless.
  virtual HWND Window() const { return nullptr; }
  // Called on the dialog's thread.
  virtual void SetCaption(LPCWSTR text) = 0;
  virtual void SetStatusText(LPCWSTR text) = 0;
  virtual void SetItemBar(int min, int max, int pos) = 0;
  virtual void SetStepBar(int min, int max, int pos) = 0;
  // Any thread; returns the button chosen (IDOK, IDCANCEL, IDRETRY).
  virtual int MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) = 0;
};

// Logs everything it is shown under the module "update" and, when the
// environment names a file in PELK_UPDATE_VIEW_LOG, appends it there one line
// each ("status=...", "item=min,max,pos", "msgbox=text|caption|answer").
// Message boxes take their answers from PELK_UPDATE_VIEW_ANSWERS ("ok",
// "cancel" or "retry", comma separated, in turn) and answer Cancel after.
std::unique_ptr<IUpdateView> CreateHeadlessView();
