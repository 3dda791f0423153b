// Where the running executable's own ELF header is, found without the launcher's help.
#pragma once

namespace game_runtime {

// The executable's ELF header at its run-time address, from the auxiliary vector.
const void *executableElfHeader();

// Whether the bytes at the address start with the ELF magic.
bool startsWithElfMagic(const void *address);

}  // namespace game_runtime
