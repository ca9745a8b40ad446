/*
 * Creates a uniquely named directory and deletes its whole tree on destruction.
 */
#include "support/TempDirectory.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace testing_support {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vontels-test-XXXXXX").string();
    // Replaces the X's in the string itself.
    if (!mkdtemp(pattern.data())) std::abort();
    m_Path = pattern;
}

TempDirectory::~TempDirectory() {
    // Keeps removal from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

} // namespace testing_support
