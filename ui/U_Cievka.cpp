#include "U_Cievka.h"

#include "AppSetup.h"
#include "CoilPicture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

#include <initializer_list>

TForm1* Form1 = nullptr;

namespace {

namespace text {
const QString caption = QStringLiteral("Varnel - Výpočet vzduchovej tlmivky");
const QString notice = QStringLiteral("Program vytvoril Varnel");
const QString groupCaption = QStringLiteral(" Požadované parametre a rozmery...");
const QString ds = QStringLiteral("Ds [mm]=");
const QString v = QStringLiteral("V [mm]=");
const QString t = QStringLiteral("t [mm]=");
const QString d = QStringLiteral("D [mm]=");
const QString dOuter = QStringLiteral("D' [mm]=");
const QString wire = QStringLiteral("Priemer použitého vodiča fi [mm]=");
const QString layers = QStringLiteral("Počet vrstiev");
const QString turnsMark = QStringLiteral("Závity");
// The blank runs line up "L [uH]=" and "N =" in front of their fields.
const QString inductanceMode = QStringLiteral("Indukčnosť cievky         L [uH]=");
const QString turnsMode = QStringLiteral("Počet závitov cievky           N =");
const QString initialL = QStringLiteral("1000");
const QString initialV = QStringLiteral("20");
const QString initialD = QStringLiteral("40");
const QString initialFi = QStringLiteral("0.5");
} // namespace text

namespace hint {
const QString picture = QStringLiteral("Vzduchová cievka");
const QString ds = QStringLiteral("Stredný priemer cievky");
const QString v = QStringLiteral("Dĺžka cievky");
const QString t = QStringLiteral("Hrúbka cievky");
const QString d = QStringLiteral("Vnútorný priemer cievky");
const QString dOuter = QStringLiteral("Celkový priemer cievky");
const QString l = QStringLiteral("Indukčnosť");
const QString n = QStringLiteral("Počet závitov");
const QString fi = QStringLiteral("Priemer drôtu");
} // namespace hint

constexpr QSize clientSize(425, 309);

template <class Control> Control* make(QWidget* parent, const char* name, const QRect& geometry) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

enum class LabelKind { fixedRight, fixedLeft, autoSize };

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
                  LabelKind kind) {
    auto* label = make<QLabel>(parent, name, geometry);
    label->setText(caption);
    label->setTextFormat(Qt::PlainText);
    switch (kind) {
    case LabelKind::fixedRight:
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case LabelKind::fixedLeft:
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case LabelKind::autoSize:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->adjustSize();
        break;
    }
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& geometry,
                    const QString& initial, const QString& hint) {
    auto* edit = make<QLineEdit>(parent, name, geometry);
    edit->setText(initial);
    edit->setToolTip(hint);
    return edit;
}

// A result field reads as plain text on the panel, yet can be clicked into and typed over.
QLineEdit* makeResultField(QWidget* parent, const char* name, const QRect& geometry,
                           const QString& hint) {
    auto* edit = makeEdit(parent, name, geometry, {}, hint);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QLineEdit* makeInputField(QWidget* parent, const char* name, const QRect& geometry,
                          const QString& initial, const QString& hint) {
    auto* edit = makeEdit(parent, name, geometry, initial, hint);
    edit->setCursor(Qt::IBeamCursor);
    return edit;
}

// A plain edit field's height follows its font: the line height, two 2-pixel borders and a
// 2-pixel margin above and below the text.
int standardEditHeight(const QFontMetrics& metrics) {
    return metrics.height() + 8;
}

// clMenu: the colour menus are filled with. The platform gives menus their own palette (the
// system menu colour on Windows, the theme's menu colour elsewhere, else the general one); its
// Window role is the one styles paint a menu's background with.
QPalette menuPalette() {
    return QApplication::palette("QMenu");
}

int textAreaWidth(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    // QLineEdit keeps two pixels clear on either side of the text.
    constexpr int horizontalMargin = 2;
    return contents.width() - margins.left() - margins.right() - 2 * horizontalMargin;
}

} // namespace

TForm1::TForm1(QWidget* parent) : TForm1(THintController::Timing{}, parent) {}

TForm1::TForm1(THintController::Timing hintTiming, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(text::caption);
    setFixedSize(clientSize);
    setWindowIcon(cievka::programIcon());
    setToolTip(text::notice);
    // The face of the panel is the palette's Window role (clBtnFace), edit fields use Base
    // (clWindow), texts WindowText and Text (clWindowText) and hints ToolTipBase (clInfoBk);
    // only clMenu needs setting by hand.

    m_hints = new THintController(this, hintTiming);
    m_hints->setShowHint(this, true);

    GroupBox1 = make<QGroupBox>(this, "GroupBox1", QRect(QPoint(0, 0), clientSize));
    GroupBox1->setTitle(text::groupCaption);
    QWidget* box = GroupBox1;

    // Creation order is stacking order. Labels and the picture come first so that they lie
    // under every field and radio button.
    Label1 = makeLabel(box, "Label1", {40, 176, 45, 13}, text::ds, LabelKind::fixedRight);
    Label2 = makeLabel(box, "Label2", {176, 120, 45, 21}, text::v, LabelKind::fixedRight);
    Label3 = makeLabel(box, "Label3", {40, 256, 45, 13}, text::t, LabelKind::fixedRight);
    Label4 = makeLabel(box, "Label4", {264, 208, 45, 21}, text::d, LabelKind::fixedRight);
    Label5 = makeLabel(box, "Label5", {264, 280, 45, 13}, text::dOuter, LabelKind::fixedRight);
    Label6 = makeLabel(box, "Label6", {40, 72, 169, 21}, text::wire, LabelKind::fixedLeft);
    Label7 = makeLabel(box, "Label7", {40, 96, 353, 21}, text::layers, LabelKind::autoSize);

    Image1 = make<QLabel>(box, "Image1", {160, 152, 105, 145});
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap::fromImage(cievka::coilPicture(Image1->size())));
    Image1->setToolTip(hint::picture);

    Label8 = makeLabel(box, "Label8", {192, 168, 29, 13}, text::turnsMark, LabelKind::autoSize);

    Edit1 = makeResultField(box, "Edit1", {88, 176, 72, 13}, hint::ds);
    Edit2 = makeInputField(box, "Edit2", {224, 120, 80, 21}, text::initialV, hint::v);
    Edit3 = makeResultField(box, "Edit3", {88, 256, 72, 13}, hint::t);
    Edit4 = makeInputField(box, "Edit4", {312, 208, 80, 21}, text::initialD, hint::d);
    Edit5 = makeResultField(box, "Edit5", {312, 280, 80, 13}, hint::dOuter);
    Edit6 = makeInputField(box, "Edit6", {208, 24, 105, 21}, text::initialL, hint::l);
    RadioButton1 = make<QRadioButton>(box, "RadioButton1", {32, 24, 169, 21});
    RadioButton1->setText(text::inductanceMode);
    RadioButton1->setChecked(true);
    RadioButton2 = make<QRadioButton>(box, "RadioButton2", {32, 48, 169, 21});
    RadioButton2->setText(text::turnsMode);
    Edit7 = makeInputField(box, "Edit7", {208, 48, 105, 21}, {}, hint::n);
    Edit8 = makeEdit(box, "Edit8", {208, 72, 105, standardEditHeight(fontMetrics())},
                     text::initialFi, hint::fi);

    // Labels and radio buttons show the window's notice, through the group box; fields show
    // their own hints.
    for (QWidget* quiet : std::initializer_list<QWidget*>{
             Label1, Label2, Label3, Label4, Label5, Label6, Label7, RadioButton1, RadioButton2})
        m_hints->setShowHint(quiet, false);
    for (QWidget* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
        m_hints->setShowHint(field, true);

    for (QLineEdit* onPanel : {Edit1, Edit3, Edit5, Edit7})
        setFieldColor(onPanel, TColor::clMenu);
    for (QLineEdit* white : {Edit2, Edit4, Edit6, Edit8})
        setFieldColor(white, TColor::clWindow);

    // Tab order: the inputs, then the radio buttons; the result fields follow but are skipped.
    QWidget* order[] = {Edit6,        Edit7,        Edit8, Edit2, Edit4,
                        RadioButton1, RadioButton2, Edit1, Edit3, Edit5};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // A change of the user's colours reaches the application object, not the windows.
    qApp->installEventFilter(this);

    Edit6->setFocus();
    Edit6->selectAll();

    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
}

TForm1::~TForm1() = default;

void TForm1::setFieldColor(QLineEdit* field, TColor color) {
    field->setProperty("fieldColor", QVariant::fromValue(static_cast<int>(color)));
    // Only Base is set; the other roles keep following the application palette. Base itself is
    // set again whenever the user's colours change.
    const QPalette source = color == TColor::clMenu ? menuPalette() : QApplication::palette(field);
    const QPalette::ColorRole role = color == TColor::clMenu ? QPalette::Window : QPalette::Base;
    QPalette palette;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, source.color(group, role));
    field->setPalette(palette);
}

TForm1::TColor TForm1::fieldColor(const QLineEdit* field) const {
    const QVariant color = field->property("fieldColor");
    return color.isValid() ? static_cast<TColor>(color.toInt()) : TColor::clWindow;
}

void TForm1::applyFieldColors() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8})
        setFieldColor(field, fieldColor(field));
}

bool TForm1::textsFit() const {
    for (const QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8}) {
        const QFontMetrics metrics = label->fontMetrics();
        if (metrics.horizontalAdvance(label->text()) > label->width() ||
            metrics.height() > label->height())
            return false;
    }
    for (const QRadioButton* radio : {RadioButton1, RadioButton2}) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect caption =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        if (radio->fontMetrics().horizontalAdvance(radio->text()) > caption.width())
            return false;
    }
    for (const QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) {
        if (field->fontMetrics().horizontalAdvance(field->text()) > textAreaWidth(field))
            return false;
    }
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        applyFieldColors();
    return QWidget::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
        // Children take the new font before their parent hears of it.
        Label7->adjustSize();
        Label8->adjustSize();
        Edit8->resize(Edit8->width(), standardEditHeight(Edit8->fontMetrics()));
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TForm1::Edit2Change() {}

void TForm1::RadioButton1Click() {}

void TForm1::RadioButton2Click() {}
