#include "jpeg_decoder.h"

#include <turbojpeg.h>

#include <limits>
#include <new>

void CJpegDecoder::HandleDeleter::operator()(void* handle) const {
    tjDestroy(handle);
}

CJpegDecoder::CJpegDecoder() = default;

CJpegDecoder::~CJpegDecoder() = default;

int CJpegDecoder::Init() {
    m_frame.reset(new (std::nothrow) std::uint8_t[kFrameBufferSize]);
    m_handle.reset(tjInitDecompress());
    return m_frame && m_handle ? 0 : -1;
}

int CJpegDecoder::Reset() {
    if (!m_frame) {
        return Init();
    }
    m_handle.reset(tjInitDecompress());
    return m_handle ? 0 : -1;
}

int CJpegDecoder::Free() {
    m_handle.reset();
    m_frame.reset();
    return 0;
}

const std::uint8_t* CJpegDecoder::Decode(const std::uint8_t* data, std::size_t length, int width,
                                         int height) {
    if (!m_handle || !m_frame || data == nullptr || length == 0 || width <= 0 || height <= 0) {
        return nullptr;
    }
    // Rows are padded to a multiple of 4 bytes (no padding for 640 columns).
    const std::size_t pitch =
        (static_cast<std::size_t>(width) * kBytesPerPixel + 3) & ~std::size_t{3};
    if (pitch * static_cast<std::size_t>(height) > kFrameBufferSize ||
        length > std::numeric_limits<unsigned long>::max()) {
        return nullptr;
    }
    // A 2-byte input passes the header read without setting the size, so start from 0.
    int imageWidth = 0;
    int imageHeight = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(m_handle.get(), data, static_cast<unsigned long>(length), &imageWidth,
                            &imageHeight, &subsampling, &colorspace) != 0 ||
        imageWidth <= 0 || imageHeight <= 0 || imageWidth > width || imageHeight > height) {
        return nullptr;
    }
    // The explicit size and pitch bound every write to the frame buffer. A truncated image
    // only raises a warning, so warnings count as failures.
    if (tjDecompress2(m_handle.get(), data, static_cast<unsigned long>(length), m_frame.get(),
                      width, static_cast<int>(pitch), height, TJPF_BGR,
                      TJFLAG_STOPONWARNING) != 0) {
        return nullptr;
    }
    return m_frame.get();
}
