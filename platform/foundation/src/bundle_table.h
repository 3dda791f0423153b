// One NSBundle per directory for the life of the process, as on the device: asking again
// for a path answers the same object.
#pragma once

#include <objc/objc.h>

#include <atomic>
#include <string>

namespace foundation {

struct Bundle {
    std::string directory;         // no trailing slash
    id object = nil;               // the NSBundle; the table's reference keeps it alive
    id directoryString = nil;      // answered by -bundlePath; owned here
    std::atomic<void *> handle{};  // from a successful load; never closed
};

// The bundle for a directory, made on first use. The caller checks the directory.
id bundle_object(const std::string &directory);

Bundle &bundle_of(id bundleObject);

}  // namespace foundation
