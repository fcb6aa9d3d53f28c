/*
 * Lets the cashier order by touch: a bar of top categories fills a bar of sub categories, whose
 * selection fills a grid of product tiles, while a second list shows the lines of the open order.
 * The panel changes no order itself; clicks go through m_pOrderView, which owns the lines and
 * calls back to refresh the items. Lines and list items are tied by COrderProduct::viewItem, so
 * that link must be cleared whenever the items go. Actions on an ordered item are posted with the
 * line's id and run later, after the list has finished its notice.
 */
#include "cashier/order/dlg_product_touch_panel.h"

#include "cashier/base/till_session.h"
#include "cashier/order/order_line_actions.h"

#include <cwchar>

#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/ptp_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/records/product.h"
#include "data/records/product_category.h"
#include "foundation/framework/file_manager.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/ui/ui_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::ptp;

IMPLEMENT_DYNAMIC(CDlgProductTouchPanel, CDialogEx)

BEGIN_MESSAGE_MAP(CDlgProductTouchPanel, CDialogEx)
ON_NOTIFY(QVS_TBN_SELCHANGED, ids::kBarCategories, OnCategoryChanged)
ON_NOTIFY(QVS_TBN_SELCHANGED, ids::kBarSubCategories, OnSubCategoryChanged)
ON_NOTIFY(QVS_LVN_CLICK, ids::kGridProducts, OnTileClick)
ON_NOTIFY(QVS_LVN_DELETEITEM, ids::kGridProducts, OnTileDeleted)
ON_NOTIFY(QVS_LVN_DBLCLK, ids::kListOrdered, OnOrderedDblClick)
ON_NOTIFY(QVS_LVN_SELCHANGED, ids::kListOrdered, OnOrderedSelChanged)
ON_NOTIFY(QVS_NM_UPDATECMDUI, ids::kListOrdered, OnOrderedCmdUI)
ON_NOTIFY(QVS_NM_CLICK, ids::kListOrdered, OnOrderedCommand)
ON_MESSAGE(WM_ITEM_ACTION, OnItemAction)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgProductTouchPanel";

// Writes an amount held in hundredths as a decimal: 1205 gives "12.05", because the remainder 5 is
// padded to two digits.
CString Fen(LONG fen) {
  CString text;
  text.Format(L"%ld.%02ld", static_cast<long>(fen / 100), static_cast<long>(fen % 100));
  return text;
}

CString StockText(const CProduct& product) {
  CString text;
  text.Format(L"剩%ld", static_cast<long>(product.pSalableStock));
  return text;
}

}  // namespace

CDlgProductTouchPanel::CDlgProductTouchPanel() : CDialogEx(IDD, nullptr) {}

CDlgProductTouchPanel::~CDlgProductTouchPanel() = default;

BOOL CDlgProductTouchPanel::OnInitDialog() {
  CDialogEx::OnInitDialog();
  SetWindowText(ids::kWindow);
  // A failure is only logged: the element handles below then stay null and the panel remains empty
  // but usable as an object.
  const int code = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  if (code != 0)
    UI_LOG('e', kTag, "CDlgProductTouchPanel::OnInitDialog", L"skin window %s failed:ret=%d", ids::kWindow,
           code);
  const struct {
    int id;
    void** handle;
  } controls[] = {{ids::kBarCategories, &m_hCategories},
                  {ids::kBarSubCategories, &m_hSubCategories},
                  {ids::kGridProducts, &m_hProducts},
                  {ids::kListOrdered, &m_hOrdered}};
  // Each handle is stored through its pointer, and the element's notices are directed to this
  // dialog, where the message map picks them up. The methods that fill a bar or list test its
  // handle first.
  for (const auto& c : controls) {
    qvsGetWindowSkin(m_hWnd, static_cast<UINT>(c.id), c.handle);
    if (*c.handle != nullptr) qvsSetNotifyWindow(m_hWnd, *c.handle, m_hWnd);
  }
  if (m_hOrdered != nullptr) qvsEnableElementCommandNotify(m_hWnd, m_hOrdered, 1);
  // Comes last, since it needs the handles, and selecting the first category can already send
  // notices back to this window.
  ReloadCategories();
  return TRUE;
}

// Read from the session at each call and not kept, so a new log-in takes effect with the next
// ReloadCategories.
UINT CDlgProductTouchPanel::BusinessId() const { return tillsession::Business().id; }

// --- categories ---

namespace {

// The live, shown categories under the parent, highest index first.
template <class EACH>
void ForEachCategory(UINT businessId, UINT parentId, EACH each) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  CProductCategory row;
  row.pcBusinessId = businessId;
  row.pcParentId = parentId;
  row.m_ullMask = ProductCategoryCol::id | ProductCategoryCol::pcName;
  // The compared values come from the row. Type and the disable, hide and delete flags are not set
  // above, so they are matched against the row's defaults.
  row.m_ullWhere = ProductCategoryCol::pcParentId | ProductCategoryCol::pcType |
                   ProductCategoryCol::pcDisable | ProductCategoryCol::pcHidden |
                   ProductCategoryCol::pcDelete;
  // Without a business the condition is dropped altogether, instead of looking for categories of
  // business 0.
  if (businessId != 0) row.m_ullWhere |= ProductCategoryCol::pcBusinessId;
  CDBSmartQuery* query = data->StartGetProductCategory(row, 0, 0, nullptr, ProductCategoryCol::pcIndex, 0);
  while (query != nullptr && data->GetNextProductCategory(query, row)) each(row);
  if (query != nullptr) data->EndQuery(query);
}

}  // namespace

void CDlgProductTouchPanel::ReloadCategories() {
  if (m_hCategories == nullptr) return;
  qvsTBDeleteAllItems(m_hCategories);
  // Forgets the old top category so that selecting the first one counts as a change. If 7 was on
  // top and is first again, OnCategoryChanged would otherwise ignore its notice and the sub
  // categories would stay as they were.
  m_nTopCategory = 0;
  void* first = nullptr;
  UINT firstId = 0;
  ForEachCategory(BusinessId(), 0, [&](const CProductCategory& category) {
    CString name;
    name.Format(L"m%d", static_cast<int>(category.id));
    void* item = qvsTBInsertItem(m_hCategories, nullptr, nullptr, nullptr, name, nullptr, category.pcName,
                                 nullptr, nullptr, -1, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Leaves only this callback; the loop goes on with the next category.
    if (item == nullptr) return;
    qvsTBSetItemData(m_hCategories, item, category.id);
    if (first == nullptr) {
      first = item;
      firstId = category.id;
    }
  });
  // With no category left, the sub bar and the tiles are emptied as well, and m_nCategory 0 tells
  // the order view that there is nothing to reload.
  if (first == nullptr) {
    if (m_hSubCategories != nullptr) qvsTBDeleteAllItems(m_hSubCategories);
    DeleteAllTiles();
    m_nCategory = 0;
    return;
  }
  qvsTBSelectItem(m_hCategories, first);
  // If the selection sent its notice at once, LoadSubCategories has already set m_nTopCategory to
  // firstId and nothing is left to do. Otherwise the load is made here.
  if (m_nTopCategory != firstId) LoadSubCategories(firstId);
}

void CDlgProductTouchPanel::LoadSubCategories(UINT categoryId) {
  if (m_hSubCategories == nullptr) return;
  // Set before the bars change, so that a repeated notice for the same top category is ignored by
  // OnCategoryChanged.
  m_nTopCategory = categoryId;
  qvsTBDeleteAllItems(m_hSubCategories);
  CString name;
  name.Format(L"s%d", static_cast<int>(categoryId));
  void* all = qvsTBInsertItem(m_hSubCategories, nullptr, nullptr, nullptr, name, nullptr, L"全部", nullptr,
                              nullptr, -1, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  // The first item, for everything, carries the top category's own id, so selecting it goes the
  // same way as selecting a sub category.
  if (all != nullptr) qvsTBSetItemData(m_hSubCategories, all, categoryId);
  ForEachCategory(BusinessId(), categoryId, [&](const CProductCategory& category) {
    CString sub;
    sub.Format(L"s%d", static_cast<int>(category.id));
    void* item = qvsTBInsertItem(m_hSubCategories, nullptr, nullptr, nullptr, sub, nullptr, category.pcName,
                                 nullptr, nullptr, -1, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (item != nullptr) qvsTBSetItemData(m_hSubCategories, item, category.id);
  });
  const UINT shown = m_nCategory;
  // Zero serves as a mark to see whether the selection below sends its notice. Going from category
  // 5 to 7, a notice leaves 7 here and the load is done; without one the 0 remains and the
  // products are loaded directly.
  m_nCategory = 0;
  if (all != nullptr) qvsTBSelectItem(m_hSubCategories, all);
  // The selection's notice loads the products; a bar that tells none is loaded here.
  if (m_nCategory == 0 || m_nCategory == shown) LoadCategoryProducts(categoryId);
}

void CDlgProductTouchPanel::OnCategoryChanged(NMHDR* pNotify, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const QVSNMTOOLBAR*>(pNotify);
  const UINT id = static_cast<UINT>(record->itemNew.dwData);
  // Id 0 is an item without data or no item at all; the top category already shown is not rebuilt.
  if (id != 0 && id != m_nTopCategory) LoadSubCategories(id);
  if (pResult != nullptr) *pResult = 0;
}

void CDlgProductTouchPanel::OnSubCategoryChanged(NMHDR* pNotify, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const QVSNMTOOLBAR*>(pNotify);
  const UINT id = static_cast<UINT>(record->itemNew.dwData);
  // Unlike the top bar, this one does not compare with the current category, so a notice for the
  // same one reads its products again.
  if (id != 0) LoadCategoryProducts(id);
  if (pResult != nullptr) *pResult = 0;
}

// --- product tiles ---

void CDlgProductTouchPanel::LoadCategoryProducts(UINT categoryId) {
  // Recorded before the early returns: LoadSubCategories checks it to learn that a load was
  // started, and the order view uses it to reload on activation.
  m_nCategory = categoryId;
  if (m_hProducts == nullptr) return;
  DeleteAllTiles();
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  CProductCategory category;
  // The category row only selects by id; the product row filters out deleted products and receives
  // the columns named in its mask.
  category.id = categoryId;
  category.m_ullWhere = ProductCategoryCol::id;
  CProduct row;
  row.pDelete = 0;
  row.m_ullMask = ProductCol::id | ProductCol::pBusinessId | ProductCol::pName | ProductCol::pLongName |
                  ProductCol::pPrice | ProductCol::pUnit | ProductCol::pStock | ProductCol::pSalableStock |
                  ProductCol::pTotalSales | ProductCol::pStockUnit | ProductCol::pImage;
  row.m_ullWhere = ProductCol::pDelete;
  CDBSmartQuery* query = data->StartGetCategoryProduct(category, row, 0, 0, nullptr);
  CFileManager* files = CFileManager::GetInstance();
  while (query != nullptr && data->GetNextCategoryProduct(query, row)) {
    CString name, summary, price;
    // The name is the key by which RefreshProductTile finds the tile again: product 42 is "p42".
    name.Format(L"p%u", row.id);
    PELKFormatPrice2(static_cast<LONG>(row.pPrice), price);
    summary.Format(L"%s\r\n单价 %s%s\r\n剩余 %ld%s", row.pName.GetString(), price.GetString(),
                   row.pUnit.GetString(), static_cast<long>(row.pSalableStock), row.pStockUnit.GetString());
    void* tile = qvsGridInsertItem(m_hProducts, ids::kTileTemplate, nullptr, name, L"text", row.pName,
                                   nullptr, nullptr, nullptr, summary);
    // Skipped before the store gets its copy, so a product without a tile leaves nothing behind in
    // m_products.
    if (tile == nullptr) continue;
    // The tile carries its copy as item data: freed when the skin deletes the tile.
    qvsGridSetItemData(m_hProducts, tile, CItemDataStore<CProduct>::ToItemData(m_products.Add(row)));
    // A tile without an image, or without a file manager to build the path, keeps the icon of its
    // template.
    if (!row.pImage.IsEmpty() && files != nullptr) {
      CString path;
      files->GetProductImagePath(row.pBusinessId, row.pImage, path);
      qvsGridSetItemProp(m_hProducts, tile, L"src", path, ids::kTileIcon);
    }
    qvsGridSetItemText(m_hProducts, tile, Fen(static_cast<LONG>(row.pPrice)), ids::kTilePrice);
    qvsGridSetItemText(m_hProducts, tile, StockText(row), ids::kTileStock);
  }
  if (query != nullptr) data->EndQuery(query);
}

void CDlgProductTouchPanel::RefreshProductTile(UINT productId) {
  if (m_hProducts == nullptr) return;
  CString name;
  name.Format(L"p%u", productId);
  // Only tiles of the category now shown can be found; for other products there is nothing to
  // refresh, as their tiles are read anew when their category is opened.
  void* tile = qvsGridGetItemById(m_hProducts, name);
  if (tile == nullptr) return;
  CProduct* product = CItemDataStore<CProduct>::FromItemData(qvsGridGetItemData(m_hProducts, tile));
  CDataManager* data = CDataManager::GetInstance();
  if (product == nullptr || data == nullptr) return;
  CProduct row;
  row.id = productId;
  row.m_ullMask = ProductCol::pName | ProductCol::pPrice | ProductCol::pStock | ProductCol::pSalableStock;
  row.m_ullWhere = ProductCol::id;
  const DWORD ret = data->GetProduct(row);
  // On failure the tile keeps its former price and stock.
  if (ret != 0) {
    UI_LOG('e', kTag, "CDlgProductTouchPanel::RefreshProductTile", L"query product fail:ret=%d,pid=%u",
           static_cast<int>(ret), productId);
    return;
  }
  // Copied field by field, because only these columns were read: assigning the whole row would
  // overwrite the id's companions, such as unit and image, with defaults.
  product->pName = row.pName;
  product->pPrice = row.pPrice;
  product->pStock = row.pStock;
  product->pSalableStock = row.pSalableStock;
  qvsGridSetItemText(m_hProducts, tile, Fen(static_cast<LONG>(product->pPrice)), ids::kTilePrice);
  qvsGridSetItemText(m_hProducts, tile, StockText(*product), ids::kTileStock);
}

void CDlgProductTouchPanel::OnTileClick(NMHDR* pNotify, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const tagQVSNMLIST*>(pNotify);
  if (pResult != nullptr) *pResult = 0;
  // A click beside the tiles has no item and is ignored. Only the id is passed on, not the stored
  // copy, which a reload of the tiles would free.
  void* tile = record->itemNew.hItem;
  const CProduct* product =
      tile != nullptr ? CItemDataStore<CProduct>::FromItemData(qvsGridGetItemData(m_hProducts, tile))
                      : nullptr;
  if (product != nullptr && m_pOrderView != nullptr) m_pOrderView->PromptAddOrderProduct(product->id, 0);
}

void CDlgProductTouchPanel::DeleteAllTiles() {
  if (m_hProducts == nullptr) return;
  // The grid tells of no deletion when it empties itself: the copies go after it.
  qvsGridDeleteAllItems(m_hProducts);
  m_products.Clear();
}

void CDlgProductTouchPanel::OnDestroy() {
  // Done before the base handler, while the window and its grid can still be used.
  DeleteAllTiles();
  CDialogEx::OnDestroy();
}

void CDlgProductTouchPanel::OnTileDeleted(NMHDR* pNotify, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const tagQVSNMLIST*>(pNotify);
  // Frees the copy of a single deleted tile. The pointer is taken from itemOld, the notice's
  // record of the item that goes.
  m_products.Erase(CItemDataStore<CProduct>::FromItemData(record->itemOld.lParam));
  if (pResult != nullptr) *pResult = 0;
}

// --- the order's items ---

void CDlgProductTouchPanel::AddOrderedItem(COrderProduct* line) {
  if (m_hOrdered == nullptr || line == nullptr) return;
  CString name;
  name.Format(L"op%d", static_cast<int>(line->id));
  void* item = qvsListBoxInsertItem(m_hOrdered, L"item", name, L"", nullptr);
  if (item == nullptr) return;
  // The item only refers to the line, which belongs to the order; the line must stay alive for as
  // long as the item does.
  qvsListBoxSetItemData(m_hOrdered, item, reinterpret_cast<DWORD_PTR>(line));
  // Linked before the selection at the end, whose notice looks the line up by viewItem and would
  // find none otherwise.
  line->viewItem = item;
  ShowItem(line, item);
  qvsListBoxSelectItem(m_hOrdered, item);  // selected and scrolled into view
}

void CDlgProductTouchPanel::UpdateOrderedItem(COrderProduct* line) {
  // A line that has no item, for instance after the list was emptied, is passed over.
  if (m_hOrdered == nullptr || line == nullptr || line->viewItem == nullptr) return;
  ShowItem(line, line->viewItem);
}

void CDlgProductTouchPanel::ShowOrderedItem(const COrderProduct* line) {
  if (m_hOrdered != nullptr && line != nullptr && line->viewItem != nullptr)
    qvsListBoxEnsureVisible(m_hOrdered, line->viewItem);
}

void CDlgProductTouchPanel::ShowItem(COrderProduct* line, void* item) {
  // Text and tooltip are the same string, so a long line cut off in the list can still be read in
  // full.
  CString text = line->opName;
  if (line->opEnableWeight) {
    CString weight;
    text.AppendFormat(L" %s", line->FormatWeight(weight));
  }
  if (!line->opAttribute.IsEmpty()) text.AppendFormat(L",%s", line->opAttribute.GetString());
  if (!line->opRemark.IsEmpty()) text.AppendFormat(L",%s", line->opRemark.GetString());
  qvsListBoxSetItemText(m_hOrdered, item, text, nullptr);
  CString price, total;
  if (line->opEnableWeight) {
    CString unit;
    // Weights are held in hundredths: 250 units at a base price of 1205 in "kg" give "￥12.05 x
    // 2.50kg". A counted line with price 600 and count 3 shows "￥6.00 x 3" and its unit.
    unit.Format(L"%.2f", static_cast<double>(line->opWeights) / 100.0);
    price.Format(L"￥%s x %s%s", Fen(line->GetWeightBasePrice()).GetString(), unit.GetString(),
                 line->opUnit.GetString());
  } else {
    price.Format(L"￥%s x %d%s", Fen(static_cast<LONG>(line->opPrice)).GetString(),
                 static_cast<int>(line->opCount), line->opUnit.GetString());
  }
  // The total is taken from the line and not multiplied out here, so the list shows the sum the
  // order itself holds.
  total.Format(L"￥%s", Fen(static_cast<LONG>(line->opTotalPrice)).GetString());
  qvsListBoxSetItemText(m_hOrdered, item, price, ids::kItemPrice);
  qvsListBoxSetItemText(m_hOrdered, item, total, ids::kItemTotal);
  // The mark shows for lines that hang below another line, the parts of a set meal.
  qvsListBoxSetItemProp(m_hOrdered, item, L"visible", line->opParentId != 0 ? L"true" : L"false",
                        ids::kItemMealMark);
  qvsListBoxSetItemProp(m_hOrdered, item, L"tooltip", text, nullptr);
}

void CDlgProductTouchPanel::DeleteOrderedItem(void* item) {
  // Takes the item and not the line, and leaves the line's viewItem as it is; that value must not
  // be used for the list afterwards.
  if (m_hOrdered != nullptr && item != nullptr) qvsListBoxDeleteItem(m_hOrdered, item);
}

void CDlgProductTouchPanel::DeleteAllOrderedItems() {
  if (m_pOrderView != nullptr) {
    COrderProductList& lines = m_pOrderView->GetOrder().GetOrderProductList();
    // The links are cleared before the items go, so no line keeps a handle to a deleted item and a
    // notice sent during the emptying finds no line. The lines must still be in the order at this
    // point.
    for (POSITION pos = lines.GetHeadPosition(); pos;) lines.GetNext(pos)->viewItem = nullptr;
  }
  if (m_hOrdered != nullptr) qvsListBoxDeleteAllItems(m_hOrdered);
}

COrderProduct* CDlgProductTouchPanel::LineOfItem(void* item) const {
  // Searches the order's current lines for the handle and never follows the pointer stored in the
  // item, so an item whose line has gone gives null.
  if (m_pOrderView == nullptr || item == nullptr) return nullptr;
  COrderProductList& lines = m_pOrderView->GetOrder().GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    if (line->viewItem == item) return line;
  }
  return nullptr;
}

COrderProduct* CDlgProductTouchPanel::LineById(UINT id) const {
  // Id 0 is refused, since it could not tell one line without an id from another.
  if (m_pOrderView == nullptr || id == 0) return nullptr;
  COrderProductList& lines = m_pOrderView->GetOrder().GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    if (line->id == id) return line;
  }
  return nullptr;
}

void CDlgProductTouchPanel::OnOrderedDblClick(NMHDR* pNotify, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const tagQVSNMLIST*>(pNotify);
  if (pResult != nullptr) *pResult = 0;
  if (COrderProduct* line = LineOfItem(record->itemNew.hItem))
    PostMessage(WM_ITEM_ACTION, ACTION_MODIFY, static_cast<LPARAM>(line->id));
}

void CDlgProductTouchPanel::OnOrderedSelChanged(NMHDR* pNotify, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const tagQVSNMLIST*>(pNotify);
  if (pResult != nullptr) *pResult = 0;
  // Called directly, as it only shows the line. m_pOrderView needs no test here, because
  // LineOfItem finds nothing without it.
  if (COrderProduct* line = LineOfItem(record->itemNew.hItem)) m_pOrderView->ShowCurrentProduct(line);
}

void CDlgProductTouchPanel::OnOrderedCmdUI(NMHDR* pNotify, LRESULT* pResult) {
  auto* record = reinterpret_cast<tagQVSNMCMDUI*>(pNotify);
  // Keeps the buttons inside the items enabled, with result 1 as the answer; whether the order
  // still accepts a change is decided on the click, in OnOrderedCommand.
  record->bEnable = 1;
  if (pResult != nullptr) *pResult = 1;
}

void CDlgProductTouchPanel::OnOrderedCommand(NMHDR* pNotify, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const tagQVSNMLISTCLICK*>(pNotify);
  if (pResult != nullptr) *pResult = 0;
  COrderProduct* line = LineOfItem(record->item.hItem);
  const wchar_t* element = record->base.pszElement;
  if (line == nullptr || element == nullptr || m_pOrderView == nullptr) return;
  const COrder& order = m_pOrderView->GetOrder();
  // A stored order that is paid, cancelled or complete takes no more changes from these buttons.
  // An order with id 0 passes whatever its flags are.
  if (order.id != 0 && (order.oIsPaid || order.oIsCancel || order.oIsComplete)) {
    PELKAutoAlert(L"订单已经结束");
    return;
  }
  const struct {
    const wchar_t* name;
    ItemAction action;
  } actions[] = {{ids::kItemAdd, ACTION_ADD},
                 {ids::kItemMinus, ACTION_MINUS},
                 {ids::kItemModify, ACTION_MODIFY},
                 {ids::kItemDelete, ACTION_DELETE}};
  // The clicked element's name selects the action, without regard to case; a click on any other
  // part of the item matches nothing and posts nothing.
  for (const auto& a : actions)
    if (_wcsicmp(element, a.name) == 0) PostMessage(WM_ITEM_ACTION, a.action, static_cast<LPARAM>(line->id));
}

LRESULT CDlgProductTouchPanel::OnItemAction(WPARAM wParam, LPARAM lParam) {
  // The line may have gone meanwhile (another action, a new order).
  COrderProduct* line = LineById(static_cast<UINT>(lParam));
  if (line == nullptr) return 0;
  // A line was found, so m_pOrderView is set: LineById returns null without it. The count is read
  // now, not at the click, so two quick taps on add at count 1 give 2 and then 3 once the first
  // change succeeds.
  switch (wParam) {
    case ACTION_ADD: m_pOrderView->ChangeProductCount(line, static_cast<int>(line->opCount) + 1); break;
    case ACTION_MINUS:
      // Stops at one: at count 1 a tap on minus does nothing, and taking the line out needs the
      // delete button.
      if (line->opCount > 1) m_pOrderView->ChangeProductCount(line, static_cast<int>(line->opCount) - 1);
      break;
    case ACTION_MODIFY: m_pOrderView->PromptChangeOrderProduct(line); break;
    case ACTION_DELETE: m_pOrderView->RemoveOrderProduct(line, 1); break;
    default: break;
  }
  return 0;
}
