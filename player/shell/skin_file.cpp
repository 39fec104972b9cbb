/*
 * Turns the bytes of a JSON skin description into a SkinDocument, or into a text saying why not.
 * ParseSkin walks the forms and ToForm their elements, down to small converters that take a JSON
 * value, the field's name for the message, and its limits. The first bad field throws, so the
 * caller gets a complete document or an error, never a partly read one. Keys that no converter
 * asks for are ignored, and image paths are checked only as text, without opening files.
 */
#include "skin_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>

namespace {

// Thrown only inside this file and caught by ParseSkin, which returns the text.
struct SkinError {
    QString text;
};

// As it never returns, code after a failed check needs no return of its own and can rely on the
// value being good.
[[noreturn]] void Fail(const QString& text) {
    throw SkinError{text};
}

int ToInt(const QJsonValue& value, const QString& what, int minimum, int maximum) {
    const double number = value.toDouble(std::nan(""));
    // A missing key or a text is not a double and fails here. 2.5 fails the floor test, while 3.0
    // passes as 3. The range is tested on the double, before the cast, because casting a number
    // too large for int is undefined.
    if (!value.isDouble() || std::isnan(number) || number != std::floor(number) ||
        number < minimum || number > maximum) {
        Fail(QStringLiteral("%1: an integer from %2 to %3 is expected")
                 .arg(what)
                 .arg(minimum)
                 .arg(maximum));
    }
    return static_cast<int>(number);
}

QString ToText(const QJsonValue& value, const QString& what, int maxLength, bool required) {
    // Only an absent key counts as left out. An explicit null is not undefined, so it is refused
    // even for an optional text.
    if (value.isUndefined() && !required) {
        return {};
    }
    if (!value.isString() || value.toString().size() > maxLength ||
        (required && value.toString().isEmpty())) {
        Fail(QStringLiteral("%1: a text of at most %2 characters is expected")
                 .arg(what)
                 .arg(maxLength));
    }
    return value.toString();
}

// A relative path that stays inside the skin's folder.
QString ToImagePath(const QJsonValue& value, const QString& what) {
    const QString path = ToText(value, what, kMaxSkinText, false);
    if (path.isEmpty()) {
        return path;
    }
    // A backslash or colon is refused anywhere in the path, which rules out drive letters and Qt's
    // ":/" resource paths as well.
    const bool absolute = path.startsWith(u'/') || path.contains(u'\\') || path.contains(u':');
    // Whole path parts are compared, so "a..b.png" passes but "skin/../face.png" is refused, even
    // though it would end up inside the folder.
    const bool leaves = path.split(u'/').contains(QStringLiteral(".."));
    if (absolute || leaves) {
        Fail(QStringLiteral("%1: a path inside the skin's folder is expected").arg(what));
    }
    return path;
}

QList<int> ToInts(const QJsonValue& value, const QString& what, qsizetype count, int minimum,
                  int maximum) {
    const QJsonArray array = value.toArray();
    // toArray gives an empty array for other types, hence the isArray test. The exact count lets
    // callers index the result directly.
    if (!value.isArray() || array.size() != count) {
        Fail(QStringLiteral("%1: %2 numbers are expected").arg(what).arg(count));
    }
    QList<int> numbers;
    for (const QJsonValue& item : array) {
        numbers.append(ToInt(item, what, minimum, maximum));
    }
    return numbers;
}

QRect ToRect(const QJsonValue& value, const QString& what, const QSize& face) {
    const QList<int> v = ToInts(value, what, 4, 0, kMaxFaceExtent);
    const QRect rect(v[0], v[1], v[2], v[3]);
    // Zero width or height passes ToInts and is caught by isEmpty. On a face 100 wide, x 90 with
    // width 10 just fits; x 91 doesn't.
    if (rect.isEmpty() || !QRect(QPoint(0, 0), face).contains(rect)) {
        Fail(QStringLiteral("%1: the rectangle must lie on the face").arg(what));
    }
    return rect;
}

// Absent and black must stay apart, as black is 0; hence the optional. "#38a8ff" gives 0x38a8ff,
// and the short form "#fff" fails on its length. A value that isn't a text reads as empty and
// fails too.
std::optional<quint32> ToColour(const QJsonValue& value, const QString& what) {
    if (value.isUndefined()) {
        return std::nullopt;
    }
    const QString text = value.toString();
    bool ok = false;
    const quint32 rgb = text.mid(1).toUInt(&ok, 16);
    if (!value.isString() || text.size() != 7 || !text.startsWith(u'#') || !ok) {
        Fail(QStringLiteral("%1: a colour #RRGGBB is expected").arg(what));
    }
    return rgb;
}

SkinElement ToElement(const QJsonValue& value, const QSize& face) {
    if (!value.isObject()) {
        Fail(QStringLiteral("element: an object is expected"));
    }
    const QJsonObject object = value.toObject();
    SkinElement element;
    element.name = ToText(object["name"], QStringLiteral("element name"), kMaxSkinName, true);
    const QString where = QStringLiteral("element \"%1\"").arg(element.name);
    const QString kind = ToText(object["kind"], where + QStringLiteral(" kind"), 16, true);
    if (kind == QStringLiteral("button")) {
        element.kind = SkinElementKind::Button;
    } else if (kind == QStringLiteral("value")) {
        element.kind = SkinElementKind::Value;
    } else {
        Fail(where + QStringLiteral(": kind must be \"button\" or \"value\""));
    }
    element.rect = ToRect(object["rect"], where + QStringLiteral(" rect"), face);
    element.label = ToText(object["label"], where + QStringLiteral(" label"), kMaxSkinText, false);
    element.tooltip =
        ToText(object["tooltip"], where + QStringLiteral(" tooltip"), kMaxSkinText, false);
    // A button ends here with its range and value left at 0; such keys in the file are not read
    // for it.
    if (element.kind == SkinElementKind::Button) {
        element.image = ToImagePath(object["image"], where + QStringLiteral(" image"));
        return element;
    }
    const QList<int> range =
        ToInts(object["range"], where + QStringLiteral(" range"), 2, -kMaxSkinValue, kMaxSkinValue);
    // Equal ends are refused too, so a value element has at least two positions.
    if (range[0] >= range[1]) {
        Fail(where + QStringLiteral(": the range must rise"));
    }
    element.minimum = range[0];
    element.maximum = range[1];
    // Without a value the element starts at its minimum: -3 for a range of -3 to 3. A value
    // outside the range is an error here, whereas CSkin::SetValue clamps it.
    element.value =
        object.contains("value")
            ? ToInt(object["value"], where + QStringLiteral(" value"), range[0], range[1])
            : range[0];
    element.track = ToImagePath(object["track"], where + QStringLiteral(" track"));
    element.thumb = ToImagePath(object["thumb"], where + QStringLiteral(" thumb"));
    element.fill = ToColour(object["fill"], where + QStringLiteral(" fill"));
    return element;
}

SkinForm ToForm(const QJsonValue& value) {
    if (!value.isObject()) {
        Fail(QStringLiteral("form: an object is expected"));
    }
    const QJsonObject object = value.toObject();
    SkinForm form;
    form.name = ToText(object["name"], QStringLiteral("form name"), kMaxSkinName, true);
    const QString where = QStringLiteral("form \"%1\"").arg(form.name);
    // The size has to be read before the title bar and the elements, whose rectangles are checked
    // against it.
    const QList<int> size =
        ToInts(object["size"], where + QStringLiteral(" size"), 2, 1, kMaxFaceExtent);
    form.size = QSize(size[0], size[1]);
    form.background = ToImagePath(object["background"], where + QStringLiteral(" background"));
    // ToRect refuses a missing value, so the key is tested first. Without it the title bar stays
    // an empty rectangle, which contains no point.
    if (object.contains("titleBar")) {
        form.titleBar = ToRect(object["titleBar"], where + QStringLiteral(" title bar"), form.size);
    }
    const QJsonArray elements = object["elements"].toArray();
    if (!object["elements"].isArray() || elements.size() > kMaxSkinElements) {
        Fail(where +
             QStringLiteral(": a list of at most %1 elements is expected").arg(kMaxSkinElements));
    }
    QSet<QString> names;
    for (const QJsonValue& item : elements) {
        SkinElement element = ToElement(item, form.size);
        // Names are matched ignoring case by the commands, so they must differ beyond case.
        const QString key = element.name.toCaseFolded();
        // "BtnPlay" and "btnplay" fold to the same key, so the second one refuses the file.
        if (names.contains(key)) {
            Fail(where + QStringLiteral(": element \"%1\" appears twice").arg(element.name));
        }
        names.insert(key);
        form.elements.append(std::move(element));
    }
    return form;
}

} // namespace

// Case counts here, unlike for element names. Form names are not checked for repeats; the first
// match wins. The pointer leads into `forms` and lasts only while that list is unchanged.
const SkinForm* SkinDocument::Form(const QString& name) const {
    for (const SkinForm& form : forms) {
        if (form.name == name) {
            return &form;
        }
    }
    return nullptr;
}

SkinParseResult ParseSkin(const QByteArray& data) {
    // Tested before the JSON is parsed, so an oversized file costs no parsing. Exactly 1 MiB is
    // still accepted.
    if (data.size() > kMaxSkinFileBytes) {
        return {std::nullopt, QStringLiteral("the skin file is larger than 1 MiB")};
    }
    QJsonParseError jsonError;
    const QJsonDocument json = QJsonDocument::fromJson(data, &jsonError);
    if (json.isNull() || !json.isObject()) {
        return {std::nullopt, QStringLiteral("not a JSON object: %1").arg(jsonError.errorString())};
    }
    try {
        const QJsonObject root = json.object();
        if (ToInt(root["version"], QStringLiteral("version"), 1, 1) != 1) {
            Fail(QStringLiteral("unknown version"));
        }
        const QJsonArray forms = root["forms"].toArray();
        if (!root["forms"].isArray() || forms.isEmpty() || forms.size() > kMaxSkinForms) {
            Fail(QStringLiteral("forms: from 1 to %1 forms are expected").arg(kMaxSkinForms));
        }
        SkinDocument document;
        for (const QJsonValue& item : forms) {
            document.forms.append(ToForm(item));
        }
        // Reached only when every form has passed; a failure in a later form discards the earlier
        // ones with the local document.
        return {std::move(document), {}};
    } catch (const SkinError& error) {
        return {std::nullopt, error.text};
    }
}
