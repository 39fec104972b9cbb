// The skin file: a JSON description of the player's face. QtCore only, so that
// it is parsed (and fuzzed) without a window system.
//
// {
//   "version": 1,
//   "forms": [{
//     "name": "Player", "size": [w, h], "background": "skin/face.png",
//     "titleBar": [x, y, w, h],
//     "elements": [
//       {"name": "BtnPlay", "kind": "button", "rect": [x, y, w, h],
//        "image": "skin/btn_play.png", "label": "Play", "tooltip": "Play"},
//       {"name": "SoundControl", "kind": "value", "rect": [x, y, w, h],
//        "range": [0, 100], "value": 50, "track": "skin/track.png",
//        "thumb": "skin/thumb.png", "fill": "#38a8ff", "tooltip": "Volume"}
//     ]
//   }]
// }
//
// Button images and value thumbs are strips of four equal frames side by side:
// normal, hover, pressed, disabled. Image paths are relative to the skin file's
// folder and may not leave it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

enum class SkinElementKind { Button, Value };

struct SkinElement {
    QString name;
    SkinElementKind kind = SkinElementKind::Button;
    QRect rect;
    QString image; // button: its four-look strip
    QString track; // value: drawn under the thumb
    QString thumb; // value: the thumb's four-look strip
    QString label; // drawn on a button without an image
    QString tooltip;
    std::optional<quint32> fill; // value: 0xRRGGBB drawn along the track up to the thumb
    int minimum = 0;
    int maximum = 0;
    int value = 0;
};

struct SkinForm {
    QString name;
    QSize size;
    QString background;
    QRect titleBar; // dragging here moves the window; empty when there is none
    QList<SkinElement> elements;
};

struct SkinDocument {
    QList<SkinForm> forms;

    // The form of that name (compared exactly), or null.
    const SkinForm* Form(const QString& name) const;
};

struct SkinParseResult {
    std::optional<SkinDocument> document;
    QString error; // why it was refused, when document is empty
};

// Limits on what a skin file may hold.
inline constexpr qsizetype kMaxSkinFileBytes = 1 << 20;
inline constexpr int kMaxFaceExtent = 4096;
inline constexpr int kMaxSkinForms = 16;
inline constexpr int kMaxSkinElements = 256;
inline constexpr int kMaxSkinName = 64;
inline constexpr int kMaxSkinText = 256;
inline constexpr int kMaxSkinValue = 1000000;

SkinParseResult ParseSkin(const QByteArray& data);
