/*
 * Stores and hands out the pending position under one mutex, with "0" and "0" standing for none.
 */
#include "pending_position.h"

#include <cstring>

namespace {

std::string Cut(const char* text) {
    // strnlen stops at the limit, so a text without a terminator in its first 19 characters is cut
    // there.
    return text == nullptr ? std::string("0")
                           : std::string(text, strnlen(text, PendingPosition::kMaxTextLength));
}

} // namespace

void PendingPosition::Set(const char* latitude, const char* longitude, int speed) {
    // Copied before locking, so the lock covers only a move.
    Position position{Cut(latitude), Cut(longitude), speed};
    const std::lock_guard lock(m_mutex);
    m_position = std::move(position);
}

std::optional<PendingPosition::Position> PendingPosition::Take() {
    const std::lock_guard lock(m_mutex);
    if (m_position.latitude == "0" && m_position.longitude == "0") {
        return std::nullopt;
    }
    Position taken = std::move(m_position);
    // A moved-from string has no specified content, so the empty state is written explicitly.
    m_position = Position{"0", "0", 0};
    return taken;
}
