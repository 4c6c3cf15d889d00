#include "ui/CoilPicture.h"

namespace cievka {

namespace {

const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor red(255, 0, 0);

void hLine(QImage& image, int y, int x1, int x2, const QColor& colour) {
    for (int x = x1; x <= x2; ++x)
        image.setPixelColor(x, y, colour);
}

void vLine(QImage& image, int x, int y1, int y2, const QColor& colour) {
    for (int y = y1; y <= y2; ++y)
        image.setPixelColor(x, y, colour);
}

void fill(QImage& image, int x1, int y1, int x2, int y2, const QColor& colour) {
    for (int y = y1; y <= y2; ++y)
        hLine(image, y, x1, x2, colour);
}

// A vertical dimension line at x from y1 to y2 with horizontal ticks from tickX1 to tickX2.
void vBracket(QImage& image, int x, int y1, int y2, int tickX1, int tickX2) {
    vLine(image, x, y1, y2, black);
    hLine(image, y1, tickX1, tickX2, black);
    hLine(image, y2, tickX1, tickX2, black);
}

} // namespace

QImage coilBitmap() {
    QImage image(50, 100, QImage::Format_RGB32);
    image.fill(white);

    // The winding in section: two red layers of wire above and below the white bore.
    fill(image, 4, 4, 42, 25, red);
    fill(image, 4, 72, 42, 96, red);
    vLine(image, 3, 3, 97, black);
    vLine(image, 43, 3, 97, black);
    for (int y : {3, 26, 71, 97})
        hLine(image, y, 3, 43, black);

    // Length V over the top.
    hLine(image, 0, 3, 43, black);
    image.setPixelColor(3, 1, black);
    image.setPixelColor(43, 1, black);

    vBracket(image, 0, 14, 49, 0, 1);    // Ds: middle of the upper winding to the axis
    vBracket(image, 0, 71, 97, 0, 1);    // t: the lower winding
    vBracket(image, 46, 26, 71, 45, 46); // D: the bore
    vBracket(image, 49, 3, 97, 46, 49);  // D': the whole coil
    return image;
}

QImage coilPicture(QSize size) {
    const QImage bitmap = coilBitmap();
    const QRgb transparent = bitmap.pixel(0, bitmap.height() - 1);

    // Each target pixel takes the source pixel its top-left corner falls in, like a plain
    // stretched blit; no smoothing, so the one-pixel lines stay crisp.
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        const int sy = y * bitmap.height() / size.height();
        for (int x = 0; x < size.width(); ++x) {
            const QRgb pixel = bitmap.pixel(x * bitmap.width() / size.width(), sy);
            picture.setPixel(x, y, pixel == transparent ? qRgba(0, 0, 0, 0) : pixel);
        }
    }
    return picture;
}

} // namespace cievka
