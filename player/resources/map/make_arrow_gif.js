// Draws lib/arrow.gif, the 26 x 35 marker of the Naver page: a red pin whose point,
// at pixel (12, 34), marks the position. Run `node make_arrow_gif.js` in this folder.
"use strict";
const fs = require("fs");
const path = require("path");

const kWidth = 26;
const kHeight = 35;
// Palette index: 0 transparent, 1 outline, 2 fill, 3 centre dot.
const kPalette = [[255, 255, 255], [120, 0, 0], [220, 30, 30], [255, 255, 255]];
const kCentre = [12.5, 11.5];
const kRadius = 11.5;

// Inside the pin: the head circle, or the cone from the circle down to the point.
function inPin(x, y) {
    const dx = x - kCentre[0], dy = y - kCentre[1];
    if (dx * dx + dy * dy <= kRadius * kRadius) {
        return true;
    }
    const halfWidth = (kRadius * (kHeight - 0.5 - y)) / (kHeight - 0.5 - kCentre[1]);
    return y > kCentre[1] && Math.abs(dx) <= halfWidth * 0.85;
}

function colourAt(x, y) {
    const cx = x + 0.5, cy = y + 0.5;
    if (!inPin(cx, cy)) {
        return 0;
    }
    const dx = cx - kCentre[0], dy = cy - kCentre[1];
    if (dx * dx + dy * dy <= 16) {
        return 3;
    }
    const edge = !inPin(cx - 1.2, cy) || !inPin(cx + 1.2, cy) || !inPin(cx, cy - 1.2) ||
                 !inPin(cx, cy + 1.2);
    return edge ? 1 : 2;
}

// LZW with 8-bit codes that never grow: a clear code after every 125 pixels keeps the
// code table below 256 entries, so each code is one byte.
function imageData(pixels) {
    const kMinCodeSize = 7, kClear = 128, kEnd = 129, kRun = 125;
    const codes = [];
    for (let i = 0; i < pixels.length; i += kRun) {
        codes.push(kClear, ...pixels.slice(i, i + kRun));
    }
    codes.push(kEnd);
    const out = [kMinCodeSize];
    for (let i = 0; i < codes.length; i += 255) {
        const block = codes.slice(i, i + 255);
        out.push(block.length, ...block);
    }
    out.push(0);
    return out;
}

const pixels = [];
for (let y = 0; y < kHeight; y++) {
    for (let x = 0; x < kWidth; x++) {
        pixels.push(colourAt(x, y));
    }
}
const palette = [];
for (let i = 0; i < 128; i++) {
    palette.push(...(kPalette[i] || [0, 0, 0]));
}
const bytes = [
    ...Buffer.from("GIF89a"), kWidth, 0, kHeight, 0, 0xf6, 0, 0, // screen, 128-entry table
    ...palette,
    0x21, 0xf9, 4, 1, 0, 0, 0, 0, // graphic control: index 0 transparent
    0x2c, 0, 0, 0, 0, kWidth, 0, kHeight, 0, 0, // image descriptor
    ...imageData(pixels),
    0x3b,
];
fs.writeFileSync(path.join(__dirname, "lib", "arrow.gif"), Buffer.from(bytes));
