#include "bundle_table.h"

#include <objc/runtime.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "string_storage.h"

namespace foundation {

namespace {

struct BundleTable {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Bundle>, std::less<>> bundles;
};

// Never destroyed: bundles live as long as the process, and code that runs at exit
// (other libraries' destructors) may still ask for them.
BundleTable &bundle_table() {
    static BundleTable &table = *new BundleTable;
    return table;
}

id make_bundle_object(Bundle *bundle) {
    id object = class_createInstance(objc_getClass("NSBundle"), sizeof bundle);
    std::memcpy(object_getIndexedIvars(object), &bundle, sizeof bundle);
    return object;
}

}  // namespace

id bundle_object(const std::string &directory) {
    BundleTable &table = bundle_table();
    const std::lock_guard lock(table.mutex);
    std::unique_ptr<Bundle> &entry = table.bundles[directory];
    if (!entry) {
        entry = std::make_unique<Bundle>();
        entry->directory = directory;
        entry->directoryString = make_string(directory);
        entry->object = make_bundle_object(entry.get());
    }
    return entry->object;
}

Bundle &bundle_of(id bundleObject) {
    Bundle *bundle;
    std::memcpy(&bundle, object_getIndexedIvars(bundleObject), sizeof bundle);
    return *bundle;
}

}  // namespace foundation
