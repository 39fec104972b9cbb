// Frame decoder: one JPEG image held in memory into a 640-column BGR frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Decodes the JPEG images of one camera channel; the player owns one per channel so that each
// channel's frame stays in its own buffer.
//
// Threads: not thread safe. `Init` runs on the UI thread at start-up; from then on `Decode`,
// `Reset`, `Free` and `Init` run on the playback thread only, one decoder being used by one thread
// at a time. The two decoders of the player are independent of each other.
class CJpegDecoder {
public:
    // Room for 720 x 480 pixels of 3 bytes.
    static constexpr std::size_t kFrameBufferSize = 720 * 480 * 3;
    static constexpr int kBytesPerPixel = 3;

    CJpegDecoder();
    virtual ~CJpegDecoder();
    CJpegDecoder(const CJpegDecoder&) = delete;
    CJpegDecoder& operator=(const CJpegDecoder&) = delete;

    // Allocates the frame buffer and a decompressor; 0 on success, -1 when either cannot be
    // had (the decoder then decodes nothing).
    int Init();
    // Re-creates the decompressor after a failed image, keeping the frame buffer and what it
    // holds (allocating it only when Init could not); 0 on success, -1 as for Init.
    int Reset();
    // Releases the frame buffer and the decompressor; returns 0. Safe to call more than once;
    // the destructor releases whatever is still held.
    int Free();
    // Decodes a complete JPEG image of `length` bytes into the frame buffer: 3 bytes per pixel
    // blue, green, red, top row first, rows of width x 3 bytes rounded up to a multiple of 4.
    // An image smaller than width x height is decoded at the largest scale (at most 2) that
    // fits, into the top-left corner: a 640 x 240 image fills the first 240 rows of a 640 x 480
    // frame, and the other rows keep what they held. Returns the frame (read-only; valid until
    // the next `Decode` or `Free`), or null when the data is not a complete decodable image or
    // the image is larger than width x height. A failed decode
    // never writes outside the frame buffer; the owner calls `Reset` before the next image. The
    // input is not referenced after the call returns.
    const std::uint8_t* Decode(const std::uint8_t* data, std::size_t length, int width, int height);

private:
    struct HandleDeleter {
        void operator()(void* handle) const;
    };

    std::unique_ptr<std::uint8_t[]> m_frame;
    std::unique_ptr<void, HandleDeleter> m_handle;
};
