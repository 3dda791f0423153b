/*
 * Reads and patches the ELF file header of a byte string at this platform's native ElfW width.
 * Every access copies the header out through headerAt, which checks the length first, and
 * fileHeader also checks the magic bytes.
 */
#include "elf_image.h"

#include <elf.h>
#include <link.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace end_to_end {

namespace {

// The image is a byte string, so headers are copied out rather than read in place.
template <typename Header>
Header headerAt(const std::string &image, std::size_t offset) {
    // The offset is checked first so the subtraction cannot wrap and no offset plus size can
    // overflow; an image shorter than the header fails even at offset 0.
    if (offset > image.size() || image.size() - offset < sizeof(Header)) {
        throw std::runtime_error("ELF image too short for a header at offset " + std::to_string(offset));
    }
    Header header;
    std::memcpy(&header, image.data() + offset, sizeof header);
    return header;
}

ElfW(Ehdr) fileHeader(const std::string &image) {
    const auto header = headerAt<ElfW(Ehdr)>(image, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) throw std::runtime_error("not an ELF image");
    return header;
}

}  // namespace

std::size_t programHeadersOffset(const std::string &image) {
    return fileHeader(image).e_phoff;
}

std::uint16_t machineOf(const std::string &image) {
    return fileHeader(image).e_machine;
}

void setMachine(std::string &image, std::uint16_t machine) {
    ElfW(Ehdr) header = fileHeader(image);
    header.e_machine = machine;
    // Writes the whole header back at offset 0; only e_machine differs from what was read.
    std::memcpy(image.data(), &header, sizeof header);
}

}  // namespace end_to_end
