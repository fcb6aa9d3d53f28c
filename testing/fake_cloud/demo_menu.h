// The demo restaurant's menu: four categories and thirty dishes and drinks
// with Chinese names, pinyin, prices in fen and their options, and a set meal
// of three of them.
#pragma once

#include <vector>

#include "testing/fake_cloud/demo_records.h"

namespace pelk::testing::demo {

std::vector<Record> MenuProducts(long now);
// Each category lists the GUIDs of its products in menu order; a set meal's
// parts are a hidden category of its name.
std::vector<Record> MenuCategories(long now);

}  // namespace pelk::testing::demo
