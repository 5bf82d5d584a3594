#pragma once

#include "input/KeyDecision.h"

#include <cstdint>

namespace velkaro {

// A key message as the key hook sees it. The hook vetoes a key by setting its code to 0.
struct KeyMsg {
    KeyMessage message = KeyMessage::Other;
    std::int32_t wParam = 0;
};

} // namespace velkaro
