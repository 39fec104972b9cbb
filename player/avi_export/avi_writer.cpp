#include "avi_writer.h"

#include "avi_format.h"
#include "export_text.h"
#include "stream_header_patch.h"

#include <algorithm>

namespace {

// Frames queued ahead of the encoder: enough to keep it busy while the engine
// decodes the next frames, small enough that Close drains it at once.
constexpr std::size_t kQueueDepth = 4;
constexpr int kBytesPerPixel = 3;
// The longest sound block taken; the recordings' blocks are 8192 bytes.
constexpr std::uint32_t kMaxSoundBlock = 1 << 16;

} // namespace

CAviWriter::CAviWriter() : m_queue(kQueueDepth) {}

CAviWriter::~CAviWriter() {
    Close();
}

int CAviWriter::Open(const std::string& fileName) {
    Close();
    std::lock_guard write(m_writeMutex);
    if (!m_muxer.Open(fileName)) {
        return 0;
    }
    m_fileName = fileName;
    m_soundBlocksWritten = -1;
    m_error.clear();
    m_failed = false;
    return 1;
}

int CAviWriter::CreateStreams(const FrameBitmapInfo& info, int rate) {
    std::lock_guard write(m_writeMutex);
    if (m_streamsOpen) {
        return 1;
    }
    if (info.bitCount != 8 * kBytesPerPixel || info.compression != 0) {
        return 1;
    }
    const int result = m_muxer.CreateStreams(info.width, info.height, rate);
    if (result != 0) {
        return result;
    }
    m_info = info;
    m_streamsOpen = true;
    m_queue.Open();
    m_worker = std::thread(&CAviWriter::Work, this);
    return 0;
}

int CAviWriter::WriteFrame(const FrameBitmapInfo& info, const std::uint8_t* frame, int position,
                           const char* text) {
    std::lock_guard write(m_writeMutex);
    if (!m_streamsOpen || m_failed || frame == nullptr || info.width != m_info.width ||
        info.height != m_info.height || info.bitCount != m_info.bitCount) {
        return 0;
    }
    const auto bytes = static_cast<std::uint32_t>(m_info.width * m_info.height * kBytesPerPixel);
    if (!Enqueue(true, position, frame, bytes, text != nullptr ? text : "")) {
        return 0;
    }
    return static_cast<int>(bytes);
}

int CAviWriter::WriteSound(const std::uint8_t* block, std::uint32_t length) {
    std::lock_guard write(m_writeMutex);
    if (!m_streamsOpen || block == nullptr || length == 0 || length > kMaxSoundBlock) {
        return 0;
    }
    const int k = ++m_soundBlocksWritten;
    const std::int64_t samplesPerBlock = length / avi::kBlockAlign;
    Enqueue(false, k * samplesPerBlock, block, length, "");
    return 0;
}

std::error_code CAviWriter::Close() {
    std::lock_guard write(m_writeMutex);
    const bool hadStreams = m_streamsOpen;
    StopWorker();
    m_streamsOpen = false;
    const std::error_code finished = m_muxer.Finish();
    if (!m_error) {
        m_error = finished;
    }
    if (hadStreams) {
        // Also after a failure: the header list was written first, and the kept
        // frames read back with the right stream values.
        const std::error_code patched = PatchStreamHeaders(m_fileName, m_info.imageSize);
        if (!m_error) {
            m_error = patched;
        }
    }
    return m_error;
}

bool CAviWriter::Enqueue(bool isFrame, std::int64_t position, const std::uint8_t* data,
                         std::uint32_t length, const char* text) {
    return m_queue.Push([&](Item& item) {
        item.isFrame = isFrame;
        item.position = position;
        item.length = length;
        item.text = text;
        if (item.data.size() < length) {
            item.data.resize(length);
        }
        std::copy(data, data + length, item.data.begin());
    });
}

void CAviWriter::Work() {
    const auto write = [this](Item& item) {
        // After a failure the muxer refuses everything: what is queued is dropped.
        if (m_muxer.Error()) {
            return;
        }
        if (item.isFrame) {
            m_stamp.Draw(item.data.data(), m_info.width, m_info.height, item.text.c_str());
            m_muxer.WriteFrame(item.data.data(), static_cast<int>(item.position));
        } else {
            m_muxer.WriteSound(item.data.data(), item.length, item.position);
        }
        m_failed = static_cast<bool>(m_muxer.Error());
    };
    while (m_queue.Pop(write)) {
    }
}

void CAviWriter::StopWorker() {
    if (!m_worker.joinable()) {
        return;
    }
    m_queue.Close(); // the worker writes what is queued, then ends
    m_worker.join();
}
