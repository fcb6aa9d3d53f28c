// Shared by the SDL screen tests: the program's private X server, an event
// recorder and image helpers.
#pragma once

#include <cairo.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/screen/backend.h"
#include "testing/ink_bounds.h"
#include "testing/xvfb/xvfb_server.h"

namespace ui::screen::testing {

using pelk::testing::PixelRect;
using pelk::testing::ScreenImage;
using pelk::testing::XvfbServer;

// The program's X server (1024x768), started before the first test with
// DISPLAY and SDL_VIDEODRIVER=x11 pointing SDL at it; null when Xvfb is not
// installed.
XvfbServer* Server();

struct Recorder : EventSink {
  void OnBackendEvent(const BackendEvent& event) override { events.push_back(event); }
  std::vector<BackendEvent> events;
};

// Delivers events into recorder until done() holds; false after timeout.
bool PumpUntil(Backend& backend, Recorder& recorder, const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(3));
// Delivers events until none came for quiet.
void Drain(Backend& backend, Recorder& recorder,
           std::chrono::milliseconds quiet = std::chrono::milliseconds(100));

// An ARGB32 image of one opaque colour (0xRRGGBB).
using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
SurfacePtr FilledSurface(int width, int height, uint32_t rgb);
void Fill(cairo_surface_t* surface, uint32_t rgb);

// Waits for the screen to match (Xvfb draws as the X requests arrive, which
// SDL sends as it runs), pumping events meanwhile so exposures are handled.
bool ScreenShows(Backend& backend, Recorder& recorder, const std::function<bool(const ScreenImage&)>& check);

// The rectangle shows in colour rgb: its corner pixels have it and the pixels
// diagonally outside do not.
bool ShowsRect(const ScreenImage& shot, const PixelRect& r, uint32_t rgb);

}  // namespace ui::screen::testing
