/*
 * Shows a device's settings in a fixed-size modal dialog and hands back the edited copy only when
 * OK is accepted. The constructor builds and connects the controls, SetSettings fills them from a
 * copy of the settings, and OnOk checks the input before writing the controls back into that copy.
 * SetSettings must come before DoModal, as the values read also serve as fallbacks for lists and
 * buttons with nothing selected. RunConfigDlg performs the whole sequence and leaves the caller's
 * settings untouched on any other ending.
 */
#include "config_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "caption_label.h"
#include "config_strip.h"
#include "dialog_background.h"
#include "flat_combo_box.h"
#include "settings_choices.h"
#include "settings_limits.h"
#include "single_byte_text.h"

namespace {

const QColor kCaptionBox(132, 170, 214);
constexpr int kFontPixels = 11;
constexpr int kListHeight = 21;
constexpr int kVisibleZones = 12;

// The dialog's layout units in pixels: the strip (99 x 374 pixels over 66 x 214 units) fixes
// the scale.
int Horizontal(int units) {
    // One unit is 1.5 pixels across, and halves round away from zero: 76 units give 114 pixels,
    // 225 give 338.
    return static_cast<int>(std::lround(units * 99.0 / 66.0));
}
int Vertical(int units) {
    return static_cast<int>(std::lround(units * 374.0 / 214.0));
}
// Position and size are rounded separately, so a right edge can differ by a pixel from its own
// conversion: x 225 with width 101 ends at 338 + 152 = 490, while 326 units convert to 489.
QRect Units(int x, int y, int width, int height) {
    return QRect(Horizontal(x), Vertical(y), Horizontal(width), Vertical(height));
}

// Items keep the array's order, so a list index is also an index into the array; SetSettings and
// OnOk rely on that.
template <std::size_t N>
void FillList(CFlatComboBox* list, const std::array<const char*, N>& items) {
    for (const char* item : items) {
        list->addItem(QString::fromLatin1(item));
    }
}

// Selects the item `index`, or none when the value read lies outside the list.
void SelectIndex(CFlatComboBox* list, int index) {
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// The chosen item's index, or `kept` (the value as read) when nothing is selected.
int SelectedIndex(const CFlatComboBox* list, int kept) {
    // Together with SelectIndex this carries an out-of-range value through the dialog: it selects
    // nothing, and OK stores it again unchanged unless the user picks an item.
    return list->currentIndex() >= 0 ? list->currentIndex() : kept;
}

bool AskYesNoBox(QWidget* parent, const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Information, QString::fromLatin1(caption.c_str()),
                    QString::fromLatin1(text.c_str()), QMessageBox::Yes | QMessageBox::No, parent);
    // Any result other than Yes counts as a refusal.
    return box.exec() == QMessageBox::Yes;
}

} // namespace

CConfigDlg::CConfigDlg(UserPrompts& prompts, YesNoQuestion ask, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_ask(std::move(ask)) {
    // Without a question function from the caller, a message box with this dialog as its parent
    // asks instead. The lambda captures this, which holds as long as the function stays in the
    // dialog's own member.
    if (!m_ask) {
        m_ask = [this](const std::string& text, const std::string& caption) {
            return AskYesNoBox(this, text, caption);
        };
    }
    setWindowTitle(QStringLiteral(" Configuration"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kFontPixels);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kDialogBackground);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(Units(0, 0, 363, 221).size());
    // The controls must exist before the connections below use their pointers. Filling the time
    // zone list here also raises no call to OnTimeZoneChanged, since that is not connected yet.
    CreateControls();

    // clicked comes only from the user, not from setChecked, so SetSettings has to call these two
    // handlers itself. currentIndexChanged also fires when code changes the index.
    connect(m_usePassword, &QCheckBox::clicked, this, &CConfigDlg::OnUsePassword);
    connect(m_useGSensorEvent, &QCheckBox::clicked, this, &CConfigDlg::OnUseGSensorEvent);
    connect(m_timeZoneList, &QComboBox::currentIndexChanged, this, &CConfigDlg::OnTimeZoneChanged);
    connect(m_okButton, &QPushButton::clicked, this, &CConfigDlg::OnOk);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CConfigDlg::CreateControls() {
    auto* strip = new QLabel(this);
    strip->setPixmap(ConfigStripBitmap());
    strip->setGeometry(Horizontal(2), Vertical(2), kConfigStripWidth, kConfigStripHeight);

    const struct {
        int x, y;
        const char* text;
        const char* name;
    } captions[] = {
        {76, 6, "Video Quality", "qualityCaption"},
        {76, 67, "GSensor Sensitivity", "gsensorCaption"},
        {76, 115, "Audio Recording", "audioCaption"},
        {76, 148, "Pre Recording time", "preRecCaption"},
        {225, 6, "Password Setting", "passwordCaption"},
        {225, 67, "Time Zone Setting", "timeZoneCaption"},
        {225, 115, "Unit of Speed ", "speedCaption"},
        {225, 148, "Number of Vehicle", "vehicleCaption"},
    };
    for (const auto& c : captions) {
        auto* caption = new CCaptionLabel(this);
        caption->setObjectName(QString::fromLatin1(c.name));
        caption->setGeometry(Units(c.x, c.y, 130, 12));
        caption->SetCaption(kCaptionBox, kDialogBackground, Qt::white, QString::fromLatin1(c.text));
    }

    auto list = [this](int x, int y, const char* name) {
        auto* box = new CFlatComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        // The height is a fixed pixel count, not scaled from layout units like the other three
        // values.
        box->setGeometry(Horizontal(x), Vertical(y), Horizontal(124), kListHeight);
        return box;
    };
    // A check box or radio button as wide as the layout gives it, or as its text needs.
    auto fit = [](QAbstractButton* button, QRect place) {
        place.setWidth(std::max(place.width(), button->sizeHint().width()));
        button->setGeometry(place);
    };
    auto check = [this, &fit](const char* text, QRect place, const char* name) {
        auto* box = new QCheckBox(QString::fromLatin1(text), this);
        box->setObjectName(QString::fromLatin1(name));
        fit(box, place);
        return box;
    };
    auto radio = [this, &fit](const char* text, QRect place, QButtonGroup* group, int id) {
        auto* button = new QRadioButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(text));
        fit(button, place);
        group->addButton(button, id);
        return button;
    };
    auto edit = [this](QRect place, std::size_t maxLength, const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(place);
        box->setMaxLength(static_cast<int>(maxLength));
        // Typed text is limited to what the single-byte conversion in OnOk is meant for; the box
        // owns the validator.
        box->setValidator(SingleByteTextValidator(box));
        return box;
    };
    auto text = [this](const char* words, QRect place) {
        auto* label = new QLabel(QString::fromLatin1(words), this);
        label->setGeometry(place);
    };

    m_qualityList = list(76, 23, "qualityList");
    FillList(m_qualityList, kQualityItems);
    m_useGSensorEvent = check("Use GSensor Event", Units(76, 83, 79, 10), "useGSensorEvent");
    m_gsensorList = list(76, 95, "gsensorList");
    FillList(m_gsensorList, kGSensorItems);

    // All the radio buttons share the dialog as parent, so without separate groups Qt would treat
    // them as one exclusive set, and choosing a speed unit would clear the audio choice.
    auto* audio = new QButtonGroup(this);
    m_audioOn = radio("ON", Units(77, 132, 40, 10), audio, 0);
    m_audioOff = radio("OFF", Units(122, 132, 40, 10), audio, 1);
    m_preRecList = list(76, 165, "preRecList");
    FillList(m_preRecList, kPreRecordingItems);
    m_disableErase = check("Disable Erase Button for event recording on the unit",
                           Units(76, 185, 182, 10), "disableErase");

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(Horizontal(214), Vertical(4), 2, Vertical(172));

    m_usePassword = check("Use password", Units(228, 21, 64, 10), "usePassword");
    text("Password", Units(244, 35, 44, 10));
    m_passwordBox = edit(Units(290, 33, 62, 12), kMaxPasswordLength, "passwordBox");
    m_passwordBox->setEchoMode(QLineEdit::Password);
    text("Confirm", Units(244, 49, 44, 10));
    m_confirmBox = edit(Units(290, 48, 62, 12), kMaxPasswordLength, "confirmBox");
    m_confirmBox->setEchoMode(QLineEdit::Password);

    m_timeZoneList = list(225, 83, "timeZoneList");
    // The setting stores the zone as its index in kTimeZones, so the entries must be added in that
    // order.
    for (const TimeZone& zone : kTimeZones) {
        m_timeZoneList->addItem(QString::fromLatin1(zone.text));
    }
    m_timeZoneList->setMaxVisibleItems(kVisibleZones);
    m_daylightSaving =
        check("DST(Daylight Saving Time)", Units(225, 98, 101, 10), "daylightSaving");

    auto* speed = new QButtonGroup(this);
    m_speedUnits[0] = radio("Km/h", Units(225, 132, 40, 10), speed, 0);
    m_speedUnits[1] = radio("Mile/h", Units(272, 132, 40, 10), speed, 1);
    m_speedUnits[2] = radio("Knot", Units(321, 132, 38, 10), speed, 2);
    m_vehicleBox = edit(Units(225, 165, 124, 12), kMaxVehicleNumberLength, "vehicleBox");

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(Units(260, 202, 45, 14));
    m_cancelButton = new QPushButton(QStringLiteral("CANCEL"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setGeometry(Units(310, 202, 45, 14));
    // Buttons in a dialog are auto-default in Qt, and a focused one would be pressed by Enter.
    // Switching that off lets the key go on to keyPressEvent, which swallows it.
    for (QPushButton* button : {m_okButton, m_cancelButton}) {
        button->setAutoDefault(false);
    }
}

void CConfigDlg::SetSettings(const DeviceSettings& settings, bool indexExists) {
    // Stored before the lists are set, because changing the time zone selection calls
    // OnTimeZoneChanged at once, and that reads m_settings when nothing is selected.
    m_settings = settings;
    m_preRecTimeBefore = settings.preRecTime;
    m_indexExists = indexExists;
    m_deleteIndex = false;

    SelectIndex(m_qualityList, settings.qualityIndex);
    SelectIndex(m_gsensorList, settings.gsensor);
    // This setting counts from 1 while the list counts from 0: a value of 3 selects item 2. A
    // value of 0 becomes -1 and selects nothing, and OnOk turns it back into -1 + 1 = 0.
    SelectIndex(m_preRecList, settings.preRecTime - 1);
    SelectIndex(m_timeZoneList, settings.timeZone);

    // A password that is not in use is not shown; both boxes then start empty.
    const QString password =
        settings.usePassword == 1 ? FromSingleByteText(settings.password) : QString();
    m_passwordBox->setText(password);
    m_confirmBox->setText(password);
    m_vehicleBox->setText(FromSingleByteText(settings.vehicleNumber));

    // Only 1 counts as on for these four flags. Any other value shows as unchecked and is stored
    // as 0 after OK.
    m_usePassword->setChecked(settings.usePassword == 1);
    m_useGSensorEvent->setChecked(settings.useGSensor == 1);
    m_disableErase->setChecked(settings.disableEraseButton == 1);
    m_daylightSaving->setChecked(settings.daylightSaving == 1);
    // The audio flag runs the other way round: 0 means recording is on, 1 means off. In a newly
    // built dialog any other value leaves both buttons unchecked, and OnOk then keeps the value.
    m_audioOn->setChecked(settings.useAudio == 0);
    m_audioOff->setChecked(settings.useAudio == 1);
    for (int unit = 0; unit < kSpeedUnitCount; ++unit) {
        m_speedUnits[unit]->setChecked(settings.speedUnit == unit);
    }
    // Brings the enabled states in line with the values just set. The time zone needs the call
    // too: selecting the index that is already current sends no signal.
    OnUsePassword();
    OnUseGSensorEvent();
    OnTimeZoneChanged();
}

int CConfigDlg::DoModal() {
    // 1 stands for OK and 2 for every other ending, including the close box; RunConfigDlg tests
    // for 1.
    return exec() == QDialog::Accepted ? 1 : 2;
}

// Enter and Escape do nothing anywhere in the dialog: it ends only by its buttons or the close
// box. The controls leave both keys unused, so they all arrive here.
void CConfigDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Disabling the boxes leaves their text in place, so ticking the mark again brings back what was
// typed.
void CConfigDlg::OnUsePassword() {
    const bool use = m_usePassword->isChecked();
    m_passwordBox->setEnabled(use);
    m_confirmBox->setEnabled(use);
}

void CConfigDlg::OnUseGSensorEvent() {
    m_gsensorList->setEnabled(m_useGSensorEvent->isChecked());
}

// The check mark itself stays until OK, which clears it in a zone without daylight saving.
void CConfigDlg::OnTimeZoneChanged() {
    m_daylightSaving->setEnabled(
        !ZoneWithoutDaylightSaving(SelectedIndex(m_timeZoneList, m_settings.timeZone)));
}

// Checks nothing while the password is switched off. Otherwise the length is tested first and then
// the match with the confirmation, so the user sees one message at a time. Both comparisons use
// the single-byte form, which is the form OnOk stores.
bool CConfigDlg::PasswordAccepted() {
    if (!m_usePassword->isChecked()) {
        return true;
    }
    const std::string password = ToSingleByteText(m_passwordBox->text());
    if (!PasswordFits(password)) {
        m_prompts.ShowMessage("Please use 1 to 10 characters for your password.", "Password Error");
        return false;
    }
    if (password != ToSingleByteText(m_confirmBox->text())) {
        m_prompts.ShowMessage("Please verify your password agin.", "Password Error");
        return false;
    }
    return true;
}

// Both places where OK can be turned down come before the first write to m_settings, so a refusal
// leaves the dialog open with the values as read still intact.
void CConfigDlg::OnOk() {
    if (!PasswordAccepted()) {
        return;
    }
    const int preRecTime = SelectedIndex(m_preRecList, m_settings.preRecTime - 1) + 1;
    // The question appears only if the time really differs from the one read and an index exists.
    // With 1 read and item 2 chosen, preRecTime is 2 + 1 = 3, so the user is asked.
    if (preRecTime != m_preRecTimeBefore && m_indexExists) {
        if (!m_ask("If you change setting of Pre-recording time, locking of event recording "
                   "file will be dissolved.\nAre you sure continue? ",
                   "Information")) {
            // The new choice stays selected in the list, so the next OK asks again unless the user
            // puts the old one back.
            return;
        }
        m_deleteIndex = true;
    }
    m_settings.usePassword = m_usePassword->isChecked() ? 1 : 0;
    m_settings.useGSensor = m_useGSensorEvent->isChecked() ? 1 : 0;
    m_settings.disableEraseButton = m_disableErase->isChecked() ? 1 : 0;
    m_settings.useAudio = m_audioOff->isChecked()  ? 1
                          : m_audioOn->isChecked() ? 0
                                                   : m_settings.useAudio;
    // With no unit checked, the loop assigns nothing and the value read is kept.
    for (int unit = 0; unit < kSpeedUnitCount; ++unit) {
        if (m_speedUnits[unit]->isChecked()) {
            m_settings.speedUnit = unit;
        }
    }
    m_settings.gsensor = SelectedIndex(m_gsensorList, m_settings.gsensor);
    m_settings.qualityIndex = SelectedIndex(m_qualityList, m_settings.qualityIndex);
    m_settings.timeZone = SelectedIndex(m_timeZoneList, m_settings.timeZone);
    m_settings.preRecTime = preRecTime;
    m_settings.password = ToSingleByteText(m_passwordBox->text());
    m_settings.vehicleNumber = ToSingleByteText(m_vehicleBox->text());
    // Has to follow the time zone assignment and precede the reading of the check mark: a disabled
    // box can still be checked, and would otherwise store daylight saving for a zone that has
    // none.
    if (ZoneWithoutDaylightSaving(m_settings.timeZone)) {
        m_daylightSaving->setChecked(false);
    }
    m_settings.daylightSaving = m_daylightSaving->isChecked() ? 1 : 0;
    accept();
}

// A cancelled dialog returns a default SettingsEdit. After OK, settings receives the edited copy,
// and the result also tells the caller whether the user agreed to a pre-recording change that
// calls for deleting the index.
SettingsEdit RunConfigDlg(DeviceSettings& settings, bool indexExists, UserPrompts& prompts) {
    CConfigDlg dialog(prompts);
    dialog.SetSettings(settings, indexExists);
    if (dialog.DoModal() != 1) {
        return {};
    }
    settings = dialog.Settings();
    return {true, dialog.DeleteIndex()};
}
