#include "ui/AppSetup.h"
#include "ui/U_Cievka.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <memory>

namespace {

// What the layout promises, control by control, in creation order.
enum class Kind { label, picture, resultField, inputField, standardField, radio };

struct Expected {
    const char* name;
    Kind kind;
    QRect geometry;
    QString text;
    Qt::Alignment alignment; // labels only
    bool autoSize;           // labels sized to their text: only the place is fixed
};

const QList<Expected>& expectedControls() {
    static const QList<Expected> controls = {
        {"Label1",
         Kind::label,
         {40, 176, 45, 13},
         "Ds [mm]=",
         Qt::AlignRight | Qt::AlignVCenter,
         false},
        {"Label2",
         Kind::label,
         {176, 120, 45, 21},
         "V [mm]=",
         Qt::AlignRight | Qt::AlignVCenter,
         false},
        {"Label3",
         Kind::label,
         {40, 256, 45, 13},
         "t [mm]=",
         Qt::AlignRight | Qt::AlignVCenter,
         false},
        {"Label4",
         Kind::label,
         {264, 208, 45, 21},
         "D [mm]=",
         Qt::AlignRight | Qt::AlignVCenter,
         false},
        {"Label5",
         Kind::label,
         {264, 280, 45, 13},
         "D' [mm]=",
         Qt::AlignRight | Qt::AlignVCenter,
         false},
        {"Label6",
         Kind::label,
         {40, 72, 169, 21},
         "Priemer použitého vodiča fi [mm]=",
         Qt::AlignLeft | Qt::AlignVCenter,
         false},
        {"Label7", Kind::label, {40, 96, 353, 21}, "Počet vrstiev", Qt::AlignLeft, true},
        {"Image1", Kind::picture, {160, 152, 105, 145}, {}, {}, false},
        {"Label8", Kind::label, {192, 168, 29, 13}, "Závity", Qt::AlignLeft, true},
        {"Edit1", Kind::resultField, {88, 176, 72, 13}, {}, {}, false},
        {"Edit2", Kind::inputField, {224, 120, 80, 21}, "20", {}, false},
        {"Edit3", Kind::resultField, {88, 256, 72, 13}, {}, {}, false},
        {"Edit4", Kind::inputField, {312, 208, 80, 21}, "40", {}, false},
        {"Edit5", Kind::resultField, {312, 280, 80, 13}, {}, {}, false},
        {"Edit6", Kind::inputField, {208, 24, 105, 21}, "1000", {}, false},
        {"RadioButton1",
         Kind::radio,
         {32, 24, 169, 21},
         "Indukčnosť cievky         L [uH]=",
         {},
         false},
        {"RadioButton2",
         Kind::radio,
         {32, 48, 169, 21},
         "Počet závitov cievky           N =",
         {},
         false},
        {"Edit7", Kind::inputField, {208, 48, 105, 21}, {}, {}, false},
        {"Edit8", Kind::standardField, {208, 72, 105, 21}, "0.5", {}, false},
    };
    return controls;
}

QString textOf(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* radio = qobject_cast<const QRadioButton*>(w))
        return radio->text();
    return {};
}

// Why `w`'s text would be cut in its control, or an empty string when it is whole.
QString clipping(const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (fm.horizontalAdvance(label->text()) > label->width() || fm.height() > label->height())
            return QStringLiteral("label needs %1 x %2")
                .arg(fm.horizontalAdvance(label->text()))
                .arg(fm.height());
    } else if (auto* radio = qobject_cast<const QRadioButton*>(w)) {
        // The caption starts after the indicator and the gap.
        const QStyle* style = radio->style();
        const int needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) +
                           fm.horizontalAdvance(radio->text());
        if (needed > radio->width() || fm.height() > radio->height())
            return QStringLiteral("radio button needs %1").arg(needed);
    } else if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
        const int frame =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        // QLineEdit keeps two pixels clear on either side of the text.
        const int room = edit->width() - 2 * frame - 2 * 2;
        if (fm.horizontalAdvance(edit->text()) > room)
            return QStringLiteral("field text needs %1 of %2")
                .arg(fm.horizontalAdvance(edit->text()))
                .arg(room);
    }
    return {};
}

QWidget* control(TForm1& form, const char* name) {
    return form.findChild<QWidget*>(QLatin1String(name));
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void labelsAndPictureLieUnderFieldsAndRadioButtons();
    void tabOrder();
    void frame();
    void startState();
    void fieldColoursFollowThePalette();
    void layoutFontIsLoaded();
    void everyTextFits();
    void everyTextFitsInFallbackFont_data();
    void everyTextFitsInFallbackFont();
    void renderedPicture_data();
    void renderedPicture();

private:
    std::unique_ptr<TForm1> form;
};

void LayoutTest::initTestCase() {
    cievka::setupApplication(*qobject_cast<QApplication*>(qApp));
}

void LayoutTest::init() {
    form = std::make_unique<TForm1>();
}

void LayoutTest::cleanup() {
    form.reset();
}

void LayoutTest::controls_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < expectedControls().size(); ++i)
        QTest::newRow(expectedControls()[i].name) << i;
}

void LayoutTest::controls() {
    QFETCH(int, index);
    const Expected& expected = expectedControls()[index];
    QWidget* w = control(*form, expected.name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), form->GroupBox1);
    QCOMPARE(textOf(w), expected.text);

    switch (expected.kind) {
    case Kind::label: {
        auto* label = qobject_cast<QLabel*>(w);
        QVERIFY(label);
        QCOMPARE(label->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignVCenter),
                 expected.alignment);
        QCOMPARE(label->wordWrap(), false);
        if (expected.autoSize) {
            QCOMPARE(w->pos(), expected.geometry.topLeft());
            QCOMPARE(w->size(), QSize(w->fontMetrics().horizontalAdvance(expected.text),
                                      w->fontMetrics().height()));
        } else {
            QCOMPARE(w->geometry(), expected.geometry);
        }
        break;
    }
    case Kind::picture: {
        auto* picture = qobject_cast<QLabel*>(w);
        QVERIFY(picture);
        QCOMPARE(w->geometry(), expected.geometry);
        QCOMPARE(picture->pixmap().size(), expected.geometry.size());
        QVERIFY(picture->pixmap().hasAlphaChannel());
        break;
    }
    case Kind::resultField:
    case Kind::inputField:
    case Kind::standardField: {
        auto* edit = qobject_cast<QLineEdit*>(w);
        QVERIFY(edit);
        QCOMPARE(edit->geometry(), expected.geometry);
        QCOMPARE(edit->isReadOnly(), false);
        const bool result = expected.kind == Kind::resultField;
        QCOMPARE(edit->hasFrame(), !result);
        QCOMPARE(edit->focusPolicy(), result ? Qt::ClickFocus : Qt::StrongFocus);
        if (expected.kind == Kind::inputField)
            QCOMPARE(edit->cursor().shape(), Qt::IBeamCursor);
        const bool onPanel = result || edit == form->Edit7;
        QCOMPARE(form->fieldColor(edit),
                 onPanel ? TForm1::TColor::clMenu : TForm1::TColor::clWindow);
        break;
    }
    case Kind::radio:
        QVERIFY(qobject_cast<QRadioButton*>(w));
        QCOMPARE(w->geometry(), expected.geometry);
        QCOMPARE(w->focusPolicy(), Qt::StrongFocus);
        break;
    }
}

void LayoutTest::labelsAndPictureLieUnderFieldsAndRadioButtons() {
    // Children paint in creation order, later ones on top.
    QStringList order;
    for (QObject* child : form->GroupBox1->children())
        if (child->isWidgetType())
            order << child->objectName();
    QStringList expected;
    for (const Expected& e : expectedControls())
        expected << QLatin1String(e.name);
    QCOMPARE(order, expected);

    // Where the wire-diameter label runs into its field, the field wins.
    QCOMPARE(form->GroupBox1->childAt(208, 80), form->Edit8);
    QCOMPARE(form->GroupBox1->childAt(200, 170), form->Label8);
}

void LayoutTest::tabOrder() {
    QStringList tabStops, chain;
    QWidget* w = form->Edit6;
    do {
        if (w->parentWidget() == form->GroupBox1 && w->focusPolicy() != Qt::NoFocus) {
            chain << w->objectName();
            if (w->focusPolicy() & Qt::TabFocus)
                tabStops << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != form->Edit6);
    QCOMPARE(tabStops, QStringList({"Edit6", "Edit7", "Edit8", "Edit2", "Edit4", "RadioButton1",
                                    "RadioButton2"}));
    // The result fields keep their places after the radio buttons, though Tab skips them.
    QCOMPARE(chain.mid(0, 10),
             QStringList({"Edit6", "Edit7", "Edit8", "Edit2", "Edit4", "RadioButton1",
                          "RadioButton2", "Edit1", "Edit3", "Edit5"}));
    QCOMPARE(form->GroupBox1->focusPolicy(), Qt::NoFocus);
}

void LayoutTest::frame() {
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Varnel - Výpočet vzduchovej tlmivky"));
    QCOMPARE(form->size(), QSize(425, 309));
    QCOMPARE(form->minimumSize(), QSize(425, 309));
    QCOMPARE(form->maximumSize(), QSize(425, 309));
    QCOMPARE(form->GroupBox1->geometry(), QRect(0, 0, 425, 309));
    QCOMPARE(form->GroupBox1->title(), QStringLiteral(" Požadované parametre a rozmery..."));

    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    QVERIFY(!form->windowIcon().isNull());
    QCOMPARE(form->windowIcon().availableSizes().value(0), QSize(32, 32));

    const QRect screen = form->screen()->geometry();
    QVERIFY2(qAbs(form->geometry().center().x() - screen.center().x()) <= 1 &&
                 qAbs(form->geometry().center().y() - screen.center().y()) <= 1,
             "the window opens centred on the screen");
}

void LayoutTest::startState() {
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    for (QLineEdit* empty : {form->Edit1, form->Edit3, form->Edit5, form->Edit7})
        QVERIFY2(empty->text().isEmpty(), qPrintable(empty->objectName()));
    QCOMPARE(form->Label7->text(), QStringLiteral("Počet vrstiev"));
    QVERIFY(form->RadioButton1->isChecked());
    QVERIFY(!form->RadioButton2->isChecked());
    QCOMPARE(QApplication::focusWidget(), form->Edit6);
    QCOMPARE(form->Edit6->selectedText(), QStringLiteral("1000"));
}

void LayoutTest::fieldColoursFollowThePalette() {
    const QPalette original = QApplication::palette();
    QPalette scheme = original;
    scheme.setColor(QPalette::Window, QColor(10, 20, 30));
    scheme.setColor(QPalette::Base, QColor(200, 210, 220));
    QApplication::setPalette(scheme);

    const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
    for (QLineEdit* onPanel : {form->Edit1, form->Edit3, form->Edit5, form->Edit7})
        QCOMPARE(onPanel->palette().color(QPalette::Base), menu);
    for (QLineEdit* white : {form->Edit2, form->Edit4, form->Edit6, form->Edit8})
        QCOMPARE(white->palette().color(QPalette::Base), QColor(200, 210, 220));

    form->setFieldColor(form->Edit7, TForm1::TColor::clWindow);
    form->setFieldColor(form->Edit6, TForm1::TColor::clMenu);
    QCOMPARE(form->Edit7->palette().color(QPalette::Base), QColor(200, 210, 220));
    QCOMPARE(form->Edit6->palette().color(QPalette::Base), menu);

    QApplication::setPalette(original);
    QCOMPARE(form->Edit7->palette().color(QPalette::Base), original.color(QPalette::Base));
}

void LayoutTest::layoutFontIsLoaded() {
    const QFontInfo info(form->font());
    QCOMPARE(info.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(QFontMetrics(form->font()).height(), 13);
    // In the face the layout was drawn with, "Závity" sized to its text fills its stored place.
    QCOMPARE(form->Label8->size(), QSize(29, 13));
    QCOMPARE(form->Edit8->height(), 21);
}

void LayoutTest::everyTextFits() {
    for (const Expected& e : expectedControls()) {
        const QString clipped = clipping(control(*form, e.name));
        QVERIFY2(clipped.isEmpty(), qPrintable(QLatin1String(e.name) + ": " + clipped));
    }
}

void LayoutTest::everyTextFitsInFallbackFont_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("DejaVu Sans") << QStringLiteral("DejaVu Sans");
    QTest::newRow("DejaVu Serif") << QStringLiteral("DejaVu Serif");
    QTest::newRow("DejaVu Sans Mono") << QStringLiteral("DejaVu Sans Mono");
}

void LayoutTest::everyTextFitsInFallbackFont() {
    QFETCH(QString, family);
    const QFont font = cievka::fittingFont(family, cievka::windowTextsFit);
    form->setFont(font);
    for (const Expected& e : expectedControls()) {
        const QString clipped = clipping(control(*form, e.name));
        QVERIFY2(clipped.isEmpty(), qPrintable(QLatin1String(e.name) + ": " + clipped));
    }
}

void LayoutTest::renderedPicture_data() {
    QTest::addColumn<QPoint>("at"); // in the picture's 105 x 145 pixels
    QTest::addColumn<QString>("expected");

    QTest::newRow("upper winding") << QPoint(20, 10) << "red";
    QTest::newRow("lower winding") << QPoint(50, 120) << "red";
    QTest::newRow("left outline") << QPoint(7, 40) << "black";
    QTest::newRow("length bracket") << QPoint(50, 0) << "black";
    QTest::newRow("D' bracket") << QPoint(104, 72) << "black";
    QTest::newRow("bore shows the panel") << QPoint(50, 72) << "panel";
    QTest::newRow("beside the brackets shows the panel") << QPoint(101, 30) << "panel";
}

void LayoutTest::renderedPicture() {
    QFETCH(QPoint, at);
    QFETCH(QString, expected);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QImage shot = form->grab().toImage();
    const QString file = QStringLiteral(CIEVKA_TEST_OUTPUT_DIR "/window.png");
    QVERIFY(shot.save(file));

    const QPoint inWindow = form->Image1->mapTo(form.get(), at);
    const QColor colour = shot.pixelColor(inWindow);
    // The bare panel left of the picture, wherever the style puts its shading.
    const QColor panel = shot.pixelColor(form->GroupBox1->mapTo(form.get(), QPoint(150, 140)));
    const QColor want = expected == "red"     ? QColor(255, 0, 0)
                        : expected == "black" ? QColor(0, 0, 0)
                                              : panel;
    QCOMPARE(colour, want);
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
