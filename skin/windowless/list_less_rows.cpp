// The windowless list's rows: making, inserting and removing them, the
// selection, and their texts, images and properties by column.
#include <algorithm>
#include <memory>

#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/listview_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrlbase/ctrl_scroll_bar.h"
#include "skin/window/ctrlbase/new_instance.h"
#include "skin/windowless/list_less.h"
#include "skin/windowless/list_less_item.h"

namespace {

// Row-info bits.
constexpr ULONGLONG kInfoWidth = QvsListItemProp::m_width;
constexpr ULONGLONG kInfoHeight = QvsListItemProp::m_height;
constexpr ULONGLONG kInfoMinWidth = QvsListItemProp::m_minWidth;

bool Named(const wchar_t* text) { return text != nullptr && *text != L'\0'; }

}  // namespace

// --- making and inserting ---

CQVSDrawElementInst* CQVSListLess::RowAnchor() {
  // Gives the sibling after which a new row is attached, so that rows come before the header among
  // the children. With children A, header the anchor is A; the next row is anchored to the one
  // just added. If the header is the first child there is no sibling to name, and the first
  // position does the same.
  if (m_pHeader != nullptr) {
    CQVListNode* prev = m_pHeader->Node(QVS_LIST_CHILD).GetPrev();
    if (prev != nullptr) return CQVSDrawElementInst::FromNode(prev);
    return QvPosCode<CQVSDrawElementInst>(QV_POS_FIRST_VALUE);
  }
  return QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE);
}

CQVSListItem* CQVSListLess::CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id) {
  // Rows live in the control's instance tree and need the skin set, so none can be made before
  // both exist.
  if (m_pInstance == nullptr || m_pSet == nullptr) return nullptr;
  CQVSDrawElementGroup* group = nullptr;
  CQVSCtrl* skin = nullptr;
  if (Named(itemTemplate)) {
    // A named template that is not found fails the call; the default template is not used in its
    // place.
    if (FindTemplate(itemTemplate, &group, &skin) != QVS_OK) return nullptr;
  } else {
    group = DefaultItemTemplate();
    // The default template has no separate lookup for its skin: it comes from the group's window
    // definition, which must be a control skin.
    skin = group != nullptr ? dynamic_cast<CQVSCtrl*>(group->GetWindowDef()) : nullptr;
    if (skin == nullptr) return nullptr;
  }
  // The row gets its list at once, so its destructor reports back to the list from here on.
  auto row = std::make_unique<CQVSListItem>(group, GetSkinCtrl(), m_pInstance, skin, id, this);
  if (CQVSDrawElement* def = row->GetDefinition()) def->SetLayoutField(&def->m_bTemplate, 0);
  // The tree takes ownership. The row is now a child but not yet in m_rows; InsertItemInfo links
  // it there.
  return QvsAttachNewInstance(m_pSet, std::move(row), nullptr, RowAnchor());
}

CQVSListItem* CQVSListLess::InsertItemInfo(const CQVSListViewItemInfo& info, CQVListNode* after) {
  if (m_pInstance == nullptr || m_pListSkin == nullptr) return nullptr;
  // A place is the head, the tail (or null) or a row of this list.
  const bool head = after == QVLIST_HEAD;
  const bool tail = after == nullptr || after == QVLIST_TAIL;
  // An unknown handle is refused before a row is made, so nothing has to be undone.
  if (!head && !tail && ItemOfHandle(after) == nullptr) return nullptr;

  // Only fields whose bit is set are used. Without them the default template is taken and the row
  // gets no id of its own.
  CQVSListItem* row =
      CreateNewItem((info.m_ullBits & kQvsItemTemplate) ? info.m_strTemplate.GetString() : nullptr,
                    (info.m_ullBits & kQvsItemId) ? info.m_strId.GetString() : nullptr);
  if (row == nullptr) return nullptr;
  CQVSDrawElement* def = row->GetDefinition();
  // Must come before the width is worked out, because GetMinWidth() is read there.
  row->SetMinWidth((info.m_ullBits & kInfoMinWidth) ? info.m_minWidth.m_scaled : 0);

  const RECT view = RowView();
  int width = 0;
  if (GetMode() == QVS_LIST_ICON) {
    // The first width given wins: the item's, then the template's, then the skin's item width. An
    // item without a width on a template of 96 becomes 96 wide.
    width = (info.m_ullBits & kInfoWidth)         ? info.m_width.m_scaled
            : (def->m_ullBits & QVS_ELMBIT_WIDTH) ? def->m_width.m_scaled
                                                  : m_pListSkin->m_itemWidth.m_scaled;
  } else {
    // Stacked rows fill the view but never go below their minimum: a view of 300 and a minimum of
    // 400 give 400. DoLayout uses the same rule, and a width in the info is not used in these
    // modes.
    width = std::max<int>(view.right - view.left, row->GetMinWidth());
  }
  const int height = (info.m_ullBits & kInfoHeight)         ? info.m_height.m_scaled
                     : (def->m_ullBits & QVS_ELMBIT_HEIGHT) ? def->m_height.m_scaled
                                                            : m_pListSkin->m_itemHeight.m_scaled;
  // The position is provisional, but the size is not: DoLayout takes the height, and in icon mode
  // the width, from the definition and only works out the place.
  row->Place(0, 0, width, height);

  if (head)
    m_rows.AddHead(row);
  else if (tail)
    m_rows.AddTail(row);
  else
    m_rows.InsertAfter(row, after);
  // Kept in step with m_rows: a handle goes in when its row is linked and out when the row is
  // unlinked or forgotten.
  m_liveRows.insert(HandleOf(row));
  // Needs the links in m_rows, since it orders the child by its neighbours there. A row inserted
  // after a in a, b was attached behind b and is moved between them.
  PlaceRowChild(row);

  if (GetMode() == QVS_LIST_REPORT && m_pHeader != nullptr) {
    // Every column gets a cell, with or without a definition in the info. The cells must exist
    // before the texts below, which go to the first one in report mode.
    for (CQVListNode* node = m_pHeader->Columns().GetHead(); node != nullptr; node = node->GetNext()) {
      auto* column = static_cast<CQVSListColumn*>(node);
      row->InsertCell(column, info.FindColumnByColumnName(column->GetName()));
    }
  }
  if (!info.m_strText.IsEmpty())
    SetItemColumnText(row, nullptr, info.m_strText.GetString(), info.m_strTextElement.GetString());
  if (!info.m_strIcon.IsEmpty())
    SetItemColumnImage(row, nullptr, info.m_strIcon.GetString(), info.m_strIconElement.GetString());
  // Asked for last, when the row is linked and filled. RequestLayout compares the row's order with
  // the visible range, so it must already be in m_rows.
  RequestLayout(row, QVS_LLL_INSERT);
  return row;
}

CQVListNode* CQVSListLess::InsertItem(const wchar_t* itemTemplate, CQVListNode* after, const wchar_t* id,
                                      const wchar_t* textElement, const wchar_t* text,
                                      const wchar_t* iconElement, const wchar_t* icon, const wchar_t* command,
                                      const wchar_t* tooltip) {
  CQVSListViewItemInfo info;
  QvsSetGivenItemNames(&info, itemTemplate, id, textElement, text, iconElement, icon);
  CQVSListItem* row = InsertItemInfo(info, after);
  if (row == nullptr) return nullptr;
  // Command and tooltip are not part of the item info and are set on the finished row; the tooltip
  // goes straight into its definition.
  if (command != nullptr) row->SetProp(L"command", command, nullptr, 0);
  if (tooltip != nullptr && row->GetDefinition() != nullptr)
    row->GetDefinition()->PutPropText(L"tooltip", tooltip, L"API", nullptr);
  // The row is looked up again, so the caller gets null and not a dead handle if it went away
  // while its properties were set.
  return ItemOfHandle(row) == row ? HandleOf(row) : nullptr;
}

// --- removing ---

void CQVSListLess::ClearRowRefs(CQVListNode* handle) {
  // These are all the places where the list remembers a single row. A new pointer of this kind
  // must be added here and to the resets in DeleteAllItems, or it would outlive its row.
  for (CQVListNode** ref : {&m_pFirstVisible, &m_pLastVisible, &m_pSelected, &m_pPressed, &m_pShownFirst})
    if (*ref == handle) *ref = nullptr;
}

// Takes a row out of the list and, when asked, out of the tree. The neighbours are checked before
// the removal because the links are lost with it. Only a middle row kept in the tree breaks the
// run: of a, b, c, keeping b leaves it between a and c, while a kept end row lies outside the run.
// RunBounds then gives no run.
void CQVSListLess::UnlinkRow(CQVSListItem* row, BOOL destroy) {
  // A row kept in the tree stays a child among the rows without being one.
  if (!destroy && row->GetPrev() != nullptr && row->GetNext() != nullptr) m_bRunBroken = true;
  m_liveRows.erase(HandleOf(row));
  if (row->GetOwner() == &m_rows) m_rows.Remove(row);
  // Cleared before RemoveInstance, so the row's destructor does not call ForgetRow and unlink the
  // row and request a layout again.
  row->SetList(nullptr);
  if (destroy && m_pInstance != nullptr) m_pInstance->RemoveInstance(row);
}

// The way out for a row destroyed by the tree and not by DeleteItem. Its destructor calls this, so
// the host is not notified and the instance is not removed here.
void CQVSListLess::ForgetRow(CQVSListItem* row) {
  ClearRowRefs(HandleOf(row));
  m_liveRows.erase(HandleOf(row));
  if (row->GetOwner() == &m_rows) m_rows.Remove(row);
  row->SetList(nullptr);
  RequestLayout(nullptr, QVS_LLL_REMOVE);
}

int CQVSListLess::DeleteItem(CQVListNode* handle, BOOL destroy) {
  CQVSListItem* row = ItemOfHandle(handle);
  if (row == nullptr) return QVS_E_NOTFOUND;
  // A deletion already under way (the host deleting it again while told).
  if (row->IsDeleting()) return QVS_OK;
  // Marked before the host is told, because the host may call DeleteItem for the same row from
  // within the notification.
  row->SetDeleting();
  // Cleared before the notification, so the host no longer sees the row as selected. A deleted
  // selection is dropped without a selection notification.
  ClearRowRefs(handle);
  NotifyRows(QVS_LLN_DELETEITEM, 0, row, nullptr, nullptr);
  if (ItemOfHandle(handle) != row) return QVS_OK;  // removed meanwhile by the element layer
  // Repeated because the host may have selected the row again while it was told.
  ClearRowRefs(handle);
  UnlinkRow(row, destroy);
  RequestLayout(nullptr, QVS_LLL_REMOVE);
  return QVS_OK;
}

void CQVSListLess::DeleteAllItems() {
  m_pFirstVisible = m_pLastVisible = m_pSelected = m_pPressed = m_pShownFirst = nullptr;
  // Starts again from the head for each row, since the host may add or delete rows during a
  // notification and a saved next pointer could be stale. Rows added meanwhile are deleted too.
  for (;;) {
    // Rows whose own deletion is being told are left to it.
    CQVListNode* node = m_rows.GetHead();
    while (node != nullptr && static_cast<CQVSListItem*>(node)->IsDeleting()) node = node->GetNext();
    // Reached when the list is empty or holds only rows whose deletion is under way further up the
    // call stack.
    if (node == nullptr) break;
    auto* row = static_cast<CQVSListItem*>(node);
    row->SetDeleting();
    NotifyRows(QVS_LLN_DELETEITEM, 0, row, nullptr, nullptr);
    if (ItemOfHandle(node) == row) UnlinkRow(row, TRUE);
  }
  // The notifications may have set these again, for example by selecting a row that was deleted
  // later.
  m_pFirstVisible = m_pLastVisible = m_pSelected = m_pPressed = m_pShownFirst = nullptr;
  NotifyRows(QVS_LLN_DELETEALLITEMS, 0, nullptr, nullptr, nullptr);
  RequestLayout(nullptr, QVS_LLL_REMOVE);
}

// --- selection ---

void CQVSListLess::RedrawRow(CQVSListItem* row) {
  if (row != nullptr) {
    const RECT area = row->GetArea();
    QueueUpdate(&area, TRUE, FALSE);
  } else {
    QueueUpdate(nullptr, TRUE, FALSE);
  }
}

void CQVSListLess::EnsureVisible(CQVSListItem* row) {
  // Icon mode does not scroll to the row, and the place is read from the definition, so a row
  // without one is left alone.
  if (GetMode() == QVS_LIST_ICON || row == nullptr || row->GetDefinition() == nullptr) return;
  const CQVSDrawElement* def = row->GetDefinition();
  const int top = def->m_top.m_scaled;
  const int bottom = top + def->m_height.m_scaled;
  const RECT view = RowView();
  // Scrolls by the smallest distance that shows the row, counted from the current scroll position.
  // With a view of 100 to 300 and a row from 320 to 340 the position grows by 40; a row starting
  // at 60 lowers it by 40. RowView already leaves out the header, so a row hidden beneath it
  // counts as above the view.
  int target = m_rcVisible.top;
  if (top < view.top)
    target -= view.top - top;
  else if (bottom > view.bottom)
    target += bottom - view.bottom;
  else
    return;
  CQVSWndless::ScrollView(1, QVS_SB_SET, target);
}

// Moves the selection to a row, or clears it for a null handle. The action is passed on to the
// host: a mouse press sends 1, the arrow keys 2. Going from a to b with action 1 unmarks a, marks
// b and notifies with 1, a and b.
int CQVSListLess::SelectItem(CQVListNode* handle, int action, BOOL notify) {
  CQVSListItem* row = nullptr;
  if (handle != nullptr) {
    row = ItemOfHandle(handle);
    if (row == nullptr) return QVS_E_NOTFOUND;
  }
  // Selecting the selected row again succeeds without a redraw, notification or event.
  if (handle == m_pSelected) return QVS_OK;
  CQVSListItem* old = ItemOfHandle(m_pSelected);
  if (old != nullptr) {
    old->SetProp(L"select", L"false", nullptr, 0);
    old->SetState(0, QVS_LLIS_SELECTED);
    RedrawRow(old);
  }
  // Set before the new row is marked and the host is told, so code running from there already
  // reads the new selection.
  m_pSelected = handle;
  if (row != nullptr) {
    row->SetProp(L"select", L"true", nullptr, 0);
    row->SetState(QVS_LLIS_SELECTED, 0);
    EnsureVisible(row);
    RedrawRow(row);
  }
  if (notify) NotifyRows(QVS_LLN_SELCHANGED, static_cast<UINT>(action), old, row, nullptr);
  // Fired for each change, even when the caller asked for no notification.
  DispFireOnSelectChanged();
  return QVS_OK;
}

// --- texts, images and properties by column ---

int CQVSListLess::ColumnTarget(CQVListNode* handle, const wchar_t* column, bool firstCell,
                               CQVSDrawElementGroupInst** target) {
  *target = nullptr;
  CQVSListItem* row = ItemOfHandle(handle);
  if (row == nullptr) return QVS_E_NOTFOUND;
  // A cell carries its column's name, so the row's children are searched by it. Without a name,
  // firstCell decides between the default cell and the row itself.
  if (Named(column)) {
    *target = dynamic_cast<CQVSDrawElementGroupInst*>(row->FindChild(column));
    return *target != nullptr ? QVS_OK : QVS_E_NOTFOUND;
  }
  *target = firstCell ? DefaultCell(row) : row;
  return QVS_OK;
}

CQVSDrawElementGroupInst* CQVSListLess::DefaultCell(CQVSListItem* row) {
  // Only report mode has cells. Without a header, a column or a cell for the first column, the row
  // itself takes the text or image.
  if (GetMode() == QVS_LIST_REPORT && m_pHeader != nullptr && m_pHeader->Columns().GetHead() != nullptr) {
    if (CQVSListItemColumn* cell =
            row->FindCell(static_cast<CQVSListColumn*>(m_pHeader->Columns().GetHead())))
      return cell;
  }
  return row;
}

int CQVSListLess::GetItemColumnProp(CQVListNode* handle, const wchar_t* column, const wchar_t* name,
                                    CQVString* out) {
  CQVSDrawElementGroupInst* target = nullptr;
  const int code = ColumnTarget(handle, column, false, &target);
  return code != QVS_OK ? code : target->GetProp(name, out, nullptr);
}

int CQVSListLess::SetItemColumnProp(CQVListNode* handle, const wchar_t* column, const wchar_t* name,
                                    const wchar_t* value, int hint, const wchar_t* part) {
  CQVSDrawElementGroupInst* target = nullptr;
  const int code = ColumnTarget(handle, column, false, &target);
  // An empty part name becomes null, which addresses the target itself and not a child.
  return code != QVS_OK ? code : target->SetProp(name, value, Named(part) ? part : nullptr, hint);
}

int CQVSListLess::GetItemColumnText(CQVListNode* handle, const wchar_t* column, CQVString* out,
                                    const wchar_t* element) {
  if (out == nullptr) return QVS_E_NULLARG;
  CQVSDrawElementGroupInst* target = nullptr;
  const int code = ColumnTarget(handle, column, false, &target);
  if (code != QVS_OK) return code;
  // The element is looked up inside the cell or row found above, so the same element name can
  // occur in each cell.
  CQVSDrawElementInst* holder = Named(element) ? target->FindChild(element) : target;
  if (holder == nullptr) return QVS_E_NOTFOUND;
  CQVString text;
  holder->GetText(&text, nullptr);
  *out = text;
  return QVS_OK;
}

int CQVSListLess::SetItemColumnText(CQVListNode* handle, const wchar_t* column, const wchar_t* text,
                                    const wchar_t* element) {
  CQVSDrawElementGroupInst* target = nullptr;
  const int code = ColumnTarget(handle, column, true, &target);
  // Passes true for firstCell, so a text without a column lands in the first cell in report mode
  // and in the row otherwise.
  return code != QVS_OK ? code : QvsListSetCellText(target, text, element);
}

int CQVSListLess::SetItemColumnImage(CQVListNode* handle, const wchar_t* column, const wchar_t* source,
                                     const wchar_t* element) {
  CQVSDrawElementGroupInst* target = nullptr;
  const int code = ColumnTarget(handle, column, true, &target);
  return code != QVS_OK ? code : QvsListSetCellImage(target, source, element);
}

int CQVSListLess::GetItemImage(const wchar_t* id, const wchar_t* column, CQVString* out,
                               const wchar_t* element) {
  if (out == nullptr) return QVS_E_NULLARG;
  // The row is found by its id in the instance tree, not by a handle from m_rows. The cast accepts
  // only group instances, since the column lookup below needs one.
  auto* row = m_pInstance != nullptr && Named(id)
                  ? dynamic_cast<CQVSDrawElementGroupInst*>(m_pInstance->FindInstance(id))
                  : nullptr;
  if (row == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSListLess::GetItemImage", __LINE__,
                   L"item by id=%s not find\n", id != nullptr ? id : L"");
    return QVS_E_NOTFOUND;
  }
  // Without a column the image is read from the row itself or the named element; the "icon"
  // default applies to cells only.
  if (!Named(column)) return row->GetProp(L"src", out, Named(element) ? element : nullptr);
  auto* cell = dynamic_cast<CQVSDrawElementGroupInst*>(row->FindChild(column));
  if (cell == nullptr) return QVS_E_NOTFOUND;
  return cell->GetProp(L"src", out, Named(element) ? element : L"icon");
}
