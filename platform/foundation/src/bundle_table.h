// One NSBundle per directory for the life of the process, as on the device: asking again
// for a path answers the same object.
#pragma once

#include <objc/objc.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "info_plist.h"

namespace foundation {

struct Bundle {
    std::string directory;         // no trailing slash
    id object = nil;               // the NSBundle; the table's reference keeps it alive
    id directoryString = nil;      // answered by -bundlePath; owned here
    std::atomic<void *> handle{};  // from a load or a residency probe; never closed
    std::mutex infoLock;
    std::optional<BundleInfo> info;  // from Info.plist, read once, on first need; guarded by infoLock
};

// The bundle for a directory, made on first use. The caller checks the directory.
id bundle_object(const std::string &directory);

Bundle &bundle_of(id bundleObject);

}  // namespace foundation
