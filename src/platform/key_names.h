// The key names of the runner's key scripts.
#pragma once

#include <string>
#include <vector>

namespace platform::detail {

struct KeyName {
    const char* name;
    int keyCode;  // keyboard code, or 0 for a pad input
    int padBits;  // pad bits, or 0 for a keyboard key
};

const std::vector<KeyName>& KeyNames();
const KeyName* FindKeyName(const std::string& name);

}  // namespace platform::detail
