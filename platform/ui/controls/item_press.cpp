// A list's last left press and what the second press of a double click, or
// its release, meets.
#include "platform/ui/controls/item_press.h"

namespace ui::controls {

void ItemPress::Land(const ItemPlace* place) {
  pressed_ = place != nullptr;
  lost_ = false;
  place_ = place != nullptr ? *place : ItemPlace{};
}

SecondPress ItemPress::Second(bool onFirst, const ItemPlace* now) const {
  // After a press on no item the second is a press like it.
  if (!pressed_) return SecondPress::kOtherItem;
  if (lost_ || now == nullptr || now->order != place_.order || !EqualRect(&now->area, &place_.area))
    return SecondPress::kNothing;
  return onFirst ? SecondPress::kSameItem : SecondPress::kOtherItem;
}

bool ItemPress::ReleaseMeets(bool onItem, bool onFirst, const ItemPlace* now) const {
  if (!pressed_) return !onItem;
  return Second(onFirst, now) == SecondPress::kSameItem;
}

}  // namespace ui::controls
