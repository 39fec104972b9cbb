#include "skin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int STRIP_LOOKS = 4;
const QColor kPlainFace(21, 24, 29);

// A strip of four looks, or null when the file is missing, unreadable or not
// four equal frames wide.
bool LoadStrip(const QDir& folder, const QString& path, QPixmap& strip) {
    if (path.isEmpty()) {
        return true;
    }
    strip = QPixmap(folder.filePath(path));
    return !strip.isNull() && strip.width() % STRIP_LOOKS == 0;
}

bool LoadPicture(const QDir& folder, const QString& path, QPixmap& picture) {
    if (path.isEmpty()) {
        return true;
    }
    picture = QPixmap(folder.filePath(path));
    return !picture.isNull();
}

} // namespace

CSkin::CSkin(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(PLAIN_FACE_SIZE);
}

CSkin::~CSkin() = default;

void CSkin::SetMessageHandler(MessageHandler handler) {
    m_messageHandler = std::move(handler);
}

QStringList CSkin::DefaultSkinPaths() {
    // The build puts the face beside the binary; an install puts it in share/player.
    const QDir binaryDir(QCoreApplication::applicationDirPath());
    return {QStringLiteral("./player.skn"), binaryDir.filePath(QStringLiteral("player.skn")),
            QDir::cleanPath(binaryDir.filePath(QStringLiteral("../share/player/player.skn")))};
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
    if (!file.open(QIODevice::ReadOnly) || file.size() > MAX_SKIN_FILE_BYTES) {
        return false;
    }
    const SkinParseResult parsed = ParseSkin(file.read(MAX_SKIN_FILE_BYTES + 1));
    const SkinForm* form =
        parsed.document ? parsed.document->Form(QString::fromLatin1(FORM_NAME)) : nullptr;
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
        if (!LoadStrip(folder, isButton ? def.image : def.thumb, element.image) ||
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
    m_loaded = true;
    setFixedSize(form->size);
    update();
    return true;
}

void CSkin::ShowPlainFace() {
    m_elements.clear();
    m_background = QPixmap();
    m_titleBar = QRect();
    m_hover.clear();
    m_pressed.clear();
    m_loaded = false;
    setFixedSize(PLAIN_FACE_SIZE);
    update();
}

QStringList CSkin::ElementNames() const {
    QStringList names;
    for (const Element& element : m_elements) {
        names.append(element.def.name);
    }
    return names;
}

bool CSkin::HasElement(const QString& name) const {
    return Find(name) != nullptr;
}

QRect CSkin::ElementRect(const QString& name) const {
    const Element* element = Find(name);
    return element != nullptr ? element->def.rect : QRect();
}

bool CSkin::EnableElement(const QString& name, bool enabled) {
    Element* element = Find(name);
    if (element == nullptr) {
        return false;
    }
    if (element->enabled != enabled) {
        element->enabled = enabled;
        if (!enabled && m_pressed == name) {
            m_pressed.clear();
        }
        update(element->def.rect);
    }
    return true;
}

bool CSkin::IsDisabled(const QString& name) const {
    const Element* element = Find(name);
    return element != nullptr && !element->enabled;
}

bool CSkin::IsElementActive(const QString& name) const {
    if (!m_loaded) {
        return true;
    }
    const Element* element = Find(name);
    return element != nullptr && element->enabled;
}

bool CSkin::SetValue(const QString& name, int value) {
    Element* element = Find(name);
    if (element == nullptr || element->def.kind != SkinElementKind::Value) {
        return false;
    }
    element->def.value = std::clamp(value, element->def.minimum, element->def.maximum);
    update(element->def.rect);
    return true;
}

int CSkin::Value(const QString& name) const {
    const Element* element = Find(name);
    return element != nullptr && element->def.kind == SkinElementKind::Value ? element->def.value
                                                                             : 0;
}

CSkin::Element* CSkin::Find(const QString& name) {
    return const_cast<Element*>(std::as_const(*this).Find(name));
}

const CSkin::Element* CSkin::Find(const QString& name) const {
    for (const Element& element : m_elements) {
        if (element.def.name == name) {
            return &element;
        }
    }
    return nullptr;
}

CSkin::Element* CSkin::ElementAt(const QPoint& point) {
    // The last element drawn is the one on top.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        if (it->def.rect.contains(point)) {
            return &*it;
        }
    }
    return nullptr;
}

// --- drawing ----------------------------------------------------------------

CSkin::Look CSkin::LookOf(const Element& element) const {
    if (!element.enabled) {
        return Look::Disabled;
    }
    const bool hovered = m_hover == element.def.name;
    if (m_pressed == element.def.name) {
        // A pressed value keeps its look while dragged outside; a button only over itself.
        return hovered || element.def.kind == SkinElementKind::Value ? Look::Pressed : Look::Hover;
    }
    return hovered ? Look::Hover : Look::Normal;
}

void CSkin::DrawStripFrame(QPainter& painter, const QPixmap& strip, Look look, const QRect& to) {
    const int frameWidth = strip.width() / STRIP_LOOKS;
    painter.drawPixmap(to, strip,
                       QRect(frameWidth * static_cast<int>(look), 0, frameWidth, strip.height()));
}

void CSkin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_background.isNull()) {
        painter.fillRect(rect(), kPlainFace);
    } else {
        painter.fillRect(rect(), Qt::black);
        painter.drawPixmap(0, 0, m_background);
    }
    for (const Element& element : m_elements) {
        if (element.def.kind == SkinElementKind::Button) {
            DrawButton(painter, element);
        } else {
            DrawValue(painter, element);
        }
    }
}

void CSkin::DrawButton(QPainter& painter, const Element& element) const {
    const Look look = LookOf(element);
    if (!element.image.isNull()) {
        DrawStripFrame(painter, element.image, look, element.def.rect);
        return;
    }
    // A skin without artwork for this button: a plain labelled button.
    const QRectF box = QRectF(element.def.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor fill = look == Look::Pressed    ? QColor(22, 26, 32)
                        : look == Look::Hover    ? QColor(56, 64, 76)
                        : look == Look::Disabled ? QColor(30, 33, 38)
                                                 : QColor(44, 50, 59);
    painter.setPen(QColor(70, 78, 90));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(look == Look::Disabled ? QColor(80, 86, 96) : QColor(225, 230, 237));
    painter.drawText(element.def.rect, Qt::AlignCenter,
                     element.def.label.isEmpty() ? element.def.name : element.def.label);
}

int CSkin::ThumbWidth(const Element& element) const {
    return element.image.isNull() ? 12 : element.image.width() / STRIP_LOOKS;
}

QRect CSkin::ThumbRect(const Element& element) const {
    const SkinElement& def = element.def;
    const int width = ThumbWidth(element);
    const int height =
        element.image.isNull() ? std::max(def.rect.height() - 4, 1) : element.image.height();
    const int travel = std::max(def.rect.width() - width, 0);
    const double share = static_cast<double>(def.value - def.minimum) / (def.maximum - def.minimum);
    const int x = def.rect.left() + static_cast<int>(share * travel + 0.5);
    return QRect(x, def.rect.center().y() - height / 2, width, height);
}

void CSkin::DrawValue(QPainter& painter, const Element& element) const {
    const SkinElement& def = element.def;
    const Look look = LookOf(element);
    const int grooveY = def.rect.top() + def.rect.height() / 2;
    if (!element.track.isNull()) {
        painter.drawPixmap(def.rect, element.track);
    } else {
        painter.fillRect(QRect(def.rect.left(), grooveY - 2, def.rect.width(), 4), QColor(6, 7, 9));
    }
    const QRect thumb = ThumbRect(element);
    if (def.fill && look != Look::Disabled) {
        const QColor colour = QColor::fromRgb(*def.fill);
        const int start = def.rect.left() + thumb.width() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(start - 2, grooveY - 1.5, thumb.center().x() - start + 2, 3),
                                1.5, 1.5);
    }
    if (!element.image.isNull()) {
        DrawStripFrame(painter, element.image, look, thumb);
        return;
    }
    painter.setPen(QColor(20, 22, 26));
    painter.setBrush(look == Look::Disabled ? QColor(70, 76, 86) : QColor(200, 207, 217));
    painter.drawRoundedRect(QRectF(thumb).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// --- mouse --------------------------------------------------------------------

int CSkin::ValueAt(const Element& element, int x) const {
    const SkinElement& def = element.def;
    const int width = ThumbWidth(element);
    const int travel = def.rect.width() - width;
    if (travel <= 0) {
        return def.value;
    }
    const int position = std::clamp(x - def.rect.left() - width / 2, 0, travel);
    const double span = static_cast<double>(def.maximum) - def.minimum;
    return def.minimum + static_cast<int>(position * span / travel + 0.5);
}

void CSkin::MoveValue(Element& element, int value) {
    value = std::clamp(value, element.def.minimum, element.def.maximum);
    if (value == element.def.value) {
        return;
    }
    element.def.value = value;
    update(element.def.rect);
    emit ValueChanged(element.def.name, value);
}

void CSkin::SetHover(const QString& name) {
    if (name == m_hover) {
        return;
    }
    for (const QString& changed : {m_hover, name}) {
        if (const Element* element = Find(changed)) {
            update(element->def.rect);
        }
    }
    m_hover = name;
    setCursor(name.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void CSkin::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    if (Element* element = ElementAt(point)) {
        if (element->enabled) {
            m_pressed = element->def.name;
            update(element->def.rect);
            if (element->def.kind == SkinElementKind::Value) {
                MoveValue(*element, ValueAt(*element, point.x()));
            }
        }
        return;
    }
    if (m_titleBar.contains(point)) {
        QWindow* handle = window()->windowHandle();
        if (handle != nullptr && handle->startSystemMove()) {
            return;
        }
        // No window manager to move it: follow the mouse ourselves.
        m_movingWindow = true;
        m_moveOffset = event->globalPosition().toPoint() - window()->pos();
    }
}

void CSkin::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (m_movingWindow) {
        window()->move(event->globalPosition().toPoint() - m_moveOffset);
        return;
    }
    const Element* over = ElementAt(point);
    SetHover(over != nullptr && over->enabled ? over->def.name : QString());
    if (Element* pressed = Find(m_pressed);
        pressed && pressed->def.kind == SkinElementKind::Value) {
        MoveValue(*pressed, ValueAt(*pressed, point.x()));
    }
}

void CSkin::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_movingWindow = false;
    const QString pressed = m_pressed;
    m_pressed.clear();
    const Element* element = Find(pressed);
    if (element == nullptr) {
        return;
    }
    update(element->def.rect);
    if (element->def.kind == SkinElementKind::Button && element->enabled &&
        element->def.rect.contains(event->position().toPoint())) {
        emit Click(pressed);
    }
}

void CSkin::wheelEvent(QWheelEvent* event) {
    Element* element = ElementAt(event->position().toPoint());
    if (element == nullptr || !element->enabled || element->def.kind != SkinElementKind::Value) {
        event->ignore();
        return;
    }
    const int step = std::max(1, (element->def.maximum - element->def.minimum) / 20);
    const int notches = event->angleDelta().y() / 120;
    MoveValue(*element, element->def.value + notches * step);
}

void CSkin::leaveEvent(QEvent* event) {
    SetHover({});
    QWidget::leaveEvent(event);
}

bool CSkin::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Element* element = ElementAt(help->pos());
        if (element != nullptr && !element->def.tooltip.isEmpty()) {
            QToolTip::showText(help->globalPos(), element->def.tooltip, this, element->def.rect);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}
