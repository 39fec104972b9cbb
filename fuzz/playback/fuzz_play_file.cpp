// Plays arbitrary bytes as a recording through the real playlist and engine, with the
// headless owner of asdtool trace and a script of user commands taken from the input:
// clicks, speed changes and seeks at the start, at the N-th video chunk or while paused.
// The input's last bytes choose the script, the rest is the file.
//
// Nothing waits: the trace stand-ins return at once, build no events, and the commands
// run on this thread at their triggers. The decoders and the file serve every input.
// Every walk must end; one that reads more tags than kTagsPerByte per byte of the file,
// per file played and per command, is reported as a crash.
#include "memfd_file.h"
#include "player_ops.h"
#include "playlist.h"
#include "trace_owner.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

constexpr int kMaxCommands = 8;
constexpr int kMaxVideoTrigger = 64;
constexpr int kMaxFilesPlayed = 3;
// A walk reads at most one tag per byte of the file (the backward scan steps one byte
// at a time); four times that leaves room for resynchronisations.
constexpr std::int64_t kTagsPerByte = 4;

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
    static TraceDecoders decoders;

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

    const std::int64_t walks =
        std::int64_t{options.files} * static_cast<std::int64_t>(options.script.size() + 1);
    options.tagLimit = kTagsPerByte * static_cast<std::int64_t>(bytes.size() + 2) * walks;

    EngineState state;
    GSensorHistory history{};
    TraceOwner owner(state, std::move(options), nullptr, decoders);
    PlaybackEngine engine(state, owner.Callees(), owner, history, owner);
    state.running = 1;
    SetState(state, owner.Callees(), PlayerState::Playing);
    PlayList(state, engine, owner.Callees(), owner, playlist);
    if (owner.WalkTooLong()) {
        std::fprintf(stderr, "the walk over %zu bytes did not end\n", bytes.size());
        std::abort();
    }
    return 0;
}
