#pragma once

// The controller addresses a test expects a window to read and write,
// worked out from the demo controller's address table and block size alone,
// never from the program's own place code: a window that reads from the
// wrong place then shows as a wrong address.

#include "controller/VarUnit.h"

// Entry `entry` of block `block` (a house, valve, section or ring line;
// 0 is the controller-wide block).
inline int BlockEntry(int block, int entry)
{
    return block * HouseBlockSize() + VarAddress(entry);
}

// Byte `offset` of block `block`, for the values a test names by their
// offset in the block.
inline int BlockOffset(int block, int offset)
{
    return block * HouseBlockSize() + offset;
}

// A global entry, or a byte `offset` past it (a ring of day-curve slots).
inline int GlobalEntry(int entry, int offset = 0)
{
    return VarAddress(entry) + offset;
}

// Element `element` (1 for the first) of a global array entry whose
// elements are `width` bytes wide (one per boiler, ring line or house).
inline int ArrayElement(int entry, int element, int width = 1)
{
    return VarAddress(entry) + (element - 1) * width;
}
