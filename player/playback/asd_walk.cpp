/*
 * Turns a recording into a series of visitor calls. A pass of the loop reads one tag, has the
 * reader consume the body that belongs to it, hands the record over and then asks the visitor
 * whether to stop. The order matters because the format is walked by position: the next tag is
 * looked for wherever the last body read left the reader.
 */
#include "asd_walk.h"

namespace asd {

WalkEnd WalkForward(AsdReader& reader, ChunkVisitor& visitor) {
    const bool media = visitor.ReadsMedia();
    std::uint16_t tag = 0;
    while (reader.ReadTag(tag)) {
        switch (tag) {
        case TAG_VIDEO: {
            VideoFrameHeader header;
            reader.ReadVideoHeader(header);
            // Only the header has been consumed here, so the walk resumes with the bytes right
            // after it.
            if (!header.IsValid()) {
                visitor.OnBadVideo(header);
                break;
            }
            switch (media ? reader.ReadJpeg(header) : reader.SkipJpeg(header)) {
            case AsdReader::JpegStatus::Read:
                visitor.OnVideo(header, media ? reader.JpegData() : nullptr, reader.JpegSize());
                break;
            case AsdReader::JpegStatus::Oversized:
                visitor.OnOversizedVideo(header);
                break;
            case AsdReader::JpegStatus::BadLength:
                visitor.OnBadVideo(header);
                break;
            }
            break;
        }
        case TAG_SOUND: {
            SoundBlockHeader header;
            if (!media) {
                reader.SkipSound(header);
                break;
            }
            reader.ReadSound(header);
            visitor.OnSound(header, reader.Sound());
            break;
        }
        case TAG_GPS: {
            GpsRecord record;
            reader.ReadGps(record);
            // Returns before OnGps, so the visitor never sees the record that ended the walk.
            if (record.EndsFile()) {
                return WalkEnd::GpsHour;
            }
            visitor.OnGps(record);
            break;
        }
        case TAG_GSENSOR: {
            GSensorSample sample;
            reader.ReadGSensor(sample);
            if (sample.InRange()) {
                visitor.OnGSensor(sample);
            } else {
                visitor.OnDroppedGSensor(sample);
            }
            break;
        }
        default:
            // No body length is known for such a tag: the next pass tries the two bytes that
            // follow.
            visitor.OnUnknownTag(tag);
            break;
        }
        if (visitor.Stop()) {
            return WalkEnd::Stopped;
        }
    }
    return WalkEnd::EndOfFile;
}

} // namespace asd
