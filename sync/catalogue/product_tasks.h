// The product catalogue: CProductTask turns one product object of the cloud
// into rows of products, attributes and options and fetches the product's
// image; CListProductTask downloads the whole list page by page.
#pragma once

#include <unordered_set>
#include <vector>

#include "data/records/product.h"
#include "sync/calls/page_list_task.h"
#include "sync/calls/sync_task.h"
#include "sync/calls/task_params.h"

// What a product task keeps in its row: the product and its image address.
struct tagPRODUCT_TASK_PARAMS {
  UINT pid = 0;
  CString imageUrl;
};
#define PELK_PRODUCT_TASK_PARAMS(PARAM) PARAM(pid, PARAM_KEPT) PARAM(imageUrl, PARAM_KEPT)

// Base of the product list; keeps pid and imageUrl in its row. Its reader writes
// a product with its attributes and options in one transaction, all or nothing.
class CProductTask : public TSyncTaskKind<CProductTask, CSyncTask> {
  DECLARE_SYNC_TASK(CProductTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"SyncListProduct"};

  using TSyncTaskKind::TSyncTaskKind;
  CProductTask() = default;
  CProductTask(UINT bid, UINT pid);

  void Init() override;
  DECLARE_TASK_PARAMS()

  // Stores one product object (a Json::Value) into target, or m_product when
  // null: the product, then its attributes and options, in one transaction
  // (a savepoint inside the product list's page) committed before the image is
  // fetched. The product's own result: 0, or the code of the first write that
  // failed (then nothing of it is kept).
  DWORD ParserUpdateProduct(const void* value, CProduct* target, CTransferProtocol* p);
  // Fetches the image of m_product (id, pImage as the file name, may be
  // empty, pImageUrl) into the product image folder; the result of storing pImage.
  DWORD GetProductImage(CTransferProtocol* p);
  // Fetches the images missing on disk of every product of the business but
  // those in settled (their file was found or fetched by this run); 0.
  DWORD GetAllProductImages(CTransferProtocol* p, const std::unordered_set<UINT>* settled = nullptr);
  // 0 when the reply is no JSON document (the image), 1 for a JSON document
  // without an error code, else the converted server error.
  DWORD ParserGetImageResponse(CTransferProtocol* p);

  tagPRODUCT_TASK_PARAMS m_params;
  // The product being stored or whose image is fetched; a task starts with
  // the one of its parameters.
  CProduct m_product;
  int m_bUseLocalPrice = 0;

 protected:
  DWORD OnParamsLoaded(DWORD result) override;
  // While set, ParserUpdateProduct queues a missing image (id and address)
  // here instead of fetching it, for FetchQueuedImages after the page.
  std::vector<CProduct>* m_pImageQueue = nullptr;
  // While set, ParserUpdateProduct adds the id of a product whose image file
  // is in place under its stored name.
  std::unordered_set<UINT>* m_pSettledImages = nullptr;
  // Fetches the queued images (emptying the queue) and adds the id and file
  // name of each that arrived to names, for StoreImageNames.
  void FetchQueuedImages(CTransferProtocol* p, std::vector<CProduct>& queue, std::vector<CProduct>& names);
  // Writes the image names (emptying them) inside the transaction open on this
  // thread, else in one of their own, adding the products that have their
  // file to written when given; a failure keeps none and is logged.
  DWORD StoreImageNames(std::vector<CProduct>& names, std::vector<UINT>* written = nullptr);

  DWORD OnStartUpload(CTransferProtocol*) override { return 20; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}

 private:
  DWORD WriteProductRows(const void* value, CProduct& product, bool isNew, UINT price, int stock);
  // Under a row just added (ids are never reused) nothing can be found yet:
  // only a name met earlier in the same list is looked up.
  DWORD WriteAttributes(const void* attributes, UINT productId, bool productIsNew);
  DWORD WriteOptions(const void* options, UINT productId, UINT attributeId, bool attributeIsNew);
  // GetProductImage without the row write: m_product.pImage takes the name
  // stored; stored is false when there is nothing to write (no address).
  DWORD FetchProductImage(CTransferProtocol* p, bool& stored);
};

// Asks the cloud's products page by page (with the station's prices when m_sid
// is set), stores each page in one transaction and then fetches its images,
// whose names go into the next page's transaction (the last page's into one
// of their own).
// Keeps pid and imageUrl of its base, never m_sid. A failed page keeps nothing
// of that page and leaves the product mark where it was.
class CListProductTask : public TSyncListTask<CListProductTask, CProductTask> {
  DECLARE_SYNC_TASK(CListProductTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"SyncListProduct", .isSend = 0};

  using TSyncListTask::TSyncListTask;
  CListProductTask() = default;
  CListProductTask(UINT bid, UINT uid, UINT sid);

  void Init() override;

  UINT m_sid = 0;  // local station whose products are listed; 0: none

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;

 private:
  DWORD ReadStation();
  DWORD JudgePage(CTransferProtocol* p, Json::Value& root);
  // Commits the page's transaction, if one is open, then fetches the page's
  // images; a failed commit keeps nothing of the page (nor the image names
  // written with it, fetched again by the image pass) and clears all-stored.
  DWORD EndPage(CTransferProtocol* p);

  bool m_bPageOpen = false;
  std::vector<CProduct> m_pageImages;
  // The names of the images fetched after the last commit, written with the
  // next page's products: one commit a page.
  std::vector<CProduct> m_imageNames;
  // The products of names written in the open page's transaction, settled once it commits.
  std::vector<UINT> m_namedInPage;
  // The products whose image this run found in place or fetched and named:
  // the image pass after the list leaves them alone, so it costs the run
  // nothing for what the list already went through.
  std::unordered_set<UINT> m_settledImages;
  BOOL m_bPageJudged = FALSE;
  UINT m_nStationRid = 0;
  CString m_strStationGuid;
};
