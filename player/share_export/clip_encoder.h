// The MP4 file of a clip, encoded on a worker thread of its own behind a short queue,
// so the caller decodes and composes the next pictures while the previous ones
// compress. The file is written under a temporary name beside the target and takes
// the target's name only when it is whole: a failure or a cancel leaves no half file.
//
// Open, Finish and Cancel run on the caller's thread; so do the Write calls, which
// block while the queue is full. After the first failed write the worker writes
// nothing more and the Write calls return false at once.
#pragma once

#include "bounded_queue.h"
#include "mp4_clip_muxer.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

class ClipEncoder {
public:
    ClipEncoder();
    ~ClipEncoder(); // cancels a file not finished
    ClipEncoder(const ClipEncoder&) = delete;
    ClipEncoder& operator=(const ClipEncoder&) = delete;

    std::error_code Open(const std::string& path, const Mp4ClipFormat& format);

    // Takes the picture (BGR, rows packed) by swapping it with a free slot's buffer:
    // `picture` comes back holding another buffer, to be filled anew.
    bool WritePicture(std::vector<std::uint8_t>& picture, std::int64_t micros);
    bool WriteSound(const std::int16_t* values, std::size_t count);
    bool WriteCue(const std::string& text, std::int64_t micros, std::int64_t durationMicros);

    // Writes what is queued, finishes the file and gives it its name. The first failure
    // since Open (a write, an encoder, the index, the rename); empty when the file is
    // whole under its name.
    std::error_code Finish();
    // Drops what is queued and removes the temporary file.
    void Cancel();

    // The name the file has while it is written.
    static std::string PartialName(const std::string& path) { return path + ".part"; }
    std::int64_t PicturesWritten() const { return m_muxer.PicturesWritten(); }

private:
    enum class Kind { Picture, Sound, Cue };
    struct Item {
        Kind kind = Kind::Picture;
        std::int64_t micros = 0;
        std::int64_t duration = 0;
        std::vector<std::uint8_t> bytes;
        std::vector<std::int16_t> values;
        std::string text;
    };

    // Fills the next free slot (waiting for one) and hands it to the worker.
    template <typename Fill> bool Enqueue(Fill fill);
    void Work();
    void StopWorker(bool drop);

    std::string m_path;
    Mp4ClipMuxer m_muxer; // the worker's while it runs
    std::atomic<bool> m_failed{false};
    bool m_open = false;

    BoundedQueue<Item> m_queue; // between the caller and the worker
    std::thread m_worker;
};
