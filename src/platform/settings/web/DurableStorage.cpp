#include "settings/DurableStorage.h"

#include "core/Log.h"

#include <emscripten/emscripten.h>

#include <map>
#include <utility>

namespace platform {

namespace {

// One flush of the page's file system to IndexedDB at a time: a flush asked for while one runs waits
// for the next, which takes in everything written meanwhile. The page's test hook Module.vrSaveStep,
// when set, hears each step ("asked", "flushing", "flushed") and may end the page right there.
EM_JS(void, vr_flush_storage, (int ticket), {
    const sync = Module.vrStorageSync || (Module.vrStorageSync = {running: false, tickets: []});
    const step = (name) => { if (Module.vrSaveStep) Module.vrSaveStep(name); };
    sync.tickets.push(ticket);
    step("asked");
    if (sync.running) return;
    const start = () => {
        const tickets = sync.tickets;
        sync.tickets = [];
        sync.running = true;
        FS.syncfs(false, (error) => {
            sync.running = false;
            if (!error) step("flushed");
            for (const each of tickets) Module._vr_storage_flushed(each, error ? 0 : 1);
            if (sync.tickets.length) start();
        });
        step("flushing");
    };
    start();
});

// The page says it on screen, once.
EM_JS(void, vr_storage_failed, (), {
    if (Module.vrStorageRefused) Module.vrStorageRefused();
});

struct Waiting {
    std::map<int, DurableStorage::Done> done;
    int next = 1;
    bool failureTold = false;
};

Waiting& Flushes() {
    static Waiting waiting;
    return waiting;
}

} // namespace

void DurableStorage::Flush(Done done) {
    Waiting& waiting = Flushes();
    int ticket = waiting.next++;
    if (done) waiting.done.emplace(ticket, std::move(done));
    vr_flush_storage(ticket);
}

} // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void vr_storage_flushed(int ticket, int durable) {
    using platform::Log;
    platform::Waiting& waiting = platform::Flushes();
    if (!durable && !waiting.failureTold) {
        // Said once; each save that fails still reports it as the desktop's do.
        waiting.failureTold = true;
        Log::Warning("The browser's storage refused the saved game (it is off or full): the game plays on without saving");
        platform::vr_storage_failed();
    }
    auto found = waiting.done.find(ticket);
    if (found == waiting.done.end()) return;
    platform::DurableStorage::Done done = std::move(found->second);
    waiting.done.erase(found);
    done(durable != 0);
}
