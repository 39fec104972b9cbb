// The decorative strip down the left side of the recording browser (38 x 527).
#pragma once

class QImage;

const QImage& FileOpenStrip();
