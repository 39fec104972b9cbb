#include "settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "settings_messages.h"
#include "settings_text.h"

namespace {

enum class ReadResult { Read, Missing, Failed };

// Reads at most `limit` bytes of the file. Missing when there is no such file; Failed when it
// is there but cannot be opened or read (a folder, no permission, an I/O error).
ReadResult ReadHead(const std::filesystem::path& path, std::size_t limit, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    text.resize(limit);
    std::size_t filled = 0;
    bool failed = false;
    while (filled < limit) {
        const ssize_t got = ::read(fd, text.data() + filled, limit - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    text.resize(filled);
    return failed ? ReadResult::Failed : ReadResult::Read;
}

// The errors with which a folder cannot be made because the card is missing or unreadable.
bool IsNotReady(const std::error_code& error) {
    switch (error.value()) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case EIO:
        return true;
    default:
        return false;
    }
}

} // namespace

int ReadSettings(const std::filesystem::path& path, DeviceSettings& settings,
                 UserPrompts& prompts) {
    ResetReadDefaults(settings);
    std::string text;
    switch (ReadHead(path, kSettingsTextMax, text)) {
    case ReadResult::Read:
        ParseSettings(text, settings);
        return 0;
    case ReadResult::Failed:
        prompts.ShowMessage(std::string(kMsgCannotReadSettings) + " " + path.string(),
                            kCaptionError);
        return -1;
    case ReadResult::Missing:
        break;
    }
    std::error_code error;
    std::filesystem::create_directory(path.parent_path(), error);
    if (error && IsNotReady(error)) {
        prompts.ShowMessage(kMsgNoSdCard, kCaptionSdError);
        return -1;
    }
    return 0;
}

int WriteSettings(const std::filesystem::path& path, const DeviceSettings& settings,
                  UserPrompts& prompts, const WriteFunction& write) {
    if (const std::error_code error = ReplaceFile(path, FormatSettings(settings), write)) {
        prompts.ShowMessage(std::string(kMsgCannotWriteSettings) + " " + path.string() + " (" +
                                error.message() + ")",
                            kCaptionError);
        return -1;
    }
    return 0;
}
