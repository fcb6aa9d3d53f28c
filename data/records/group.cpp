/*
 * Builds groups whose values come from the member initializers.
 */
#include "data/records/group.h"

CGroup::CGroup() = default;
