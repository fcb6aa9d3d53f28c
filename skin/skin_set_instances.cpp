// The skin set's side of skinned windows: element instances made through the
// type-to-class table, and the instance map of the windows. Image cache: none yet.
#include "skin/draw_element.h"
#include "skin/element_instance.h"
#include "skin/skin_log.h"
#include "skin/skin_set.h"

// The instance is linked before it is returned, so the caller gets either null or an instance that
// has already been through AttachDrawElementInstance.
CQVSDrawElementInst* CQVSSet::CreateDrawElementInstance(CQVSDrawElement* definition, CQVSCtrlInst* ctrl,
                                                        CQVSDrawElementInst* parent,
                                                        CQVSDrawElementInst* after, DWORD flags) {
  CQVSDrawElementInst* instance = QvsCreateInstance(definition, parent, ctrl, nullptr);
  if (instance == nullptr) return nullptr;
  AttachDrawElementInstance(instance, parent, after, flags);
  return instance;
}

// A parent element takes precedence over the control instance. With neither, the instance stays
// unlinked and the result is still QVS_S_OK. The instance itself must not be null.
int CQVSSet::AttachDrawElementInstance(CQVSDrawElementInst* instance, CQVSDrawElementInst* parent,
                                       CQVSDrawElementInst* after, DWORD flags) {
  if (parent != nullptr)
    parent->AddChildInstance(instance, after, flags);
  else if (instance->GetCtrlInst() != nullptr)
    instance->GetCtrlInst()->AddChildInstance(instance, after, flags);
  return QVS_S_OK;
}

// The map is keyed by proxy. A second instance for the same proxy replaces the first entry without
// deleting the first instance, which is why DestroyCtrlInstance compares pointers.
void CQVSSet::RegisterCtrlInstance(CQVSCtrlInst* instance) {
  if (instance != nullptr) m_instances[instance->GetProxy()] = instance;
}

void CQVSSet::DestroyCtrlInstance(CQVSCtrlInst* instance) {
  if (instance == nullptr) return;
  const auto it = m_instances.find(instance->GetProxy());
  if (it != m_instances.end() && it->second != instance) return;  // the window has another instance
  // The element instances go first, while the control instance is still whole and mapped. The map
  // entry is erased before the delete, so a look-up cannot find a deleted instance. An instance
  // that was never registered is deleted too.
  instance->DeleteAllInstances();
  if (it != m_instances.end()) m_instances.erase(it);
  delete instance;
}

CQVSImageCacheFile* CQVSSet::GetImageCacheFile() {
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::GetImageCacheFile", __LINE__,
                 L"open image cache file failed:ret=%d\n", QVS_E_NOTSUPPORTED);
  return nullptr;
}

CQVSImageCacheItem* CQVSSet::GetImageCache(const wchar_t* imageFile) {
  if (GetImageCacheFile() == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::GetImageCache", __LINE__,
                   L"get image cache file failed:image=%s\n", imageFile);
  }
  return nullptr;
}

CQVSImageCacheItem* CQVSSet::GetImageCacheByExtension(const wchar_t* imageFile, int, int, const wchar_t*) {
  if (GetImageCacheFile() == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::GetImageCacheByExtension", __LINE__,
                   L"get image cache file failed:image=%s\n", imageFile);
  }
  return nullptr;
}
