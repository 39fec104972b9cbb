// The settings dialog: edits a copy of the recorder's settings before the setup command
// writes them to the card. UI thread only.
//
// The caller gives it the values read from the card (SetSettings), runs it (DoModal) and, when
// it ends with OK, takes the edited values (Settings) and whether the recorder's index is to be
// deleted (DeleteIndex). A value read from the card that lies outside its list leaves that list
// without a selection and is kept as read unless the user picks an item.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "device_settings.h"
#include "settings_choices.h"
#include "settings_command.h"
#include "user_prompts.h"

class CCaptionLabel;
class CFlatComboBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CConfigDlg : public QDialog {
    Q_OBJECT

public:
    // A question with Yes and No buttons under a caption; true for Yes.
    using YesNoQuestion = std::function<bool(const std::string& text, const std::string& caption)>;

    // `prompts` shows the password messages and must outlive the dialog; `ask` puts the
    // pre-recording warning (a message box over the dialog when empty).
    explicit CConfigDlg(UserPrompts& prompts, YesNoQuestion ask = {}, QWidget* parent = nullptr);

    // Shows `settings` in the controls; `indexExists` is true when the card's data folder holds
    // the recorder's index, whose locks a new pre-recording time dissolves.
    void SetSettings(const DeviceSettings& settings, bool indexExists);

    // Runs the dialog: 1 after OK, 2 after CANCEL or the close box.
    int DoModal();

    // The values after OK.
    const DeviceSettings& Settings() const { return m_settings; }
    // True when the user accepted the pre-recording warning.
    bool DeleteIndex() const { return m_deleteIndex; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void OnUsePassword();
    void OnUseGSensorEvent();
    void OnTimeZoneChanged();
    void OnOk();
    bool PasswordAccepted();

    UserPrompts& m_prompts;
    YesNoQuestion m_ask;
    DeviceSettings m_settings;
    int m_preRecTimeBefore = 0;
    bool m_indexExists = false;
    bool m_deleteIndex = false;

    CFlatComboBox* m_qualityList = nullptr;
    CFlatComboBox* m_gsensorList = nullptr;
    CFlatComboBox* m_preRecList = nullptr;
    CFlatComboBox* m_timeZoneList = nullptr;
    QCheckBox* m_useGSensorEvent = nullptr;
    QRadioButton* m_audioOn = nullptr;
    QRadioButton* m_audioOff = nullptr;
    QCheckBox* m_disableErase = nullptr;
    QCheckBox* m_usePassword = nullptr;
    QLineEdit* m_passwordBox = nullptr;
    QLineEdit* m_confirmBox = nullptr;
    QCheckBox* m_daylightSaving = nullptr;
    QRadioButton* m_speedUnits[kSpeedUnitCount] = {};
    QLineEdit* m_vehicleBox = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

// The setup command's dialog: runs CConfigDlg without a parent on `settings`.
SettingsEdit RunConfigDlg(DeviceSettings& settings, bool indexExists, UserPrompts& prompts);
