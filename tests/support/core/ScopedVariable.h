/*
 * The constructor saves the old value and the destructor puts it back, so nested uses of one
 * variable unwind in order.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Testing {

/// Sets an environment variable for as long as it exists.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : _name(name) {
        // Copied before the change, since setenv may invalidate the pointer from getenv.
        if (const char* before = std::getenv(name)) _before = before;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was unset is removed again, not left empty.
    ~ScopedVariable() { _before ? setenv(_name, _before->c_str(), 1) : unsetenv(_name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Not copied: the name must outlive this object.
    const char* _name;
    std::optional<std::string> _before;
};

}  // namespace Testing
