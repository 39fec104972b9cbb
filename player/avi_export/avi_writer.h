// CAviWriter: one camera's AVI file. Frames and sound blocks handed to it are
// copied into a short queue and encoded on the writer's own thread, so the
// playback thread walks on while the previous frames compress, and the two
// cameras' writers use two cores.
//
// Open, CreateStreams and Close run on the UI thread; WriteFrame and WriteSound on
// the playback thread. Close waits for a write in progress and for the queue to
// drain, so it never pulls the file from under a write.
//
// After the first failed write the worker writes nothing more, WriteFrame refuses
// frames, and Close reports that failure; the file keeps what was written before it.
#pragma once

#include "avi_muxer.h"
#include "bounded_queue.h"
#include "export_text.h"
#include "frame_bitmap.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

class CAviWriter {
public:
    CAviWriter();
    ~CAviWriter();
    CAviWriter(const CAviWriter&) = delete;
    CAviWriter& operator=(const CAviWriter&) = delete;

    // 1 when the file was created (or truncated) for writing, 0 otherwise; on
    // failure the writer keeps its previous file name.
    int Open(const std::string& fileName);
    // 0 success; 1 the video stream cannot be created; 2 the MPEG-4 encoder is
    // missing or refused. The sound stream is created with the video stream.
    int CreateStreams(const FrameBitmapInfo& info, int rate);
    // Queues the frame (top-down BGR as the decoder gives it; left untouched) to be
    // stamped with `text` and written at `position`. Returns the bytes queued, 0
    // when the writer has no streams, the frame does not match them or a write
    // has failed.
    int WriteFrame(const FrameBitmapInfo& info, const std::uint8_t* frame, int position,
                   const char* text);
    // Queues sound block k (counting from 0 since Open) at sample k x length / 4.
    int WriteSound(const std::uint8_t* block, std::uint32_t length);
    // Writes what is queued, finishes the file and closes it. Returns the first
    // failure of the file since Open (a write, the index, the header fields), as
    // the system or FFmpeg describes it; empty when the file is whole.
    std::error_code Close();

    const std::string& FileName() const { return m_fileName; }
    // The video frames in the file; read after Close.
    std::int64_t FramesWritten() const { return m_muxer.FramesWritten(); }

private:
    struct Item {
        bool isFrame = false;
        std::int64_t position = 0; // frame position, or the block's first sample
        std::uint32_t length = 0;
        std::string text;
        std::vector<std::uint8_t> data;
    };

    // False when the queue is closed.
    bool Enqueue(bool isFrame, std::int64_t position, const std::uint8_t* data,
                 std::uint32_t length, const char* text);
    void Work();
    void StopWorker();

    std::string m_fileName;
    int m_soundBlocksWritten = -1;
    FrameBitmapInfo m_info;
    AviMuxer m_muxer;
    ExportTextStamp m_stamp; // used by the worker only
    bool m_streamsOpen = false;
    std::error_code m_error;           // the file's first failure, kept until Open
    std::atomic<bool> m_failed{false}; // set by the worker at that failure

    // Held for each whole write and by Close.
    std::mutex m_writeMutex;

    BoundedQueue<Item> m_queue; // between the caller and the worker
    std::thread m_worker;
};
