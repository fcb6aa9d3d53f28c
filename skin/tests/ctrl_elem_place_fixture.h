// A skinned dialog whose skin places the dialog's own children (an Edit, a
// Button and a ComboBox made from the template) at control elements.
#pragma once

#include <string>

#include "platform/ui/controls/combobox.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/window/ctrl_element_inst.h"
#include "testing/ui/ui_input.h"

namespace ctrl_place {

constexpr int kEditId = 101, kButtonId = 102, kComboId = 103;
// The height the combo box is made with: its field and its drop-down together.
constexpr int kComboDropDu = 60;

class CtrlPlaceTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  // A sizable dialog with the children, skinned with the elements given;
  // shown: whether the dialog is visible when it is skinned.
  HWND PlacedDialog(const std::string& elements, const std::string& moreWindows = "", bool shown = true) {
    skinned_dialog::DialogSkinDesc desc{.elements = elements, .moreWindows = moreWindows};
    dlg = SkinnedDialog(
        desc, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | (shown ? WS_VISIBLE : 0),
        RECT{10, 10, 160, 110}, [](ui::DialogTemplateBuilder& b) {
          b.Item(ui::DialogAtom::Edit, kEditId, RECT{5, 5, 45, 17}, WS_CHILD | WS_VISIBLE | WS_BORDER);
          b.Item(ui::DialogAtom::Button, kButtonId, RECT{5, 25, 45, 39}, WS_CHILD | WS_VISIBLE, L"OK");
          b.Item(ui::DialogAtom::ComboBox, kComboId, RECT{5, 45, 65, 45 + kComboDropDu},
                 WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST);
        });
    pelk::testing::Pump();
    return dlg;
  }
  CQVSDrawElementCtrlInst* Element(const wchar_t* name) {
    if (control == nullptr || control->GetInstance() == nullptr) return nullptr;
    return dynamic_cast<CQVSDrawElementCtrlInst*>(control->GetInstance()->FindInstance(name));
  }
  HWND Child(int id) const { return GetDlgItem(dlg, id); }
  // A child's rectangle in the dialog's client coordinates.
  RECT ClientRectOf(HWND child) const {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // The element's area in the dialog's client coordinates.
  RECT AreaInClient(const wchar_t* name) {
    CQVSDrawElementCtrlInst* element = Element(name);
    RECT r = element ? element->GetArea() : RECT{};
    control->SkinToClient(&r);
    return r;
  }
  // A user's drag of the dialog's right border by dx; the posted layout runs.
  void DragRightBorder(int dx) {
    RECT w{};
    GetWindowRect(dlg, &w);
    const POINT from{w.right - 2, (w.top + w.bottom) / 2};
    pelk::testing::Drag(from, POINT{from.x + dx, from.y});
    pelk::testing::Pump();
  }

  HWND dlg = nullptr;
};

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace ctrl_place
