// CPlayerDlg: the commands that open the settings and map windows.
#include "player_dlg.h"

#include "config_dlg.h"
#include "map_dlg.h"

// "BtnSetup": edits the card's settings file in the settings dialog.
void CPlayerDlg::DeviceSettingsCommand() {
    std::error_code error;
    const std::filesystem::path currentDirectory = std::filesystem::current_path(error);
    EditCardSettings(m_drives, currentDirectory, *m_prompts, m_deviceSettings, m_settingsPath,
                     [this](DeviceSettings& settings, bool indexExists) {
                         return RunConfigDlg(settings, indexExists, *m_prompts);
                     });
}

// The map window and its web engine are made on the first "BtnPrint" only: most runs
// never open it. It is kept after that.
void CPlayerDlg::ToggleMapWindow() {
    if (m_map == nullptr) {
        m_map = new CMapDlg(this, CMapDlg::Places::ForUser(), m_mapPosition);
    }
    m_map->ToggleVisible();
}
