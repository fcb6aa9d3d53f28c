// The faces a skin window can show (one drawing of it per panel, the others
// hidden), and which of them a window on the X screen shows now: how the
// end-to-end tests tell the wizard's steps and the main window's log-in and
// working panels apart from outside the till.
#pragma once

#include <vector>

#include "cashier/tests/support/e2e_screen.h"

namespace cashier::e2etest {

struct Faces {
  std::vector<const wchar_t*> panels;
  std::vector<pelk::testing::ScreenImage> images;
  // The area (window coordinates) that the views fill once a cashier works:
  // what a view shows there is no part of a face.
  RECT views{0, 0, 0, 0};

  Faces(const SkinLayout& layout, std::vector<const wchar_t*> all);
  // The panel the window at `where` on the screen shows: the face its part on
  // the screen is most like, when clearly so; null otherwise.
  const wchar_t* Shown(const pelk::testing::ScreenImage& screen, const RECT& where) const;

 private:
  // The picture with the views' area taken from the face, so it counts as alike.
  pelk::testing::ScreenImage LeaveOut(pelk::testing::ScreenImage picture,
                                      const pelk::testing::ScreenImage& face, const RECT& onScreen) const;
};

}  // namespace cashier::e2etest
