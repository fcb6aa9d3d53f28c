// The till's skin packages for the tests: where the build put them, and
// loading them through the engine's exports in the till's order.
#pragma once

#include <string>
#include <vector>

namespace cashier::skin_tests {

// What a skin is loaded from: the main package and document, the documents
// added from it, then the style package and its document.
struct SkinDocuments {
  std::wstring folder;
  std::wstring mainPackage;
  std::wstring mainDocument;
  std::vector<std::wstring> documents;
  std::wstring stylePackage;
  std::wstring styleDocument;
};

// The till's documents (skin_documents.h) in `folder`.
SkinDocuments TillDocuments(const std::wstring& folder);

// Loads as the till does: qvsLoadSkin(main package, 1, &skin, main document),
// qvsAddSkinResource for each further document, then the style package.
// Returns one line per call that failed ("qvsAddSkinResource order.xml: 3");
// *skin is the set when the first call succeeded.
std::vector<std::string> LoadSkinDocuments(const SkinDocuments& docs, void** skin);

// The folder of the packages the build made ("pelkcashier.db", "qqstyle.db").
std::wstring TillPackageFolder();

}  // namespace cashier::skin_tests
