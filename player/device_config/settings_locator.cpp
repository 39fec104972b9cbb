/*
 * Works out which removable drive is the recorder's card and builds the settings path below its
 * root. The current directory is tried first, then a single removable drive, and only with several
 * is the user asked.
 */
#include "settings_locator.h"

#include <optional>
#include <string>

#include "settings_messages.h"

namespace fs = std::filesystem;

fs::path SettingsPathOnCard(const fs::path& cardRoot) {
    return cardRoot / "configs" / "basic_conf";
}

int FindSettingsFile(const DriveTable& drives, UserPrompts& prompts, fs::path& path) {
    const std::vector<Drive> removable = drives.RemovableDrives();
    if (removable.empty()) {
        prompts.ShowMessage(kMsgNoSdCard, kCaptionSdError);
        return -1;
    }
    if (removable.size() == 1) {
        path = SettingsPathOnCard(removable.front().mountPoint);
        return 0;
    }
    const std::optional<std::string> folder = prompts.ChooseFolder(kTitleSelectSdCard);
    // Cancelling ends the search without a message.
    if (!folder) {
        return -1;
    }
    const std::optional<Drive> card = drives.DriveOf(*folder);
    if (!card || card->type != DriveType::Removable) {
        prompts.ShowMessage(kMsgSelectSdCard, kCaptionInformation);
        return -1;
    }
    // Built from the drive's mount point, not the chosen folder, so picking a subfolder of the
    // card works as well.
    path = SettingsPathOnCard(card->mountPoint);
    return 0;
}

int LocateSettingsFile(const DriveTable& drives, const fs::path& currentDirectory,
                       UserPrompts& prompts, fs::path& path) {
    if (drives.IsRemovableRoot(currentDirectory)) {
        path = SettingsPathOnCard(drives.DriveOf(currentDirectory)->mountPoint);
        return 0;
    }
    return FindSettingsFile(drives, prompts, path);
}
