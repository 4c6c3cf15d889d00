#include "ui/AppIdentity.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <algorithm>

// The drawn icon, compiled in: read straight from its pixel rows, it needs none of the image
// format plugins that reading a file would load at start-up.
namespace xpm {
#include "resources/cievka.xpm"
} // namespace xpm

// Resources compiled into a static library are registered by hand.
static void initResources() {
    Q_INIT_RESOURCE(cievka);
}

namespace cievka {

QString applicationTitle(const QString& executablePath) {
    // A path may come in either platform's form.
    const qsizetype separator = std::max(executablePath.lastIndexOf(QLatin1Char('/')),
                                         executablePath.lastIndexOf(QLatin1Char('\\')));
    QString name = executablePath.mid(separator + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

QIcon programIcon() {
    const QPixmap drawn = QPixmap::fromImage(QImage(xpm::cievka));
    if (qFuzzyCompare(qGuiApp->devicePixelRatio(), 1.0))
        return QIcon(drawn);
    initResources();
    // A scaling screen wants more pixels than the drawn 32: the vector form gives them sharp. The
    // drawn icon stays for 32 pixels exactly, and for when Qt's SVG support is missing.
    QIcon icon(QStringLiteral(":/cievka.svg"));
    if (icon.isNull())
        return QIcon(drawn);
    icon.addPixmap(drawn);
    return icon;
}

} // namespace cievka
