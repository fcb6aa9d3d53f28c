/*
 * Skins one window from its table and turns every table entry it cannot find into a breach, so one
 * run reports all the gaps together. Controls, elements and sent commands are looked up through
 * the live window, menus and images in the skin itself. A window that fails to skin yields that
 * single breach and ends the check, as the lookups after it need its handle.
 */
#include "cashier/tests/id_checks.h"

#include <set>
#include <string>
#include <vector>

#include "cashier/tests/skin_walk.h"
#include "cashier/tests/skinned_window.h"
#include "skin/api/qvs_api.h"
#include "skin/model/skin_set.h"

namespace cashier::skin_tests {

namespace {

bool HasControl(HWND window, int id) {
  if (FindControl(window, id) != nullptr) return true;
  void* control = nullptr;  // a windowless control
  return qvsGetWindowSkin(window, static_cast<UINT>(id), &control) == QVS_OK && control != nullptr;
}

bool HasElement(HWND window, const wchar_t* path) {
  void* element = nullptr;
  return qvsFindElement(window, nullptr, path, nullptr, &element) == QVS_OK && element != nullptr;
}

// What is wrong with the control elements for a control the window makes
// itself: none names it, or each that does creates its own; empty when one
// places it.
std::string PlacingFault(const std::vector<ControlElement>& elements, int id) {
  bool named = false;
  for (const ControlElement& e : elements) {
    if (e.wndid != id) continue;
    // One placing element is enough: if 1050 is first created by one element and then placed by
    // another, the loop goes past the first and returns no fault.
    if (!e.creates) return "";
    named = true;
  }
  const std::string control = "placed control " + std::to_string(id);
  return named ? control + ": its element creates it instead of placing it"
               : control + " has no control element";
}

}  // namespace

Breaches CheckIds(void* skin, const skin_ids::SkinWindowIds& ids) {
  Breaches found;
  auto breach = [&](const std::string& what) { found.push_back(Breach{ids.name, "", what}); };
  SkinnedWindow window(skin, ids);
  if (window.code() != QVS_OK) {
    breach(SkinFailure(window.code()));
    return found;
  }
  const HWND hwnd = window.hwnd();
  for (int id : ids.controls)
    if (!HasControl(hwnd, id)) breach("control " + std::to_string(id) + " missing");
  const std::vector<ControlElement> elements = ControlElements(hwnd);
  for (const skin_ids::PlacedControl& placed : ids.placed)
    if (std::string fault = PlacingFault(elements, placed.id); !fault.empty()) breach(fault);
  // Elements and keypad keys merge by text, so a path listed in both is reported once.
  std::set<std::wstring> paths(ids.elements.begin(), ids.elements.end());
  paths.insert(ids.keypad.begin(), ids.keypad.end());
  for (const std::wstring& path : paths)
    if (!HasElement(hwnd, path.c_str())) breach("element \"" + Narrow(path) + "\" missing");
  // The table's menus go in too, since a command may have no button: the fixture's 32795 is sent
  // only by its menu "more".
  const std::set<int> sent = SentCommands(skin, hwnd, ids.menus);
  for (int id : ids.commands)
    if (!sent.contains(id)) breach("command " + std::to_string(id) + " sent by no button, item or menu");
  // The cast is unchecked, so `skin` must point to a CQVSSet.
  auto* set = static_cast<CQVSSet*>(skin);
  for (const wchar_t* menu : ids.menus)
    if (set->FindMenu(menu) == nullptr) breach("menu \"" + Narrow(menu) + "\" missing");
  for (const wchar_t* image : ids.images)
    if (set->FindImage(image) == nullptr) breach("image \"" + Narrow(image) + "\" missing");
  return found;
}

}  // namespace cashier::skin_tests
