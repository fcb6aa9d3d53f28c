/*
 * Gives the settings row its constructor; the member initialisers zero the ids.
 */
#include "data/records/setting.h"

CSetting::CSetting() = default;
