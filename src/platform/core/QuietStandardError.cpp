/*
 * Swaps the standard error descriptor for /dev/null and restores it on destruction; if opening or
 * duplicating fails, m_Saved stays -1 and nothing changes.
 */
#include "core/QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

QuietStandardError::QuietStandardError(const char* unlessSet) {
    if (unlessSet && std::getenv(unlessSet)) return;
    std::fflush(stderr);
    int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet < 0) return;
    m_Saved = ::dup(STDERR_FILENO);
    if (m_Saved >= 0) ::dup2(quiet, STDERR_FILENO);
    ::close(quiet);
}

QuietStandardError::~QuietStandardError() {
    if (m_Saved < 0) return;
    // Text still buffered from the hidden period must go to /dev/null too.
    std::fflush(stderr);
    ::dup2(m_Saved, STDERR_FILENO);
    ::close(m_Saved);
}

} // namespace platform
