// The event writer of `asdtool trace`: one JSON object per line on the trace's output.
// Without an output nothing is built or written (the fuzzer only needs the walk).
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

class TraceEvents {
public:
    using Event = nlohmann::ordered_json;

    explicit TraceEvents(std::ostream* out) : m_out(out) {}

    // Writes the event `build` returns as one line.
    template <typename BuildEvent> void Emit(BuildEvent build) {
        if (m_out != nullptr) {
            *m_out << build().dump(-1, ' ', true) << '\n';
        }
    }

private:
    std::ostream* m_out;
};
