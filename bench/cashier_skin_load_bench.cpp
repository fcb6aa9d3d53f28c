// Loading the till's skin as the till does (the main document, the ten area
// documents and the shared style, from the built packages) beside bare pugixml
// parsing the same twelve documents from memory: what the engine's reading,
// resource and window tables cost over the XML parse alone, printed as a
// ratio with its aim. Each load is cold as a till's start is: the engine
// keeps a package it read whole while its file stays unchanged, so between
// loads the packages' modification times move (and back), which the kept
// copies no longer match.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/pair_ratio.h"
#include "cashier/skin_ids/skin_documents.h"
#include "platform/win/path_encoding.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_testing.h"

namespace {

using namespace cashier::skin_ids;

std::wstring BuiltPackage(const wchar_t* name) { return win::WidePath(CASHIER_SKIN_DIR) + L"/" + name; }

// Moves the files' modification times one second on (on an odd turn) or
// back to where they were; false when a file cannot be touched.
bool MoveTimes(const std::vector<std::filesystem::path>& paths,
               const std::vector<std::filesystem::file_time_type>& original, int turn) {
  std::error_code failed;
  for (size_t i = 0; i < paths.size() && !failed; ++i)
    std::filesystem::last_write_time(paths[i], original[i] + std::chrono::seconds(turn % 2), failed);
  return !failed;
}

void BM_LoadCashierSkin(benchmark::State& state) {
  if (!pelk::testing::OpenTestScreen() || qvsInit() != QVS_OK) {
    state.SkipWithError("no screen or no skin engine");
    return;
  }
  const std::wstring main = BuiltPackage(kCashierPackage);
  const std::wstring style = BuiltPackage(kStylePackage);
  const std::vector<std::filesystem::path> packages{win::NativePath(main.c_str()),
                                                    win::NativePath(style.c_str())};
  std::vector<std::filesystem::file_time_type> original;
  std::error_code unread;
  for (const auto& path : packages) original.push_back(std::filesystem::last_write_time(path, unread));
  int turn = 0;
  for (auto _ : state) {
    void* skin = nullptr;
    if (qvsLoadSkin(main.c_str(), 1, &skin, kCashierMainDocument) != QVS_OK) {
      state.SkipWithError("the till's package does not load");
      break;
    }
    for (const wchar_t* document : kCashierDocuments) qvsAddSkinResource(skin, main.c_str(), 1, document);
    qvsAddSkinResource(skin, style.c_str(), 1, kStyleDocument);
    state.PauseTiming();  // loading is measured, not the unloading that makes room for the next
    qvsUnloadSkin(skin);
    const bool moved = MoveTimes(packages, original, ++turn);
    state.ResumeTiming();
    if (!moved) {
      state.SkipWithError("the packages' times cannot be moved");
      break;
    }
  }
  MoveTimes(packages, original, 0);
  qvsCleanup();
}
BENCHMARK(BM_LoadCashierSkin)->Unit(benchmark::kMillisecond);

std::string ReadSource(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void BM_PugixmlParseSameDocuments(benchmark::State& state) {
  const std::string folder = CASHIER_SKIN_SOURCE_DIR;
  std::vector<std::string> documents{
      ReadSource(folder + "/pelkcashier/" + win::NativePath(kCashierMainDocument))};
  for (const wchar_t* document : kCashierDocuments)
    documents.push_back(ReadSource(folder + "/pelkcashier/" + win::NativePath(document)));
  documents.push_back(ReadSource(folder + "/qqstyle/" + win::NativePath(kStyleDocument)));
  for (auto _ : state) {
    for (const std::string& bytes : documents) {
      pugi::xml_document parsed;
      benchmark::DoNotOptimize(parsed.load_buffer(bytes.data(), bytes.size()));
    }
  }
}
BENCHMARK(BM_PugixmlParseSameDocuments)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_ratio::RunPairs(argc, argv, {{"BM_LoadCashierSkin", "BM_PugixmlParseSameDocuments", 10}});
}
