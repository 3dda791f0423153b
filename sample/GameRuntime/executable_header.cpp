#include "executable_header.h"

#include <elf.h>
#include <link.h>
#include <sys/auxv.h>

#include <cstdint>
#include <cstring>

namespace game_runtime {

const void *executableElfHeader() {
    const auto *phdrs = reinterpret_cast<const ElfW(Phdr) *>(getauxval(AT_PHDR));
    const auto count = static_cast<std::size_t>(getauxval(AT_PHNUM));
    if (phdrs == nullptr) return nullptr;

    // The program headers' own entry tells the load bias; the segment that maps
    // file offset 0 holds the ELF header.
    std::uintptr_t bias = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (phdrs[i].p_type == PT_PHDR) bias = reinterpret_cast<std::uintptr_t>(phdrs) - phdrs[i].p_vaddr;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (phdrs[i].p_type == PT_LOAD && phdrs[i].p_offset == 0) {
            return reinterpret_cast<const void *>(bias + phdrs[i].p_vaddr);
        }
    }
    return nullptr;
}

bool startsWithElfMagic(const void *address) {
    return address != nullptr && std::memcmp(address, ELFMAG, SELFMAG) == 0;
}

}  // namespace game_runtime
