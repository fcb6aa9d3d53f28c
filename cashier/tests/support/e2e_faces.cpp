/*
 * Recognises which panel a skin window shows by comparing its picture on the screen with one
 * reference drawing per panel. The constructor makes the drawings; Shown cuts the picture and each
 * drawing to the visible part and scores them, with LeaveOut first neutralising the views' area.
 * WizardPlaces adds to the wizard's faces the places of the elements a test uses.
 */
#include "cashier/tests/support/e2e_faces.h"

#include <algorithm>
#include <utility>

#include "cashier/skin_ids/dlg_init_wizard_ids.h"

namespace cashier::e2etest {

using pelk::testing::ScreenImage;

Faces::Faces(const SkinLayout& layout, std::vector<const wchar_t*> all) : panels(std::move(all)) {
  for (const wchar_t* panel : panels) {
    std::vector<const wchar_t*> others;
    for (const wchar_t* p : panels)
      if (p != panel) others.push_back(p);
    // Pushed in the order of panels, so images[i] belongs to panels[i]; Shown relies on this.
    images.push_back(layout.Face(panel, others));
  }
}

const wchar_t* Faces::Shown(const ScreenImage& screen, const RECT& where) const {
  // For a window at left -10 with a 790 wide crop, onScreen runs from 10 to 800, so column 10 of
  // the face meets column 0 of the picture.
  const ScreenImage picture = Crop(screen, where);
  // The face's part that lies on the screen.
  const RECT onScreen{std::max<LONG>(0, -where.left), std::max<LONG>(0, -where.top),
                      std::max<LONG>(0, -where.left) + picture.width,
                      std::max<LONG>(0, -where.top) + picture.height};
  double best = 0, second = 0;
  const wchar_t* found = nullptr;
  for (size_t i = 0; i < images.size(); ++i) {
    const ScreenImage face = Crop(images[i], onScreen);
    const double likeness = Likeness(LeaveOut(picture, face, onScreen), face);
    if (likeness > best) {
      second = best, best = likeness, found = panels[i];
    } else {
      second = std::max(second, likeness);
    }
  }
  // Scores of 0.97 and 0.96 name a panel; 0.97 and 0.968 are too close and give null, as does a
  // best of 0.9 or less.
  return best > 0.9 && best - second > 0.005 ? found : nullptr;
}

ScreenImage Faces::LeaveOut(ScreenImage picture, const ScreenImage& face, const RECT& onScreen) const {
  if (face.width != picture.width || face.height != picture.height) return picture;
  // Views are in window coordinates and the picture starts at onScreen, hence the shift:
  // views.left 100 with onScreen.left 10 starts at column 90. The default empty views change
  // nothing.
  for (LONG y = std::max(views.top - onScreen.top, LONG(0));
       y < std::min(views.bottom - onScreen.top, LONG(picture.height)); ++y)
    for (LONG x = std::max(views.left - onScreen.left, LONG(0));
         x < std::min(views.right - onScreen.left, LONG(picture.width)); ++x)
      picture.rgb[static_cast<size_t>(y) * picture.width + x] = face.Pixel(x, y);
  return picture;
}

namespace wiz = skin_ids::dlg_init_wizard;

WizardPlaces::WizardPlaces(const SkinLayout& wizard)
    : faces(wizard, {wiz::kPanelStep1, wiz::kPanelStep2, wiz::kPanelStep3, wiz::kPanelStep4, wiz::kPanelStep5,
                     wiz::kPanelStep7}),
      account(wizard.Element(wiz::kStep1Account, wiz::kPanelStep1)),
      password(wizard.Element(wiz::kStep1Password, wiz::kPanelStep1)),
      login(wizard.Element(wiz::kStep1Login, wiz::kPanelStep1)),
      choose(wizard.Element(wiz::kStep3Select, wiz::kPanelStep3)),
      finish(wizard.Element(L"panel/step7/bottombar/button_finish", wiz::kPanelStep7)) {}

}  // namespace cashier::e2etest
