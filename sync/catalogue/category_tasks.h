// The product categories: the category list, each category's products in
// display order, and afterwards the link from each product to the category of
// its meal name.
#pragma once

#include "data/records/product_category.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"

// Asks the cloud's product categories page by page and adds or updates each;
// run directly, never stored. A failed page leaves the categories stored before
// it and the category mark where it was.
class CListCategoryTask : public TSyncListTask<CListCategoryTask, CSyncTask> {
  DECLARE_SYNC_TASK(CListCategoryTask)

 public:
  // Stored under the product list's kind: it only ever runs as a started sync step.
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"SyncListProduct", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListCategoryTask() = default;

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

 private:
  DWORD JudgePage(CTransferProtocol* p, Json::Value& root);
  // Marks the categories without a cloud id deleted once a page is stored.
  void EndPage();
  DWORD StoreCategory(const Json::Value& item);
  // The parent named by text, made when missing; 0 when none.
  DWORD ResolveParent(const CString& name, UINT& parentId);
  void StoreCategoryProducts(const Json::Value& item, UINT categoryId);
  void LinkMealCategories();

  BOOL m_bPageOpen = FALSE;
};
