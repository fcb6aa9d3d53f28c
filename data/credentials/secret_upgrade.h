// The start-up step that moves passwords an older version kept in the clear
// (business and user rows, password settings) into the credential store.
#pragma once

#include "platform/win/types.h"

class CDataManager;

// Each value is stored first and its column blanked after: a crash between
// the two leaves it in one of the two places, and the next start finishes the
// move. Returns the first failure;
// the other values are still moved.
DWORD PelkMoveSecretsToStore(CDataManager& data);

// Tests: called after a value is stored and before its column is blanked.
void PelkSetSecretMoveHook(void (*hook)());
