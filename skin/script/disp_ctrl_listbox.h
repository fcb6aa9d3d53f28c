// The script object of the engine's list box ("skinListBox"): its items by
// id (added at either end, deleted, read and changed: texts, images, data,
// properties) and their count.
#pragma once

#include "skin/script/disp_ctrl.h"

class CQVSListBox;
class CQVSListBoxItem;

class CQVSDispListBox : public CQVSDispCtrl {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispListBox(CQVSListBox* owner);
  const wchar_t* GetTypeName() const override { return L"skinListBox"; }
  // Runs "UIDeleteItem" carried from another thread; other calls go to the base.
  int ExecuteUIMethod(CQVSDispMethod* method) override;

  IDispatch* JSAddItem(const wchar_t* id, const wchar_t* text, const wchar_t* icon, const wchar_t* templ);
  IDispatch* JSAddItemHead(const wchar_t* id, const wchar_t* text, const wchar_t* icon, const wchar_t* templ);
  IDispatch* JSAddItemHeadEx(const wchar_t* id, const wchar_t* templ, const wchar_t* textPart,
                             const wchar_t* text, const wchar_t* imagePart, const wchar_t* image,
                             const wchar_t* command, const wchar_t* tooltip);
  QVS_DISP_DECLARE_ITEM_MEMBERS()
  LONG JSGetItemData(const wchar_t* id);
  LONG JSSetItemData(const wchar_t* id, LONG data);
  LONG JSGetCount();
  void JSSetCount(LONG count);

 private:
  // The list box while the object has its proxy, else null.
  CQVSListBox* ListBox() const;
  // The listed item of an id, or null (a missing one logged under `method`).
  CQVSListBoxItem* ItemById(const wchar_t* method, const wchar_t* id);
  // The insertion shared by the three add members: the item's element
  // object, or null (logged).
  IDispatch* Insert(const wchar_t* method, const wchar_t* templ, bool head, const wchar_t* id,
                    const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart,
                    const wchar_t* image, const wchar_t* command, const wchar_t* tooltip);
};
