/*
 * Pumps a back end's events into a recorder until a condition holds or the stream goes quiet, and
 * paints and checks pixels for the screen tests. The pumping loops alternate PollEvents, which is
 * handed the recorder, with short waits. ScreenShows builds on PumpUntil and takes a new
 * screenshot for each try; ShowsRect is a check that can be used inside it.
 */
#include "platform/ui/screen/sdl/tests/sdl_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "testing/xvfb/program_xvfb.h"

namespace ui::screen::testing {

XvfbServer* Server() { return pelk::testing::ProgramXvfb(); }

bool PumpUntil(Backend& backend, Recorder& recorder, const std::function<bool()>& done,
               std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    backend.PollEvents(recorder);
    // Tested before the deadline, so a condition that already holds succeeds whatever the timeout,
    // after one poll at least.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    backend.Wait(10);
  }
}

void Drain(Backend& backend, Recorder& recorder, std::chrono::milliseconds quiet) {
  size_t seen = recorder.events.size();
  auto last = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - last < quiet) {
    backend.Wait(10);
    backend.PollEvents(recorder);
    // Each new event restarts the quiet period, so the total time depends on the events and has no
    // limit of its own.
    if (recorder.events.size() != seen) {
      seen = recorder.events.size();
      last = std::chrono::steady_clock::now();
    }
  }
}

void Fill(cairo_surface_t* surface, uint32_t rgb) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
}

SurfacePtr FilledSurface(int width, int height, uint32_t rgb) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
  Fill(surface.get(), rgb);
  return surface;
}

bool ScreenShows(Backend& backend, Recorder& recorder, const std::function<bool(const ScreenImage&)>& check) {
  return PumpUntil(backend, recorder, [&] { return check(Server()->Screenshot()); });
}

bool ShowsRect(const ScreenImage& shot, const PixelRect& r, uint32_t rgb) {
  // Inclusive edges: x = 10 with width 5 ends at 14.
  const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
  // A pixel off the screen has no value and so equals no colour. A corner out there fails the
  // check, while a neighbour out there passes, which lets a rectangle touch the screen's edge.
  auto at = [&](int x, int y) -> std::optional<uint32_t> {
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return std::nullopt;
    return shot.Pixel(x, y);
  };
  for (auto [x, y] : {std::pair{r.x, r.y}, {right, r.y}, {r.x, bottom}, {right, bottom}}) {
    if (at(x, y) != rgb) return false;
  }
  for (auto [x, y] :
       {std::pair{r.x - 1, r.y - 1}, {right + 1, r.y - 1}, {r.x - 1, bottom + 1}, {right + 1, bottom + 1}}) {
    if (at(x, y) == rgb) return false;
  }
  return true;
}

}  // namespace ui::screen::testing
