// Where a list's last left press landed, kept past its release, for the
// second press of a double click. On the same item, still where it stood, it
// is a double click; on another item while the first stands where it stood, a
// press like the first (quick taps on two neighbouring rows are one on each).
// When the first press's item has gone or moved since (the lines below a
// deleted line move up under the finger; the list was sorted, reloaded or
// scrolled) the finger no longer points at what it aimed at: the press
// reaches no item. Every list that decides double clicks keeps one. The
// release of a press is judged the same way: it clicks only on the item
// pressed, still where it stood.
#pragma once

#include "platform/win/geometry.h"

namespace ui::controls {

// Where an item stands: its place in the list's order and its rectangle, in
// the coordinates of the list's mouse messages.
struct ItemPlace {
  int order = -1;
  RECT area{};
};

// What the second press of a double click meets.
enum class SecondPress {
  kSameItem,   // a double click on it
  kOtherItem,  // a press like the first
  kNothing,    // no item: no click, no selection, no double click
};

class ItemPress {
 public:
  // A left press landed on the item standing at `place`; null: on none.
  void Land(const ItemPlace* place);
  // The item pressed was removed, or a change of the whole list moved it.
  void Lose() { lost_ = pressed_; }
  // Lists whose items are their positions: an item inserted or removed at
  // `order` moves the item pressed when that stood there or after it.
  void Shifted(int order) {
    if (order <= place_.order) Lose();
  }
  // The position of the item pressed: -1 when the press landed on none or
  // the item is lost.
  int Order() const { return pressed_ && !lost_ ? place_.order : -1; }
  // The second press landed on the first press's item (`onFirst`), which
  // stands at `now` (null: it has gone).
  SecondPress Second(bool onFirst, const ItemPlace* now) const;
  // The release of the last press landed on an item (`onItem`), the one
  // pressed (`onFirst`), which stands at `now` (null: it has gone). It meets
  // the press on the item pressed, still where it stood, or on no item after
  // a press on none; any other release is off the press and clicks nothing
  // (the list changed under the finger, or it slid onto another item).
  bool ReleaseMeets(bool onItem, bool onFirst, const ItemPlace* now) const;
  // Lists whose items are their positions: the second press landed on
  // `under` (-1: on none); `areaOf(order)` is where an item stands now.
  template <class AreaOf>
  SecondPress SecondAt(int under, AreaOf areaOf) const {
    const int first = Order();
    if (first < 0) return Second(false, nullptr);
    const ItemPlace now{first, areaOf(first)};
    return Second(under == first, &now);
  }

 private:
  bool pressed_ = false;
  bool lost_ = false;
  ItemPlace place_;
};

}  // namespace ui::controls
