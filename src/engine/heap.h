// How the game's memory allocator hands what is freed back to the system.
#pragma once

namespace tapmoor {

/// All threads share one heap, and every large block, such as a bitmap, is mapped on its own, so that freeing it gives
/// its pages back at once. Best called before any thread starts; calling it again changes nothing.
void keepHeapSmall();

/// Gives back to the system the free pages that lie between blocks still in use. It takes some time, so it is for
/// moments when much has just been freed, such as a new screen.
void returnFreePages();

}  // namespace tapmoor
