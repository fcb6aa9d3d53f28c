// The engine's table of tree and tool-bar item handles. Hosts and scripts
// never see a node's address: each live node of an item tree has a 32-bit
// handle made of its slot in this table, the kind of tree it belongs to and
// the slot's reuse counter. A handle is good only while its node is there:
// one whose node was deleted (the slot freed or reused), one of another tree,
// of another kind or made up finds nothing.
#pragma once

#include "platform/win/types.h"

struct QVTREENODE;

// Kinds of item trees.
constexpr UINT QVS_ITEMKIND_TREE = 1;     // windowed and windowless trees
constexpr UINT QVS_ITEMKIND_TOOLBAR = 2;  // windowed and windowless tool bars and tabs

// Registers a node of `owner`'s tree; its handle, 0 when the table is full.
UINT QvsItemHandleAdd(const void* owner, QVTREENODE* node, UINT kind);
// Frees the handle's slot (a stale handle is ignored).
void QvsItemHandleRemove(UINT handle);
// The node a handle names when it is live, of that owner and of that kind;
// null otherwise.
QVTREENODE* QvsItemHandleFind(UINT handle, const void* owner, UINT kind);
