/*
 * Feeds ParseSkin small JSON skins held in memory and checks what it returns: a document with its
 * forms and elements, or no document and an error text. One test reads a good skin field by field,
 * the other runs a table of broken ones. Both build their input with the Skin helper, so a case
 * spells out just the part it is about.
 */
#include "skin_file.h"

#include <gtest/gtest.h>

namespace {

// Wraps a comma-separated list of elements, given without its brackets, in a version 1 document
// with one form. A caller that passes `form` replaces the default whole and must give name and
// size again.
QByteArray Skin(const char* elements,
                const char* form = R"("name": "Player", "size": [200, 100])") {
    return QByteArray(R"({"version": 1, "forms": [{)") + form + R"(, "elements": [)" + elements +
           "]}]}";
}

TEST(SkinFile, ReadsFormsAndElements) {
    const SkinParseResult result = ParseSkin(Skin(
        R"({"name": "BtnPlay", "kind": "button", "rect": [10, 10, 40, 30], "image": "a/play.png"},
           {"name": "SoundControl", "kind": "value", "rect": [60, 10, 100, 20],
            "range": [0, 100], "value": 50, "fill": "#38a8ff"},
           {"name": "PlaySpeedControl", "kind": "value", "rect": [60, 40, 100, 20], "range": [-3, 3]})",
        R"("name": "Player", "size": [200, 100], "background": "face.png", "titleBar": [0, 0, 200, 8])"));
    ASSERT_TRUE(result.document) << result.error.toStdString();
    const SkinForm* form = result.document->Form("Player");
    ASSERT_NE(form, nullptr);
    // Form names are matched by exact letter case.
    EXPECT_EQ(result.document->Form("player"), nullptr);
    EXPECT_EQ(form->size, QSize(200, 100));
    EXPECT_EQ(form->titleBar, QRect(0, 0, 200, 8));
    ASSERT_EQ(form->elements.size(), 3);
    EXPECT_EQ(form->elements[0].kind, SkinElementKind::Button);
    EXPECT_EQ(form->elements[0].image, "a/play.png");
    EXPECT_EQ(form->elements[1].value, 50);
    // The colour is kept as 0xRRGGBB, with no alpha byte set above it.
    EXPECT_EQ(form->elements[1].fill, 0x38a8ffu);
    EXPECT_EQ(form->elements[2].minimum, -3);
    EXPECT_EQ(form->elements[2].value, -3) << "a value defaults to the range's start";
}

TEST(SkinFile, RefusesBrokenFiles) {
    const QByteArray button = R"({"name": "B", "kind": "button", "rect": [0, 0, 10, 10]})";
    // The numbers sit just past a rule: on the 200 wide face a rectangle at 190 that is 20 wide
    // ends at 210, and the value 10 exceeds the range's end of 9. "B" and "b" clash because
    // element names must differ by more than letter case.
    const QByteArray cases[] = {
        "",
        "not json",
        "[]",
        R"({"version": 2, "forms": []})",
        R"({"version": 1, "forms": []})",
        Skin(R"({"name": "B", "kind": "button", "rect": [190, 0, 20, 10]})"), // off the face
        Skin(R"({"name": "B", "kind": "button", "rect": [0, 0, 0, 10]})"),    // empty
        Skin(R"({"name": "B", "kind": "button", "rect": [0, 0, 1.5, 10]})"),  // not integral
        Skin(R"({"name": "B", "kind": "knob", "rect": [0, 0, 10, 10]})"),
        Skin(R"({"name": "", "kind": "button", "rect": [0, 0, 10, 10]})"),
        Skin(button + "," + R"({"name": "b", "kind": "button", "rect": [0, 0, 10, 10]})"),
        Skin(R"({"name": "V", "kind": "value", "rect": [0, 0, 10, 10], "range": [3, 3]})"),
        Skin(
            R"({"name": "V", "kind": "value", "rect": [0, 0, 10, 10], "range": [0, 9], "value": 10})"),
        Skin(
            R"({"name": "V", "kind": "value", "rect": [0, 0, 10, 10], "range": [0, 9], "fill": "red"})"),
        Skin(R"({"name": "B", "kind": "button", "rect": [0, 0, 10, 10], "image": "../x.png"})"),
        Skin(R"({"name": "B", "kind": "button", "rect": [0, 0, 10, 10], "image": "/etc/x.png"})"),
        Skin("", R"("name": "Player", "size": [5000, 100])"),
        QByteArray(kMaxSkinFileBytes + 1, ' '),
    };
    for (const QByteArray& data : cases) {
        const SkinParseResult result = ParseSkin(data);
        // Cut to 200 bytes, so that the oversized case does not flood the log.
        EXPECT_FALSE(result.document) << data.left(200).toStdString();
        EXPECT_FALSE(result.error.isEmpty());
    }
}

} // namespace
