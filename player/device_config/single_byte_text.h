// Text the recorder stores one byte a character (Latin-1): passwords and the vehicle
// number, as the settings dialog and the password prompt show, take and compare it.
#pragma once

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QString>
#include <string>

// Takes the printable Latin-1 characters only, so nothing typed is lost on the way to
// the file, and a length limit in characters is one in bytes.
inline QValidator* SingleByteTextValidator(QObject* parent) {
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x{20}-\\x{7E}\\x{A0}-\\x{FF}]*")), parent);
}

inline QString FromSingleByteText(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToSingleByteText(const QString& text) {
    return text.toLatin1().toStdString();
}
