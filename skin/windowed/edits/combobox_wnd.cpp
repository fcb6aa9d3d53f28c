// The combo box window: construction, its window class, making and
// destroying its edit part and drop-down list, focus, keys and the mouse.
// The CB_* messages are in combobox_wnd_messages.cpp, the drop-down and the
// codes of the parts in combobox_wnd_drop.cpp.
#include "skin/windowed/edits/combobox_wnd.h"

#include <cwchar>

#include "skin/ctrlskins/combobox_skin.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/edits/combobox_wnd_edit.h"
#include "skin/windowed/edits/combobox_wnd_list.h"
#include "skin/windowed/windowed_kinds.h"

namespace {

// A combo item's field when it was given; null otherwise.
const wchar_t* Given(const CQVString& value) { return value.IsEmpty() ? nullptr : value.GetString(); }

}  // namespace

CQVSComboBox::CQVSComboBox(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSCtrlBase(set, hwnd, skinChildren) {}

// A combo box freed without its window's WM_DESTROY still takes its parts along.
CQVSComboBox::~CQVSComboBox() {
  DestroyPart(&m_pEdit);
  DestroyPart(&m_pList);
}

ATOM CQVSComboBox::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_COMBOBOX", L"CQVSComboBox::RegisterClassW",
                              L"register combobox class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSComboBox::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSComboBox>(set, hwnd, skinChildren);
}

CQVSComboboxInfoData* CQVSComboBox::ComboInfo() { return dynamic_cast<CQVSComboboxInfoData*>(GetSkinCtrl()); }

// --- the parts ---

template <typename Part>
void CQVSComboBox::DestroyPart(std::unique_ptr<Part>* part) {
  // Forgotten first: the part's last notifications find no part to act on.
  QvsFreeCtrlWindow(std::move(*part));
}

void CQVSComboBox::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  if (m_pList == nullptr) CreateParts();
}

void CQVSComboBox::CreateParts() {
  CQVSComboboxInfoData* info = ComboInfo();
  const wchar_t* editName = info != nullptr ? Given(info->m_strEdit) : nullptr;
  const wchar_t* listName = info != nullptr ? Given(info->m_strList) : nullptr;
  const RECT none{};
  if (info == nullptr || info->m_nComboType != QVS_COMBO_DROPDOWNLIST) {
    m_pEdit = std::make_unique<CQVSComboBoxEdit>(m_pSet);
    const int code = m_pEdit->Create(m_pSet, L"comboedit", editName != nullptr ? editName : L"comboedit", L"",
                                     WS_CHILD | WS_VISIBLE, 0, &none, m_hWnd,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(QVS_COMBO_EDIT_ID)));
    if (code != QVS_OK) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSComboBox::OnInitSkin", __LINE__,
                     L"create comboedit failed:%d\n", code);
      m_pEdit.reset();
      return;
    }
  }
  // A top-level window's menu handle is its menu bar: the list goes without
  // an id and is told apart by its handle.
  m_pList = std::make_unique<CQVSComboListBox>(m_pSet, info != nullptr ? info->m_bAutoListWidth : FALSE);
  const int code =
      m_pList->Create(m_pSet, L"combolist", listName != nullptr ? listName : L"combolistbox", L"qvscombolist",
                      WS_CHILD, WS_EX_TOOLWINDOW, &none, GetDesktopWindow(), nullptr);
  if (code != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSComboBox::OnInitSkin", __LINE__,
                   L"create combolistbox failed:%d\n", code);
    DestroyPart(&m_pEdit);
    m_pList.reset();
    return;
  }
  m_pList->SetNotifyWnd(m_hWnd);
  if (info != nullptr) {
    for (CQVListNode* n = info->m_items.GetHead(); n != nullptr; n = n->GetNext()) {
      const auto* item = static_cast<const CQVSComboboxItemInfo*>(n);
      m_pList->InsertItem(Given(item->m_strTemplate), QVLIST_TAIL, Given(item->m_strId),
                          Given(item->m_strTextElement), item->m_strText.GetString(),
                          Given(item->m_strIconElement), Given(item->m_strIcon), nullptr, nullptr);
    }
  }
  // The skin's element holding the edit part finds and places it.
  QueueUpdate(nullptr, TRUE, TRUE);
}

int CQVSComboBox::OnPxyDestroy() {
  DestroyPart(&m_pEdit);
  DestroyPart(&m_pList);
  return CQVSCtrlBase::OnPxyDestroy();
}

// --- the window ---

BOOL CQVSComboBox::HasPxyFocus() {
  HWND focus = GetFocus();
  return focus != nullptr && (focus == m_hWnd || (m_pEdit != nullptr && focus == m_pEdit->GetHwnd()));
}

int CQVSComboBox::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  if (name == nullptr || wcscasecmp(name, L"arrow") != 0)
    return CQVSCtrlBase::GetPartRect(part, cookie, name, rect);
  if (rect == nullptr) return QVS_OK;
  GetContentSkinRect(rect);
  CQVSComboboxInfoData* info = ComboInfo();
  rect->left = rect->right - (info != nullptr ? info->m_arrowWidth.m_scaled : 24);
  return QVS_OK;
}

void CQVSComboBox::GetPxyStateBits(DWORD* bits) {
  CQVSCtrlBase::GetPxyStateBits(bits);
  if (bits == nullptr) return;
  if (IsDropped())
    *bits |= QVS_COMBO_STATE_DROPPED;
  else
    *bits &= ~QVS_COMBO_STATE_DROPPED;
}

BOOL CQVSComboBox::OnSetText(WPARAM, LPARAM lParam, LRESULT*) {
  if (m_pEdit != nullptr) m_pEdit->SetText(reinterpret_cast<const wchar_t*>(lParam), FALSE);
  Redraw();
  return FALSE;  // the window keeps the text as well
}

void CQVSComboBox::Redraw() { QueueUpdate(nullptr, TRUE, FALSE); }

// --- mouse, keys and focus ---

LRESULT CQVSComboBox::OnPxyLButtonDown(int x, int y) {
  SetPanelFocus();
  ShowDropList(!IsDropped());
  return CQVSCtrlBase::OnPxyLButtonDown(x, y);
}

int CQVSComboBox::OnPxyGetDlgCode(UINT* code) {
  if (code != nullptr) *code = DLGC_WANTARROWS;
  return 1;
}

void CQVSComboBox::OnPxySetFocus(HWND, CQVSWndPxy*) {
  if (m_pEdit != nullptr)
    m_pEdit->SetPanelFocus();
  else
    SendCommandNotify(CBN_SETFOCUS);
}

void CQVSComboBox::OnPxyKillFocus(HWND newWindow, CQVSWndPxy* newControl) {
  const bool toPart =
      (m_pEdit != nullptr && (newControl == m_pEdit.get() || newWindow == m_pEdit->GetHwnd())) ||
      (m_pList != nullptr && (newControl == m_pList.get() || newWindow == m_pList->GetHwnd()));
  if (!toPart) SendCommandNotify(CBN_KILLFOCUS);
}

BOOL CQVSComboBox::OnPxyKeyDown(WPARAM wParam, LPARAM, LRESULT*) {
  if (wParam != VK_UP && wParam != VK_DOWN) return FALSE;
  ShowDropList(TRUE);
  return TRUE;
}
