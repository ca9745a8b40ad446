/*
 * Finds the running program's build id in its own loaded image, without opening the file on disk.
 * ProgramBuildId walks the loaded objects once through ReadProgramNotes, which passes each note
 * segment of the first object to FindBuildId until one yields an id.
 */
#include "replay/BuildIdentity.h"

#include <elf.h>
#include <link.h>

#include <cstring>

namespace platform {

namespace {

// Note names and descriptions are padded to four bytes: 5 becomes 8, while 4 stays 4.
constexpr size_t Aligned(size_t size) { return (size + 3) & ~size_t{3}; }

// The GNU build-id note among the notes of one loaded segment.
std::string FindBuildId(const unsigned char* notes, size_t size) {
    size_t at = 0;
    while (at + sizeof(ElfW(Nhdr)) <= size) {
        ElfW(Nhdr) header;
        std::memcpy(&header, notes + at, sizeof header);
        size_t name = at + sizeof header;
        size_t description = name + Aligned(header.n_namesz);
        size_t next = description + Aligned(header.n_descsz);
        // A note whose padded end passes the segment ends the walk, so the reads below stay within
        // the segment.
        if (next > size) break;
        // The name length counts the terminating zero, so "GNU" takes 4 bytes and the comparison
        // covers the zero too.
        if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 && std::memcmp(notes + name, "GNU", 4) == 0) {
            static constexpr char k_Digits[] = "0123456789abcdef";
            std::string hex;
            for (size_t i = 0; i < header.n_descsz; ++i) {
                unsigned char byte = notes[description + i];
                hex += k_Digits[byte >> 4];
                hex += k_Digits[byte & 0xf];
            }
            return hex;
        }
        at = next;
    }
    return {};
}

int ReadProgramNotes(dl_phdr_info* info, size_t, void* out) {
    auto& id = *static_cast<std::string*>(out);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum && id.empty(); ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        id = FindBuildId(reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr), segment.p_memsz);
    }
    return 1;  // the program comes first: the libraries don't matter
}

} // namespace

const std::string& BuildIdentity::ProgramBuildId() {
    // Worked out on the first call and kept until the program exits, so callers may hold the
    // reference.
    static const std::string id = [] {
        std::string found;
        dl_iterate_phdr(ReadProgramNotes, &found);
        return found;
    }();
    return id;
}

} // namespace platform
