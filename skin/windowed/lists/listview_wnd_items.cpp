// The list control's columns and rows: columns through the header (with a
// cell in every row), rows from descriptions sized for the mode, deleting,
// the selection, keeping a row in view, and the cells following a column's
// width while its edge is dragged.
#include <cwchar>

#include "skin/ctrlskins/listview_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/elements/layout_pos.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrlbase/new_instance.h"
#include "skin/windowed/lists/header_wnd.h"
#include "skin/windowed/lists/header_wnd_item.h"
#include "skin/windowed/lists/item_templates.h"
#include "skin/windowed/lists/listview_wnd.h"
#include "skin/windowed/lists/listview_wnd_item.h"

namespace {

namespace Info = QvsListItemProp;
// Bits in a row description's m_ullBits that tell which fields it sets. A field whose bit is clear
// is not read here: sizes fall back to the template or the list's defaults, and text and image
// stay untouched.
constexpr ULONGLONG kInfoTextElement = Info::m_strTextElement, kInfoText = Info::m_strText,
                    kInfoImageElement = Info::m_strIconElement, kInfoImage = Info::m_strIcon,
                    kInfoWidth = Info::m_width, kInfoHeight = Info::m_height,
                    kInfoMinWidth = Info::m_minWidth;

}  // namespace

// The cast relies on the list linking nothing but CQVSListCtrlItem rows. A handle the list does
// not know gives null.
CQVSListCtrlItem* CQVSListCtrl::ItemOf(QVSLISTITEM handle) const {
  return static_cast<CQVSListCtrlItem*>(m_list.ItemOf(handle));
}

// --- columns ---

CQVSDrawElementInst* CQVSListCtrl::InsertColumn(const CQVSListViewColumn* info) {
  CQVSHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr || info == nullptr) return nullptr;
  // The column is made in the header first. The cast turns both a failed insert and an element of
  // another type into null, so no row gets a cell for a column that does not exist.
  auto* column = dynamic_cast<CQVSHeaderCtrlItem*>(header->InsertItem(info));
  if (column == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListCtrl::InsertColumn", __LINE__,
                   L"(%s,%08x)insert column failed\n", m_strPxyId.GetString(), HandleValue());
    return nullptr;
  }
  // Rows already in the list get a cell without a description. Rows added later make their cells
  // in InsertItem by walking the header.
  for (CQVSListItemLink* link = m_list.Head(); link != nullptr; link = CQVSItemListCore::Next(link))
    static_cast<CQVSListCtrlItem*>(link)->InsertColumn(column, nullptr);
  RequestItemRelayout(nullptr, QVS_LRL_SORT);
  return column;
}

// Copies the dragged column's width into the matching cell of every row, so the cells follow the
// edge. Rows without a layout instance or without a cell for the column are passed over.
void CQVSListCtrl::OnHeaderTrack(CQVSHeaderCtrlItem* column) {
  CQVSDrawElement* columnDef = column != nullptr ? column->GetDefinition() : nullptr;
  if (columnDef == nullptr) return;
  for (CQVSListItemLink* link = m_list.Head(); link != nullptr; link = CQVSItemListCore::Next(link)) {
    auto* row = static_cast<CQVSListCtrlItem*>(link);
    if (row->GetLayout() == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListCtrl::OnHeaderTrack", __LINE__,
                     L"layout instance not create\n");
      continue;
    }
    CQVSListCtrlColumn* cell = row->FindColumn(column);
    CQVSDrawElement* def = cell != nullptr ? cell->GetDefinition() : nullptr;
    if (def == nullptr) continue;
    def->SetLayoutField(&def->m_width, columnDef->m_width);
    // The cell's parent is told too, because cells stand side by side and a new width moves those
    // after it.
    if (CQVSDrawElementGroupInst* parent = cell->GetParent()) parent->RequestRealize(cell, TRUE);
  }
  // The realtime mode places the rows in its own layout pass.
  if (GetScrollMode() == 2) RequestItemRelayout(nullptr, QVS_LRL_SORT);
  QueueUpdate(nullptr, TRUE, TRUE);
}

// --- rows ---

CQVSListCtrlItem* CQVSListCtrl::CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id) {
  // The new row is not linked yet, so the list's count is the index it will have at the tail: with
  // three rows it gets 3. DoLayout numbers all rows again in each pass.
  return QvsNewTemplateItem(m_pSet, GetSkinCtrl(), m_pContainer, ListInfo(), itemTemplate,
                            [&](CQVSDrawElementGroup* group, CQVSObject* window) {
                              return std::make_unique<CQVSListCtrlItem>(id, group, GetSkinCtrl(), m_pInstance,
                                                                        window, this, m_list.Count());
                            });
}

// Settles where each size of a new row comes from and records in the layout flags which sizes
// DoLayout must leave alone. It has to run before the first layout pass sees the row.
void CQVSListCtrl::SizeNewRow(CQVSListCtrlItem* row, const CQVSListViewItemInfo* info) {
  CQVSDrawElement* def = row->GetDefinition();
  if (def == nullptr) return;
  def->SetLayoutField(&def->m_bTemplate, 0);
  def->SetLayoutBits(0, QVS_ELMBIT_TEMPLATE);
  const int mode = Mode();
  // Taken before this method writes size bits itself, so both tell only what the template brought
  // along.
  const bool ownWidth = (def->m_ullBits & (QVS_ELMBIT_WIDTH | QVS_ELMBIT_AUTOWIDTH)) != 0;
  const bool ownHeight = (def->m_ullBits & (QVS_ELMBIT_HEIGHT | QVS_ELMBIT_AUTOHEIGHT)) != 0;
  CQVSListViewInfoData* list = ListInfo();
  DWORD flags = row->GetLayoutFlags();
  if (mode == QVS_LIST_ICON) {
    // The description wins, then the template's own size, then the list's default. With a list
    // width of 80 and a template width of 120, a described width of 96 gives 96, no description
    // gives 120, and a template without a width gives 80.
    if (info->m_ullBits & kInfoWidth) {
      def->SetLayoutField(&def->m_width, info->m_width);
    } else if (!ownWidth && list != nullptr) {
      def->SetLayoutField(&def->m_width, list->m_itemWidth);
    }
    if (info->m_ullBits & kInfoHeight) {
      def->SetLayoutField(&def->m_height, info->m_height);
    } else if (!ownHeight && list != nullptr) {
      def->SetLayoutField(&def->m_height, list->m_itemHeight);
    }
    if (!(def->m_ullBits & QVS_ELMBIT_AUTOWIDTH)) def->SetLayoutBits(QVS_ELMBIT_WIDTH, 0);
    if (!(def->m_ullBits & QVS_ELMBIT_AUTOHEIGHT)) def->SetLayoutBits(QVS_ELMBIT_HEIGHT, 0);
    flags |= QVS_LIF_OWNWIDTH | QVS_LIF_OWNHEIGHT;
    // An icon is placed by its left and top, which DoLayout rewrites as it flows the icons into
    // lines. Right and bottom anchors are dropped so they cannot compete with them.
    def->SetLayoutBits(QVS_ELMBIT_LEFT | QVS_ELMBIT_TOP, 0);
    def->SetLayoutBits(0, QVS_ELMBIT_RIGHT | QVS_ELMBIT_BOTTOM);
    QvsSetLayoutPos(def, &def->m_left, 0, false);
  } else {
    // The old own-height flag is cleared first, so only the outcome of QvsSizeNewItem counts.
    // Without the flag, DoLayout gives the row the list's item height in each pass.
    flags = (flags & ~QVS_LIF_OWNHEIGHT) |
            QvsSizeNewItem(def, true, (info->m_ullBits & kInfoHeight) ? &info->m_height : nullptr,
                           list != nullptr ? &list->m_itemHeight : nullptr, QVS_LIF_OWNHEIGHT);
    // A row that gets no own-width flag here is stretched by DoLayout to the view or its minimum
    // width, whichever is larger: a view of 300 and a minimum of 400 give 400.
    if (ownWidth) {
      flags |= QVS_LIF_OWNWIDTH;
    } else if (mode == QVS_LIST_REPORT) {
      // A row of cells is as wide as its cells.
      def->SetLayoutField(&def->m_bAutoWidth, 1);
      def->SetLayoutBits(QVS_ELMBIT_AUTOWIDTH, 0);
      flags |= QVS_LIF_OWNWIDTH;
    }
    def->SetLayoutBits(QVS_ELMBIT_TOP, 0);
    def->SetLayoutBits(0, QVS_ELMBIT_BOTTOM);
  }
  QvsSetLayoutPos(def, &def->m_top, 0, true);
  row->SetLayoutFlags(flags);
}

// Builds a row from its description and appends it. The steps run from creating and sizing to
// linking, cells and content, and end with one relayout request for the finished row.
CQVSDrawElementInst* CQVSListCtrl::InsertItem(const CQVSListViewItemInfo* info) {
  if (info == nullptr || m_pInstance == nullptr) return nullptr;
  const wchar_t* templateName = info->m_strTemplate.IsEmpty() ? nullptr : info->m_strTemplate.GetString();
  CQVSListCtrlItem* row = CreateNewItem(templateName, info->m_strId.GetString());
  if (row == nullptr) return nullptr;
  if (info->m_ullBits & kInfoMinWidth) row->SetMinWidth(info->m_minWidth.m_scaled);
  SizeNewRow(row, info);
  m_list.Link(row, QVLIST_TAIL);

  // Report mode: a cell per column, described by the row's cell of the
  // column's id, else by the cell naming the column.
  if (Mode() == QVS_LIST_REPORT) {
    if (CQVSHeaderCtrl* header = GetHeaderCtrl()) {
      for (CQVSListItemLink* link = header->Items().Head(); link != nullptr;
           link = CQVSItemListCore::Next(link)) {
        auto* column = static_cast<CQVSHeaderCtrlItem*>(link);
        const CQVSListViewItemColumnInfo* cell = info->FindColumnById(column->GetName());
        if (cell == nullptr) cell = info->FindColumnByColumnName(column->GetName());
        // A column the description does not mention still gets its cell, with null info, so the
        // row's cells keep matching the header.
        row->InsertColumn(column, cell);
      }
    }
  }
  // The text element is chosen before the text is set, since the text is shown in it.
  if (info->m_ullBits & kInfoTextElement) row->SetTextElement(info->m_strTextElement.GetString());
  if (info->m_ullBits & kInfoText) row->SetText(info->m_strText.GetString(), nullptr, 0);
  if (info->m_ullBits & kInfoImage) {
    const wchar_t* element =
        (info->m_ullBits & kInfoImageElement) ? info->m_strIconElement.GetString() : nullptr;
    row->SetItemImage(info->m_strIcon.GetString(), element);
  }
  RequestItemRelayout(row, QVS_LRL_INSERT);
  return row;
}

// --- deleting ---

void CQVSListCtrl::OnItemFreed(CQVSListCtrlItem* row) {
  // While the skin is taken down or the container is gone, the row just leaves the list: no notice
  // to the host and no relayout. Otherwise DeleteItem does both.
  if (m_bUnskinning || m_pContainer == nullptr) {
    m_list.Unlink(row);
    return;
  }
  DeleteItem(row);
}

void CQVSListCtrl::DeleteItem(QVSLISTITEM handle) {
  CQVSListItemLink* row = m_list.ItemOf(handle);
  if (row == nullptr) return;
  // The list's marks and the selection let go of the row before the host is told. Deleting the
  // selected row sends no separate selection change.
  m_list.ForgetMarks(row);
  if (m_list.m_pSelected == row) m_list.m_pSelected = nullptr;
  Notify(QVS_LVN_DELETEITEM, 0, row, nullptr, nullptr);
  // The host may delete the row itself while it is told.
  if (m_list.ItemOf(handle) == row) m_list.Unlink(row);
  RequestItemRelayout(nullptr, QVS_LRL_DELETE);
}

void CQVSListCtrl::DeleteAllItems() {
  m_list.ForgetAllMarks();
  // The head is read afresh in each round, because the host may remove rows while it is told and a
  // saved next link could be gone.
  while (CQVSListItemLink* row = m_list.Head()) {
    Notify(QVS_LVN_DELETEITEM, 0, row, nullptr, nullptr);
    if (m_list.ItemOf(row) != row) continue;  // the host deleted it while told
    // Unlinked before it is destroyed, so the row is no longer in the list when its destructor
    // runs and is not reported a second time.
    m_list.Unlink(row);
    QvsDestroyItemElement(row->Instance(), m_pInstance);
  }
  NMHDR record{};
  SendNotify(QVS_LVN_DELETEALLITEMS, &record);
  if (m_pContainer != nullptr) RequestItemRelayout(nullptr, QVS_LRL_DELETE);
}

// --- selecting ---

namespace {

// The state is changed in a local copy that the helper updates along with the instance, then
// stored back in the row.
void WriteSelect(CQVSListItemLink* row, bool selected) {
  DWORD state = row->GetState();
  QvsWriteItemSelect(row->Instance(), &state, QVS_LVIS_SELECTED, selected);
  row->SetState(state);
}

}  // namespace

// A null handle clears the selection, an unknown one is ignored, and selecting the current row
// again does nothing and sends no notice.
void CQVSListCtrl::SelectItem(QVSLISTITEM handle, UINT action) {
  CQVSListItemLink* row = m_list.ItemOf(handle);
  if (handle != nullptr && row == nullptr) return;
  CQVSListItemLink* old = m_list.m_pSelected;
  if (row == old) return;
  if (old != nullptr) WriteSelect(old, false);
  // Stored before scrolling and notifying, so code reached from either already finds the new
  // selection.
  m_list.m_pSelected = row;
  if (row != nullptr) {
    WriteSelect(row, true);
    EnsureVisible(row);
  }
  if (GetScrollMode() == 2) {
    // The rows' mouse states follow in the next layout pass.
    PostLayoutPass(1);
    QueueUpdate(nullptr, TRUE, FALSE);
  } else {
    for (CQVSListItemLink* changed : {old, row})
      if (changed != nullptr) QueueUpdate(&changed->Area(), TRUE, FALSE);
  }
  // Sent last, with the old and the new row; either may be null, when nothing was selected before
  // or the selection is cleared.
  Notify(QVS_LVN_SELCHANGED, action, old, row, nullptr);
}

void CQVSListCtrl::EnsureVisible(QVSLISTITEM handle) {
  CQVSListItemLink* row = m_list.ItemOf(handle);
  // Unknown handles are ignored, and icon mode does not scroll to the row.
  if (row == nullptr || Mode() == QVS_LIST_ICON) return;
  ScrollItemIntoView(row->Area(), 0);
}
