// CPlayerDlg: the commands that open the settings and map windows.
#include "player_dlg.h"

// These windows belong to parts of the player not built yet.
void CPlayerDlg::DeviceSettingsCommand() {}
void CPlayerDlg::ToggleMapWindow() {}
