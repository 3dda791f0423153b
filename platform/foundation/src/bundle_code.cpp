#include "bundle_code.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

#include "info_plist.h"

namespace foundation {

namespace {

// A lock rather than std::call_once, whose once-machinery costs a futex wake and C++
// library code on every start. The answer never changes once read, so the reference stays good.
const BundleInfo &info_of(Bundle &bundle) {
    const std::lock_guard lock(bundle.infoLock);
    if (!bundle.info) bundle.info = read_bundle_info(bundle.directory);
    return *bundle.info;
}

// The last path component without its extension: "Engine.framework" names "Engine".
std::string_view directory_stem(std::string_view directory) {
    directory.remove_prefix(directory.rfind('/') + 1);
    const std::size_t dot = directory.rfind('.');
    if (dot != std::string_view::npos && dot != 0 && directory != "..")
        directory.remove_suffix(directory.size() - dot);
    return directory;
}

// RTLD_NOLOAD answers a handle only for a resident library, matched by file identity,
// so a framework the loader mapped at start-up is found without being loaded again.
// The handle is kept: code in the process is never unloaded, and load needs no second look.
bool is_resident(Bundle &bundle) {
    void *handle = dlopen(executable_path(bundle).c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) {
        dlerror();  // a miss may leave a message behind; it is not an error here
        return false;
    }
    void *expected = nullptr;
    if (!bundle.handle.compare_exchange_strong(expected, handle))
        dlclose(handle);  // another thread was first
    return true;
}

}  // namespace

std::string executable_path(Bundle &bundle) {
    const std::optional<std::string> &name = info_of(bundle).executableName;
    return bundle.directory + "/" + (name ? *name : std::string(directory_stem(bundle.directory)));
}

bool is_loaded(Bundle &bundle) {
    return bundle.handle.load() != nullptr || is_resident(bundle);
}

bool load(Bundle &bundle) {
    if (bundle.handle.load() != nullptr) return true;
    const std::string path = executable_path(bundle);
    void *handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_GLOBAL);
    if (handle == nullptr) {
        const char *reason = dlerror();
        std::fprintf(stderr, "NSBundle: cannot load %s: %s\n", path.c_str(),
                     reason ? reason : "no such file");
        return false;
    }
    bundle.handle.store(handle);
    return true;
}

Class principal_class(Bundle &bundle) {
    if (!load(bundle)) return Nil;
    const std::optional<std::string> &name = info_of(bundle).principalClassName;
    return name ? objc_getClass(name->c_str()) : Nil;
}

}  // namespace foundation
