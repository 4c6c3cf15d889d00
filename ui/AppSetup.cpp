#include "AppSetup.h"

#include "U_Cievka.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QStyleFactory>

namespace cievka {

namespace {

// The window is laid out for an 8-point face of 11-pixel character height; a bitmap strike is
// named by its full cell, which at that size is 13 pixels (11 plus the internal leading).
constexpr int layoutStrikePixels = 13;
constexpr int layoutFallbackPixels = 11;
constexpr int smallestFallbackPixels = 7;

} // namespace

std::optional<QFont> loadLayoutFont(const QString& fontFile) {
    const int id = QFontDatabase::addApplicationFont(fontFile);
    if (id < 0)
        return std::nullopt;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return std::nullopt;
    QFont font(families.first());
    font.setPixelSize(layoutStrikePixels);
    font.setStyleStrategy(QFont::PreferBitmap);
    return font;
}

QFont fittingFont(const QString& family, const std::function<bool(const QFont&)>& fits) {
    QFont font(family);
    for (int pixels = layoutFallbackPixels; pixels >= smallestFallbackPixels; --pixels) {
        font.setPixelSize(pixels);
        if (fits(font))
            return font;
    }
    return font;
}

void setupApplication(QApplication& app, const QString& fontFile) {
    // The layout is fixed in pixels. Fusion's frames and paddings fit it; desktop styles with
    // roomier edit fields would cut the texts. Colours still come from the user's palette.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    if (const auto font = loadLayoutFont(fontFile)) {
        QApplication::setFont(*font);
    } else {
        QApplication::setFont(fittingFont(QApplication::font().family(), [](const QFont& font) {
            TForm1 probe;
            probe.setFont(font);
            return probe.textsFit();
        }));
    }

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/cievka.xpm")));
}

} // namespace cievka
