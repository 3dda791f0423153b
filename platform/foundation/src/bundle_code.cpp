#include "bundle_code.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "info_plist.h"

namespace foundation {

namespace {

// RTLD_NOLOAD answers a handle only for a resident library, matched by file identity,
// so a framework the loader mapped at start-up is found without being loaded again.
bool is_resident(const std::string &path) {
    void *probe = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (probe == nullptr) {
        dlerror();  // a miss may leave a message behind; it is not an error here
        return false;
    }
    dlclose(probe);
    return true;
}

}  // namespace

std::string executable_path(const Bundle &bundle) {
    const std::optional<std::string> name = info_plist_string(bundle.directory, "CFBundleExecutable");
    return bundle.directory + "/" + (name ? *name : std::filesystem::path(bundle.directory).stem().string());
}

bool is_loaded(const Bundle &bundle) {
    return bundle.handle.load() != nullptr || is_resident(executable_path(bundle));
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
    const std::optional<std::string> name = info_plist_string(bundle.directory, "NSPrincipalClass");
    return name ? objc_getClass(name->c_str()) : Nil;
}

}  // namespace foundation
