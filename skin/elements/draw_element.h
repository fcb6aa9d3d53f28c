// CQVSDrawElement: the definition of one node of a window's element tree: where
// it sits relative to its siblings and parent, its size, visibility, states,
// command, tooltip, cursor and background colour. Every drawable, grouping and
// control element derives from it.
#pragma once

#include <atomic>
#include <new>
#include <type_traits>

#include "platform/ui/input.h"
#include "skin/elements/element_pool.h"
#include "skin/elements/element_props.h"
#include "skin/model/element_info.h"
#include "skin/model/skin_object.h"
#include "skin/model/skin_props.h"
#include "skin/model/skin_values.h"
#include "skin/toolkit/qv_list.h"

class CQVSResCmd;
class CQVSResCursor;

// Set-bits (m_ullBits) of a definition's place, size and template marks.
constexpr ULONGLONG QVS_ELMBIT_LEFT = QvsElementProp::m_left;
constexpr ULONGLONG QVS_ELMBIT_TOP = QvsElementProp::m_top;
constexpr ULONGLONG QVS_ELMBIT_RIGHT = QvsElementProp::m_right;
constexpr ULONGLONG QVS_ELMBIT_BOTTOM = QvsElementProp::m_bottom;
constexpr ULONGLONG QVS_ELMBIT_WIDTH = QvsElementProp::m_width;
constexpr ULONGLONG QVS_ELMBIT_HEIGHT = QvsElementProp::m_height;
constexpr ULONGLONG QVS_ELMBIT_AUTOWIDTH = QvsElementProp::m_bAutoWidth;
constexpr ULONGLONG QVS_ELMBIT_AUTOHEIGHT = QvsElementProp::m_bAutoHeight;
constexpr ULONGLONG QVS_ELMBIT_TEMPLATE = QvsElementProp::m_bTemplate;

// The sibling link (CQVListNode) puts the element into its parent's child list.
class CQVSDrawElement : public CQVSObject, public CQVListNode {
 public:
  CQVSDrawElement(UINT type, DWORD objId, CQVSSet* set);

  // Elements come from slabs of their size (element_pool.h): a skin makes
  // thousands of them of a few sizes.
  static void* operator new(size_t size) {
    if (void* memory = QvsElementAlloc(size)) return memory;
    throw std::bad_alloc();
  }
  static void* operator new(size_t size, const std::nothrow_t&) noexcept { return QvsElementAlloc(size); }
  static void operator delete(void* memory, size_t size) noexcept { QvsElementFree(memory, size); }

  int GetKind() override { return 2; }
  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  int HasProp(const wchar_t* name) override;
  int GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) override;
  QVS_DECLARE_PROP_OVERRIDES()
  int TogglePropValue(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;

  virtual int IsGroup() { return 0; }
  virtual int IsCtrl() { return 0; }
  virtual int ReadPropInt(const wchar_t* name, int* value, ULONGLONG** bits, ULONGLONG* mask);
  virtual int ReadPropBool(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask, int defaultValue);
  virtual int IsHitTestable() { return 1; }
  virtual int GetFixedWidth(int* width);
  virtual int GetFixedHeight(int* height);

  // 19 when the mask has no bit below bit 31.
  int GetElmInfo(QVSELMINFO* info);
  int SetElmInfo(const QVSELMINFO* info, DWORD* flags);
  // The command's code (or the text's number while it names no command resource).
  int GetCmdId(CQVSResCmd** command);
  CQVSResCmd* GetCmd();
  CQVSResCursor* GetCursorRes();
  HCURSOR GetCursor();

  // The change stamp of what places and sizes the element. It moves on every
  // write that changes a layout field (sides, size, auto sizes, alignment,
  // margins, index, visibility, template mark, their set-bits) and on every
  // accepted write through the property interface. Whatever is computed from
  // the definition and kept across passes is stale once the stamp moved, so
  // code outside the property interface writes those fields through
  // SetLayoutField or SetLayoutBits. Stamps come from one counter for every
  // definition and are never handed out twice: a definition made or copied
  // into anew (a clone taking another's place, perhaps at its address) never
  // shows a stamp seen before, and while LayoutGeneration (the last stamp
  // handed out) stands still, no definition changed at all.
  ULONGLONG GetLayoutStamp() const { return m_ullLayoutStamp; }
  void MarkLayoutChanged() { m_ullLayoutStamp = NextLayoutStamp(); }
  static ULONGLONG LayoutGeneration() { return s_layoutStamps.load(std::memory_order_relaxed); }
  void OnPropWritten() override { MarkLayoutChanged(); }
  template <class T>
  void SetLayoutField(T* field, const std::type_identity_t<T>& value) {
    if (*field == value) return;
    *field = value;
    MarkLayoutChanged();
  }
  void SetLayoutBits(ULONGLONG set, ULONGLONG clear) {
    SetLayoutField(&m_ullBits, (m_ullBits & ~clear) | set);
  }

  ULONGLONG m_ullBits = 0;
  DWORD m_dwState = 0;
  DWORD m_dwInvisibleState = 0;
  int m_nIndex = 0;
  int m_bVisible = 1;
  CQVSPosValue m_left, m_top, m_right, m_bottom;
  CQVSSizeValue m_width, m_height;
  int m_bAutoWidth = 0;
  int m_bAutoHeight = 0;
  int m_nHorzAlign = 0;
  int m_nVertAlign = 0;
  int m_bTemplate = 0;
  CQVString m_strCtlPart;
  DWORD m_dwCmdId = 0;
  CQVString m_strCommand;
  int m_nHit = -300;
  int m_nCacheMode = 0;
  CQVString m_strTooltip;
  int m_nHoverRange = 0;
  int m_bClipSiblings = 0;
  int m_nColorStyle = 0;
  int m_nDispArea = 0;
  int m_nDisplayArea = 0;
  CQVSSizeValue m_leftPadding, m_rightPadding, m_topPadding, m_bottomPadding;
  int m_bEnable = 1;
  CQVSColorValue m_bkColor;
  CQVString m_strCursor;
  DWORD m_dwCursorId = 0;
  int m_nSysCursor = -1;

 protected:
  static const QvsPropTable& ElementTable();

 private:
  static ULONGLONG NextLayoutStamp() { return s_layoutStamps.fetch_add(1, std::memory_order_relaxed) + 1; }
  static std::atomic<ULONGLONG> s_layoutStamps;
  ULONGLONG m_ullLayoutStamp = NextLayoutStamp();
  // Both write forms: the VARIANT when var is not null, else the text.
  int Write(const wchar_t* name, const wchar_t* text, const VARIANT* var, DWORD* flags);
};
