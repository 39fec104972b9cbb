/*
 * Runs the recording browser on its own list and cursor. Listing a folder fills the rows and
 * starts a scan, whose counts come back as queued calls and are matched to rows by file name. A
 * double-click, or Enter on a selected row, notes the position in the list and starts a short
 * timer that accepts the dialog. The caller then hands the result over with ApplyChoice.
 */
#include "file_open_dlg.h"

#include "file_open_strip.h"
#include "qen_sort_list_ctrl.h"
#include "user_prompts.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

// Layout units of the dialog template, in pixels: the decorative strip (38 x 527
// pixels over 22 x 351 units) fixes the scale.
QRect UnitsToPixels(int x, int y, int width, int height) {
    // The two directions scale apart: the whole dialog of 335 x 358 units becomes 579 x 538
    // pixels.
    auto horizontal = [](int units) { return int(std::lround(units * 38.0 / 22.0)); };
    auto vertical = [](int units) { return int(std::lround(units * 527.0 / 351.0)); };
    return QRect(horizontal(x), vertical(y), horizontal(width), vertical(height));
}

const QColor kBackground(230, 230, 230);
const QColor kListText(76, 85, 118);
constexpr int kCloseDelayMs = 100;
// Fonts asked for by a cell height of 12 pixels have an em of about 10 pixels.
constexpr int kListFontPixels = 10;
constexpr int kDialogFontPixels = 12;
constexpr int kEventsColumnWidth = 56;
// Counts are right-aligned and padded to this width with spaces, which sort before
// digits, so that sorting the column's texts sorts the numbers.
constexpr int kEventCountWidth = 5;

QFont DejaVuSans(int pixels) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixels);
    return font;
}

} // namespace

CFileOpenDlg::CFileOpenDlg(QWidget* parent, RecordingList& list, PlaylistCursor& cursor,
                           std::mutex& listMutex, const DriveTable& drives, UserPrompts& prompts,
                           const events::EventThresholds& thresholds)
    : QDialog(parent), m_recordings(list), m_cursor(cursor), m_listMutex(listMutex),
      m_prompts(prompts), m_directoryEdit(new QLineEdit(this)),
      m_changeDirectory(new QPushButton("Change Directory", this)),
      m_listCtrl(new CQenSortListCtrl(this)), m_thresholds(thresholds),
      m_scanner(std::make_unique<events::EventScanner>(
          [this](const std::string& path,
                 const std::optional<std::vector<events::DetectedEvent>>& found) {
              // Only the number of events goes to the dialog; no value stays distinct from a count
              // of 0.
              const std::optional<std::size_t> count =
                  found ? std::optional(found->size()) : std::nullopt;
              // Queued, because the scanner calls from its own thread and widgets may be touched
              // only in the dialog's. Path and count are captured by value, since the call runs
              // after the callback has returned.
              QMetaObject::invokeMethod(
                  this, [this, path, count] { ShowEventCount(path, count); },
                  Qt::QueuedConnection);
          })) {
    setWindowTitle(" File Open");
    setFont(DejaVuSans(kDialogFontPixels));
    setFixedSize(UnitsToPixels(0, 0, 335, 358).size());

    m_directoryEdit->setObjectName("directoryEdit");
    m_directoryEdit->setReadOnly(true);
    m_directoryEdit->setGeometry(UnitsToPixels(27, 6, 241, 14));
    m_changeDirectory->setObjectName("changeDirectoryButton");
    m_changeDirectory->setGeometry(UnitsToPixels(269, 5, 63, 15));
    m_listCtrl->setObjectName("recordingList");
    m_listCtrl->setGeometry(UnitsToPixels(27, 23, 300, 325));

    m_listCtrl->AttachScrollBars();
    QPalette palette = m_listCtrl->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, kListText);
    m_listCtrl->setPalette(palette);
    m_listCtrl->setFont(DejaVuSans(kListFontPixels));
    InsertColumns();
    m_listCtrl->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listCtrl->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listCtrl->header()->setSectionsMovable(true);

    m_closeTimer.setInterval(kCloseDelayMs);
    connect(&m_closeTimer, &QTimer::timeout, this, &CFileOpenDlg::OnCloseTimer);
    connect(m_listCtrl, &QAbstractItemView::doubleClicked, this, &CFileOpenDlg::OnDoubleClick);
    connect(m_listCtrl->header(), &QHeaderView::sectionClicked, this, &CFileOpenDlg::OnHeaderClick);
    connect(m_changeDirectory, &QPushButton::clicked, this, &CFileOpenDlg::OnChangeDirectory);

    // Only this thread writes the cursor's directory, so reading it needs no lock.
    std::filesystem::path directory = m_cursor.directory;
    if (directory.empty())
        directory = FindCardDataDirectory(drives);
    // Comes last because it needs the columns and the scanner. Counts reported meanwhile wait
    // until the event loop runs.
    ListDirectory(directory);
}

CFileOpenDlg::~CFileOpenDlg() = default;

void CFileOpenDlg::InsertColumns() {
    // The list is 518 pixels wide, so c = (518 - 40 - 56) / 3 = 140 and the columns take 140, 140,
    // 180 and 56, which together stay within the list. The 40 extra pixels go to the event labels.
    const int c = (m_listCtrl->width() - 40 - kEventsColumnWidth) / 3;
    m_listCtrl->setHeaderLabels({"FILE NAME", "RECORD TIME", "EVENT TYPE", "EVENTS"});
    m_listCtrl->setColumnWidth(0, c);
    m_listCtrl->setColumnWidth(1, c);
    m_listCtrl->setColumnWidth(2, c + 40);
    m_listCtrl->setColumnWidth(3, kEventsColumnWidth);
}

int CFileOpenDlg::DoModal() {
    return exec() == QDialog::Accepted ? kOk : kCancel;
}

void CFileOpenDlg::ApplyChoice() {
    std::lock_guard lock(m_listMutex);
    m_recordings = m_listed;
    // Copied field by field to keep the current index: after Enter without a selected row there is
    // no chosen one, and the old index stays if it still fits.
    m_cursor.fileCount = m_listedCursor.fileCount;
    m_cursor.directory = m_listedCursor.directory;
    if (m_chosenIndex)
        m_cursor.currentIndex = *m_chosenIndex;
    // An old index of 7 with five recordings listed becomes 0; so does any index when the list is
    // empty.
    if (m_cursor.currentIndex >= m_cursor.fileCount || m_cursor.currentIndex < 0)
        m_cursor.currentIndex = 0;
}

void CFileOpenDlg::ListDirectory(const std::filesystem::path& directory) {
    m_listed.clear();
    m_listedCursor = {};
    ::ListDirectory(directory, m_listed, m_listedCursor);
    FillRows(m_listed);
    m_directoryEdit->setText(QString::fromStdString(m_listedCursor.directory));
    std::vector<std::string> paths;
    for (const RecordingEntry& entry : m_listed) {
        // ShowEventCount strips exactly this folder and slash to find the row again, so both
        // places must build the prefix alike.
        paths.push_back(m_listedCursor.directory + "/" + entry.fileName);
    }
    m_scanner->Scan(std::move(paths), m_thresholds);
    // An earlier choice is a position in the list just replaced and would point at another
    // recording.
    m_chosen = false;
    m_chosenIndex.reset();
}

void CFileOpenDlg::FillRows(const RecordingList& entries) {
    // Painting is held back until the rows are complete. The tree owns its rows: clear deletes the
    // old ones, and addTopLevelItems takes over the new.
    m_listCtrl->setUpdatesEnabled(false);
    m_listCtrl->clear();
    QList<QTreeWidgetItem*> rows;
    for (const RecordingEntry& entry : entries) {
        auto* row = new QTreeWidgetItem(QStringList{QString::fromStdString(entry.fileName),
                                                    QString::fromStdString(entry.recordTime),
                                                    QString::fromStdString(EventLabel(entry)),
                                                    QString()});
        row->setTextAlignment(0, Qt::AlignCenter);
        row->setTextAlignment(1, Qt::AlignCenter);
        row->setTextAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        // The name's own bytes, which a double-click looks up even when they are not UTF-8.
        row->setData(0, Qt::UserRole, QByteArray::fromStdString(entry.fileName));
        rows << row;
    }
    m_listCtrl->addTopLevelItems(rows);
    m_listCtrl->setUpdatesEnabled(true);
}

void CFileOpenDlg::ShowEventCount(const std::string& path, std::optional<std::size_t> count) {
    const std::string prefix = m_listedCursor.directory + "/";
    if (!path.starts_with(prefix)) {
        return; // from a folder listed before
    }
    const QByteArray name = QByteArray::fromStdString(path.substr(prefix.size()));
    // "-": not readable as a recording.
    const QString text = count ? QString::number(*count) : QStringLiteral("-");
    // Rows are searched by name because sorting by a header moves them away from their list
    // positions.
    for (int i = 0; i < m_listCtrl->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_listCtrl->topLevelItem(i);
        if (row->data(0, Qt::UserRole).toByteArray() == name) {
            // Counts 7 and 12 become "    7" and "   12", so the text order is the number order.
            row->setText(3, text.rightJustified(kEventCountWidth, QLatin1Char(' ')));
        }
    }
}

void CFileOpenDlg::OnDoubleClick(const QModelIndex& index) {
    const QTreeWidgetItem* row = m_listCtrl->itemFromIndex(index);
    if (!row || row->text(0).isEmpty())
        return; // below the rows
    const std::string name = row->data(0, Qt::UserRole).toByteArray().toStdString();
    // The position is taken from m_listed, which keeps its record-time order however the rows are
    // sorted.
    const auto found = std::find_if(m_listed.begin(), m_listed.end(),
                                    [&](const RecordingEntry& e) { return e.fileName == name; });
    if (found != m_listed.end())
        m_chosenIndex = int(found - m_listed.begin());
    // Starting a running timer begins its delay anew, so a further double-click before it fires
    // replaces the choice.
    m_closeTimer.start();
    m_chosen = true;
}

// The timer repeats, so it is stopped before the dialog is accepted.
void CFileOpenDlg::OnCloseTimer() {
    if (!m_chosen)
        return;
    m_closeTimer.stop();
    accept();
}

void CFileOpenDlg::OnHeaderClick(int column) {
    // Keeps the index inside m_sortDirection, which has one element for each of the four columns.
    if (column < 0 || column >= int(m_sortDirection.size()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The first click on a column passes false, the next true, and so on in turn. Each column
    // keeps its own direction, also across a change of folder.
    m_listCtrl->SortByColumnText(column, m_sortDirection[column] == 1);
    m_sortDirection[column] = !m_sortDirection[column];
    QApplication::restoreOverrideCursor();
}

void CFileOpenDlg::OnChangeDirectory() {
    const std::optional<std::string> folder =
        m_prompts.ChooseFolderAt("Select Directory", m_listedCursor.directory);
    // No folder means the user cancelled, and the rows stay as they are.
    if (folder)
        ListDirectory(*folder);
}

void CFileOpenDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    // The area comes out at 38 x 527 pixels, the size of the image, so the strip is drawn unscaled
    // at (5, 8).
    const QRect strip = UnitsToPixels(3, 5, 22, 351);
    painter.drawImage(strip.topLeft(), FileOpenStrip());
}

void CFileOpenDlg::keyPressEvent(QKeyEvent* event) {
    // Enter closes with OK unless a focused button takes it; a selected row is played
    // as a double-click plays it.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With a button focused the key goes on to QDialog, as Escape does, which rejects the dialog
    // there.
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        const QList<QTreeWidgetItem*> selected = m_listCtrl->selectedItems();
        if (selected.isEmpty()) {
            // No index is chosen on this path, so ApplyChoice keeps the current one where it fits.
            accept();
        } else {
            OnDoubleClick(m_listCtrl->indexFromItem(selected.front()));
        }
        return;
    }
    QDialog::keyPressEvent(event);
}
