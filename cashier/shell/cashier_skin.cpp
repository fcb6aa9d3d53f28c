// Loading the till's skin: the main package with its main document, then the
// area documents and the shared style added to it.
#include "cashier/shell/cashier_app.h"
#include "cashier/skin_ids/skin_documents.h"
#include "platform/ui/windows_ui.h"
#include "skin/api/engine_exports.h"

namespace {

// 1: a packed skin file and the name of a document inside it.
constexpr int kPackedSkin = 1;

CString PackagePath(LPCWSTR package) {
  CString path;
  path.Format(L"%s/%s", cashier::skin_ids::kSkinFolder, package);
  return path;
}

}  // namespace

BOOL LoadCashierSkin(void** ppSkin) {
  using namespace cashier::skin_ids;
  *ppSkin = nullptr;
  qvsInit();
  const CString package = PackagePath(kCashierPackage);
  if (qvsLoadSkin(package, kPackedSkin, ppSkin, kCashierMainDocument) != 0) {
    *ppSkin = nullptr;
    ::MessageBoxW(nullptr, L"initialize skin failed", nullptr, MB_OK);
    return FALSE;
  }
  // A document that cannot be added leaves its windows unskinned; the till still starts.
  for (LPCWSTR document : kCashierDocuments) qvsAddSkinResource(*ppSkin, package, kPackedSkin, document);
  qvsAddSkinResource(*ppSkin, PackagePath(kStylePackage), kPackedSkin, kStyleDocument);
  return TRUE;
}
