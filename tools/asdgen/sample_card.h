// The sample SD card: three recordings of about 20 s in data/, the recorder's index
// labelling two of them as events, and configs/basic_conf. Every run writes the same
// bytes and the same modification times.
#pragma once

#include <cstdint>
#include <string>

namespace asdgen {

// The password of the card's protected (last) recording and of its settings file.
inline constexpr const char* kSampleCardPassword = "2580";
inline constexpr const char* kSampleCardVehicle = "DEMO 4821";
inline constexpr int kSampleCardRecordings = 3;
inline constexpr int kSampleCardFirstFileNumber = 21;

// The name of the card's recording with this file number, e.g. "REC00000021.asd".
std::string SampleRecordingName(int fileNumber);

// Writes the card below dir (created when missing). Returns an empty text on success,
// otherwise what failed.
std::string WriteSampleCard(const std::string& dir);

} // namespace asdgen
