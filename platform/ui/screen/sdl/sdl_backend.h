// What the two SDL screens share: SDL's video subsystem, events, wake-ups,
// cursors, text input and the pointer. Screen thread only, except Wake.
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/screen/backend.h"
#include "platform/ui/screen/sdl/sdl_cursors.h"
#include "platform/ui/screen/sdl/sdl_events.h"
#include "platform/ui/screen/sdl/sdl_video.h"

namespace ui::screen {

class SdlBackend : public Backend, protected WindowLocator {
 public:
  SIZE GetDisplaySize() const override;
  RECT GetWorkArea() const override;

  bool Lost() const override { return video_->Lost(); }
  void PollEvents(EventSink& sink) override;
  void Wait(int timeoutMs) override { video_->Wait(timeoutMs); }
  void Wake() override { video_->Wake(); }

  void SetCursor(SystemCursor cursor) override { cursors_.SetSystem(cursor); }
  void SetCursorImage(const CursorImage& image) override { cursors_.SetImage(image); }
  void HideCursor() override { cursors_.Hide(); }
  void SetTextInput(bool on, const RECT* caret) override;
  POINT GetPointerPosition() const override { return video_->PointerPosition(); }
  bool SetClipboardText(const std::string& utf8) override;
  bool GetClipboardText(std::string* utf8) override;

 protected:
  explicit SdlBackend(std::unique_ptr<SdlVideo> video) : video_(std::move(video)) {}

  const SdlVideo& video() const { return *video_; }
  // Exposure and size changes of the back end's windows, before translation.
  virtual void OnWindowEvent(const SDL_WindowEvent& event) = 0;
  // A window event the window system's present state contradicts: dropped.
  virtual bool Outdated(const SDL_WindowEvent& event) const {
    (void)event;
    return false;
  }

 private:
  void PointerLeft(const SDL_WindowEvent& event, EventSink& sink);

  std::unique_ptr<SdlVideo> video_;
  // The screen position of the core X pointer event SDL handed out last, for
  // the pointer events SDL makes of it; none after any other X event.
  std::optional<POINT> xPointer_;
  // After the video subsystem, so the cursors go before SDL does.
  SdlCursors cursors_;
};

}  // namespace ui::screen
