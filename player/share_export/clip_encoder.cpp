/*
 * Queues pictures, sound and cues from the caller and writes them to the muxer in one worker
 * thread, in a file that is renamed at the end. Open starts the worker, the Write calls fill queue
 * slots through Enqueue, and Finish or Cancel stops the worker before touching the muxer. The
 * worker reports a failure back through the atomic m_failed.
 */
#include "clip_encoder.h"

#include <filesystem>

namespace {

// Pictures queued ahead of the encoder: enough to keep it busy while the caller
// decodes the next ones, few enough that a cancel drops them at once.
constexpr std::size_t kQueueDepth = 4;

} // namespace

ClipEncoder::ClipEncoder() : m_queue(kQueueDepth) {}

ClipEncoder::~ClipEncoder() {
    Cancel();
}

std::error_code ClipEncoder::Open(const std::string& path, const Mp4ClipFormat& format) {
    Cancel();
    m_path = path;
    if (const std::error_code error = m_muxer.Open(PartialName(path), format)) {
        // Removal gets its own error code, so the caller still receives the muxer's error.
        std::error_code ignored;
        std::filesystem::remove(PartialName(path), ignored);
        return error;
    }
    m_open = true;
    m_failed = false;
    m_queue.Open();
    m_worker = std::thread(&ClipEncoder::Work, this);
    return {};
}

template <typename Fill> bool ClipEncoder::Enqueue(Fill fill) {
    if (!m_open || m_failed) {
        return false;
    }
    // The worker may fail while Push waits for a slot, so m_failed is read again. True means
    // queued, not yet written.
    return m_queue.Push(fill) && !m_failed;
}

bool ClipEncoder::WritePicture(std::vector<std::uint8_t>& picture, std::int64_t micros) {
    return Enqueue([&](Item& item) {
        item.kind = Kind::Picture;
        item.micros = micros;
        item.bytes.swap(picture);
    });
}

// The count covers both channels: a second of 8000 Hz stereo is 16000 values.
bool ClipEncoder::WriteSound(const std::int16_t* values, std::size_t count) {
    return Enqueue([&](Item& item) {
        item.kind = Kind::Sound;
        item.values.assign(values, values + count);
    });
}

bool ClipEncoder::WriteCue(const std::string& text, std::int64_t micros,
                           std::int64_t durationMicros) {
    return Enqueue([&](Item& item) {
        item.kind = Kind::Cue;
        item.micros = micros;
        item.duration = durationMicros;
        item.text = text;
    });
}

void ClipEncoder::Work() {
    // After a failure the muxer refuses everything: what is queued is dropped.
    const auto write = [this](Item& item) {
        switch (item.kind) {
        case Kind::Picture:
            m_muxer.WritePicture(item.bytes.data(), item.micros);
            break;
        case Kind::Sound:
            m_muxer.WriteSound(item.values.data(), item.values.size());
            break;
        case Kind::Cue:
            m_muxer.WriteCue(item.text, item.micros, item.duration);
            break;
        }
        m_failed = static_cast<bool>(m_muxer.Error());
    };
    while (m_queue.Pop(write)) {
    }
}

void ClipEncoder::StopWorker(bool drop) {
    if (!m_worker.joinable()) {
        return;
    }
    if (drop) {
        m_queue.CloseAndDrop();
    } else {
        m_queue.Close();
    }
    // Once joined, the worker no longer uses m_muxer, so the caller's thread can finish or abandon
    // it without a lock.
    m_worker.join();
}

std::error_code ClipEncoder::Finish() {
    if (!m_open) {
        return std::make_error_code(std::errc::bad_file_descriptor);
    }
    StopWorker(false);
    // From here a later Cancel, the destructor's included, returns at once and leaves the finished
    // file alone.
    m_open = false;
    std::error_code error = m_muxer.Finish();
    const std::string partial = PartialName(m_path);
    if (!error) {
        // A failed rename sets the same error, so the branch below removes the partial file in
        // that case too.
        std::filesystem::rename(partial, m_path, error);
    }
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
    }
    return error;
}

void ClipEncoder::Cancel() {
    if (!m_open) {
        return;
    }
    StopWorker(true);
    m_open = false;
    m_muxer.Abandon();
    std::error_code ignored;
    std::filesystem::remove(PartialName(m_path), ignored);
}
