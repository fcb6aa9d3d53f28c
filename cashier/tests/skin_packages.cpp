/*
 * Loads the till's two packages into one skin set and turns each failing engine call into a line
 * of text. TillDocuments says what to load and TillPackageFolder where from; LoadSkinDocuments
 * then makes the calls. The main document has to come first, because it creates the set the others
 * are added to.
 */
#include "cashier/tests/skin_packages.h"

#include "cashier/skin_ids/skin_documents.h"
#include "cashier/tests/breach.h"
#include "platform/win/path_encoding.h"
#include "skin/api/qvs_api.h"

namespace cashier::skin_tests {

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
  // Without a set there is nothing to add to, so this failure is returned alone.
  if (int code = qvsLoadSkin(main.c_str(), 1, skin, docs.mainDocument.c_str()); code != QVS_OK) {
    fail("qvsLoadSkin", docs.mainPackage + L"/" + docs.mainDocument, code);
    return failures;
  }
  // A failure here does not stop the loop, so one run reports every document that is broken.
  for (const std::wstring& doc : docs.documents)
    if (int code = qvsAddSkinResource(*skin, main.c_str(), 1, doc.c_str()); code != QVS_OK)
      fail("qvsAddSkinResource", doc, code);
  const std::wstring style = docs.folder + L"/" + docs.stylePackage;
  if (int code = qvsAddSkinResource(*skin, style.c_str(), 1, docs.styleDocument.c_str()); code != QVS_OK)
    fail("qvsAddSkinResource", docs.stylePackage + L"/" + docs.styleDocument, code);
  return failures;
}

std::wstring TillPackageFolder() { return win::WidePath(CASHIER_SKIN_PACKAGES); }

}  // namespace cashier::skin_tests
