// The button exports: each finds the live button (by handle, or as
// qvsGetWindowSkin finds a control by path) and hands the work to it.
#include "skin/api/button_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/api/engine_exports.h"
#include "skin/api/qvs_types.h"
#include "skin/windowed/buttons/button_wnd.h"

namespace {

CQVSButton* Button(void* control) { return QvsApiLiveCtrl<CQVSButton>(control); }

// The button of the element at the path in a skinned window; null when none.
CQVSButton* DlgButton(HWND hwnd, void* instance, const wchar_t* path, void* parent) {
  void* control = nullptr;
  if (qvsGetWindowSkin(hwnd, instance, path, parent, &control) != QVS_OK) return nullptr;
  return Button(control);
}

// The answer of the dialog getters when no button is found.
constexpr UINT kNoButton = BST_INDETERMINATE;

int SetCheck(CQVSButton* button, int check) {
  if (button == nullptr) return QVS_E_NOTFOUND;
  button->BMSetCheck(static_cast<WPARAM>(check));
  return QVS_OK;
}

int SetState(CQVSButton* button, UINT state) {
  if (button == nullptr) return QVS_E_NOTFOUND;
  LRESULT ignored = 0;
  button->ProcessMessage(BM_SETSTATE, state, 0, &ignored);
  return QVS_OK;
}

}  // namespace

int qvsButtonSetCheck(void* control, int check) { return SetCheck(Button(control), check); }

int qvsButtonGetCheck(void* control) {
  CQVSButton* button = Button(control);
  return button != nullptr ? button->CheckState() : 0;
}

int qvsSetDlgButtonCheck(HWND hwnd, void* instance, const wchar_t* path, void* parent, int check) {
  return SetCheck(DlgButton(hwnd, instance, path, parent), check);
}

int qvsGetDlgButtonCheck(HWND hwnd, void* instance, const wchar_t* path, void* parent) {
  CQVSButton* button = DlgButton(hwnd, instance, path, parent);
  return button != nullptr ? button->CheckState() : static_cast<int>(kNoButton);
}

int qvsButtonSetState(void* control, UINT state) { return SetState(Button(control), state); }

UINT qvsButtonGetState(void* control) {
  CQVSButton* button = Button(control);
  return button != nullptr ? button->BMGetState() : 0;
}

int qvsSetDlgButtonState(HWND hwnd, void* instance, const wchar_t* path, void* parent, UINT state) {
  return SetState(DlgButton(hwnd, instance, path, parent), state);
}

UINT qvsGetDlgButtonState(HWND hwnd, void* instance, const wchar_t* path, void* parent) {
  CQVSButton* button = DlgButton(hwnd, instance, path, parent);
  return button != nullptr ? button->BMGetState() : kNoButton;
}
