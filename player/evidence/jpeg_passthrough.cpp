/*
 * Replaces the image streams of a finished PDF with the given JPEG bytes, pairing the n-th image
 * by object number with the n-th JPEG. The result goes to a second file that is renamed over the
 * first at the end, so a failure before that leaves the given PDF as it was. Only the image
 * dictionaries and their data are changed.
 */
#include "jpeg_passthrough.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>

namespace evidence {

namespace {

// The colour components of a baseline or progressive JPEG's frame header; 3 when
// the bytes hold no frame header.
int JpegComponents(const std::string& jpeg) {
    // Starts after the two-byte start marker. The bound keeps byte i + 9 readable, where a frame
    // header holds its component count after marker, length, precision, height and width.
    for (std::size_t i = 2; i + 9 < jpeg.size();) { // each step moves past one segment
        if (static_cast<unsigned char>(jpeg[i]) != 0xFF) {
            break;
        }
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        const std::size_t length = (static_cast<unsigned char>(jpeg[i + 2]) << 8) |
                                   static_cast<unsigned char>(jpeg[i + 3]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            return static_cast<unsigned char>(jpeg[i + 9]);
        }
        if (length < 2) {
            break;
        }
        // The length counts its own two bytes but not the marker: a segment of length 16 at 2
        // leads to 20.
        i += 2 + length;
    }
    return 3;
}

} // namespace

std::string EmbedOriginalJpegs(const std::filesystem::path& pdf,
                               const std::vector<std::string>& jpegs) {
    const std::filesystem::path rewritten = pdf.string() + ".part";
    try {
        QPDF document;
        document.processFile(pdf.c_str());
        std::vector<QPDFObjectHandle> images;
        for (QPDFObjectHandle& object : document.getAllObjects()) {
            if (object.isStream() &&
                object.getDict().getKey("/Subtype").isNameAndEquals("/Image")) {
                images.push_back(object);
            }
        }
        // Qt numbers objects in the order it writes them, which is the order drawn.
        std::sort(images.begin(), images.end(), [](QPDFObjectHandle& a, QPDFObjectHandle& b) {
            return a.getObjectID() < b.getObjectID();
        });
        // Checked before anything is replaced, since a missing or extra image would shift every
        // later pair.
        if (images.size() != jpegs.size()) {
            return "the PDF holds " + std::to_string(images.size()) + " images, not " +
                   std::to_string(jpegs.size());
        }
        for (std::size_t i = 0; i < images.size(); ++i) {
            QPDFObjectHandle dict = images[i].getDict();
            dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(JpegComponents(jpegs[i]) == 1
                                                                         ? "/DeviceGray"
                                                                         : "/DeviceRGB"));
            dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
            // A mask made for the replaced image would still apply to the new bytes.
            dict.removeKey("/SMask");
            // Width and height stay as already written, so the drawn image must have the JPEG's
            // own pixel size.
            images[i].replaceStreamData(jpegs[i], QPDFObjectHandle::newName("/DCTDecode"),
                                        QPDFObjectHandle::newNull());
        }
        QPDFWriter writer(document, rewritten.c_str());
        writer.setObjectStreamMode(qpdf_o_disable); // PDF/A-1 has no object streams
        // Keeps qpdf from recompressing the streams.
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.write();
    } catch (const std::exception& e) {
        std::error_code ignored;
        std::filesystem::remove(rewritten, ignored);
        return pdf.string() + ": " + e.what();
    }
    std::error_code error;
    // The QPDF objects ended with the try block, so they no longer hold the file being replaced.
    std::filesystem::rename(rewritten, pdf, error);
    if (error) {
        std::filesystem::remove(rewritten, error);
        return pdf.string() + ": " + error.message();
    }
    return {};
}

} // namespace evidence
