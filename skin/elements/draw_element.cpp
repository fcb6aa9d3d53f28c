/*
 * Copies an element definition, exchanges its fields with a QVSELMINFO record, and turns its
 * command and cursor texts into resources when they are first asked for. A layout field holds the
 * written number and its scaled form: records carry the written one, the GetFixed methods return
 * the scaled one. m_ullBits says which fields were given, and the record's mask uses the same bit
 * positions. The ids found for command and cursor are kept beside their texts, so whatever changes
 * a text must also reset its id.
 */
#include "skin/elements/draw_element.h"

#include <cwchar>

#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_screen.h"

CQVSDrawElement::CQVSDrawElement(UINT type, DWORD objId, CQVSSet* set) : CQVSObject(type, objId, set) {
  m_bkColor.m_pSet = set;
  // Until a text says otherwise, "top" and "bottom" measure from the top, as
  // a plain number written for them does; a record keeps the side it finds.
  m_top.m_side = QVS_SIDE_TOP;
  m_bottom.m_side = QVS_SIDE_TOP;
}

// NextLayoutStamp returns the counter after adding one, so the first stamp is 1 and 0 is never a
// definition's stamp.
std::atomic<ULONGLONG> CQVSDrawElement::s_layoutStamps{0};

// A target that is no draw element receives only the CQVSObject part. The sibling link is not
// copied here, so the target keeps its own place in its parent's list.
void CQVSDrawElement::CopyTo(CQVSObject* target) {
  CQVSObject::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElement*>(target);
  if (t == nullptr) return;
  // The target takes a fresh stamp instead of the source's, so results computed from its former
  // fields are seen as stale.
  t->MarkLayoutChanged();
  t->m_ullBits = m_ullBits;
  t->m_dwState = m_dwState;
  t->m_dwInvisibleState = m_dwInvisibleState;
  t->m_nIndex = m_nIndex;
  t->m_bVisible = m_bVisible;
  t->m_left = m_left;
  t->m_top = m_top;
  t->m_right = m_right;
  t->m_bottom = m_bottom;
  t->m_width = m_width;
  t->m_height = m_height;
  t->m_bAutoWidth = m_bAutoWidth;
  t->m_bAutoHeight = m_bAutoHeight;
  t->m_nHorzAlign = m_nHorzAlign;
  t->m_nVertAlign = m_nVertAlign;
  t->m_bTemplate = m_bTemplate;
  t->m_strCtlPart = m_strCtlPart;
  t->m_dwCmdId = m_dwCmdId;
  t->m_strCommand = m_strCommand;
  t->m_nHit = m_nHit;
  t->m_nCacheMode = m_nCacheMode;
  t->m_strTooltip = m_strTooltip;
  t->m_nHoverRange = m_nHoverRange;
  t->m_bClipSiblings = m_bClipSiblings;
  t->m_nColorStyle = m_nColorStyle;
  t->m_nDispArea = m_nDispArea;
  t->m_nDisplayArea = m_nDisplayArea;
  t->m_leftPadding = m_leftPadding;
  t->m_rightPadding = m_rightPadding;
  t->m_topPadding = m_topPadding;
  t->m_bottomPadding = m_bottomPadding;
  t->m_bEnable = m_bEnable;
  t->m_bkColor = m_bkColor;
  // The colour keeps its own set pointer, which must name the target's set, as the two elements
  // can belong to different sets.
  t->m_bkColor.m_pSet = t->m_pSet;
  t->m_strCursor = m_strCursor;
  t->m_dwCursorId = m_dwCursorId;
  t->m_nSysCursor = m_nSysCursor;
}

// Builds a plain CQVSDrawElement with this type id, so a subclass with fields of its own needs its
// own override.
std::unique_ptr<CQVSObject> CQVSDrawElement::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElement>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

// The value is written even when the read fails, so callers must look at the returned code before
// using it.
int CQVSDrawElement::ReadPropInt(const wchar_t* name, int* value, ULONGLONG** bits, ULONGLONG* mask) {
  CQVString text;
  const int code = GetPropText(name, &text, bits, mask);
  if (value) *value = QvsLeadingInt(text);
  return code;
}

// The default applies only when the read fails. A text that was read counts as true only if it is
// "true" in any letter case; "1" gives 0.
int CQVSDrawElement::ReadPropBool(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask, int defaultValue) {
  CQVString text;
  if (GetPropText(name, &text, bits, mask) != QVS_OK) return defaultValue;
  return wcscasecmp(text.GetString(), L"true") == 0 ? 1 : 0;
}

// A width counts as fixed only while its set-bit is on. Otherwise the result is 0 and the caller's
// variable stays untouched.
int CQVSDrawElement::GetFixedWidth(int* width) {
  if (!(m_ullBits & QvsElementProp::m_width)) return 0;
  if (width) *width = m_width.m_scaled;
  return 1;
}

int CQVSDrawElement::GetFixedHeight(int* height) {
  if (!(m_ullBits & QvsElementProp::m_height)) return 0;
  if (height) *height = m_height.m_scaled;
  return 1;
}

// Fills only the fields named in the mask. Sides and sizes are the unscaled numbers, and the texts
// are pointers into this element's strings, not copies, so they must not be kept past a change of
// the element.
int CQVSDrawElement::GetElmInfo(QVSELMINFO* info) {
  if (info == nullptr || (info->mask & 0x7FFFFFFF) == 0) return QVS_E_NOTSUPPORTED;
  const DWORD m = info->mask;
  if (m & 0x1) info->state = m_dwState;
  if (m & 0x4) info->visible = m_bVisible;
  if (m & 0x10000000) info->enable = m_bEnable;
  if (m & 0x10) info->left = m_left.m_offset;
  if (m & 0x20) info->top = m_top.m_offset;
  if (m & 0x40) info->right = m_right.m_offset;
  if (m & 0x80) info->bottom = m_bottom.m_offset;
  if (m & 0x100) info->width = m_width.m_value;
  if (m & 0x200) info->height = m_height.m_value;
  if (m & 0x400) info->autowidth = m_bAutoWidth;
  if (m & 0x800) info->autoheight = m_bAutoHeight;
  if (m & 0x1000) info->horzalign = m_nHorzAlign;
  if (m & 0x2000) info->vertalign = m_nVertAlign;
  if (m & 0x4000) info->templ = m_bTemplate;
  if (m & 0x100000) info->clipsiblings = m_bClipSiblings;
  if (m & 0x10000) info->hit = m_nHit;
  if (m & 0x80000) info->hoverrange = m_nHoverRange;
  if (m & 0x20000) info->cachemode = m_nCacheMode;
  if (m & 0x8) info->ctlpart = m_strCtlPart.GetString();
  if (m & 0x8000) info->command = m_strCommand.GetString();
  if (m & 0x40000) info->tooltip = m_strTooltip.GetString();
  return QVS_OK;
}

int CQVSDrawElement::SetElmInfo(const QVSELMINFO* info, DWORD* flags) {
  if (info == nullptr || (info->mask & 0x7FFFFFFF) == 0) return QVS_E_NOTSUPPORTED;
  const DWORD m = info->mask;
  DWORD changed = 0;
  // One stamp covers the whole record; a record refused above leaves the stamp alone.
  MarkLayoutChanged();
  if (m & 0x4) {
    m_bVisible = info->visible;
    m_ullBits |= QvsElementProp::m_bVisible;
    // 0x1B already contains 0x12, so the else branch below loses no change flag when both mask
    // bits are present.
    changed = 0x1B;
  } else if (m & 0x2) {
    changed = 0x12;
  }
  // Each mask bit is also the field's set-bit. A mask of 0x140 stores right and width, adds 0x140
  // to m_ullBits and reports 0x12 | 0x16 = 0x16.
  auto apply = [&](DWORD bit, DWORD change, auto&& store) {
    if (!(m & bit)) return;
    store();
    m_ullBits |= bit;
    changed |= change;
  };
  // Both forms must be written together, since GetFixedWidth and its like read only the scaled
  // one; m_side is left alone.
  auto pos = [](CQVSPosValue& p, LONG offset, bool vertical) {
    p.m_offset = offset;
    p.m_scaled = vertical ? QvsScaleY(offset) : QvsScaleX(offset);
  };
  apply(0x10, 0x12, [&] { pos(m_left, info->left, false); });
  apply(0x40, 0x12, [&] { pos(m_right, info->right, false); });
  apply(0x20, 0x12, [&] { pos(m_top, info->top, true); });
  apply(0x80, 0x12, [&] { pos(m_bottom, info->bottom, true); });
  apply(0x100, 0x16, [&] { m_width = {info->width, QvsScaleX(info->width)}; });
  apply(0x200, 0x16, [&] { m_height = {info->height, QvsScaleY(info->height)}; });
  apply(0x400, 0x16, [&] { m_bAutoWidth = info->autowidth; });
  apply(0x800, 0x16, [&] { m_bAutoHeight = info->autoheight; });
  apply(0x1, 0x19, [&] { m_dwState = info->state; });
  apply(0x1000, 0x12, [&] { m_nHorzAlign = info->horzalign; });
  apply(0x2000, 0x12, [&] { m_nVertAlign = info->vertalign; });
  apply(0x8, 0x12, [&] { m_strCtlPart.Assign(info->ctlpart ? info->ctlpart : L""); });
  apply(0x4000, 0x18, [&] { m_bTemplate = info->templ; });
  // The kept id belongs to the old text; zero makes GetCmd look the new one up.
  apply(0x8000, 0, [&] {
    m_strCommand.Assign(info->command ? info->command : L"");
    m_dwCmdId = 0;
  });
  apply(0x10000, 0, [&] { m_nHit = info->hit; });
  apply(0x20000, 0, [&] { m_nCacheMode = info->cachemode; });
  apply(0x40000, 0, [&] { m_strTooltip.Assign(info->tooltip ? info->tooltip : L""); });
  apply(0x80000, 0x12, [&] { m_nHoverRange = info->hoverrange; });
  apply(0x100000, 0x12, [&] { m_bClipSiblings = info->clipsiblings; });
  apply(0x200000, 0x19, [&] { m_nColorStyle = info->colorstyle; });
  apply(0x10000000, 0x10, [&] { m_bEnable = info->enable; });
  // Flags are added to what the caller already holds, so several writes can share one variable,
  // which must be initialised first.
  if (flags) *flags |= changed;
  return QVS_OK;
}

// The id is looked up once and kept, but the object is fetched by id on each call, so no pointer
// is held here. While the id is 0 the lookup is tried again; an object of another type gives null.
CQVSResCmd* CQVSDrawElement::GetCmd() {
  if (m_dwCmdId == 0 && !m_strCommand.IsEmpty() && m_pSet) m_dwCmdId = m_pSet->FindCmdId(m_strCommand);
  if (m_dwCmdId == 0 || m_pSet == nullptr) return nullptr;
  return dynamic_cast<CQVSResCmd*>(m_pSet->FindObject(m_dwCmdId));
}

int CQVSDrawElement::GetCmdId(CQVSResCmd** command) {
  CQVSResCmd* res = GetCmd();
  if (command) *command = res;
  return res ? res->m_nCode : QvsLeadingInt(m_strCommand);
}

// Only a text starting with '#' is looked up as a cursor resource; other names are left for
// GetCursor to try as system cursors.
CQVSResCursor* CQVSDrawElement::GetCursorRes() {
  if (m_pSet == nullptr) return nullptr;
  if (m_dwCursorId == 0 && m_strCursor.GetString()[0] == L'#')
    m_dwCursorId = m_pSet->FindCursorId(m_strCursor);
  return m_dwCursorId ? dynamic_cast<CQVSResCursor*>(m_pSet->FindObject(m_dwCursorId)) : nullptr;
}

// -1 means no system cursor has been chosen yet. A resource wins over a system name and leaves the
// index at -1, so it is asked again next time; a system index, once found, is used without looking
// at the text until something resets it.
HCURSOR CQVSDrawElement::GetCursor() {
  if (m_nSysCursor == -1) {
    if (m_strCursor.IsEmpty()) return nullptr;
    if (CQVSResCursor* res = GetCursorRes()) return res->GetCursor();
    m_nSysCursor = QvsGetSysCursorIndex(m_strCursor);
  }
  return QvsGetSysCursor(m_nSysCursor);
}
