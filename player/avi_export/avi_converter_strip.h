// The decorative strip down the left side of the AVI export dialog (42 x 214).
#pragma once

class QImage;

const QImage& AviConverterStrip();
