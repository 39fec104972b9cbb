// Standard output that remembers its first failed write: a stream buffer laid over
// std::cout's own while it lives, passing everything through unchanged.
#pragma once

#include <streambuf>

class CheckedOutput : public std::streambuf {
public:
    CheckedOutput();
    ~CheckedOutput() override; // puts std::cout's own buffer back
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;

    // Flushes what std::cout holds. False when a write failed, now or earlier.
    bool Flush();
    // The system's words for the first failure ("a write failed" when it gave none).
    const char* FirstError() const;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    // Keeps errno as the first failure's error.
    void Fail();

    std::streambuf* m_target;
    bool m_failed = false;
    int m_error = 0;
};
