// The product touch panel (template 146, skin "ptp"): a child dialog of the
// order-entry view with the category bars, the chosen category's product
// tiles and the order's items with their +1, -1, change and delete buttons.
// A tile's click opens the add-product dialog through the view.
#pragma once

#include "cashier/base/item_data_store.h"
#include "data/records/product.h"
#include "platform/afx/afxwin.h"
#include "platform/win/cstring.h"

class COrderLineActions;
class COrderProduct;

class CDlgProductTouchPanel : public CDialogEx {
  DECLARE_DYNAMIC(CDlgProductTouchPanel)

 public:
  enum { IDD = 146 };
  // The item buttons act after their click notification has returned: a
  // delete must not free the item whose button is still being clicked.
  static constexpr UINT WM_ITEM_ACTION = WM_USER + 201;  // wParam: action, lParam: line id
  enum ItemAction { ACTION_ADD = 1, ACTION_MINUS, ACTION_MODIFY, ACTION_DELETE };

  CDlgProductTouchPanel();
  ~CDlgProductTouchPanel() override;

  void SetOrderView(COrderLineActions* view) { m_pOrderView = view; }

  void ReloadCategories();
  void LoadSubCategories(UINT categoryId);
  void LoadCategoryProducts(UINT categoryId);
  void RefreshProductTile(UINT productId);
  UINT GetCurrentCategory() const { return m_nCategory; }

  void AddOrderedItem(COrderProduct* line);
  void UpdateOrderedItem(COrderProduct* line);
  // Scrolls the line's item into view (the added or changed line).
  void ShowOrderedItem(const COrderProduct* line);
  // Takes an item out of the list (its line may be freed already).
  void DeleteOrderedItem(void* item);
  void DeleteAllOrderedItems();

  // For the view and tests: the skin handles of the controls.
  void* GetCategoryBar() const { return m_hCategories; }
  void* GetSubCategoryBar() const { return m_hSubCategories; }
  void* GetProductGrid() const { return m_hProducts; }
  void* GetOrderedList() const { return m_hOrdered; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  afx_msg void OnCategoryChanged(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnSubCategoryChanged(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnTileClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnTileDeleted(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnOrderedDblClick(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnOrderedSelChanged(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnOrderedCmdUI(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnOrderedCommand(NMHDR* pNotify, LRESULT* pResult);
  afx_msg LRESULT OnItemAction(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  // Empties the product grid, then frees the tiles' product copies.
  void DeleteAllTiles();
  // The line of the order whose item this is (looked up, never trusted from item data).
  COrderProduct* LineOfItem(void* item) const;
  COrderProduct* LineById(UINT id) const;
  void ShowItem(COrderProduct* line, void* item);
  UINT BusinessId() const;

  COrderLineActions* m_pOrderView = nullptr;  // the view that holds the panel
  void* m_hCategories = nullptr;              // 1055
  void* m_hSubCategories = nullptr;           // 1056
  void* m_hProducts = nullptr;                // 1057
  void* m_hOrdered = nullptr;                 // 1013
  UINT m_nTopCategory = 0;                    // the top category whose sub-categories are shown
  UINT m_nCategory = 0;                       // the category whose products are shown (0 none)
  CItemDataStore<CProduct> m_products;        // the tiles' product copies
};
