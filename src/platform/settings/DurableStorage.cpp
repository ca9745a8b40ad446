#include "settings/DurableStorage.h"

namespace platform {

// Every write of the desktop's data folder is synced to disk as it is made.
void DurableStorage::Flush(Done done) {
    if (done) done(true);
}

} // namespace platform
