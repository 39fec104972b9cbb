// CPlayerDlg: the commands that open the settings, export and map windows.
#include "player_dlg.h"

// These windows belong to parts of the player not built yet.
void CPlayerDlg::DeviceSettingsCommand() {}
void CPlayerDlg::AviExportCommand() {}
void CPlayerDlg::ToggleMapWindow() {}
