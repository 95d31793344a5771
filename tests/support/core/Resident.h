#pragma once

namespace Testing {

/// What this process holds in memory now, in MiB.
double ResidentMebibytes();
/// The most that it held since the last `ResetPeakResident`, or since it began.
double PeakResidentMebibytes();
void ResetPeakResident();

/// Takes that much of the heap in small blocks, below the size that gets pages of its own, fills it and frees it, as a
/// screen that has gone leaves it. Returns what is resident then: the heap keeps the blocks for later.
double LeaveFreeInTheHeap(int mebibytes);

/// Whether the heap is the C library's, whose settings and trimming the game uses. The sanitizers bring allocators of
/// their own, which hold freed memory back and hand out fresh pages, so what is resident under them tells nothing of
/// what the game's heap holds or gives back.
bool HeapIsTheLibrarys();

}  // namespace Testing
