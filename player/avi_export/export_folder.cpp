/*
 * Asks Qt for the movies location, falls back to the home folder, and returns the path as UTF-8.
 */
#include "export_folder.h"

#include <QDir>
#include <QStandardPaths>

std::string DefaultExportFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (folder.isEmpty()) {
        folder = QDir::homePath();
    }
    QDir().mkpath(folder);
    return folder.toStdString();
}
