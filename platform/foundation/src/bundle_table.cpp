#include "bundle_table.h"

#include <objc/runtime.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "string_storage.h"

namespace foundation {

namespace {

// A process knows a handful of bundles, so a list searched in order serves; a tree
// would bring its balancing code from the C++ library into every start.
struct BundleTable {
    std::mutex mutex;
    std::vector<std::unique_ptr<Bundle>> bundles;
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
    const auto known =
        std::find_if(table.bundles.begin(), table.bundles.end(),
                     [&](const std::unique_ptr<Bundle> &bundle) { return bundle->directory == directory; });
    if (known != table.bundles.end()) return (*known)->object;
    auto bundle = std::make_unique<Bundle>();
    bundle->directory = directory;
    bundle->directoryString = make_string(directory);
    bundle->object = make_bundle_object(bundle.get());
    return table.bundles.emplace_back(std::move(bundle))->object;
}

Bundle &bundle_of(id bundleObject) {
    Bundle *bundle;
    std::memcpy(&bundle, object_getIndexedIvars(bundleObject), sizeof bundle);
    return *bundle;
}

}  // namespace foundation
