/*
 * Runs one edit of the card's settings from search to write: locate the file, read it, hand a copy
 * to the editor, then store the accepted values and, if asked, remove the index files. Each step
 * depends on the success of the one before, and a cancelled edit writes nothing.
 */
#include "settings_command.h"

#include <system_error>

#include "settings_file.h"
#include "settings_locator.h"
#include "settings_messages.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexNames[] = {"recinfo", "recinfo.bak"};

bool IndexExists(const fs::path& dataFolder) {
    std::error_code error;
    for (const char* name : kIndexNames) {
        // A failed lookup also gives false, so an index that cannot be examined counts as absent.
        if (fs::exists(dataFolder / name, error)) {
            return true;
        }
    }
    return false;
}

// Deletes both index files; one that is not there is not an error.
void DeleteIndex(const fs::path& dataFolder, UserPrompts& prompts) {
    for (const char* name : kIndexNames) {
        const fs::path file = dataFolder / name;
        std::error_code error;
        fs::remove(file, error);
        if (error) {
            prompts.ShowMessage(std::string(kMsgCannotDelete) + " " + file.string() + " (" +
                                    error.message() + ")",
                                kCaptionError);
        }
    }
}

} // namespace

fs::path DataFolderOf(const fs::path& settingsPath) {
    // For /card/configs/basic_conf the first parent is /card/configs, the second /card.
    return settingsPath.parent_path().parent_path() / "data";
}

int EditCardSettings(const DriveTable& drives, const fs::path& currentDirectory,
                     UserPrompts& prompts, DeviceSettings& settings, fs::path& settingsPath,
                     const SettingsEditor& edit) {
    fs::path path;
    if (LocateSettingsFile(drives, currentDirectory, prompts, path) != 0 ||
        ReadSettings(path, settings, prompts) != 0) {
        return -1;
    }
    // Set only now, so a failed search or read leaves the caller's earlier path in place.
    settingsPath = path;
    const fs::path dataFolder = DataFolderOf(settingsPath);

    DeviceSettings edited = settings;
    const SettingsEdit result = edit(edited, IndexExists(dataFolder));
    if (!result.accepted) {
        return 0;
    }
    // The editor cannot change RESOLUTION: the value that was read goes back to the card.
    edited.resolution = settings.resolution;
    settings = edited;
    // The recorder's locked events are dissolved only for a setting that reached the card.
    if (WriteSettings(settingsPath, settings, prompts) == 0 && result.deleteIndex) {
        DeleteIndex(dataFolder, prompts);
    }
    return 0;
}
