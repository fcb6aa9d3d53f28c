// What the order view's helper panels (the product tiles and the product
// search) ask of the view that holds them. The order view implements it and
// hands itself to each panel, so the panels never include the view's class.
#pragma once

#include "data/records/order.h"
#include "data/records/order_product.h"
#include "platform/afx/afxwin.h"

class COrderLineActions {
 public:
  virtual COrder& GetOrder() = 0;
  // Asks for options or a count where the product needs them, then adds it.
  virtual void PromptAddOrderProduct(UINT pid, int direct) = 0;
  virtual void ShowCurrentProduct(COrderProduct* line) = 0;
  virtual DWORD ChangeProductCount(COrderProduct* line, int count) = 0;
  virtual DWORD PromptChangeOrderProduct(COrderProduct* line) = 0;
  virtual DWORD RemoveOrderProduct(COrderProduct* line, int save) = 0;
  // Gives the keys back to the product edit.
  virtual void FocusProductEdit() = 0;

 protected:
  ~COrderLineActions() = default;
};
