/*
 * Turns the URLs of a drag into filesystem paths; null data, or data without URLs, gives an empty
 * list.
 */
#include "dropped_paths.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

std::vector<std::filesystem::path> DroppedPaths(const QMimeData* data) {
    std::vector<std::filesystem::path> paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            // The path is handed on as bytes in the encoding Qt uses for file names.
            paths.emplace_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    return paths;
}
