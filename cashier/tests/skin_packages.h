// The till's skin packages for the tests: where they are (the build's, or
// packed from the document sources when the build has none) and loading them
// through the engine's exports in the till's order.
#pragma once

#include <span>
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

// Writes a package: every file under `sources` as a stream by its path below it.
bool PackFolder(const std::string& sources, const std::string& package, std::string* error);

// The folder of the built packages; where the build makes none, the sources
// packed into `scratch` (created) the same way.
std::wstring TillPackageFolder(const std::string& scratch);

}  // namespace cashier::skin_tests
