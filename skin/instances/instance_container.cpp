// Skeleton: every operation answers its empty value until it is written.
#include "skin/instances/instance_container.h"

#include "skin/instances/element_instance.h"

CQVSDrawElementInstContainer::CQVSDrawElementInstContainer() {}
CQVSDrawElementInstContainer::~CQVSDrawElementInstContainer() {}
CQVSDrawElementInst* CQVSDrawElementInstContainer::FindInstance(const wchar_t* /*path*/) { return {}; }
CQVSDrawElementInst* CQVSDrawElementInstContainer::FindInstanceByPart(const wchar_t* /*part*/) { return {}; }
void CQVSDrawElementInstContainer::InsertInstance(CQVSDrawElementInst* /*instance*/,
                                                  CQVSDrawElementInst* /*position*/) {}
int CQVSDrawElementInstContainer::RemoveInstance(CQVSDrawElementInst* /*instance*/) { return {}; }
int CQVSDrawElementInstContainer::DeleteAllInstances() { return {}; }
void CQVSDrawElementInstContainer::AddDirtyInstance(CQVSDrawElementInst* /*instance*/) {}
void CQVSDrawElementInstContainer::ExcludeSiblingsClip(HDC /*dc*/, CQVSDrawElementInst* /*instance*/) {}
CQVSDrawElementInst* CQVSDrawElementInstContainer::FindInstanceAtPoint(int /*x*/, int /*y*/) { return {}; }
CQVSDrawElementInst* CQVSDrawElementInstContainer::GetFirstChild() const { return {}; }
CQVSDrawElementInst* CQVSDrawElementInstContainer::GetLastChild() const { return {}; }
int CQVSDrawElementInstContainer::GetChildCount() const { return {}; }
