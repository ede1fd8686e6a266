// The input-script reader on any bytes: it reads events or refuses with FILE:LINE, and what it
// reads stands in frame order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto events = plat::parse_input_script(text, "fuzz.txt");
        for (std::size_t i = 1; i < events.size(); ++i)
            if (events[i].frame < events[i - 1].frame) std::abort();
    } catch (const plat::ScriptError& e) {
        if (std::string_view(e.what()).rfind("fuzz.txt:", 0) != 0) std::abort();
    }
    return 0;
}
