// The catalogue tests' world: the master-data world with product,
// attribute, option and category rows written and read back, and product and
// category pages served on the fake cloud.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/records/product.h"
#include "data/records/product_attribute.h"
#include "data/records/product_category.h"
#include "data/records/product_category_map.h"
#include "data/records/product_option.h"
#include "sync/tests/master_env.h"

namespace pelk::synctest {

class CatalogueEnv : public MasterEnv {
 public:
  // The product of that GUID with every column (id 0 when there is none).
  CProduct Product(const wchar_t* guid);
  UINT AddProduct(const wchar_t* guid, const wchar_t* name, UINT price, int stock,
                  const wchar_t* imageUrl = L"", const wchar_t* image = L"");
  std::vector<CProductAttribute> Attributes(UINT pid);
  std::vector<CProductOption> Options(UINT attributeId);
  std::vector<CProductCategory> Categories();
  std::vector<CProductCategoryMap> Maps(UINT categoryId);
  CProductCategory Category(const wchar_t* name);
  UINT AddCategory(const wchar_t* name, UINT rid, UINT parentId = 0);
  void SetLocalPrice(int on);
  std::filesystem::path ImageFolder();
  // Serves the pages in order on the product (or category) list path.
  void ServeProducts(const std::vector<std::string>& pages);
  void ServeCategories(const std::vector<std::string>& pages);
};

// One page with its envelope; the items are JSON objects.
std::string ListPage(const char* key, const std::vector<std::string>& items, int fromDate = 900, int page = 1,
                     int total = -1, int pageSize = 20);

}  // namespace pelk::synctest
