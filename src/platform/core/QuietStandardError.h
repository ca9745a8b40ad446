#pragma once

namespace platform {

// Sends standard error nowhere while it lives, for the calls into libraries that report every driver
// they try and fail (sound and display libraries do, before the game can say in one line what came of
// it). `unlessSet` names an environment variable with which someone asks for that account: when it is
// set, nothing is hidden. Main thread, at start-up: other threads' messages would be hidden too.
class QuietStandardError {
public:
    explicit QuietStandardError(const char* unlessSet = nullptr);
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_Saved = -1;  // the real standard error, while it is hidden
};

} // namespace platform
