/*
 * Puts itself in place of std::cout's buffer and forwards characters, blocks and syncs to the one
 * it replaced, recording the first failure. Text may still be waiting in that buffer, so Flush has
 * to run before the result can be trusted.
 */
#include "checked_output.h"

#include <cerrno>
#include <cstring>
#include <iostream>

CheckedOutput::CheckedOutput() : m_target(std::cout.rdbuf()) {
    std::cout.rdbuf(this);
}

CheckedOutput::~CheckedOutput() {
    std::cout.rdbuf(m_target);
}

bool CheckedOutput::Flush() {
    std::cout.flush();
    return !m_failed && std::cout.good();
}

const char* CheckedOutput::FirstError() const {
    return m_error != 0 ? std::strerror(m_error) : "a write failed";
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        // End-of-file carries no character to write, and the answer must differ from eof, which
        // would mean failure.
        return traits_type::not_eof(c);
    }
    // Cleared first so that an older error is not taken for this write's.
    errno = 0;
    if (traits_type::eq_int_type(m_target->sputc(traits_type::to_char_type(c)),
                                 traits_type::eof())) {
        Fail();
        return traits_type::eof();
    }
    return c;
}

std::streamsize CheckedOutput::xsputn(const char* text, std::streamsize count) {
    errno = 0;
    const std::streamsize put = m_target->sputn(text, count);
    if (put != count) {
        Fail();
    }
    return put;
}

int CheckedOutput::sync() {
    errno = 0;
    if (m_target->pubsync() != 0) {
        Fail();
        return -1;
    }
    return 0;
}

void CheckedOutput::Fail() {
    // Later failures are ignored, so the first cause is the one reported.
    if (!m_failed) {
        m_failed = true;
        m_error = errno;
    }
}
