/*
 * Encodes the picture into a temporary file that takes the target's place only on commit, so each
 * earlier return leaves an existing file as it was.
 */
#include "snapshot_writer.h"

#include <QImageWriter>
#include <QSaveFile>

QString SaveSnapshot(const QImage& picture, const QString& path, const QString& telemetry) {
    if (picture.isNull()) {
        return QStringLiteral("there is no picture");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    QImageWriter writer(&file, "png");
    // The text must be set before write(), which puts it into the file with the picture.
    writer.setText(QString::fromLatin1(kSnapshotTextKey), telemetry);
    if (!writer.write(picture)) {
        file.cancelWriting();
        return writer.errorString();
    }
    // Flushing and renaming happen here, so saving can still fail after a successful write.
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}
