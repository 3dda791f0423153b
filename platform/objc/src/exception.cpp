// Objects thrown as C++ exceptions of type id, and the report for one nobody catches.
#include "exception.h"

#include "ns_exception.h"

#include <objc/runtime.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>

namespace {

// The thrown object's destructor: the C++ runtime calls it with the exception slot, releasing the
// reference that throw_retained handed over.
void release_thrown_object(void *thrown) { objc_release(*static_cast<id *>(thrown)); }

std::terminate_handler previousTerminateHandler = nullptr;

// Reports an uncaught thrown object by its exception_reason, or by class name when that is null,
// then aborts; anything else goes to the handler that was installed before this one.
[[noreturn]] void terminate_with_report() {
    if (std::exception_ptr uncaught = std::current_exception()) {
        try {
            // Rethrowing is the only way to learn the uncaught exception's type.
            std::rethrow_exception(uncaught);
        } catch (id object) {
            const char *reason = exception_reason(object);
            std::fprintf(stderr, "*** Terminating due to uncaught exception: %s\n",
                         reason ? reason : class_getName(object_getClass(object)));
            std::abort();
        } catch (...) {
            // Not ours: the C++ library's handler describes it.
        }
    }
    if (previousTerminateHandler) previousTerminateHandler();
    std::abort();
}

// Runs at library load and keeps the previous handler to chain to.
[[gnu::constructor]] void install_terminate_handler() {
    previousTerminateHandler = std::set_terminate(&terminate_with_report);
}

}  // namespace

void throw_retained(id object) {
    void *thrown = abi::__cxa_allocate_exception(sizeof(id));
    new (thrown) id(object);
    abi::__cxa_throw(thrown, const_cast<std::type_info *>(&typeid(id)), &release_thrown_object);
}

// Retains first so the exception owns a reference of its own; the caller's reference is untouched.
void objc_exception_throw(id exception) { throw_retained(objc_retain(exception)); }
