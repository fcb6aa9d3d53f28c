/*
 * Resolves the window, instance, path and parent arguments of the exports to a skin instance and
 * one of its elements. QvsApiLookup makes the whole walk, tree first and element second, and
 * QvsApiElementAt is that walk with the failure code dropped. The update helpers hand the caller's
 * code back unchanged, so an export can return their result directly.
 */
#include "skin/api/api_lookup.h"

#include <cwchar>

#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/model/skin_types.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

CQVSCtrlInst* QvsApiInstance(HWND hwnd, void* instance) {
  // The handle is cast without a look-up, so it must point to a CQVSCtrlInst; hwnd is then
  // ignored.
  if (instance != nullptr) return static_cast<CQVSCtrlInst*>(instance);
  return g_qvsWndMang.FindSkinInst(hwnd);
}

CQVSDrawElementInst* QvsApiFindElement(CQVSCtrlInst* instance, const wchar_t* path, void* parent) {
  if (path == nullptr) return nullptr;
  // A given parent alone decides where the search starts; the instance is not consulted.
  if (parent != nullptr) return static_cast<CQVSDrawElementInst*>(parent)->FindChild(path);
  return instance != nullptr ? instance->FindInstance(path) : nullptr;
}

int QvsApiLookup(HWND hwnd, void* instance, const wchar_t* path, void* parent, int missing,
                 CQVSCtrlInst** found, CQVSDrawElementInst** element) {
  // Cleared before the first return, so every failure leaves null in the outputs that were passed.
  if (found != nullptr) *found = nullptr;
  if (element != nullptr) *element = nullptr;
  CQVSCtrlInst* tree = QvsApiInstance(hwnd, instance);
  if (tree == nullptr) return QVS_E_NOTFOUND;
  CQVSDrawElementInst* at = QvsApiFindElement(tree, path, parent);
  if (at == nullptr) return missing;
  if (found != nullptr) *found = tree;
  if (element != nullptr) *element = at;
  return QVS_OK;
}

CQVSDrawElementInst* QvsApiElementAt(HWND hwnd, void* instance, const wchar_t* path, void* parent) {
  CQVSDrawElementInst* element = nullptr;
  QvsApiLookup(hwnd, instance, path, parent, QVS_E_NOTFOUND, nullptr, &element);
  return element;
}

int QvsApiRequestUpdate(int code, CQVSCtrlInst* instance, int redraw) {
  if (code == QVS_OK && redraw != 0 && instance != nullptr) instance->RequestUpdate();
  return code;
}

int QvsApiRequestUpdate(int code, CQVSDrawElementInst* element, int redraw) {
  return QvsApiRequestUpdate(code, element != nullptr ? element->GetCtrlInst() : nullptr, redraw);
}

int QvsApiCopyText(const wchar_t* text, wchar_t* buffer, int length) {
  if (buffer == nullptr) return QVS_E_NULLARG;
  if (length <= 0) return QVS_E_BUFFERTOOSMALL;
  if (text == nullptr) text = L"";
  const size_t size = std::wcslen(text);
  // One place is kept for the terminator. With length 4, room is 3: "abc" fits and answers QVS_OK,
  // while "abcde" leaves "abc" in the buffer and answers QVS_E_BUFFERTOOSMALL.
  const size_t room = static_cast<size_t>(length) - 1;
  const size_t copied = size < room ? size : room;
  std::wmemcpy(buffer, text, copied);
  buffer[copied] = L'\0';
  return size > room ? QVS_E_BUFFERTOOSMALL : QVS_OK;
}

CQVSWndPxy* QvsApiControl(HWND hwnd, void* control) {
  if (control != nullptr) return static_cast<CQVSWndPxy*>(control);
  return g_qvsWndMang.FindPxy(hwnd);
}
