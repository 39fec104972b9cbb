// The playlist and engine driven as asdtool trace drives them: a real playback
// thread over small recordings, with the recording stand-ins and no waiting.
// Each test reads the event stream the run printed.
#include "asd_builder.h"
#include "jpeg_frames.h"
#include "playback_engine.h"
#include "sound_blocks.h"
#include "trace_run.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr std::int32_t kStart = 1767225600; // 2026-01-01 00:00:00 UTC

fs::path TempDir(const std::string& name) {
    const char* base = std::getenv("ASD_TEST_TMP");
    fs::path dir = fs::path(base ? base : "/tmp") / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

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
            asdgen::GpsFix fix{.speed = 40 + i, .heading = 90, .latitude = "37.5", .longitude = "127.0"};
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
    const auto dir = TempDir("forward8");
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
    const auto dir = TempDir("v5");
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
    TraceOwner owner(state, {}, sink);
    GSensorHistory history{};
    PlaybackEngine engine(state, owner, owner, history, owner);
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
    const auto dir = TempDir("pace");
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
    const auto dir = TempDir("speed");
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
    const auto dir = TempDir("sound");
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
    const auto dir = TempDir("backward");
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

// A damaged back-pointer that names its own chunk ends backward play there.
TEST(Engine, BackwardPlayStopsAtABackPointerThatDoesNotLeadBack) {
    const auto dir = TempDir("cycle");
    asdgen::AsdBuilder b({.version = 6});
    b.Video(1, kStart, 0, SmallJpeg());
    const std::uint32_t sound = b.Sound(asdgen::NoZeroByteBlock());
    b.SetBackPointer(sound, sound);
    b.Video(1, kStart, 66000, SmallJpeg());
    const Events run = Trace({Write(b, dir / "c.asd")}, {"v2:BtnBackPlay"});
    const auto states = run.States();
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], "Paused");
}

TEST(Engine, StepsShowOneFrameEachWay) {
    const auto dir = TempDir("steps");
    const auto file = Write(Recording(8, {.version = 6}), dir / "s.asd");
    const Events run = Trace({file}, {"v3:BtnNextFrame", "idle:BtnBackFrame"});
    EXPECT_EQ(run.Counters(), (std::vector<int>{1, 2, 3, 4, 3}));
    EXPECT_EQ(run.States(), (std::vector<std::string>{"Playing", "StepForward", "Paused",
                                                      "StepBackward", "Paused", "Stopped"}));
    EXPECT_EQ(run.Of("present").size(), 5u);
}

// A seek to 10 shows only the 11th frame; GPS and G-sensor follow the skipped stretch.
TEST(Engine, SeekShowsOnlyTheTargetFrame) {
    const auto dir = TempDir("seek");
    const auto file = Write(Recording(20, {.version = 6}), dir / "k.asd");
    const Events run = Trace({file}, {"v2:BtnPause", "idle:seek=10"});
    const auto videos = run.Of("video");
    ASSERT_EQ(videos.size(), 13u); // 2 played, 11 while seeking, then paused on the target
    for (std::size_t i = 2; i < 12; ++i) {
        EXPECT_EQ(videos[i]["decode"], "skipped") << i;
    }
    EXPECT_EQ(videos[12]["decode"], "ok");
    EXPECT_EQ(videos[12]["counter"], 11);
    EXPECT_EQ(run.Of("present").size(), 3u);
    EXPECT_EQ(run.States(), (std::vector<std::string>{"Playing", "Paused", "SeekRequested!",
                                                      "Seeking", "Paused!", "Stopped"}));
    // GPS records of frames 5 and 10 were handled during the seek.
    EXPECT_EQ(run.Of("gps").size(), 2u);
    EXPECT_EQ(run.Of("gps").back()["speed"], 49);
}

TEST(Engine, SeekDuringPlayGoesOnPlaying) {
    const auto dir = TempDir("seekplay");
    const auto file = Write(Recording(12, {.version = 6}), dir / "k.asd");
    const Events run = Trace({file}, {"v2:seek=5"});
    EXPECT_EQ(run.Counters(),
              (std::vector<int>{1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(run.States()[3], "Playing!");
}

TEST(Engine, FailuresOfOneFile) {
    const auto dir = TempDir("failures");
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
    const auto dir = TempDir("decode");
    asdgen::AsdBuilder b({.version = 6});
    b.Video(1, kStart, 0, std::vector<std::uint8_t>(500, 0x42));
    b.Video(1, kStart, 66000, SmallJpeg());
    b.Video({.channel = 0, .seconds = kStart, .microseconds = 99000},
            std::vector<std::uint8_t>(asd::MAX_JPEG_SIZE + 10, 0x42));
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
    const auto dir = TempDir("gps24");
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
    const auto dir = TempDir("password");
    auto locked = [&](const char* name, const char* password) {
        return Write(Recording(1, {.version = 8,
                                   .vehicle = {.passwordFlag = 1, .password = password}}),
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

TEST(Engine, PlaylistWrapsAndStops) {
    const auto dir = TempDir("playlist");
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

} // namespace
