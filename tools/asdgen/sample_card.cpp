/*
 * Builds the whole card from constants, so nothing depends on the time of the run. WriteSampleCard
 * makes the folders, has Recording write one file per plan, then writes the index and the
 * settings. One SampleDrive serves all the recordings: each starts a minute further along it, and
 * the schedule's due times pick the drive state, sensor values and picture for each chunk.
 * Failures travel back as text, with an empty string for success, and the first one stops the
 * work.
 */
#include "sample_card.h"

#include "asd_builder.h"
#include "file_output.h"
#include "jpeg_frames.h"
#include "recinfo_writer.h"
#include "recorder_schedule.h"
#include "sample_drive.h"
#include "settings_choices.h"
#include "settings_file.h"
#include "sound_blocks.h"
#include "user_prompts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <numbers>
#include <string_view>
#include <tuple>

namespace asdgen {

namespace {
constexpr std::int64_t kDriveStart = 1773477000; // 2026-03-14 08:30:00 UTC
constexpr std::int64_t kRecordingSpacing = 60;   // seconds between recording starts
constexpr std::int64_t kRecordingUs = 20'000'000;
constexpr std::int64_t kFramesPerSecond = 15;
constexpr double G = 9.81;

struct RecordingPlan {
    int fileNumber;
    bool halfHeightRear;
    bool bump;
    bool isProtected;
};

// A plan's position sets its start, 60 s after the one before. The second therefore covers drive
// seconds 60 to 80, with the bump at 70, and the third covers 120 to 140, with the right turn.
constexpr RecordingPlan kPlans[kSampleCardRecordings] = {
    {kSampleCardFirstFileNumber, false, false, false},
    {kSampleCardFirstFileNumber + 1, true, true, false},
    {kSampleCardFirstFileNumber + 2, false, false, true},
};

// The sign is dropped here because FixAt puts it in the hemisphere letter.
std::string Degrees(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", std::fabs(value));
    return text;
}

GpsFix FixAt(const DrivePoint& p, std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    GpsFix fix;
    fix.latitudeHemisphere = p.latitude >= 0 ? 'N' : 'S';
    fix.longitudeHemisphere = p.longitude >= 0 ? 'E' : 'W';
    fix.speed = static_cast<std::int32_t>(std::lround(p.speedKmh));
    // A heading of 359.6 rounds to 360, which the remainder turns back into 0.
    fix.heading = static_cast<std::int32_t>(std::lround(p.headingDegrees)) % 360;
    fix.latitude = Degrees(p.latitude);
    fix.longitude = Degrees(p.longitude);
    SetFixTime(fix, utc);
    return fix;
}

// The jolt of the bump: a damped swing starting just before kBumpSeconds.
double Jolt(double t) {
    // t counts from the start of the drive, not of the recording. The swing starts at 69.85 s with
    // its full value of 1 and is cut after 3 s, when exp(-7.5) leaves less than a thousandth of
    // it.
    const double dt = t - (SampleDrive::kBumpSeconds - 0.15);
    if (dt < 0 || dt > 3) {
        return 0;
    }
    return std::exp(-dt / 0.4) * std::cos(2 * std::numbers::pi * 1.6 * dt);
}

// Returns an empty string or what failed. Chunks go to the builder in the schedule's order, and
// the path is used only at the end, so a frame that cannot be encoded leaves no new file behind.
std::string Recording(const RecordingPlan& plan, int order, const SampleDrive& drive,
                      const std::string& path) {
    const std::int64_t start = kDriveStart + order * kRecordingSpacing;
    const double driveStart = static_cast<double>(order * kRecordingSpacing);
    AsdHeaderFields header;
    header.version = 8;
    header.vehicle.speedUnit = 0;
    header.vehicle.passwordFlag = plan.isProtected ? 1 : 0;
    header.vehicle.password = plan.isProtected ? kSampleCardPassword : "";
    header.vehicle.vehicleNumber = kSampleCardVehicle;
    AsdBuilder asd(header);

    for (const DueChunk& due : RecorderSchedule(kRecordingUs, kFramesPerSecond, true, true)) {
        const std::int64_t seconds = start + due.us / 1'000'000;
        const auto micro = static_cast<std::int32_t>(due.us % 1'000'000);
        // Two clocks run side by side: seconds and micro give the capture time since 1970, while t
        // gives the place on the drive. In the second recording a rear frame due at 1033333 has
        // micro 33333 and t 61.033333.
        const double t = driveStart + static_cast<double>(due.us) / 1e6;
        switch (due.kind) {
        case ChunkKind::Gps:
            asd.Gps(FixAt(drive.At(t), seconds));
            break;
        case ChunkKind::GSensor: {
            const DrivePoint& p = drive.At(t);
            const double jolt = plan.bump ? Jolt(t) : 0.0;
            // Dividing by G and multiplying by 1024 turns m/s^2 into sensor units: the hard
            // braking of 4.44 m/s^2 becomes about -464. The second axis rests at 1024, and the
            // jolt lifts it to 1024 + 2300 = 3324 at most before jitter, inside the clamp of 3900.
            asd.GSensor(GsensorAxis(p.sideAccel / G * kGsensorOneG + 1100 * jolt +
                                    RoadJitter(due.index, 0)),
                        GsensorAxis(kGsensorOneG + 2300 * jolt + RoadJitter(due.index, 1)),
                        GsensorAxis(p.forwardAccel / G * kGsensorOneG - 1900 * jolt +
                                    RoadJitter(due.index, 2)));
            break;
        }
        case ChunkKind::Sound:
            asd.Sound(ToneBlock(due.index));
            break;
        case ChunkKind::Front:
        case ChunkKind::Rear: {
            const bool rear = due.kind == ChunkKind::Rear;
            FrameScene scene;
            scene.camera = rear ? "REAR" : "FRONT";
            scene.frameNumber = due.index;
            scene.seconds = seconds;
            scene.microseconds = micro;
            scene.height = rear && plan.halfHeightRear ? 240 : 480;
            scene.rearView = rear;
            const std::vector<std::uint8_t> jpeg = MakeJpeg(scene);
            if (jpeg.empty()) {
                return "could not encode a JPEG frame";
            }
            asd.Video(rear ? 0 : 1, static_cast<std::int32_t>(seconds), micro, jpeg, 640,
                      static_cast<std::uint16_t>(scene.height));
            break;
        }
        }
    }
    // The time is set after the write because writing a file renews it. The value is the
    // recording's end, 20 s past its start.
    if (!asd.Write(path) || !SetModificationTime(path, start + kRecordingUs / 1'000'000)) {
        return "could not write " + path;
    }
    return {};
}

// Keeps the message the settings writer would show, to report it.
class MessageKeeper : public UserPrompts {
public:
    void ShowMessage(const std::string& text, const std::string&) override { message = text; }
    std::optional<std::string> ChooseFolder(const std::string&) override { return {}; }

    std::string message;
};
} // namespace

std::string SampleRecordingName(int fileNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "REC%08d.asd", fileNumber);
    return name;
}

std::string WriteSampleCard(const std::string& dir) {
    const std::filesystem::path root(dir);
    const std::string data = (root / "data").string();
    const std::string configs = (root / "configs").string();
    for (const std::string& folder : {data, configs}) {
        std::error_code error;
        // With an error_code the call reports failure instead of throwing, and a folder that
        // already exists is no error.
        std::filesystem::create_directories(folder, error);
        if (error) {
            return "could not create the folder " + folder + ": " + error.message();
        }
    }

    const SampleDrive drive;
    for (int order = 0; order < kSampleCardRecordings; ++order) {
        const RecordingPlan& plan = kPlans[order];
        const std::string path = data + "/" + SampleRecordingName(plan.fileNumber);
        if (std::string failure = Recording(plan, order, drive, path); !failure.empty()) {
            return failure;
        }
    }
    // The end of the third recording, 2 * 60 + 20 = 140 s after the drive's start. The index, its
    // backup and the settings file share it.
    const std::int64_t lastWrite =
        kDriveStart + (kSampleCardRecordings - 1) * kRecordingSpacing + kRecordingUs / 1'000'000;

    // The second recording was kept by the G-sensor, the third by the unit's button.
    const RecInfoEvent events[] = {{kPlans[1].fileNumber, true, 1},
                                   {kPlans[2].fileNumber, false, 2}};
    // Header values: the next file number and the number of event recordings.
    const auto nextFile =
        static_cast<std::uint32_t>(kPlans[kSampleCardRecordings - 1].fileNumber + 1);
    // The header gets 24 and 2, inside the reader's limits of 750 and 200. The 2 is written out,
    // so it has to change together with the events array.
    const std::vector<std::uint8_t> index = MakeRecInfo(RecInfoForm::Long, nextFile, 2, events);
    for (const char* name : {"recinfo", "recinfo.bak"}) {
        const std::string path = data + "/" + name;
        if (!WriteFileWhole(path, index) || !SetModificationTime(path, lastWrite)) {
            return "could not write " + path;
        }
    }

    DeviceSettings settings;
    settings.usePassword = 1;
    settings.password = kSampleCardPassword;
    settings.vehicleNumber = kSampleCardVehicle;
    // The drive's capture times are UTC, as its GPS records say: the recorder's zone is
    // GMT+00:00, so its clock agrees with GPS time.
    const auto utc = std::find_if(kTimeZones.begin(), kTimeZones.end(), [](const TimeZone& zone) {
        return std::string_view(zone.text) == " GMT+00:00";
    });
    // The setting holds a position in kTimeZones, not an offset, so the text searched for must
    // match a table entry exactly, leading space included.
    settings.timeZone = static_cast<int>(utc - kTimeZones.begin());
    const std::string confPath = configs + "/basic_conf";
    MessageKeeper prompts;
    if (WriteSettings(confPath, settings, prompts) != 0) {
        return confPath + ": " + prompts.message;
    }
    if (!SetModificationTime(confPath, lastWrite)) {
        return "could not set the time of " + confPath;
    }
    return {};
}

} // namespace asdgen
