// The skin data of the host's grid button panel: one group instance of the
// panel skin's item template per button, named after the item ("ctlpart"),
// placed at the item's rectangle and showing the item's image centred.
#include "skin/window/stdpaint/grid_btn_panel_paint.h"

#include <cwchar>
#include <iterator>
#include <memory>

#include "skin/ctrlskins/grid_btn_panel_skin.h"
#include "skin/elements/draw_elements.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_types.h"
#include "skin/window/stdpaint/skin_drawn_paint.h"

namespace {

// The panel asks for transparency with this style bit.
constexpr DWORD kTransparentStyle = 0x8;

const tagQVSGRIDBTNITEM* ItemAt(HWND hwnd, int index) {
  return reinterpret_cast<const tagQVSGRIDBTNITEM*>(SendMessageW(hwnd, QVS_GBP_GETITEM, index, 0));
}

// The item's name, read no further than its inline field (the host may fill it whole).
CQVString ItemName(const tagQVSGRIDBTNITEM& item) {
  CQVString name;
  name.AppendChars(static_cast<int>(wcsnlen(item.szName, std::size(item.szName))), item.szName);
  return name;
}

}  // namespace

CQVSGridBbtnsPanelData::CQVSGridBbtnsPanelData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSGridBbtnsPanelData::~CQVSGridBbtnsPanelData() = default;

std::unique_ptr<CQVSWndPxy> CQVSGridBbtnsPanelData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSGridBbtnsPanelData>(set, hwnd, skinChildren);
}

int CQVSGridBbtnsPanelData::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  if (!name || !*name) return CQVSWndData::GetPartRect(part, cookie, nullptr, rect);
  // The panel has no parts of its own. An item's instance carries the item's
  // name as its part, so only while the panel places that item is the name
  // answered, with the item's rectangle: otherwise nothing could ever place it.
  if (m_pszPlacing && rect && wcscasecmp(name, m_pszPlacing) == 0) {
    *rect = m_rcPlacing;
    return QVS_OK;
  }
  return QVS_E_NOTSUPPORTED;
}

void CQVSGridBbtnsPanelData::OnInitSkin() {
  CQVSWndData::OnInitSkin();
  const int count = static_cast<int>(SendMessageW(m_hWnd, QVS_GBP_GETCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) AddPanelButton(ItemAt(m_hWnd, index));
}

void CQVSGridBbtnsPanelData::AddPanelButton(const tagQVSGRIDBTNITEM* item) {
  CQVSDrawElementGroup* group = ItemTemplate();
  if (!item || !group || !m_pInstance || !m_pSet) return;
  CQVSDrawElementInst* button = m_pSet->CreateDrawElementInstance(
      group, m_pInstance, nullptr, QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE), 0);
  if (!button || !button->GetDefinition()) return;
  button->GetDefinition()->PutPropText(L"ctlpart", ItemName(*item), L"", nullptr);
  if (item->pszImageFile && *item->pszImageFile) {
    CQVSDrawElementImage image(0, m_pSet);
    image.PutPropText(L"picfile", item->pszImageFile, L"", nullptr);
    image.PutPropText(L"imghorzalign", L"center", L"", nullptr);
    image.PutPropText(L"imgvertalign", L"center", L"", nullptr);
    m_pSet->CreateDrawElementInstance(&image, m_pInstance, button,
                                      QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE), 0);
  }
  PlaceItem(item);
}

CQVSDrawElementGroup* CQVSGridBbtnsPanelData::ItemTemplate() {
  // The window's copy of the panel info holds no elements: the template is
  // looked up through the info of the skin it was copied from.
  CQVSCtrl* copy = GetSkinCtrl();
  auto* info =
      copy && m_pSet ? dynamic_cast<CQVSGridBtnPanel*>(m_pSet->FindObject(copy->GetObjId())) : nullptr;
  return info ? info->GetItemGroup() : nullptr;
}

void CQVSGridBbtnsPanelData::PlaceItem(const tagQVSGRIDBTNITEM* item) {
  const CQVString name = ItemName(*item);
  // Without a name the item has no part of its own: the whole tree would be placed in its rectangle.
  if (name.IsEmpty()) return;
  RECT placed = item->rcItem;
  ClientToSkin(&placed.left, &placed.top);
  ClientToSkin(&placed.right, &placed.bottom);
  m_pszPlacing = name;
  m_rcPlacing = placed;
  InvalidateElement(&placed, name, FALSE);
  m_pszPlacing = nullptr;
}

BOOL CQVSGridBbtnsPanelData::OnPaint(WPARAM, LPARAM, LRESULT* result) {
  return QvsPaintSkinImage(*this, result);
}

BOOL CQVSGridBbtnsPanelData::OnStyleChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const BOOL handled = CQVSWndData::OnStyleChanged(wParam, lParam, result);
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (!ctrl) return handled;
  const BOOL transparent = (m_dwStyle & kTransparentStyle) != 0;
  if ((ctrl->m_bTransparent != 0) != (transparent != 0)) {
    ctrl->m_bTransparent = transparent;
    RequestFullRelayout();
  }
  return handled;
}

BOOL CQVSGridBbtnsPanelData::OnOtherMessage(UINT message, WPARAM, LPARAM lParam, LRESULT*) {
  if (message == QVS_GBP_REDRAW) {
    RequestFullRedraw();
    return TRUE;
  }
  if (message != QVS_GBP_NOTIFY || !lParam) return FALSE;
  const auto* notify = reinterpret_cast<const tagQVSGRIDBTNNOTIFY*>(lParam);
  const tagQVSGRIDBTNITEM* item = ItemAt(m_hWnd, notify->nItem);
  if (!item) return FALSE;
  if (notify->hdr.code == static_cast<UINT>(QVS_GBPN_ITEMCHANGED))
    PlaceItem(item);
  else if (notify->hdr.code == static_cast<UINT>(QVS_GBPN_ITEMADDED))
    AddPanelButton(item);
  return FALSE;
}
