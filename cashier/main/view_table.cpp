// PLACEHOLDER: replaced by the view table's implementation.
#include "cashier/main/view_table.h"

VIEW_ENTRY ViewTable[VIEW_COUNT] = {
    {1, 113, nullptr, nullptr},  {2, 160, nullptr, nullptr}, {3, 178, nullptr, nullptr},
    {4, 130, nullptr, nullptr},  {5, 131, nullptr, nullptr}, {6, 155, nullptr, nullptr},
    {7, 205, nullptr, nullptr},  {8, 170, nullptr, nullptr}, {9, 155, nullptr, nullptr},
    {10, 154, nullptr, nullptr},
};
VIEW_ENTRY* FindViewEntry(int t) { return t >= 1 && t <= VIEW_COUNT ? &ViewTable[t - 1] : nullptr; }
UINT ViewCommandOf(int) { return 0; }
int ViewTypeOfCommand(UINT) { return 0; }
void SetViewClass(int t, CRuntimeClass* c) {
  if (VIEW_ENTRY* e = FindViewEntry(t)) e->pClass = c;
}
