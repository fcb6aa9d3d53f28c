/*
 * Builds the menu's products and categories from the constant tables below. A product's id is its
 * position: dishes count up from kFirstProductId and set meals follow on. MenuProducts,
 * MenuCategories and DishId each do this counting for themselves, and categories refer to products
 * by the GUID made from the id. A change to the counting in one must therefore be made in the
 * others, or categories will list GUIDs that belong to other products or to none.
 */
#include "testing/fake_cloud/demo_menu.h"

#include <iterator>
#include <string>

namespace pelk::testing::demo {
namespace {

// Passed to DemoGuid with the id; products and categories must use the same value for their GUIDs
// to agree.
constexpr unsigned kProductGuid = 6;
constexpr unsigned kFirstProductId = 101;
constexpr int kStartStock = 100;

// In menu order: the touch panel lists categories by their index, highest first,
// so the first category gets the highest index.
const char* const kCategories[] = {"热菜", "凉菜", "主食", "饮品"};

// Options of a dish, by letter: S spiciness, P portion, N noodles, F filling,
// T temperature, W sweetness.
struct Dish {
  const char* name;
  const char* pinyin;
  const char* initials;
  int price;  // fen
  // Position in kCategories; a number outside it would leave the dish in no category.
  int category;
  const char* unit;
  // One letter per option set, in the order the attributes appear; a letter without a set in
  // kOptionSets adds nothing.
  const char* options;
};

// Row order fixes ids, codes and barcodes, so a row inserted in the middle shifts those of the
// dishes after it. Names must be unique, because DishId stops at the first match.
const Dish kDishes[] = {
    {"宫保鸡丁", "gongbaojiding", "gbjd", 3800, 0, "份", "SP"},
    {"鱼香肉丝", "yuxiangrousi", "yxrs", 3200, 0, "份", "SP"},
    {"麻婆豆腐", "mapodoufu", "mpdf", 2200, 0, "份", "S"},
    {"回锅肉", "huiguorou", "hgr", 3600, 0, "份", "SP"},
    {"水煮鱼", "shuizhuyu", "szy", 6800, 0, "份", "SP"},
    {"红烧排骨", "hongshaopaigu", "hspg", 5800, 0, "份", "P"},
    {"干煸四季豆", "ganbiansijidou", "gbsjd", 2600, 0, "份", "S"},
    {"番茄炒蛋", "fanqiechaodan", "fqcd", 2200, 0, "份", "P"},
    {"糖醋里脊", "tangculiji", "tclj", 4200, 0, "份", "P"},
    {"地三鲜", "disanxian", "dsx", 2400, 0, "份", ""},
    {"拍黄瓜", "paihuanggua", "phg", 1200, 1, "份", "S"},
    {"凉拌木耳", "liangbanmuer", "lbme", 1600, 1, "份", "S"},
    {"夫妻肺片", "fuqifeipian", "fqfp", 3200, 1, "份", "S"},
    {"口水鸡", "koushuiji", "ksj", 3600, 1, "份", "S"},
    {"皮蛋豆腐", "pidandoufu", "pddf", 1400, 1, "份", ""},
    {"凉拌海带丝", "liangbanhaidaisi", "lbhds", 1200, 1, "份", ""},
    {"米饭", "mifan", "mf", 300, 2, "碗", ""},
    {"蛋炒饭", "danchaofan", "dcf", 1800, 2, "份", "P"},
    {"扬州炒饭", "yangzhouchaofan", "yzcf", 2200, 2, "份", "P"},
    {"牛肉面", "niuroumian", "nrm", 2800, 2, "碗", "SN"},
    {"炸酱面", "zhajiangmian", "zjm", 2200, 2, "碗", "N"},
    {"水饺", "shuijiao", "sj", 2000, 2, "份", "F"},
    {"葱油饼", "congyoubing", "cyb", 1000, 2, "张", ""},
    {"酸梅汤", "suanmeitang", "smt", 800, 3, "杯", "TW"},
    {"鲜榨橙汁", "xianzhachengzhi", "xzcz", 1800, 3, "杯", "TW"},
    {"豆浆", "doujiang", "dj", 600, 3, "杯", "TW"},
    {"矿泉水", "kuangquanshui", "kqs", 300, 3, "瓶", ""},
    {"绿茶", "lvcha", "lc", 1000, 3, "壶", "T"},
    {"柠檬水", "ningmengshui", "nms", 800, 3, "杯", "TW"},
    {"啤酒", "pijiu", "pj", 1000, 3, "瓶", "T"},
};

// Set meals: a dish of their own (the meal's price, in a menu category) whose
// parts are the products of a hidden category of the meal's name, as the
// cloud links them ("mealName"). The parts cost nothing on the order.
struct SetMeal {
  Dish dish;                       // the meal as a dish of the menu (no options)
  // Spelled exactly as in kDishes; DishId gives 0 for another name, and the part's GUID would
  // match no product.
  std::vector<const char*> parts;  // dishes of the menu
};

const SetMeal kSetMeals[] = {
    {{"单人套餐", "danrentaocan", "drtc", 3000, 2, "份", ""}, {"番茄炒蛋", "米饭", "豆浆"}},
};

constexpr int kMealCategoryType = 1;  // not shown among the menu's categories

struct Choice {
  const char* name;
  int price;  // fen added to the dish
};

// letter ties a set to Dish::options, and the order of choices fixes the "value" of each option.
struct OptionSet {
  char letter;
  const char* display;
  const char* name;
  std::vector<Choice> choices;
};

const OptionSet kOptionSets[] = {
    {'S', "辣度", "spicy", {{"不辣", 0}, {"微辣", 0}, {"中辣", 0}, {"特辣", 0}}},
    {'P', "份量", "portion", {{"标准", 0}, {"大份", 1000}}},
    {'N', "面量", "noodles", {{"标准", 0}, {"加面", 300}}},
    {'F', "馅料", "filling", {{"猪肉白菜", 0}, {"韭菜鸡蛋", 0}, {"三鲜", 400}}},
    {'T', "温度", "temperature", {{"常温", 0}, {"加冰", 0}, {"热饮", 0}}},
    {'W', "甜度", "sweetness", {{"正常糖", 0}, {"少糖", 0}, {"无糖", 0}}},
};

// An in-store EAN-13 (prefix 20) with its check digit.
std::string Barcode(const std::string& code) {
  // Eight digits plus the code must make twelve, so the code has to be four digits long.
  std::string digits = "20000000" + code;
  int sum = 0;
  // Weights alternate 1 and 3 from the left. Code "1001" gives 200000001001, whose sum is 2 + 1 +
  // 3 = 6, so the check digit is 4.
  for (size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * (i % 2 ? 3 : 1);
  // The outer % 10 turns 10 into 0 when the sum is already a multiple of ten.
  return digits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

Json::Value Attributes(const char* letters) {
  Json::Value attributes(Json::arrayValue);
  // Going by letters first, not by sets, keeps the dish's own order: "TW" gives temperature, then
  // sweetness.
  for (const char* letter = letters; *letter; ++letter) {
    for (const OptionSet& set : kOptionSets) {
      if (set.letter != *letter) continue;
      Json::Value attribute(Json::objectValue);
      attribute["display"] = set.display;
      attribute["name"] = set.name;
      attribute["selectable"] = 1;
      // The size before the append is this attribute's position, so "SP" numbers spiciness 0 and
      // portion 1.
      attribute["index"] = static_cast<int>(attributes.size());
      Json::Value options(Json::arrayValue);
      for (size_t i = 0; i < set.choices.size(); ++i) {
        Json::Value option(Json::objectValue);
        option["name"] = set.choices[i].name;
        // The value is the choice's position as text: "大份" has value "1" and adds 1000 fen.
        option["value"] = std::to_string(i);
        option["price"] = set.choices[i].price;
        options.append(option);
      }
      attribute["options"] = options;
      attributes.append(attribute);
    }
  }
  return attributes;
}

// Finds a dish's id by counting rows as MenuProducts does: "米饭" is the seventeenth row, so 117.
// Set meals are not searched, so a meal cannot be part of another meal.
unsigned DishId(const char* name) {
  unsigned id = kFirstProductId;
  for (const Dish& dish : kDishes) {
    if (std::string(dish.name) == name) return id;
    ++id;
  }
  return 0;
}

Json::Value Product(unsigned id, unsigned index, const char* name, const char* pinyin, const char* initials,
                    int price, const char* unit) {
  // Codes keep the four digits Barcode needs while index is at most 8999.
  const std::string code = std::to_string(1000 + index);
  Json::Value p(Json::objectValue);
  p["id"] = id;
  p["guid"] = DemoGuid(kProductGuid, id);
  p["delete"] = 0;
  p["name"] = name;
  p["longName"] = name;
  p["pinyin"] = pinyin;
  p["shortPinyin"] = initials;
  p["code"] = code;
  p["barcode"] = Barcode(code);
  p["unit"] = unit;
  p["stockUnit"] = unit;
  p["stockMode"] = 0;
  p["enableWeight"] = 0;
  p["price"] = price;
  p["stock"] = kStartStock;
  return p;
}

}  // namespace

std::vector<Record> MenuProducts(long now) {
  std::vector<Record> products;
  unsigned index = 0;
  for (const Dish& dish : kDishes) {
    // index goes up here, before Product reads it: the first dish has id 101 but index 1, hence
    // code "1001".
    const unsigned id = kFirstProductId + index++;
    Json::Value p = Product(id, index, dish.name, dish.pinyin, dish.initials, dish.price, dish.unit);
    p["attributes"] = Attributes(dish.options);
    products.push_back(Record{p, now, false});
  }
  for (const SetMeal& meal : kSetMeals) {
    // Counting goes on from the dishes: after thirty of them the first meal has id 131 and code
    // "1031".
    const unsigned id = kFirstProductId + index++;
    const Dish& dish = meal.dish;
    Json::Value p = Product(id, index, dish.name, dish.pinyin, dish.initials, dish.price, dish.unit);
    p["attributes"] = Json::Value(Json::arrayValue);
    // The same text as the name of the hidden category in MenuCategories, which links the meal to
    // its parts.
    p["mealName"] = dish.name;
    products.push_back(Record{p, now, false});
  }
  return products;
}

std::vector<Record> MenuCategories(long now) {
  std::vector<Record> categories;
  // The id MenuProducts gives the first set meal: 101 + 30 = 131.
  const unsigned firstMeal = kFirstProductId + static_cast<unsigned>(std::size(kDishes));
  for (int c = 0; c < static_cast<int>(std::size(kCategories)); ++c) {
    Json::Value guids(Json::arrayValue);
    unsigned index = 0;
    for (const Dish& dish : kDishes) {
      // Dishes of other categories are counted too, since the id depends on the row in the whole
      // table.
      const unsigned id = kFirstProductId + index++;
      if (dish.category == c) guids.append(DemoGuid(kProductGuid, id));
    }
    // A meal is sold from a visible category as well, listed after that category's dishes.
    for (size_t m = 0; m < std::size(kSetMeals); ++m)
      if (kSetMeals[m].dish.category == c)
        guids.append(DemoGuid(kProductGuid, firstMeal + static_cast<unsigned>(m)));
    Json::Value category(Json::objectValue);
    category["id"] = c + 1;
    category["type"] = 0;
    category["name"] = kCategories[c];
    // With four categories the indexes run from 3 for the first down to 0 for the last.
    category["index"] = static_cast<int>(std::size(kCategories)) - 1 - c;
    category["disable"] = 0;
    category["hidden"] = 0;
    category["products"] = guids;
    categories.push_back(Record{category, now, false});
  }
  // Starts at the last id used above, so the first hidden category gets 5 and ids stay unique.
  int id = static_cast<int>(std::size(kCategories));
  for (const SetMeal& meal : kSetMeals) {
    Json::Value parts(Json::arrayValue);
    // For the one meal here the parts resolve to ids 108, 117 and 126.
    for (const char* part : meal.parts) parts.append(DemoGuid(kProductGuid, DishId(part)));
    Json::Value category(Json::objectValue);
    category["id"] = ++id;
    category["type"] = kMealCategoryType;
    category["name"] = meal.dish.name;
    category["index"] = id - 1;
    category["disable"] = 0;
    category["hidden"] = 1;
    category["products"] = parts;
    categories.push_back(Record{category, now, false});
  }
  return categories;
}

}  // namespace pelk::testing::demo
