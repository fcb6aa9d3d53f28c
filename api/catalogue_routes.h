// The catalogue for the ordering clients: pages of the current business's
// categories (with the GUIDs of their products) and of its products (with
// prices, stock and their attributes and options). Parameters page (from 1)
// and pagesize (1..100); /category/list also echoes fromDate.
#pragma once

#include "api/client_action.h"

class CClientListCategoryAction : public CClientAction {
  DECLARE_DYNCREATE(CClientListCategoryAction)

 public:
  BOOL Execute() override;
};

class CClientListProductAction : public CClientAction {
  DECLARE_DYNCREATE(CClientListProductAction)

 public:
  BOOL Execute() override;
};

// Records per page of the catalogue and table lists.
constexpr int API_CATALOGUE_PAGE_MAX = 100;
