// Plays arbitrary bytes as a recording through the real playlist and engine, with the
// headless owner of asdtool trace and a script of user commands taken from the input:
// clicks, speed changes and seeks at the start, at the N-th video chunk or while paused.
// The input's last bytes choose the script, the rest is the file.
#include "memfd_file.h"
#include "player_ops.h"
#include "playlist.h"
#include "trace_owner.h"

#include <chrono>
#include <climits>
#include <future>
#include <fuzzer/FuzzedDataProvider.h>
#include <ostream>

namespace {

constexpr int kMaxCommands = 8;
constexpr int kMaxVideoTrigger = 64;
constexpr int kMaxFilesPlayed = 3;
// A back-pointer cycle keeps backward play going until the user stops it; the run is
// stopped as the user would after this long.
constexpr auto kStopAfter = std::chrono::milliseconds(500);

const char* const kClickElements[] = {"BtnPlay",      "BtnPause",     "BtnBackPlay",
                                      "BtnNextFrame", "BtnBackFrame", "BtnStop"};

ScriptCommand TakeCommand(FuzzedDataProvider& input) {
    ScriptCommand command;
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        command.trigger = ScriptCommand::Trigger::Start;
        break;
    case 1:
        command.trigger = ScriptCommand::Trigger::Video;
        command.videoNumber = input.ConsumeIntegralInRange(1, kMaxVideoTrigger);
        break;
    default:
        command.trigger = ScriptCommand::Trigger::Idle;
        break;
    }
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        command.kind = ScriptCommand::Kind::Click;
        command.element = input.PickValueInArray(kClickElements);
        break;
    case 1:
        command.kind = ScriptCommand::Kind::Speed;
        command.value = input.ConsumeIntegralInRange(-4, 4);
        break;
    default:
        // The slider reaches from 0 to the header's frame count, capped at INT_MAX.
        command.kind = ScriptCommand::Kind::Seek;
        command.value = input.ConsumeIntegralInRange(0, INT_MAX);
        break;
    }
    return command;
}

TraceOptions TakeOptions(FuzzedDataProvider& input) {
    TraceOptions options;
    const int commands = input.ConsumeIntegralInRange(0, kMaxCommands);
    for (int i = 0; i < commands; ++i) {
        options.script.push_back(TakeCommand(input));
    }
    options.files = input.ConsumeIntegralInRange(1, kMaxFilesPlayed);
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        break; // prompts are cancelled
    case 1:
        options.password = "2580";
        break;
    default:
        options.password = "0000";
        break;
    }
    return options;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemfdFile file;
    static std::ostream discard(nullptr);

    FuzzedDataProvider input(data, size);
    TraceOptions options = TakeOptions(input);
    const int listed = input.ConsumeIntegralInRange(1, 2); // the file once or twice in the list
    const std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();
    file.Fill(bytes.data(), bytes.size());

    SharedPlaylist playlist;
    for (int i = 0; i < listed; ++i) {
        RecordingEntry entry;
        entry.fileName = file.Name();
        playlist.list.push_back(entry);
    }
    playlist.cursor.fileCount = listed;
    playlist.cursor.currentIndex = 0;
    playlist.cursor.directory = MemfdFile::Directory();

    EngineState state;
    GSensorHistory history{};
    TraceOwner owner(state, std::move(options), discard);
    PlaybackEngine engine(state, owner, owner, history, owner);
    state.running = 1;
    auto run = std::async(std::launch::async, [&] {
        SetState(state, owner, PlayerState::Playing);
        PlayList(state, engine, owner, owner, playlist);
    });
    if (run.wait_for(kStopAfter) == std::future_status::timeout) {
        state.running = 0;
    }
    run.get();
    return 0;
}
