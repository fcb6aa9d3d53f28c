// Coordinate exports: thin fronts over the proxy's conversions. Skin to
// client, for one, is skin to window followed by window to client; a
// rectangle goes corner by corner.
#include "skin/api/coord_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/window/wnd_pxy.h"

namespace {

using PointConversion = void (*)(CQVSWndPxy* proxy, POINT* point);

// Works in place and in two steps: the first call replaces x and y with window coordinates, which
// the second takes as its input, so the order cannot be swapped.
void SkinToClientPoint(CQVSWndPxy* proxy, POINT* point) {
  proxy->SkinToWindow(&point->x, &point->y);
  proxy->WindowToClient(point);
}

void ClientToSkinPoint(CQVSWndPxy* proxy, POINT* point) { proxy->ClientToSkin(&point->x, &point->y); }

// Shares its first step with SkinToClientPoint; only the second differs, going from window to
// screen coordinates.
void SkinToScreenPoint(CQVSWndPxy* proxy, POINT* point) {
  proxy->SkinToWindow(&point->x, &point->y);
  proxy->WindowToScreen(point);
}

void ScreenToSkinPoint(CQVSWndPxy* proxy, POINT* point) { proxy->ScreenToSkin(&point->x, &point->y); }

// The proxy of the window form: the given instance's, else the skinned window's.
CQVSWndPxy* WindowProxy(HWND hwnd, void* instance) {
  // A window without a skin instance and an instance without a proxy both end as null here, so
  // InWindow answers the same code for either.
  CQVSCtrlInst* tree = QvsApiInstance(hwnd, instance);
  return tree != nullptr ? QvsPxyOf(tree->GetProxy()) : nullptr;
}

// The caller supplies the code for a null proxy, which lets the window and control forms share
// this body. On that path the point keeps its old value.
int Convert(CQVSWndPxy* proxy, int missing, PointConversion convert, POINT& point) {
  if (proxy == nullptr) return missing;
  convert(proxy, &point);
  return QVS_OK;
}

// Chosen over the point overload by the type of the last argument.
int Convert(CQVSWndPxy* proxy, int missing, PointConversion convert, RECT& rect) {
  if (proxy == nullptr) return missing;
  // The corners are converted as copies and the rectangle is written once both are done. The right
  // and bottom edges go through as an ordinary point, with no adjustment: if a conversion adds 10
  // to x and 20 to y, {0, 0, 5, 5} becomes {10, 20, 15, 25}. The corners are not put back in order
  // afterwards.
  POINT topLeft{rect.left, rect.top}, bottomRight{rect.right, rect.bottom};
  convert(proxy, &topLeft);
  convert(proxy, &bottomRight);
  rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  return QVS_OK;
}

// Window forms answer 18 when the window is not skinned, control forms 11
// for a null handle.
template <typename Shape>
int InWindow(HWND hwnd, void* instance, PointConversion convert, Shape& shape) {
  // Shape is POINT or RECT, and overload resolution picks the matching Convert.
  return Convert(WindowProxy(hwnd, instance), QVS_E_NOTFOUND, convert, shape);
}

template <typename Shape>
int InControl(void* control, PointConversion convert, Shape& shape) {
  // The cast from void* adjusts nothing, so the handle must have been made from a CQVSWndPxy
  // pointer, not from a pointer to a derived class. qvsComboGetListBox converts its list to that
  // base before returning it for this reason.
  return Convert(static_cast<CQVSWndPxy*>(control), QVS_E_NULLARG, convert, shape);
}

}  // namespace

// Each export from here on only pairs a handle form with one of the four point conversions; a new
// direction needs one more point function and its four fronts.
int qvsSkinToClient(HWND hwnd, void* instance, POINT& point) {
  return InWindow(hwnd, instance, SkinToClientPoint, point);
}
int qvsSkinToClient(HWND hwnd, void* instance, RECT& rect) {
  return InWindow(hwnd, instance, SkinToClientPoint, rect);
}
int qvsClientToSkin(HWND hwnd, void* instance, POINT& point) {
  return InWindow(hwnd, instance, ClientToSkinPoint, point);
}
int qvsClientToSkin(HWND hwnd, void* instance, RECT& rect) {
  return InWindow(hwnd, instance, ClientToSkinPoint, rect);
}
int qvsSkinToScreen(HWND hwnd, void* instance, POINT& point) {
  return InWindow(hwnd, instance, SkinToScreenPoint, point);
}
int qvsSkinToScreen(HWND hwnd, void* instance, RECT& rect) {
  return InWindow(hwnd, instance, SkinToScreenPoint, rect);
}
int qvsScreenToSkin(HWND hwnd, void* instance, POINT& point) {
  return InWindow(hwnd, instance, ScreenToSkinPoint, point);
}
int qvsScreenToSkin(HWND hwnd, void* instance, RECT& rect) {
  return InWindow(hwnd, instance, ScreenToSkinPoint, rect);
}

// The control forms skip the instance look-up and use the given proxy directly.
int qvsCtrlSkinToClient(void* control, POINT& point) { return InControl(control, SkinToClientPoint, point); }
int qvsCtrlSkinToClient(void* control, RECT& rect) { return InControl(control, SkinToClientPoint, rect); }
int qvsCtrlClientToSkin(void* control, POINT& point) { return InControl(control, ClientToSkinPoint, point); }
int qvsCtrlClientToSkin(void* control, RECT& rect) { return InControl(control, ClientToSkinPoint, rect); }
int qvsCtrlSkinToScreen(void* control, POINT& point) { return InControl(control, SkinToScreenPoint, point); }
int qvsCtrlSkinToScreen(void* control, RECT& rect) { return InControl(control, SkinToScreenPoint, rect); }
int qvsCtrlScreenToSkin(void* control, POINT& point) { return InControl(control, ScreenToSkinPoint, point); }
int qvsCtrlScreenToSkin(void* control, RECT& rect) { return InControl(control, ScreenToSkinPoint, rect); }
