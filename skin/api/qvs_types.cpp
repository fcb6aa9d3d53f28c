/*
 * Translates an element kind into its object type through a fixed table, with -1 for kinds outside
 * it.
 */
#include "skin/api/qvs_types.h"

int QvsObjectTypeOfElmType(int elmType) {
  // Indexed by QVS_ELMTYPE, so the order must follow that enum. The values do not simply count up:
  // kind 6 gives 22, 7 gives 39 and 9 gives 23.
  static const int kTypes[27] = {45, 17, 18, 19, 20, 21, 22, 39, 40, 23, 24, 25, 26, 27,
                                 28, 29, 30, 32, 33, 34, 35, 36, 37, 38, 41, 42, 43};
  return elmType >= 0 && elmType < 27 ? kTypes[elmType] : -1;
}
