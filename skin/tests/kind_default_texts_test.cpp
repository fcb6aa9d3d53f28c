// The kinds' type and tag names and the default names their data starts with
// are one text shared by every object made: a write through one object,
// whether it replaces the text or changes it in place, changes that object only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "skin/ctrlskins/button_skin.h"
#include "skin/ctrlskins/combobox_skin.h"
#include "skin/ctrlskins/dialog_skin.h"
#include "skin/ctrlskins/edit_skin.h"
#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/model/skin_set.h"

namespace {

struct Row {
  const char* what;
  const wchar_t* text;  // the default every new object has
  // Makes an object, kept alive in `made`, and gives the member that starts from the default.
  std::function<CQVString*(CQVSSet*, std::vector<std::shared_ptr<void>>*)> make;
};

template <class T, class... Args>
T* Keep(std::vector<std::shared_ptr<void>>* made, Args&&... args) {
  auto object = std::make_shared<T>(std::forward<Args>(args)...);
  made->push_back(object);
  return object.get();
}

const Row kRows[] = {
    {"a dialog info's type", L"dialog",
     [](CQVSSet* set, auto* made) { return &Keep<CQVSDialog>(made, set->NextObjId(1), set)->m_strType; }},
    {"an edit info's type", L"edit",
     [](CQVSSet* set, auto* made) { return &Keep<CQVSEdit>(made, set->NextObjId(1), set)->m_strType; }},
    {"a button element's tag", L"button",
     [](CQVSSet* set, auto* made) {
       return &Keep<CQVSDrawElementButton>(made, set->NextObjId(1), set)->m_strTagName;
     }},
    {"an edit element's password character", L"*",
     [](CQVSSet* set, auto* made) {
       return &Keep<CQVSDrawElementEditCtrl>(made, set->NextObjId(1), set)->m_strPasswordChar;
     }},
    {"a tool-bar item's text element", L"text",
     [](CQVSSet*, auto* made) { return &Keep<CQVSToolbarItemInfo>(made)->m_strTextElement; }},
};

TEST(KindDefaultTextsTest, AWriteThroughOneObjectLeavesTheOthersDefault) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    CQVSSet set;
    std::vector<std::shared_ptr<void>> made;
    CQVString* replaced = row.make(&set, &made);
    CQVString* changedInPlace = row.make(&set, &made);
    CQVString* kept = row.make(&set, &made);
    ASSERT_STREQ(replaced->GetString(), row.text);
    replaced->Assign(L"other");
    changedInPlace->Replace(row.text[0], L'#');
    changedInPlace->AppendChars(1, L"!");
    EXPECT_STREQ(replaced->GetString(), L"other");
    EXPECT_NE(changedInPlace->GetString()[0], row.text[0]);
    EXPECT_STREQ(kept->GetString(), row.text);
    EXPECT_STREQ(row.make(&set, &made)->GetString(), row.text);
  }
}

// A combo box element's tag follows its combo type; the other's stays.
TEST(KindDefaultTextsTest, AComboBoxTagFollowsItsOwnType) {
  CQVSSet set;
  CQVSDrawElementCombobox dropDown(set.NextObjId(1), &set), plain(set.NextObjId(1), &set);
  dropDown.m_nComboType = QVS_COMBO_DROPDOWNLIST;
  dropDown.UpdateTagName();
  EXPECT_STREQ(dropDown.GetTagName().GetString(), L"comboboxdropdown");
  EXPECT_STREQ(plain.GetTagName().GetString(), L"combobox");
  EXPECT_STREQ(CQVSDrawElementCombobox(set.NextObjId(1), &set).GetTagName().GetString(), L"combobox");
}

}  // namespace
