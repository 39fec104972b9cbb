// The playlist and engine driven as asdtool trace drives them: a real playback
// thread over small recordings, with the recording stand-ins and no waiting.
// Each test reads the event stream the run printed.
#include "asd_builder.h"
#include "ends_early_notice.h"
#include "jpeg_frames.h"
#include "playback_engine.h"
#include "playlist.h"
#include "sound_blocks.h"
#include "test_folder.h"
#include "trace_run.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr std::int32_t kStart = 1767225600; // 2026-01-01 00:00:00 UTC
// Every run is cut off after this many tags, so a walk that never ends fails its test.
constexpr std::int64_t kTagLimit = 100000;

const std::vector<std::uint8_t>& SmallJpeg() {
    static const std::vector<std::uint8_t> jpeg =
        asdgen::MakeJpeg({.camera = "T", .width = 640, .height = 480, .quality = 30});
    return jpeg;
}

struct Events {
    std::vector<json> events;

    std::vector<json> Of(const std::string& ev) const {
        std::vector<json> out;
        for (const json& e : events) {
            if (e["ev"] == ev) {
                out.push_back(e);
            }
        }
        return out;
    }
    std::vector<std::string> States() const {
        std::vector<std::string> out;
        for (const json& e : Of("state")) {
            out.push_back(e["state"].get<std::string>() + (e["direct"].get<bool>() ? "!" : ""));
        }
        return out;
    }
    std::vector<int> Counters() const {
        std::vector<int> out;
        for (const json& e : Of("video")) {
            out.push_back(e["counter"]);
        }
        return out;
    }
};

Events Trace(const std::vector<std::string>& files, const std::vector<std::string>& script = {},
             int filesToPlay = 0, std::optional<std::string> password = std::nullopt) {
    TraceOptions options;
    for (const std::string& text : script) {
        std::string error;
        auto command = ParseScriptCommand(text, error);
        EXPECT_TRUE(command) << error;
        options.script.push_back(*command);
    }
    options.files = filesToPlay;
    options.password = std::move(password);
    options.tagLimit = kTagLimit;
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(RunTrace(files, std::move(options), out, error)) << error;
    Events run;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.events.push_back(json::parse(line));
    }
    return run;
}

// A recording of `frames` video chunks alternating front and rear, 66 ms apart,
// with a G-sensor sample after each and a GPS record every fifth frame.
asdgen::AsdBuilder Recording(int frames, asdgen::AsdHeaderFields header = {}) {
    asdgen::AsdBuilder b(header);
    for (int i = 0; i < frames; ++i) {
        const std::int64_t us = std::int64_t{i} * 66000;
        b.Video(static_cast<std::uint8_t>(1 - i % 2), kStart + us / 1000000, us % 1000000,
                SmallJpeg());
        b.GSensor(static_cast<std::int16_t>(i), 0, 0);
        if (i % 5 == 4) {
            asdgen::GpsFix fix{
                .speed = 40 + i, .heading = 90, .latitude = "37.5", .longitude = "127.0"};
            fix.second = i;
            b.Gps(fix);
        }
    }
    return b;
}

std::string Write(const asdgen::AsdBuilder& b, const fs::path& path) {
    EXPECT_TRUE(b.Write(path.string()));
    return path.string();
}

TEST(Engine, ForwardPlayOfVersion8ShowsVehicleAndUtcTime) {
    const auto dir = TestFolder();
    const auto file = Write(
        Recording(4, {.version = 8, .vehicle = {.speedUnit = 1, .vehicleNumber = "12GA 3456"}}),
        dir / "a.asd");
    const Events run = Trace({file});

    ASSERT_EQ(run.events.front()["ev"], "state"); // the thread starts in Playing
    EXPECT_EQ(run.Of("file")[0]["path"], (dir / "a.asd").string());
    EXPECT_EQ(run.Of("header")[0]["version"], 8);
    EXPECT_EQ(run.Of("header")[0]["frames"], 4);
    const auto units = run.Of("unit");
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]["text"], "");
    EXPECT_EQ(units[1]["text"], "MPH");
    EXPECT_EQ(run.Of("vehicle")[0]["text"], "12GA 3456");

    const auto presents = run.Of("present");
    ASSERT_EQ(presents.size(), 4u);
    EXPECT_EQ(presents[0]["ch"], 1);
    EXPECT_EQ(presents[0]["rect"], 0);
    EXPECT_EQ(presents[1]["rect"], 1);
    EXPECT_EQ(presents[0]["overlay"], "12GA 3456  2026-01-01 00:00:00 ");
    EXPECT_EQ(run.Counters(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(run.Of("gsensor").size(), 4u);
    EXPECT_EQ(run.Of("slider").back()["op"], "end");
    EXPECT_EQ(run.Of("end")[0]["result"], 0);
    EXPECT_EQ(run.events.back()["ev"], "stop");
}

TEST(Engine, Version5TakesTheDateFromGpsAndSwapsSound) {
    const auto dir = TestFolder();
    asdgen::AsdBuilder b({.version = 5});
    b.Video(1, kStart, 0, SmallJpeg());
    asdgen::GpsFix fix{.latitude = "1", .longitude = "2", .year = 26, .month = 3, .day = 4};
    fix.hour = 5;
    fix.minute = 6;
    fix.second = 7;
    b.Gps(fix);
    b.Video(1, kStart, 66000, SmallJpeg());
    const Events run = Trace({Write(b, dir / "v5.asd")});
    const auto presents = run.Of("present");
    ASSERT_EQ(presents.size(), 2u);
    EXPECT_EQ(presents[1]["overlay"], "2026-03-04 05:06:07\n");
    EXPECT_TRUE(run.Of("unit").size() == 1 && run.Of("unit")[0]["text"] == "");

    // Each value stored high byte first is used low byte first.
    EngineState state;
    state.fileVersion = 5;
    std::ostringstream sink;
    TraceDecoders decoders;
    TraceOwner owner(state, {}, &sink, decoders);
    GSensorHistory history{};
    PlaybackEngine engine(state, owner.Callees(), owner, history, owner);
    asd::SoundBlock block{};
    block[0] = 0x12;
    block[1] = 0x34;
    EXPECT_EQ(engine.CheckSoundBlock(block), 4095);
    EXPECT_EQ(block[0], 0x34);
    EXPECT_EQ(block[1], 0x12);
}

// Frames at 0, 66 ms, +5 s, +6 s: the first interval after the file start is
// halved, 5 s is waited (80 %), 6 s is shown at once.
TEST(Engine, PaceIntervalsAndDelays) {
    const auto dir = TestFolder();
    asdgen::AsdBuilder b({.version = 6});
    b.Video(1, kStart, 0, SmallJpeg());
    b.Video(1, kStart, 66000, SmallJpeg());
    b.Video(1, kStart + 5, 66000, SmallJpeg());
    b.Video(1, kStart + 11, 66000, SmallJpeg());
    const Events run = Trace({Write(b, dir / "p.asd")});
    const auto paces = run.Of("pace");
    ASSERT_EQ(paces.size(), 2u);
    EXPECT_EQ(paces[0]["interval"], 33);
    EXPECT_EQ(paces[0]["delay"], 26);
    EXPECT_EQ(paces[1]["interval"], 5000);
    EXPECT_EQ(paces[1]["delay"], 4000);
}

TEST(Engine, SpeedFactorScalesTheDelay) {
    const auto dir = TestFolder();
    asdgen::AsdBuilder b({.version = 6});
    for (int i = 0; i < 3; ++i) {
        b.Video(1, kStart + i, 0, SmallJpeg());
    }
    const auto file = Write(b, dir / "s.asd");
    const std::pair<int, int> cases[] = {{-3, 6400}, {-2, 3200}, {-1, 1600}, {0, 800},
                                         {1, 400},   {2, 200},   {3, 50}};
    for (const auto& [factor, delay] : cases) {
        const Events run = Trace({file}, {"start:speed=" + std::to_string(factor)});
        const auto paces = run.Of("pace");
        ASSERT_EQ(paces.size(), 2u) << factor;
        EXPECT_EQ(paces[1]["interval"], 1000);
        EXPECT_EQ(paces[1]["delay"], delay) << "factor " << factor;
    }
}

TEST(Engine, SoundOnlyInPlayingAtNormalSpeedAndOnlyRealBlocks) {
    const auto dir = TestFolder();
    asdgen::AsdBuilder b({.version = 6});
    b.Video(1, kStart, 0, SmallJpeg());
    b.Sound(asdgen::ToneBlock(0));
    b.Sound(asdgen::NoZeroByteBlock());
    b.Video(1, kStart, 66000, SmallJpeg());
    b.Sound(asdgen::ToneBlock(1));
    const auto file = Write(b, dir / "snd.asd");

    const Events normal = Trace({file});
    ASSERT_EQ(normal.Of("sound").size(), 2u);
    EXPECT_EQ(normal.Of("sound")[0]["to"], "speaker");
    EXPECT_GT(normal.Of("sound")[0]["zeros"].get<int>(), 2000);

    EXPECT_TRUE(Trace({file}, {"start:speed=1"}).Of("sound").empty());
    EXPECT_EQ(Trace({file}, {"v1:BtnPause", "idle:BtnPlay"}).Of("sound").size(), 2u);
    EXPECT_EQ(Trace({file}, {"v1:BtnNextFrame"}).Of("sound").size(), 0u);
}

TEST(Engine, BackwardPlayCountsDownAndPausesAtTheFirstChunk) {
    const auto dir = TestFolder();
    const auto file = Write(Recording(6, {.version = 6}), dir / "b.asd");
    const Events run = Trace({file}, {"v4:BtnBackPlay"});
    // Back from the 4th frame: its predecessors count down to the first.
    EXPECT_EQ(run.Counters(), (std::vector<int>{1, 2, 3, 4, 3, 2, 1}));
    std::vector<int> indexes;
    for (const json& e : run.Of("gsensor")) {
        if (e["op"] == "index") {
            indexes.push_back(e["index"]);
        }
    }
    EXPECT_EQ(indexes, (std::vector<int>{1, 0, -1}));
    const auto states = run.States();
    EXPECT_EQ(states[states.size() - 2], "Paused");
    EXPECT_EQ(states.back(), "Stopped");
}

// Backward play, stepped or played, always ends on a damaged file: every way the walk
// resynchronises either moves it lower in the file or pauses it.
TEST(Engine, BackwardPlayEndsOnEveryResynchronisation) {
    using Damage = std::function<void(asdgen::AsdBuilder&)>;
    const std::pair<const char*, Damage> files[] = {
        // A chunk whose back-pointer names itself.
        {"self",
         [](asdgen::AsdBuilder& b) {
             const std::uint32_t sound = b.Sound(asdgen::NoZeroByteBlock());
             b.SetBackPointer(sound, sound);
         }},
        // A back-pointer past the chunk itself.
        {"forward",
         [](asdgen::AsdBuilder& b) {
             const std::uint32_t sample = b.GSensor(1, 1, 1);
             b.SetBackPointer(sample, sample + 100);
         }},
        // A video header that fails its check; the chunk read after it points back to it.
        {"bad header",
         [](asdgen::AsdBuilder& b) {
             b.Video({.width = 320, .height = 240}, {});
             b.GSensor(1, 1, 1);
         }},
        // A JPEG length past the end of the file; the chunk after the header points back.
        {"bad length",
         [](asdgen::AsdBuilder& b) {
             b.Video({.jpegLength = 0x7fffffff}, {});
             b.GSensor(1, 1, 1);
         }},
        // Unknown tags between chunks: the backward scan steps down byte by byte.
        {"unknown tags",
         [](asdgen::AsdBuilder& b) {
             b.GSensor(1, 1, 1);
             b.RawTag(0x1234);
             b.RawTag(0x5678);
             b.GSensor(2, 2, 2);
         }},
    };
    const std::vector<std::string> scripts[] = {
        {"v2:BtnBackPlay"},
        {"v2:BtnBackFrame", "idle:BtnBackFrame", "idle:BtnBackFrame", "idle:BtnBackPlay"},
    };
    const auto dir = TestFolder();
    for (const auto& [name, damage] : files) {
        asdgen::AsdBuilder b({.version = 6});
        b.Video(1, kStart, 0, SmallJpeg());
        damage(b);
        b.Video(1, kStart, 66000, SmallJpeg());
        const auto file = Write(b, dir / "r.asd");
        for (const auto& script : scripts) {
            const Events run = Trace({file}, script);
            const auto states = run.States();
            ASSERT_GE(states.size(), 2u) << name << " " << script[0];
            EXPECT_EQ(states[states.size() - 2], "Paused") << name << " " << script[0];
            EXPECT_EQ(run.events.back()["ev"], "stop") << name << " " << script[0];
            int lowestIndex = 0;
            for (const json& e : run.Of("gsensor")) {
                lowestIndex = std::min(lowestIndex, e["index"].get<int>());
            }
            EXPECT_GE(lowestIndex, -3) << name << " " << script[0];
        }
    }
}

TEST(Engine, StepsShowOneFrameEachWay) {
    const auto dir = TestFolder();
    const auto file = Write(Recording(8, {.version = 6}), dir / "s.asd");
    const Events run = Trace({file}, {"v3:BtnNextFrame", "idle:BtnBackFrame"});
    // Back from frame 3 (rear): frame 2 (front) is on screen already, so the step goes
    // on to frame 1 (rear).
    EXPECT_EQ(run.Counters(), (std::vector<int>{1, 2, 3, 4, 3, 2}));
    EXPECT_EQ(run.States(), (std::vector<std::string>{"Playing", "StepForward", "Paused",
                                                      "StepBackward", "Paused", "Stopped"}));
    EXPECT_EQ(run.Of("present").size(), 5u);
}

// Every step changes the picture: it shows, on one camera, a frame before (back) or after
// (forward) the one that camera shows, whatever came before the step.
TEST(Engine, EveryStepChangesThePicture) {
    const auto dir = TestFolder();
    const auto file = Write(Recording(24, {.version = 6}), dir / "steps.asd");
    const std::vector<std::vector<std::string>> scripts = {
        {"v8:BtnBackFrame"},                                        // from Playing
        {"v8:BtnNextFrame"},
        {"v8:BtnPause", "idle:BtnBackFrame"},                       // paused after Playing
        {"v8:BtnPause", "idle:BtnNextFrame"},
        {"v10:BtnBackPlay", "v13:BtnBackFrame"},                    // from PlayingBackward
        {"v10:BtnBackPlay", "v13:BtnNextFrame"},
        {"v10:BtnBackPlay", "v13:BtnPause", "idle:BtnBackFrame"},   // paused after it
        {"v10:BtnBackPlay", "v13:BtnPause", "idle:BtnNextFrame"},
        {"v8:BtnNextFrame", "idle:BtnNextFrame", "idle:BtnBackFrame"}, // after StepForward
        {"v8:BtnBackFrame", "idle:BtnBackFrame", "idle:BtnNextFrame"}, // after StepBackward
        {"v2:BtnPause", "idle:seek=10", "idle:BtnBackFrame"},          // after a seek
        {"v2:BtnPause", "idle:seek=10", "idle:BtnNextFrame"},
    };
    for (const std::vector<std::string>& script : scripts) {
        const Events run = Trace({file}, script);
        // The capture time each camera shows, in microseconds, by channel.
        std::array<std::int64_t, 2> screen = {-1, -1};
        std::array<std::int64_t, 2> before = {-1, -1};
        bool stepping = false;
        bool backward = false;
        int steps = 0;
        for (const json& e : run.events) {
            if (e["ev"] == "video" && e["decode"] == "ok") {
                screen[e["ch"].get<int>()] =
                    e["sec"].get<std::int64_t>() * 1000000 + e["usec"].get<std::int64_t>();
            } else if (e["ev"] == "state" &&
                       (e["state"] == "StepForward" || e["state"] == "StepBackward")) {
                before = screen;
                stepping = true;
                backward = e["state"] == "StepBackward";
            } else if (e["ev"] == "state" && e["state"] == "Paused" && stepping) {
                ++steps;
                int moved = 0;
                for (int ch = 0; ch < 2; ++ch) {
                    if (screen[ch] != before[ch]) {
                        ++moved;
                        EXPECT_EQ(screen[ch] < before[ch], backward)
                            << script.back() << " moved channel " << ch << " the wrong way";
                    }
                }
                EXPECT_EQ(moved, 1) << script[0] << " ... " << script.back();
                stepping = false;
            }
        }
        EXPECT_EQ(steps, static_cast<int>(std::count_if(script.begin(), script.end(),
                                                        [](const std::string& c) {
                                                            return c.find("Frame") !=
                                                                   std::string::npos;
                                                        })))
            << script[0] << " ... " << script.back();
    }
}

// The recording's frame number of each video chunk handled (frames are 66 ms apart).
std::vector<int> FramesShown(const Events& run) {
    std::vector<int> frames;
    for (const json& e : run.Of("video")) {
        const std::int64_t ms =
            (e["sec"].get<std::int64_t>() - kStart) * 1000 + e["usec"].get<std::int64_t>() / 1000;
        frames.push_back(static_cast<int>(ms / 66));
    }
    return frames;
}

// A step shows the neighbour of the frame on screen on its own side, whatever came
// before it: forward then back, back then forward, backward play then a forward step.
TEST(Engine, StepsAfterAChangeOfDirectionShowTheNeighbourFrame) {
    const auto dir = TestFolder();
    const auto file = Write(Recording(10, {.version = 6}), dir / "t.asd");
    const Events steps = Trace({file}, {"v4:BtnNextFrame", "idle:BtnBackFrame", "idle:BtnBackFrame",
                                        "idle:BtnNextFrame", "idle:BtnNextFrame"});
    // A neighbour already on screen (3 after the step to 4, 2 after the step back to 1)
    // is passed over: handled, not shown.
    EXPECT_EQ(FramesShown(steps), (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 2, 3, 4}));
    EXPECT_EQ(steps.Counters(), (std::vector<int>{1, 2, 3, 4, 5, 4, 3, 2, 3, 4, 5}));

    const Events back = Trace({file}, {"v4:BtnBackPlay", "v6:BtnPause", "idle:BtnNextFrame"});
    EXPECT_EQ(FramesShown(back), (std::vector<int>{0, 1, 2, 3, 2, 1, 2, 3}));
    EXPECT_EQ(back.Counters(), (std::vector<int>{1, 2, 3, 4, 3, 2, 3, 4}));

    // Back from the first frame there is nothing earlier: it pauses on it.
    const Events first = Trace({file}, {"v1:BtnPause", "idle:BtnBackFrame", "idle:BtnNextFrame"});
    EXPECT_EQ(FramesShown(first), (std::vector<int>{0, 1}));
}

// A seek to 10 decodes only the 11th frame and, paused, the other camera's frame
// before it; GPS and G-sensor follow the skipped stretch.
TEST(Engine, SeekShowsTheTargetFrameAndWhilePausedTheOtherCamerasFrameBeforeIt) {
    const auto dir = TestFolder();
    const auto file = Write(Recording(20, {.version = 6}), dir / "k.asd");
    const Events run = Trace({file}, {"v2:BtnPause", "idle:seek=10"});
    const auto videos = run.Of("video");
    ASSERT_EQ(videos.size(), 13u); // 2 played, 11 while seeking, then paused on the target
    for (std::size_t i = 2; i < 12; ++i) {
        EXPECT_EQ(videos[i]["decode"], "skipped") << i;
    }
    EXPECT_EQ(videos[12]["decode"], "ok");
    EXPECT_EQ(videos[12]["counter"], 11);
    const auto presents = run.Of("present");
    ASSERT_EQ(presents.size(), 4u);
    EXPECT_EQ(presents[2]["ch"], videos[12]["ch"]);
    EXPECT_EQ(presents[3]["ch"], videos[11]["ch"]) << "the other camera shows frame 10";
    EXPECT_EQ(run.States(), (std::vector<std::string>{"Playing", "Paused", "SeekRequested!",
                                                      "Seeking", "Paused!", "Stopped"}));
    // GPS records of frames 5 and 10 were handled during the seek.
    EXPECT_EQ(run.Of("gps").size(), 2u);
    EXPECT_EQ(run.Of("gps").back()["speed"], 49);
}

// A seek while paused to the slider's end, or past the end of a cut recording, shows the
// last frame and stays paused in this recording; while playing it goes on to the next.
TEST(Engine, ASeekPastTheLastFrameWhilePausedShowsItAndStaysPaused) {
    const auto dir = TestFolder();
    const auto whole = Write(Recording(12, {.version = 6}), dir / "whole.asd");
    const auto cut = Write(Recording(12, {.version = 6, .frameCount = 20}), dir / "cut.asd");
    const auto next = Write(Recording(2, {.version = 6}), dir / "next.asd");
    for (const auto& [file, target] : {std::pair{whole, 12}, std::pair{cut, 20}}) {
        const Events run =
            Trace({file, next}, {"v2:BtnPause", "idle:seek=" + std::to_string(target)});
        EXPECT_EQ(run.Of("file").size(), 1u) << target;
        EXPECT_EQ(run.States().back(), "Stopped") << target; // trace ended the run paused
        const auto states = run.States();
        EXPECT_EQ(states[states.size() - 2], "Paused!") << target;
        const auto presents = run.Of("present");
        ASSERT_FALSE(presents.empty());
        EXPECT_EQ(run.Of("video").back()["counter"], 12) << target;
        EXPECT_EQ(run.Of("video").back()["decode"], "ok") << target;
    }
    const Events playing = Trace({whole, next}, {"v2:seek=12"}, 2);
    EXPECT_EQ(playing.Of("file").size(), 2u);
}

TEST(Engine, SeekDuringPlayGoesOnPlaying) {
    const auto dir = TestFolder();
    const auto file = Write(Recording(12, {.version = 6}), dir / "k.asd");
    const Events run = Trace({file}, {"v2:seek=5"});
    EXPECT_EQ(run.Counters(), (std::vector<int>{1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(run.States()[3], "Playing!");
}

// The slider is disabled while a seek runs, so a second release before the target is
// reached does nothing.
TEST(Engine, SeekWhileSeekingIsIgnored) {
    const auto dir = TestFolder();
    const auto file = Write(Recording(12, {.version = 6}), dir / "k.asd");
    const Events run = Trace({file}, {"v2:seek=8", "v4:seek=1"});
    EXPECT_EQ(run.Counters(), (std::vector<int>{1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    const auto states = run.States();
    EXPECT_EQ(std::count(states.begin(), states.end(), "SeekRequested!"), 1);
}

// A recording that ends inside a chunk or short of its header's frame count is played to
// its end and says so with a notice, no message box; the list plays on.
TEST(Engine, ARecordingThatEndsEarlySaysSoAndTheListGoesOn) {
    const auto dir = TestFolder();
    const auto next = Write(Recording(2, {.version = 6}), dir / "next.asd");
    asdgen::AsdBuilder cut = Recording(6, {.version = 6});
    cut.Truncate(cut.Size() - 3); // inside the last G-sensor sample
    struct Case {
        const char* name;
        asdgen::AsdBuilder file;
        std::vector<std::string> script;
        bool endsEarly;
    };
    const Case cases[] = {
        {"whole", Recording(6, {.version = 6}), {}, false},
        {"inside_a_chunk", cut, {}, true},
        {"short_of_the_frame_count", Recording(6, {.version = 6, .frameCount = 9}), {}, true},
        {"sought_past_the_cut", Recording(6, {.version = 6, .frameCount = 9}), {"v1:seek=8"}, true},
        {"stopped_before_the_end", cut, {"v2:BtnStop"}, false},
    };
    for (const Case& c : cases) {
        const auto path = Write(c.file, dir / (std::string(c.name) + ".asd"));
        const Events run = Trace({path, next}, c.script);
        const auto notices = run.Of("ends_early");
        EXPECT_TRUE(run.Of("message").empty()) << c.name;
        if (!c.endsEarly) {
            EXPECT_TRUE(notices.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(notices.size(), 1u) << c.name;
        EXPECT_EQ(notices[0]["byte"], c.file.Size()) << c.name;
        // The last frame was captured 330 ms after the first.
        EXPECT_EQ(notices[0]["text"],
                  "Recording ends early at 00:00.3: the rest of the file is damaged")
            << c.name;
        EXPECT_EQ(run.Of("file").size(), 2u) << c.name << ": the next recording plays";
    }
}

// A list of one one-frame recording waits one frame time between its laps instead of
// replaying at once; a longer list waits only where it wraps.
TEST(Engine, EachLapOfTheListWaitsOneFrameTime) {
    const auto dir = TestFolder();
    const auto one = Write(Recording(1, {.version = 6}), dir / "one.asd");
    const auto two = Write(Recording(1, {.version = 6}), dir / "two.asd");
    const std::pair<std::vector<std::string>, int> cases[] = {{{one}, 3}, {{one, two}, 2}};
    for (const auto& [files, laps] : cases) {
        const Events run = Trace(files, {}, static_cast<int>(files.size()) * laps);
        // The wait between laps, right before the first file plays again.
        int lapWaits = 0;
        for (std::size_t i = 1; i < run.events.size(); ++i) {
            const json& e = run.events[i];
            if (e["ev"] == "file" && e["index"] == 0) {
                const json& before = run.events[i - 1];
                lapWaits += before == json{{"ev", "pace"}, {"interval", 66}, {"delay", 66}};
            }
        }
        EXPECT_EQ(lapWaits, laps - 1) << files.size() << " files";
    }
}

TEST(Engine, TheEndsEarlyNoticeGivesMinutesSecondsAndTenths) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00.0"}, {3899, "00:03.8"}, {65432, "01:05.4"}, {-40, "00:00.0"}};
    for (const auto& [milliseconds, time] : cases) {
        EXPECT_EQ(EndsEarlyNotice(milliseconds), std::string("Recording ends early at ") + time +
                                                     ": the rest of the file is damaged");
    }
}

TEST(Engine, FailuresOfOneFile) {
    const auto dir = TestFolder();
    const auto good = Write(Recording(2, {.version = 6}), dir / "good.asd");
    asdgen::AsdBuilder shortFile;
    shortFile.Truncate(20);
    const auto shortPath = Write(shortFile, dir / "short.asd");
    asdgen::AsdBuilder wrongVersion({.version = 4});
    const auto versionPath = Write(wrongVersion, dir / "v4.asd");

    // Missing: stops silently; nothing after it plays.
    Events run = Trace({(dir / "missing.asd").string(), good});
    EXPECT_EQ(run.Of("file").size(), 1u);
    EXPECT_EQ(run.States().back(), "Stopped");
    EXPECT_TRUE(run.Of("message").empty());
    EXPECT_NE(run.events.back()["ev"], "stop");

    // Short: skipped, the next file plays.
    run = Trace({shortPath, good});
    EXPECT_EQ(run.Of("file").size(), 2u);
    EXPECT_EQ(run.Of("video").size(), 2u);

    // Version error: the message, then playback stops.
    run = Trace({versionPath, good});
    ASSERT_EQ(run.Of("message").size(), 1u);
    EXPECT_EQ(run.Of("message")[0]["caption"], "Version Error");
    EXPECT_EQ(run.Of("message")[0]["text"], "ASD File version error - " + versionPath);
    EXPECT_EQ(run.Of("end")[0]["result"], -1);
    EXPECT_EQ(run.Of("file").size(), 1u);
}

TEST(Engine, DecodeFailureThenRecovery) {
    const auto dir = TestFolder();
    asdgen::AsdBuilder b({.version = 6});
    b.Video(1, kStart, 0, std::vector<std::uint8_t>(500, 0x42));
    b.Video(1, kStart, 66000, SmallJpeg());
    b.Video({.channel = 0, .seconds = kStart, .microseconds = 99000},
            std::vector<std::uint8_t>(asd::kMaxJpegSize + 10, 0x42));
    b.Video(0, kStart, 132000, SmallJpeg());
    const Events run = Trace({Write(b, dir / "d.asd")});
    std::vector<std::string> decodes;
    for (const json& e : run.Of("video")) {
        decodes.push_back(e["decode"]);
    }
    EXPECT_EQ(decodes, (std::vector<std::string>{"failed", "ok", "failed", "ok"}));
    EXPECT_EQ(run.Counters(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(run.Of("present").size(), 2u);
}

TEST(Engine, GpsHourOutsideTheDayEndsTheFile) {
    const auto dir = TestFolder();
    asdgen::AsdBuilder b({.version = 6});
    b.Video(1, kStart, 0, SmallJpeg());
    asdgen::GpsFix bad{.latitude = "1", .longitude = "2"};
    bad.hour = 24;
    b.Gps(bad);
    b.Video(1, kStart, 66000, SmallJpeg());
    const auto first = Write(b, dir / "a.asd");
    const auto second = Write(Recording(1, {.version = 6}), dir / "b.asd");
    const Events run = Trace({first, second});
    EXPECT_EQ(run.Of("video").size(), 2u); // one from each file
    EXPECT_TRUE(run.Of("gps").empty());
}

TEST(Engine, PasswordAskedOncePerNewPassword) {
    const auto dir = TestFolder();
    auto locked = [&](const char* name, const char* password) {
        return Write(
            Recording(1, {.version = 8, .vehicle = {.passwordFlag = 1, .password = password}}),
            dir / name);
    };
    const auto a = locked("a.asd", "1111");
    const auto b = locked("b.asd", "1111");
    const auto c = locked("c.asd", "2222");
    const auto open = Write(Recording(1, {.version = 8}), dir / "d.asd");

    Events run = Trace({a, b, open}, {}, 0, "1111");
    ASSERT_EQ(run.Of("password").size(), 1u);
    EXPECT_EQ(run.Of("password")[0]["expected"], "1111");
    EXPECT_EQ(run.Of("video").size(), 3u);

    run = Trace({a, c}, {}, 0, "1111"); // c asks again, and the wrong answer refuses it
    ASSERT_EQ(run.Of("password").size(), 2u);
    EXPECT_EQ(run.Of("password")[1]["result"], -1);
    EXPECT_EQ(run.Of("message")[0]["text"], "Invalid password. Please try again.");
    EXPECT_EQ(run.States().back(), "Stopped");

    run = Trace({a}); // no answer: cancelled
    EXPECT_EQ(run.Of("password")[0]["result"], -1);
    EXPECT_TRUE(run.Of("video").empty());
}

// An engine given no callee roles plays a file through, in play and in export, and
// refuses a protected one: nothing absent is called.
TEST(Engine, AbsentRolesAreNotCalled) {
    class NoWaitClock : public PlaybackClock {
    public:
        explicit NoWaitClock(EngineState& state) : m_state(state) {}
        std::uint32_t TickCount() override { return 0; }
        void WaitForFrame(int, std::uint32_t) override {}
        void PausedWait() override { m_state.running = 0; }
        void SoundWait() override {}

    private:
        EngineState& m_state;
    };
    const auto dir = TestFolder();
    asdgen::AsdBuilder open = Recording(4, {.version = 8});
    open.Sound(asdgen::ToneBlock(0));
    const auto plain = Write(open, dir / "plain.asd");
    const auto locked =
        Write(Recording(2, {.version = 8, .vehicle = {.passwordFlag = 1, .password = "1234"}}),
              dir / "locked.asd");
    const struct {
        const std::string& file;
        int exportActive;
        int result;
        int frames;
    } cases[] = {{plain, 0, 0, 4}, {plain, 1, 0, 4}, {locked, 0, -1, 0}};
    for (const auto& c : cases) {
        EngineState state;
        state.running = 1;
        state.state = PlayerState::Playing;
        state.exportActive = c.exportActive;
        state.exportTerms = ExportTerms{.duration = 60, .frontSound = 1, .rearSound = 1};
        NoWaitClock clock(state);
        GSensorHistory history{};
        PlaybackEngine engine(state, {}, clock, history);
        EXPECT_EQ(engine.PlayFile(c.file.c_str()), c.result) << c.file;
        EXPECT_EQ(state.frameCounter, c.frames) << c.file;
        EXPECT_EQ(state.soundBlocksWritten, 0) << c.file;
    }
}

TEST(Engine, PlaylistWrapsAndStops) {
    const auto dir = TestFolder();
    const std::vector<std::string> files = {Write(Recording(2, {.version = 6}), dir / "0.asd"),
                                            Write(Recording(2, {.version = 6}), dir / "1.asd"),
                                            Write(Recording(2, {.version = 6}), dir / "2.asd")};
    Events run = Trace(files, {}, 5);
    std::vector<int> indexes;
    for (const json& e : run.Of("file")) {
        indexes.push_back(e["index"]);
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 0, 1}));

    run = Trace(files, {"v3:BtnStop"});
    EXPECT_EQ(run.Of("file").size(), 2u);
    EXPECT_EQ(run.Of("video").size(), 3u);
    EXPECT_NE(run.events.back()["ev"], "stop");
}

// A list that holds no video chunk stops after one lap, with one message, instead of
// calling PlayFile for ever; one playable file anywhere in the list keeps it going.
TEST(Engine, PlaylistWithNothingToPlayStopsAfterOneLap) {
    const auto dir = TestFolder();
    asdgen::AsdBuilder cut({.version = 6});
    cut.Truncate(10); // shorter than a header
    asdgen::AsdBuilder telemetry({.version = 6});
    telemetry.GSensor(1, 2, 3);
    telemetry.Gps({.speed = 10, .latitude = "37.5", .longitude = "127.0"});
    const std::vector<std::string> files = {Write(cut, dir / "0.asd"),
                                            Write(telemetry, dir / "1.asd")};
    const Events run = Trace(files, {}, 50);
    EXPECT_EQ(run.Of("end").size(), 2u);
    ASSERT_EQ(run.Of("message").size(), 1u);
    EXPECT_EQ(run.Of("message")[0]["text"], kNothingPlayableText);
    EXPECT_EQ(run.States().back(), "Stopped");
    EXPECT_NE(run.events.back()["ev"], "stop"); // the playlist ended, not trace

    const auto good = Write(Recording(2, {.version = 6}), dir / "2.asd");
    const Events mixed = Trace({files[0], files[1], good}, {}, 7);
    EXPECT_EQ(mixed.Of("end").size(), 7u);
    EXPECT_TRUE(mixed.Of("message").empty());
}

// An engine over a speaker stand-in: one that has played everything written, with a
// position that starts `position` bytes in, or one without a device that takes
// nothing. Every wait for the speaker is counted; after kMaxWaits playback is told
// to finish, so a wait that would never end fails the test instead of hanging it.
class SpeakerStandIn : public TraceOwner, public SpeakerCallees {
public:
    static constexpr int kMaxWaits = 1000;

    SpeakerStandIn(EngineState& state, std::ostream& out, TraceDecoders& decoders, bool device,
                   std::uint32_t position)
        : TraceOwner(state, {}, &out, decoders), m_state(state), m_device(device),
          m_position(position) {}

    int Waits() const { return m_waits; }
    // The trace's callees with this speaker.
    PlaybackCallees WithThisSpeaker() {
        PlaybackCallees callees = Callees();
        callees.speaker = this;
        return callees;
    }

    std::uint32_t SpeakerGetPosition() override { return m_position; }
    int SpeakerWrite(const std::uint8_t*, std::uint32_t length) override {
        if (!m_device) {
            return 0;
        }
        m_position += length;
        return 1;
    }
    void SoundWait() override {
        if (++m_waits >= kMaxWaits) {
            m_state.running = 0;
        }
    }

private:
    EngineState& m_state;
    bool m_device;
    std::uint32_t m_position;
    int m_waits = 0;
};

TEST(Engine, SoundWaitSurvivesTheWrapAndNeverWaitsForAMissingDevice) {
    const auto dir = TestFolder();
    asdgen::AsdBuilder b({.version = 6});
    b.Video(1, kStart, 0, SmallJpeg());
    for (std::uint32_t i = 0; i < 4; ++i) {
        b.Sound(asdgen::ToneBlock(i));
    }
    const auto file = Write(b, dir / "w.asd");
    // One block short of 2^32 bytes: the speaker's 32-bit position wraps at the next.
    constexpr int kBlocksBeforeWrap = (1 << 19) - 1;
    constexpr std::uint32_t kBytesBeforeWrap = std::uint32_t{kBlocksBeforeWrap} * 8192u;
    const struct {
        const char* name;
        bool device;
        int blocksWritten;
        std::uint32_t position;
        int blocksCounted;
    } cases[] = {
        {"wrap", true, kBlocksBeforeWrap, kBytesBeforeWrap, kBlocksBeforeWrap + 4},
        {"no device", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EngineState state;
        state.running = 1;
        state.state = PlayerState::Playing;
        state.soundBlocksWritten = c.blocksWritten;
        std::ostringstream sink;
        TraceDecoders decoders;
        SpeakerStandIn speaker(state, sink, decoders, c.device, c.position);
        GSensorHistory history{};
        PlaybackEngine engine(state, speaker.WithThisSpeaker(), speaker, history, speaker);
        engine.PlayFile(file.c_str());
        EXPECT_EQ(speaker.Waits(), 0) << c.name;
        EXPECT_EQ(state.soundBlocksWritten, c.blocksCounted) << c.name;
    }
}

} // namespace
