// The latest picture of one camera of a clip, decoded on a thread of its own so the two
// cameras' JPEG images decode side by side while the walk reads on. The frames before
// the clip starts are only kept: the last of them is decoded when its picture is first
// needed. Every call comes from one thread (the clip's walk).
#pragma once

#include "jpeg_decoder.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class ClipCamera {
public:
    ClipCamera();
    ~ClipCamera();
    ClipCamera(const ClipCamera&) = delete;
    ClipCamera& operator=(const ClipCamera&) = delete;

    // Keeps a frame of `height` rows (480, or 240 for half-height) without decoding it.
    void Keep(const std::uint8_t* jpeg, std::size_t size, int height);
    // Starts decoding a frame; returns at once (after a decode still running).
    void Decode(const std::uint8_t* jpeg, std::size_t size, int height);
    // The latest picture, 640x480 BGR, once decoded; null before the camera's first
    // frame. A frame that does not decode leaves the picture before it.
    const std::uint8_t* Picture();

private:
    // Copies the frame in (after a decode still running) and, when asked, decodes it.
    void Take(const std::uint8_t* jpeg, std::size_t size, int height, bool decode);
    void Work();
    void WaitIdle(std::unique_lock<std::mutex>& lock);

    // Two decoders in turn, the worker's: the picture shown stays in the buffer of the
    // one that made it while the other decodes, so a frame that fails to decode never
    // spoils it, and no picture is copied.
    std::array<CJpegDecoder, 2> m_decoders;
    std::array<std::vector<std::uint8_t>, 2> m_stretched; // half-height frames, by decoder
    std::size_t m_next = 0;                               // the decoder of the next frame
    const std::uint8_t* m_shown = nullptr;
    std::vector<std::uint8_t> m_jpeg; // the frame to decode (or kept)
    int m_height = 0;
    bool m_kept = false; // m_jpeg holds a kept frame not yet decoded

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_busy = false; // a decode is asked for or running
    bool m_stopping = false;
    std::thread m_worker;
};
