#pragma once

#include <string>

namespace foundation {

// Raises an NSException with the reason, as the device's Foundation does for misuse.
[[noreturn]] void raise_exception(const std::string &reason);

}  // namespace foundation
