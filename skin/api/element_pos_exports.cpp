// Reading and writing where elements sit. Readers answer in design units (the
// laid-out or written values divided by the screen scale, cut toward zero);
// writers hand their values to the element's definition as they are, which
// scales them itself.
#include "skin/api/api_lookup.h"
#include "skin/api/element_exports.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

namespace {

// The position and size bits of the element-info record.
constexpr DWORD kLeftBit = 0x10, kTopBit = 0x20, kRightBit = 0x40, kBottomBit = 0x80;
constexpr DWORD kWidthBit = 0x100, kHeightBit = 0x200;
// Used when reading to strip the definition's other bits, so that a caller's mask speaks only of
// the six values.
constexpr DWORD kPlaceBits = kLeftBit | kTopBit | kRightBit | kBottomBit | kWidthBit | kHeightBit;

// At a scale of 1.5, a stored 100 gives 66.67 and reads as 66, and -100 reads as -66.
LONG UnscaleX(int value) { return static_cast<LONG>(static_cast<float>(value) / qvsGetSceenScaleX()); }
LONG UnscaleY(int value) { return static_cast<LONG>(static_cast<float>(value) / qvsGetSceenScaleY()); }

// Lets a caller ask for some of the values only, which is how qvsGetElementSize reuses
// qvsGetElementPos.
void Put(LONG* out, LONG value) {
  if (out != nullptr) *out = value;
}

// The record for the non-null pointers among the six, each with its bit.
QVSELMINFO PlaceInfo(const LONG* left, const LONG* top, const LONG* right, const LONG* bottom,
                     const LONG* width, const LONG* height) {
  // Zeroing matters: the mask is built up with |= and must start empty, and fields that were not
  // given stay 0.
  QVSELMINFO info{};
  const struct {
    const LONG* value;
    DWORD bit;
    LONG QVSELMINFO::*field;
  } fields[] = {{left, kLeftBit, &QVSELMINFO::left},    {top, kTopBit, &QVSELMINFO::top},
                {right, kRightBit, &QVSELMINFO::right}, {bottom, kBottomBit, &QVSELMINFO::bottom},
                {width, kWidthBit, &QVSELMINFO::width}, {height, kHeightBit, &QVSELMINFO::height}};
  for (const auto& f : fields) {
    // Null means "leave out", while a pointer to 0 is a real value. With left pointing to 10,
    // width pointing to 0 and the rest null, the mask becomes 0x10 | 0x100 = 0x110, so the width
    // of 0 is part of the change.
    if (f.value == nullptr) continue;
    info.mask |= f.bit;
    info.*f.field = *f.value;
  }
  return info;
}

// A client point in skin coordinates, the missing coordinate taken as 0.
void ClientPointToSkin(CQVSWndPxy* proxy, const LONG* x, const LONG* y, LONG* skinX, LONG* skinY) {
  // Works on int copies because ClientToSkin changes its arguments in place. Without a proxy the
  // client values pass through unconverted.
  int px = x != nullptr ? *x : 0, py = y != nullptr ? *y : 0;
  if (proxy != nullptr) proxy->ClientToSkin(&px, &py);
  *skinX = px;
  *skinY = py;
}

}  // namespace

int qvsGetElementSkinPos(void* element, RECT* rect, const wchar_t* /*unused*/) {
  if (element == nullptr || rect == nullptr) return QVS_E_NULLARG;
  // This is the laid-out area of the instance, whereas qvsGetElementPos reads the values written
  // in the definition.
  const RECT& area = static_cast<CQVSDrawElementInst*>(element)->GetArea();
  *rect = RECT{UnscaleX(area.left), UnscaleY(area.top), UnscaleX(area.right), UnscaleY(area.bottom)};
  return QVS_OK;
}

int qvsGetElementSkinPos(HWND hwnd, void* instance, const wchar_t* path, RECT* rect, void* parent) {
  CQVSDrawElementInst* element = QvsApiElementAt(hwnd, instance, path, parent);
  // The path is resolved first, so a null rect is reported as QVS_E_NULLARG only when the element
  // exists.
  return element != nullptr ? qvsGetElementSkinPos(element, rect, nullptr) : QVS_E_NOTFOUND;
}

int qvsGetElementClientPos(void* element, RECT* rect, const wchar_t* /*unused*/, int unscale) {
  if (element == nullptr) return QVS_E_NULLARG;
  // The division by the scale is not done here: GetClientRect gets the flag and fills the
  // rectangle.
  return static_cast<CQVSDrawElementInst*>(element)->GetClientRect(rect, 0, unscale != 0);
}

int qvsGetElementClientPos(HWND hwnd, void* instance, const wchar_t* path, RECT* rect, void* parent,
                           int unscale) {
  CQVSDrawElementInst* element = QvsApiElementAt(hwnd, instance, path, parent);
  return element != nullptr ? qvsGetElementClientPos(element, rect, nullptr, unscale) : QVS_E_NOTFOUND;
}

int qvsGetElementPos(HWND hwnd, void* instance, const wchar_t* path, DWORD* mask, LONG* left, LONG* top,
                     LONG* right, LONG* bottom, LONG* width, LONG* height, void* parent) {
  CQVSDrawElementInst* element = QvsApiElementAt(hwnd, instance, path, parent);
  if (element == nullptr) return QVS_E_NOTFOUND;
  // The numbers come from the definition, so they are the written position, which can differ from
  // where layout put the element.
  const CQVSDrawElement* def = element->GetDefinition();
  if (def == nullptr) return QVS_E_NOTFOUND;
  // The scaled values divided back, so what a writer gave reads back unchanged.
  Put(left, UnscaleX(def->m_left.m_scaled));
  Put(top, UnscaleY(def->m_top.m_scaled));
  Put(right, UnscaleX(def->m_right.m_scaled));
  Put(bottom, UnscaleY(def->m_bottom.m_scaled));
  Put(width, UnscaleX(def->m_width.m_scaled));
  Put(height, UnscaleY(def->m_height.m_scaled));
  // Tells the caller which of the six values the definition has marked. Left, top and width give
  // 0x10 | 0x20 | 0x100 = 0x130; the values themselves are stored above whether marked or not.
  if (mask != nullptr) *mask = static_cast<DWORD>(def->m_ullBits & kPlaceBits);
  return QVS_OK;
}

int qvsGetElementSize(HWND hwnd, void* instance, const wchar_t* path, void* parent, LONG* width,
                      LONG* height) {
  return qvsGetElementPos(hwnd, instance, path, nullptr, nullptr, nullptr, nullptr, nullptr, width, height,
                          parent);
}

int qvsSetElementPos(HWND hwnd, void* instance, const wchar_t* path, const LONG* left, const LONG* top,
                     const LONG* right, const LONG* bottom, const LONG* width, const LONG* height,
                     void* parent, int redraw) {
  // Only the non-null pointers take part in the change. The record setter called next is given
  // QVS_E_WNDNOTFOUND as its code for a missing element, where the readers here answer
  // QVS_E_NOTFOUND.
  const QVSELMINFO info = PlaceInfo(left, top, right, bottom, width, height);
  return qvsSetElementProp(hwnd, instance, path, &info, parent, redraw);
}

int qvsSetElementClientPos(HWND hwnd, void* instance, const wchar_t* path, const LONG* left, const LONG* top,
                           const LONG* right, const LONG* bottom, const LONG* width, const LONG* height,
                           void* parent, int redraw) {
  // The tree is needed before the element is looked up, because its proxy does the conversion.
  CQVSCtrlInst* tree = QvsApiInstance(hwnd, instance);
  if (tree == nullptr) return QVS_E_NOTFOUND;
  LONG skinLeft = 0, skinTop = 0, skinRight = 0, skinBottom = 0;
  // ClientToSkin converts whole points, so the edges go in pairs: left with top, right with
  // bottom. A missing partner is filled in with 0 just for the conversion.
  ClientPointToSkin(QvsPxyOf(tree->GetProxy()), left, top, &skinLeft, &skinTop);
  ClientPointToSkin(QvsPxyOf(tree->GetProxy()), right, bottom, &skinRight, &skinBottom);
  // The caller's own pointers decide what enters the record. If only left was given, skinTop holds
  // a converted 0 that nobody asked for, and passing it on would move the top edge. Width and
  // height are lengths, not points, and go in unconverted.
  const QVSELMINFO info =
      PlaceInfo(left ? &skinLeft : nullptr, top ? &skinTop : nullptr, right ? &skinRight : nullptr,
                bottom ? &skinBottom : nullptr, width, height);
  // Passes the resolved tree instead of instance, so the change lands in the same tree whose proxy
  // converted the points.
  return qvsSetElementProp(hwnd, tree, path, &info, parent, redraw);
}

int qvsSetElementSize(HWND hwnd, void* instance, const wchar_t* path, void* parent, const LONG* width,
                      const LONG* height, int redraw) {
  // With the four edges null, the mask can hold at most 0x100 | 0x200 = 0x300, so the position is
  // left out of the change.
  const QVSELMINFO info = PlaceInfo(nullptr, nullptr, nullptr, nullptr, width, height);
  return qvsSetElementProp(hwnd, instance, path, &info, parent, redraw);
}
