#pragma once

#include <QImage>
#include <QSize>

namespace cievka {

// The coil in section with its dimension brackets, 50 x 100 pixels in white, black and red.
QImage coilBitmap();

// The bitmap as the window shows it: stretched by nearest neighbour to `size`, with the colour of
// its bottom-left pixel (white) made transparent so the panel shows through.
QImage coilPicture(QSize size);

} // namespace cievka
