#pragma once

#include <functional>

namespace platform {

// Where the data folder's writes become durable. On the desktop a write is durable once it returns
// (each file is flushed to disk as it is written). In the browser the folder lives in the page's
// memory and is copied to the browser's storage (IndexedDB) after each save, in the background, all
// of the folder at once: a page closed at any moment leaves the storage as before or as after.
class DurableStorage {
public:
    // Told whether what was written before the flush is now in storage.
    using Done = std::function<void(bool durable)>;

    // Makes every write so far durable, then calls `done` (when given): at once where writes are
    // durable already; in the browser once its storage holds them, on the main thread between frames
    // (false: the browser refused the storage, or it is full).
    static void Flush(Done done = {});
};

} // namespace platform
