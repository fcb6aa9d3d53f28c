// The container of a control window's items: the "layout" group its items
// are added to, or the realtime layout of scroll mode 2.
#include <memory>

#include "skin/elements/layout_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/layout_instances.h"
#include "skin/window/ctrlbase/ctrl_base.h"

CQVSDrawElementInst* CQVSCtrlBase::AddItemContainer(std::initializer_list<ContainerProp> props,
                                                    std::initializer_list<ContainerProp> realtimeProps) {
  if (m_pInstance == nullptr) return nullptr;
  auto def = std::make_unique<CQVSDrawElementLineLearLayout>(0, GetSkinSet());
  def->SetIdText(L"layout");
  def->SetNameText(L"layout");
  def->PutPropText(L"left", L"0", L"API", nullptr);
  def->PutPropText(L"top", L"0", L"API", nullptr);
  for (const ContainerProp& prop : props) def->PutPropText(prop.name, prop.value, L"API", nullptr);
  std::unique_ptr<CQVSDrawElementInst> container;
  if (GetScrollMode() == 2) {
    for (const ContainerProp& prop : realtimeProps) def->PutPropText(prop.name, prop.value, L"API", nullptr);
    def->PutPropText(L"width", L"0", L"API", nullptr);
    def->PutPropText(L"height", L"0", L"API", nullptr);
    // The layout takes a copy of the definition and deletes this one with itself.
    CQVSDrawElementLineLearLayout* given = def.get();
    container = std::make_unique<CQVSCtrlRealtimeLayout>(given, GetSkinCtrl(), m_pInstance, std::move(def));
  } else {
    def->PutPropText(L"right", L"default:right,0", L"API", nullptr);
    def->PutPropText(L"autoheight", L"true", L"API", nullptr);
    container =
        std::make_unique<CQVSDrawElementLineLearLayoutInst>(def.get(), GetSkinCtrl(), m_pInstance, nullptr);
  }
  return m_pInstance->AddChildInstance(std::move(container), nullptr, TRUE);
}
