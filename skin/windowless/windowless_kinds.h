// The engine's controls without a window of their own: each kind's
// constructor entered in the windowless table under the type id of its
// control skin, once when the engine starts.
#pragma once

// A kind whose type already has a constructor (one the host set) keeps it.
void QvsRegisterWndlessKinds();
