// CSkin: loading a skin file and its artwork, whole or not at all.
#include "skin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

// A picture, or false when the file is missing or unreadable; an empty path is no picture.
// On a high-density screen the "@2x" twin of a picture, when the skin has one: Qt reads
// its device pixel ratio of 2 from the name, so it draws at the same size, twice as sharp.
bool LoadPicture(const QDir& folder, const QString& path, QPixmap& picture) {
    if (path.isEmpty()) {
        return true;
    }
    const QString file = folder.filePath(path);
    if (qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0) {
        const QFileInfo info(file);
        const QString sharp =
            info.dir().filePath(info.completeBaseName() + QStringLiteral("@2x.") + info.suffix());
        if (QFileInfo::exists(sharp) && picture.load(sharp)) {
            return true;
        }
    }
    picture = QPixmap(file);
    return !picture.isNull();
}

// A strip of `looks` equal frames side by side.
bool LoadStrip(const QDir& folder, const QString& path, int looks, QPixmap& strip) {
    return LoadPicture(folder, path, strip) && (strip.isNull() || strip.width() % looks == 0);
}

} // namespace

QStringList CSkin::DefaultSkinPaths() {
    // The build puts the face beside the binary; an install puts it in share/asdplayer.
    const QDir binaryDir(QCoreApplication::applicationDirPath());
    return {QStringLiteral("./player.skn"), binaryDir.filePath(QStringLiteral("player.skn")),
            QDir::cleanPath(binaryDir.filePath(QStringLiteral("../share/asdplayer/player.skn")))};
}

int CSkin::LoadSkin() {
    return LoadSkin(DefaultSkinPaths());
}

int CSkin::LoadSkin(const QStringList& paths) {
    for (const QString& path : paths) {
        if (LoadFile(path)) {
            return 1;
        }
    }
    ShowPlainFace();
    const QString text = QStringLiteral("Could not load or apply the skin.");
    const QString caption = QStringLiteral("Error");
    if (m_messageHandler) {
        m_messageHandler(text, caption);
    } else {
        QMessageBox::information(nullptr, caption, text);
    }
    return 0;
}

bool CSkin::LoadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSkinFileBytes) {
        return false;
    }
    const SkinParseResult parsed = ParseSkin(file.read(kMaxSkinFileBytes + 1));
    const SkinForm* form =
        parsed.document ? parsed.document->Form(QString::fromLatin1(kFormName)) : nullptr;
    if (form == nullptr) {
        return false;
    }
    // Everything is loaded aside first: a skin applies whole or not at all.
    const QDir folder = QFileInfo(path).absoluteDir();
    QPixmap background;
    if (!LoadPicture(folder, form->background, background)) {
        return false;
    }
    std::vector<Element> elements;
    for (const SkinElement& def : form->elements) {
        Element element{def, {}, {}, true};
        const bool isButton = def.kind == SkinElementKind::Button;
        if (!LoadStrip(folder, isButton ? def.image : def.thumb, kStripLooks, element.image) ||
            !LoadPicture(folder, def.track, element.track)) {
            return false;
        }
        elements.push_back(std::move(element));
    }
    m_elements = std::move(elements);
    m_background = background;
    m_titleBar = form->titleBar;
    m_hover.clear();
    m_pressed.clear();
    m_focused.clear();
    m_loaded = true;
    m_faceSize = form->size;
    setFixedSize(face_scale::ToWidget(m_faceSize, m_scale));
    update();
    return true;
}

void CSkin::ShowPlainFace() {
    m_elements.clear();
    m_background = QPixmap();
    m_titleBar = QRect();
    m_hover.clear();
    m_pressed.clear();
    m_focused.clear();
    m_loaded = false;
    m_faceSize = kPlainFaceSize;
    setFixedSize(face_scale::ToWidget(m_faceSize, m_scale));
    update();
}
