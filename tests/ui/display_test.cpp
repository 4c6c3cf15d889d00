// The window on screens that scale. Run once per device pixel ratio (QT_SCALE_FACTOR), which
// CIEVKA_TEST_RATIO names.

#include "ui/AppSetup.h"
#include "ui/U_Cievka.h"
#include "ui/WindowTexts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include <memory>

namespace {

bool isInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

// The ink of a line of text in `area` of `image`: from its first to its last inked column, and
// how many columns carry ink at all. Glyphs drawn for a smaller scale and spread over scaled
// advances span the width but ink few columns.
struct Ink {
    int span = 0;
    int columns = 0;
};

Ink inkIn(const QImage& image, const QRect& area) {
    int first = -1, last = -1, columns = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool inked = false;
        for (int y = area.top(); y <= area.bottom() && !inked; ++y)
            inked = isInk(image.pixel(x, y));
        if (inked) {
            if (first < 0)
                first = x;
            last = x;
            ++columns;
        }
    }
    return {first < 0 ? 0 : last - first + 1, columns};
}

// `text` as the window shows it at a ratio of 1: in the layout face, black on white.
Ink inkAtRatioOne(const QString& text) {
    const std::optional<QFont> font = cievka::loadLayoutFont(cievka::layoutFontFile);
    if (!font)
        return {};
    QImage image(400, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(*font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(10, 25), text);
    painter.end();
    return inkIn(image, image.rect());
}

} // namespace

class DisplayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void faceForTheRatio();
    void everyTextFits();
    void renderedAtTheRatio();
    void captionWidthScales_data();
    void captionWidthScales();
    void pictureIsSharp();
    void iconAtTheRatio();

private:
    qreal m_ratio = 1;
    std::unique_ptr<TForm1> m_form;
};

void DisplayTest::initTestCase() {
    m_ratio = qEnvironmentVariable("CIEVKA_TEST_RATIO").toDouble();
    QVERIFY2(m_ratio >= 1, "CIEVKA_TEST_RATIO names the ratio QT_SCALE_FACTOR sets");
    QCOMPARE(qApp->devicePixelRatio(), m_ratio);
    cievka::setupApplication(*qobject_cast<QApplication*>(qApp));
}

void DisplayTest::init() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void DisplayTest::cleanup() {
    m_form.reset();
}

void DisplayTest::faceForTheRatio() {
    const QFontInfo info(m_form->font());
    if (m_ratio == 1) {
        QCOMPARE(info.family(), QStringLiteral("MS Sans Serif"));
        return;
    }
    // A bitmap face would draw 1x glyphs at scaled advances.
    QVERIFY2(QFontDatabase::isSmoothlyScalable(info.family()), qPrintable(info.family()));
    QVERIFY2(cievka::scalableFamilies.contains(info.family()), qPrintable(info.family()));
    QVERIFY(cievka::windowTextsFit(m_form->font()));
}

void DisplayTest::everyTextFits() {
    // Measured on the live controls, unrounded: glyphs sit at fractions of a pixel here.
    for (QWidget* w : m_form->GroupBox1->findChildren<QWidget*>()) {
        const QFontMetricsF metrics(w->font());
        qreal needed = 0, room = 0;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            needed = metrics.horizontalAdvance(label->text());
            room = label->width();
            QVERIFY2(metrics.height() <= label->height(), qPrintable(w->objectName()));
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            const QStyle* style = radio->style();
            needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                     style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) +
                     metrics.horizontalAdvance(radio->text());
            room = radio->width();
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            const int frame =
                edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
            needed = metrics.horizontalAdvance(edit->text());
            room = edit->width() - 2 * frame - 2 * 2;
        }
        QVERIFY2(
            needed <= room,
            qPrintable(
                QStringLiteral("%1 needs %2 of %3").arg(w->objectName()).arg(needed).arg(room)));
    }
}

void DisplayTest::renderedAtTheRatio() {
    const QImage shot = m_form->grab().toImage();
    QCOMPARE(shot.devicePixelRatio(), m_ratio);
    QCOMPARE(shot.size(), QSize(qCeil(425 * m_ratio), qCeil(309 * m_ratio)));
    // The layout itself does not move: the controls keep their logical places.
    QCOMPARE(m_form->size(), QSize(425, 309));
    QCOMPARE(m_form->Edit6->geometry(), QRect(208, 24, 105, 21));
    const QString file = QStringLiteral(CIEVKA_TEST_OUTPUT_DIR "/window-at-%1.png").arg(m_ratio);
    QVERIFY(shot.save(file));
}

void DisplayTest::captionWidthScales_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("area"); // where the caption's ink lies, in the group box, logical
    QTest::addColumn<QString>("text");

    // Up to the field the wire label runs into.
    QTest::newRow("wire label") << "Label6" << QRect(40, 72, 167, 21) << cievka::text::wire;
    QTest::newRow("turns radio caption")
        << "RadioButton2" << QRect(50, 48, 150, 21) << cievka::text::turnsMode;
}

void DisplayTest::captionWidthScales() {
    QFETCH(QString, name);
    QFETCH(QRect, area);
    QFETCH(QString, text);
    const Ink reference = inkAtRatioOne(text);
    if (reference.span == 0)
        QSKIP("the layout face (fonts-wine) is not installed");

    const QImage shot = m_form->grab().toImage();
    const QPoint origin = m_form->GroupBox1->mapTo(m_form.get(), area.topLeft());
    const QRectF device(QPointF(origin) * m_ratio, QSizeF(area.size()) * m_ratio);
    const Ink scaled = inkIn(shot, device.toRect());

    // About `ratio` times as wide as at 1x, whole glyphs and not spread ones.
    const qreal span = qreal(scaled.span) / reference.span;
    const qreal columns = qreal(scaled.columns) / reference.columns;
    const QString seen = QStringLiteral("%1: span x%2, inked columns x%3")
                             .arg(name)
                             .arg(span, 0, 'f', 2)
                             .arg(columns, 0, 'f', 2);
    QVERIFY2(span >= 0.85 * m_ratio && span <= 1.1 * m_ratio, qPrintable(seen));
    QVERIFY2(columns >= 0.8 * m_ratio && columns <= 1.25 * m_ratio, qPrintable(seen));
}

void DisplayTest::pictureIsSharp() {
    const QPixmap pixmap = m_form->Image1->pixmap();
    QCOMPARE(pixmap.devicePixelRatio(), m_ratio);
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), m_form->Image1->size());

    // On screen, away from the caption lying on it, only the drawing's colours and the panel.
    const QImage shot = m_form->grab().toImage();
    const QColor panel =
        shot.pixelColor(m_form->GroupBox1->mapTo(m_form.get(), QPoint(150, 140)) * m_ratio);
    const QRect picture(m_form->Image1->mapTo(m_form.get(), QPoint(0, 0)) * m_ratio,
                        m_form->Image1->size() * m_ratio);
    const QRect caption(m_form->Label8->mapTo(m_form.get(), QPoint(-1, -1)) * m_ratio,
                        (m_form->Label8->size() + QSize(2, 2)) * m_ratio);
    for (int y = picture.top(); y <= picture.bottom(); ++y)
        for (int x = picture.left(); x <= picture.right(); ++x) {
            if (caption.contains(x, y))
                continue;
            const QColor c = shot.pixelColor(x, y);
            QVERIFY2(c == Qt::black || c == Qt::red || c == panel,
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(c.name())));
        }
}

void DisplayTest::iconAtTheRatio() {
    const QIcon icon = m_form->windowIcon();
    const QPixmap pixmap = icon.pixmap(QSize(32, 32), m_ratio);
    // As many pixels as the screen has there, not the 32 of the drawn icon stretched.
    QCOMPARE(pixmap.size(), QSize(qRound(32 * m_ratio), qRound(32 * m_ratio)));
    if (m_ratio == 1)
        QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(QStringLiteral(CIEVKA_SOURCE_DIR "/resources/cievka.xpm"))
                     .convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(DisplayTest)
#include "display_test.moc"
