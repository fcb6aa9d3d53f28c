// FindObjectId over 10,000 colour resources registered in a skin set, beside a
// std::unordered_map lookup of the same keys: the cost of the set's '#'
// handling, name table and object-map check over a plain hash look-up.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "skin/loader/skin_xml.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"

namespace {

constexpr int kObjects = 10000;

std::vector<std::wstring> Names() {
  std::vector<std::wstring> names;
  for (int i = 0; i < kObjects; ++i) names.push_back(L"colour_" + std::to_wstring(i));
  return names;
}

void BM_SetFindObjectId(benchmark::State& state) {
  CQVSSet set;
  const std::vector<std::wstring> names = Names();
  for (const std::wstring& name : names) {
    auto* colour = new CQVSResColor(set.NextObjId(1), &set);
    colour->SetIdText(name.c_str());
    set.GetTempXML()->AddObject(colour);
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(set.FindObjectId(2, names[i].c_str()));
    if (++i == names.size()) i = 0;
  }
}
BENCHMARK(BM_SetFindObjectId);

void BM_UnorderedMapFind(benchmark::State& state) {
  const std::vector<std::wstring> names = Names();
  std::unordered_map<std::wstring, DWORD> map;
  for (int k = 0; k < kObjects; ++k) map[names[k]] = 0x10001 + k;
  size_t i = 0;
  for (auto _ : state) {
    auto it = map.find(names[i]);
    benchmark::DoNotOptimize(it);
    if (++i == names.size()) i = 0;
  }
}
BENCHMARK(BM_UnorderedMapFind);

}  // namespace

BENCHMARK_MAIN();
