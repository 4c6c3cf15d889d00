#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QApplication;

namespace cievka {

// Where Debian's fonts-wine puts the free face of the font the window is laid out for.
inline const QString layoutFontFile = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");

// Loads the layout font from `fontFile` and returns it, or nullopt when it is missing.
std::optional<QFont> loadLayoutFont(const QString& fontFile);

// The largest size of `family`, from the layout's 11 pixels down, at which `fits` holds; the
// smallest tried when none does.
QFont fittingFont(const QString& family, const std::function<bool(const QFont&)>& fits);

// Style, font and icon for the whole application; call once before the window is created. The
// font is the layout face from `fontFile`, else the largest size of the default face at which the
// window's texts fit.
void setupApplication(QApplication& app, const QString& fontFile = layoutFontFile);

} // namespace cievka
