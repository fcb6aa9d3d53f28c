#include "cashier/tests/skin_packages.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cashier/skin_ids/skin_documents.h"
#include "cashier/tests/breach.h"
#include "platform/win/path_encoding.h"
#include "skin/api/qvs_api.h"
#include "skin/tests/packed_skin_writer.h"

namespace cashier::skin_tests {

namespace fs = std::filesystem;

SkinDocuments TillDocuments(const std::wstring& folder) {
  using namespace cashier::skin_ids;
  SkinDocuments docs{folder, kCashierPackage, kCashierMainDocument, {}, kStylePackage, kStyleDocument};
  for (const wchar_t* doc : kCashierDocuments) docs.documents.emplace_back(doc);
  return docs;
}

std::vector<std::string> LoadSkinDocuments(const SkinDocuments& docs, void** skin) {
  std::vector<std::string> failures;
  auto fail = [&](const char* call, const std::wstring& what, int code) {
    failures.push_back(std::string(call) + " " + Narrow(what) + ": " + std::to_string(code));
  };
  const std::wstring main = docs.folder + L"/" + docs.mainPackage;
  *skin = nullptr;
  if (int code = qvsLoadSkin(main.c_str(), 1, skin, docs.mainDocument.c_str()); code != QVS_OK) {
    fail("qvsLoadSkin", docs.mainPackage + L"/" + docs.mainDocument, code);
    return failures;
  }
  for (const std::wstring& doc : docs.documents)
    if (int code = qvsAddSkinResource(*skin, main.c_str(), 1, doc.c_str()); code != QVS_OK)
      fail("qvsAddSkinResource", doc, code);
  const std::wstring style = docs.folder + L"/" + docs.stylePackage;
  if (int code = qvsAddSkinResource(*skin, style.c_str(), 1, docs.styleDocument.c_str()); code != QVS_OK)
    fail("qvsAddSkinResource", docs.stylePackage + L"/" + docs.styleDocument, code);
  return failures;
}

bool PackFolder(const std::string& sources, const std::string& package, std::string* error) {
  std::error_code ec;
  packed_skin::Streams streams;
  for (fs::recursive_directory_iterator it(sources, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    streams.emplace_back(fs::relative(it->path(), sources).generic_string(),
                         std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  if (ec || streams.empty()) {
    *error = "cannot read " + sources + (ec ? ": " + ec.message() : ": empty");
    return false;
  }
  packed_skin::WritePackedSkin(package, streams);
  if (!fs::exists(package)) {
    *error = "cannot write " + package;
    return false;
  }
  return true;
}

std::wstring TillPackageFolder(const std::string& scratch) {
#ifdef CASHIER_SKIN_PACKAGES
  (void)scratch;
  return win::WidePath(CASHIER_SKIN_PACKAGES);
#else
  fs::create_directories(scratch);
  std::string error;
  const std::string sources = CASHIER_SKIN_SOURCES;
  if (!PackFolder(sources + "/pelkcashier", scratch + "/" + win::NativePath(skin_ids::kCashierPackage),
                  &error) ||
      !PackFolder(sources + "/qqstyle", scratch + "/" + win::NativePath(skin_ids::kStylePackage), &error))
    ADD_FAILURE() << error;
  return win::WidePath(scratch);
#endif
}

}  // namespace cashier::skin_tests
