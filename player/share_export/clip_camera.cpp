/*
 * Passes JPEG frames one at a time to a worker thread and gives back the latest decoded picture.
 * One mutex and one condition variable serve both directions: the caller sets m_busy to ask for a
 * decode, and the worker clears it when done. Take and Picture wait for that before they touch the
 * shared frame or picture.
 */
#include "clip_camera.h"

#include "clip_layout.h"

ClipCamera::ClipCamera() {
    for (CJpegDecoder& decoder : m_decoders) {
        decoder.Init();
    }
    m_worker = std::thread(&ClipCamera::Work, this);
}

ClipCamera::~ClipCamera() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void ClipCamera::WaitIdle(std::unique_lock<std::mutex>& lock) {
    m_changed.wait(lock, [this] { return !m_busy; });
}

void ClipCamera::Keep(const std::uint8_t* jpeg, std::size_t size, int height) {
    Take(jpeg, size, height, false);
}

void ClipCamera::Decode(const std::uint8_t* jpeg, std::size_t size, int height) {
    Take(jpeg, size, height, true);
}

void ClipCamera::Take(const std::uint8_t* jpeg, std::size_t size, int height, bool decode) {
    std::unique_lock lock(m_mutex);
    WaitIdle(lock);
    m_jpeg.assign(jpeg, jpeg + size);
    m_height = height;
    m_kept = !decode;
    m_busy = decode;
    lock.unlock();
    m_changed.notify_all();
}

const std::uint8_t* ClipCamera::Picture() {
    std::unique_lock lock(m_mutex);
    if (m_kept) {
        m_kept = false;
        m_busy = true;
        m_changed.notify_all();
    }
    WaitIdle(lock);
    return m_shown;
}

void ClipCamera::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_busy || m_stopping; });
        // Checked before any decoding, so a frame asked for but not begun is dropped at shutdown;
        // one already decoding is finished first.
        if (m_stopping) {
            return;
        }
        // While busy the caller leaves the frame and the picture alone.
        lock.unlock();
        CJpegDecoder& decoder = m_decoders[m_next];
        const std::uint8_t* frame =
            decoder.Decode(m_jpeg.data(), m_jpeg.size(), kCameraWidth, kCameraHeight);
        if (frame == nullptr) {
            decoder.Reset(); // the last picture stays: a bad frame repeats it
        } else {
            if (m_height < kCameraHeight) {
                FullHeightPicture(frame, m_height, m_stretched[m_next]);
                frame = m_stretched[m_next].data();
            }
            m_shown = frame;
            // The turn passes only after a success. A failed frame leaves m_next on the same
            // decoder, so the next decode still keeps off the buffer m_shown points into.
            m_next = 1 - m_next;
        }
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}
