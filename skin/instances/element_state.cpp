// The visibility rule: whether an instance shows in the current mouse and
// window state, from its "state" (where it shows) and "invisiblestate" (where
// it hides), its parent's visibility and the hover test.
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/instances/inst_host.h"

namespace {

// The values of "state" and "invisiblestate".
constexpr DWORD kNormal = 0x1, kOver = 0x2, kDown = 0x4, kDisable = 0x10, kChecked = 0x20, kSelect = 0x40;
constexpr DWORD kRestore = 0x100, kMaximize = 0x200, kExpand = 0x1000, kCollapse = 0x2000, kFocus = 0x4000;
// What "normal" needs to be absent from the mouse-state word.
constexpr DWORD kNotNormal = QVS_MS_OVER | QVS_MS_DOWN | QVS_MS_DISABLED | QVS_MS_CHECKED | QVS_MS_SELECTED;
constexpr UINT kTreeCtrlType = 91;

}  // namespace

// Works on a copy of the state word, corrects its disabled and hover bits, decides visibility and
// stores the result in the instance flags. Returns TRUE when a repaint is needed, and then adds
// the area to update if one was given.
BOOL CQVSDrawElementInst::SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                        const RECT* /*within*/) {
  if (m_pDef == nullptr) return FALSE;
  if (proxy == nullptr && m_pCtrl != nullptr) proxy = m_pCtrl->GetProxy();
  const CQVSDrawElement& def = *m_pDef;
  DWORD m = mouseState;
  // Either side can disable: the incoming word or the element's own m_bEnable. The corrected bit
  // also reaches SetStateFlags below.
  const bool disabled = (m & QVS_MS_DISABLED) || !def.m_bEnable;
  m = disabled ? (m | QVS_MS_DISABLED) : (m & ~QVS_MS_DISABLED);
  // "restore": the window is neither iconic nor maximised.
  const bool restored = !(m & (QVS_MS_ICONIC | QVS_MS_MAXIMIZED));

  bool hoverTested = false, inside = false;
  // Runs at most once, and only when a rule gets as far as needing it. It rewrites the over and
  // down bits in m, so tests that read those bits must come after it.
  auto hoverTest = [&] {
    if (hoverTested) return;
    hoverTested = true;
    if ((m & QVS_MS_NOHOVER) || disabled) {
      m &= ~(QVS_MS_OVER | QVS_MS_DOWN);
      return;
    }
    // Range 0 tests the instance's own area and range 1 its parent's; other ranges, or range 1
    // without a parent, use the host's area. With no host the rectangle stays empty and the point
    // counts as outside.
    RECT test{};
    if (m_nHoverRange == 0)
      test = m_rcArea;
    else if (m_nHoverRange == 1 && m_pParent != nullptr)
      test = m_pParent->GetArea();
    else if (proxy != nullptr)
      proxy->GetAreaRect(GetDispArea() == QVS_DISP_CLIENT ? 1 : 3, &test);
    const POINT point{x, y};
    inside = !IsRectEmpty(&test) && PtInRect(&test, point);
    // Down survives only while the point is inside, and over is set from the test itself, whatever
    // the caller passed.
    m = inside ? (m | QVS_MS_OVER) : (m & ~(QVS_MS_OVER | QVS_MS_DOWN));
  };

  auto visible = [&]() -> bool {
    if (!IsParentVisible() || !def.m_bVisible) return false;
    const DWORD hide = def.m_dwInvisibleState;
    // A single matching hide state is enough to hide the element, whereas the show states below
    // must all hold. For example, a show value of 0x60 needs both checked and selected.
    if (hide != 0) {
      if ((hide & kDisable) && disabled) return false;
      if ((hide & kSelect) && (m & QVS_MS_SELECTED)) return false;
      if ((hide & kChecked) && (m & QVS_MS_CHECKED)) return false;
      // With both bits set (0x300) neither this test nor the next one matches, so the pair hides
      // nothing.
      if ((hide & (kMaximize | kRestore)) == kMaximize && (m & QVS_MS_MAXIMIZED)) return false;
      if ((hide & (kMaximize | kRestore)) == kRestore && restored) return false;
      if ((hide & kFocus) && (m & QVS_MS_FOCUS)) return false;
      hoverTest();
      if ((hide & kDown) && (m & QVS_MS_DOWN)) return false;
      if ((hide & kOver) && inside) return false;
      if ((hide & kNormal) && !(m & kNotNormal)) return false;
    }
    const DWORD show = def.m_dwState;
    if ((show & kDisable) && !disabled) return false;
    if ((show & kSelect) && !(m & QVS_MS_SELECTED)) return false;
    // An exact match is required, which relies on the expanded and collapsed bits having the same
    // values in both words.
    if (m_pCtrlDef != nullptr && m_pCtrlDef->GetType() == kTreeCtrlType && (show & (kExpand | kCollapse)) &&
        (show & (kExpand | kCollapse)) != (m & (QVS_MS_EXPANDED | QVS_MS_COLLAPSED)))
      return false;
    if ((show & kFocus) && !(m & QVS_MS_FOCUS)) return false;
    if ((show & kChecked) && !(m & QVS_MS_CHECKED)) return false;
    if ((show & kMaximize) && !(m & QVS_MS_MAXIMIZED)) return false;
    if ((show & kRestore) && !restored) return false;
    hoverTest();
    // Down takes precedence over over: for 0x6 only the down test runs, and it already demands
    // that the point is inside.
    if (show & kDown) {
      if (!inside || !(m & QVS_MS_DOWN)) return false;
    } else if ((show & kOver) && !inside) {
      return false;
    }
    if ((show & kNormal) && (m & kNotNormal)) return false;
    return true;
  };

  const bool shown = visible();
  // Must be read before the visible flag is rewritten below.
  const bool visibilityChanged = shown != IsVisible();
  if (visibilityChanged && shown) m_dwFlags |= QVS_INST_NEEDDRAW;
  const BOOL stateChanged = SetStateFlags(m);
  // When the word carries neither bit, the expanded flag keeps its earlier value.
  if (m & (QVS_MS_EXPANDED | QVS_MS_COLLAPSED))
    m_dwFlags = (m & QVS_MS_EXPANDED) ? (m_dwFlags | QVS_INST_EXPANDED) : (m_dwFlags & ~QVS_INST_EXPANDED);
  m_dwFlags = shown ? (m_dwFlags | QVS_INST_VISIBLE) : (m_dwFlags & ~QVS_INST_VISIBLE);
  if (visibilityChanged) {
    // Added when hiding as well, so that the place the element leaves is redrawn.
    if (update != nullptr) UnionRect(update, update, &m_rcArea);
    return TRUE;
  }
  if (shown && (stateChanged || (m_bRecolourable && (m & QVS_MS_RECOLOUR)))) {
    if (update != nullptr) UnionRect(update, update, &m_rcArea);
    m_bAppearanceChanged = 1;
    return TRUE;
  }
  return FALSE;
}

// Copies the three bits by mask without translation, so they must have the same positions in the
// mouse-state word and the instance flags. Returns whether one of them changed.
BOOL CQVSDrawElementInst::SetStateFlags(DWORD mouseState) {
  constexpr DWORD kCopied = QVS_INST_DISABLED | QVS_INST_CHECKED | QVS_INST_SELECTED;
  const DWORD old = m_dwFlags;
  m_dwFlags = (m_dwFlags & ~kCopied) | (mouseState & kCopied);
  return (old & kCopied) != (m_dwFlags & kCopied);
}

int CQVSDrawElementInst::GetFlags(DWORD* flags, const wchar_t* /*path*/) {
  if (flags) *flags = m_dwFlags;
  return QVS_OK;
}

int CQVSDrawElementInst::SetChangedMouseState(CQVSInstHost* /*proxy*/, DWORD /*mouseState*/, POINT /*point*/,
                                              RECT* /*update*/) {
  return QVS_E_NOTSUPPORTED;
}
