// What screen readers learn of the window: names, descriptions and the labels of its controls,
// the layer line and the fault box, as Qt's accessibility interfaces report them.

#include "ui/AppSetup.h"
#include "ui/U_Cievka.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The objects that `control` reports in `relation` to it.
QList<QObject*> related(QObject* control, QAccessible::Relation relation) {
    QList<QObject*> objects;
    for (const auto& [other, kind] : accessible(control)->relations(relation))
        objects << other->object();
    return objects;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fields_data();
    void fields();
    void everyControlHasItsOwnName();
    void modeButtons_data();
    void modeButtons();
    void layerLineReadsAsShown();
    void faultBoxIsReadable();

private:
    std::unique_ptr<TForm1> m_form;
};

void AccessibilityTest::initTestCase() {
    cievka::setupApplication(*qobject_cast<QApplication*>(qApp));
}

void AccessibilityTest::init() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void AccessibilityTest::cleanup() {
    m_form.reset();
}

void AccessibilityTest::fields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("label"); // the label that names it on the panel, if any

    QTest::newRow("L") << "Edit6"
                       << "Indukčnosť L [µH]"
                       << "Indukčnosť" << QString();
    QTest::newRow("N") << "Edit7"
                       << "Počet závitov N"
                       << "Počet závitov" << QString();
    QTest::newRow("fi") << "Edit8"
                        << "Priemer vodiča fi [mm]"
                        << "Priemer drôtu"
                        << "Label6";
    QTest::newRow("V") << "Edit2"
                       << "Dĺžka V [mm]"
                       << "Dĺžka cievky"
                       << "Label2";
    QTest::newRow("D") << "Edit4"
                       << "Vnútorný priemer D [mm]"
                       << "Vnútorný priemer cievky"
                       << "Label4";
    QTest::newRow("Ds") << "Edit1"
                        << "Stredný priemer Ds [mm]"
                        << "Stredný priemer cievky"
                        << "Label1";
    QTest::newRow("t") << "Edit3"
                       << "Hrúbka t [mm]"
                       << "Hrúbka cievky"
                       << "Label3";
    QTest::newRow("D'") << "Edit5"
                        << "Celkový priemer D' [mm]"
                        << "Celkový priemer cievky"
                        << "Label5";
}

void AccessibilityTest::fields() {
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, label);
    auto* edit = m_form->findChild<QLineEdit*>(field);
    QAccessibleInterface* iface = accessible(edit);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    // The hint on screen says the same.
    QCOMPARE(edit->toolTip(), description);
    QVERIFY(iface->editableTextInterface());

    if (label.isEmpty()) {
        for (QLabel* any : m_form->findChildren<QLabel*>())
            QVERIFY2(any->buddy() != edit, qPrintable(any->objectName()));
        return;
    }
    auto* labelWidget = m_form->findChild<QLabel*>(label);
    QCOMPARE(labelWidget->buddy(), edit);
    QVERIFY(related(edit, QAccessible::Label).contains(labelWidget));
    QCOMPARE(related(labelWidget, QAccessible::Labelled), QList<QObject*>{edit});
}

void AccessibilityTest::everyControlHasItsOwnName() {
    QStringList names;
    for (QWidget* control : m_form->GroupBox1->findChildren<QWidget*>()) {
        const QString name = accessible(control)->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control->objectName()));
        // Named after the group box around it is as good as unnamed.
        QVERIFY2(name != m_form->GroupBox1->title(), qPrintable(control->objectName()));
        names << name;
    }
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

void AccessibilityTest::modeButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("checked");
    QTest::newRow("inductance given")
        << "RadioButton1"
        << "Indukčnosť cievky L [µH]"
        << "Zadáte indukčnosť, program vypočíta počet závitov" << true;
    QTest::newRow("turns given") << "RadioButton2"
                                 << "Počet závitov cievky N"
                                 << "Zadáte počet závitov, program vypočíta indukčnosť" << false;
}

void AccessibilityTest::modeButtons() {
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, checked);
    QAccessibleInterface* iface = accessible(m_form->findChild<QRadioButton*>(button));
    QCOMPARE(iface->role(), QAccessible::RadioButton);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(bool(iface->state().checked), checked);
    QVERIFY(iface->state().checkable);
}

void AccessibilityTest::layerLineReadsAsShown() {
    QAccessibleInterface* iface = accessible(m_form->Label7);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), "Počet vrstiev");
    QTest::keyClick(m_form->Edit8, Qt::Key_End);
    QTest::keyClick(m_form->Edit8, Qt::Key_1);
    QCOMPARE(iface->text(QAccessible::Name), "Počet vrstiev 6");
    // A notice in place of the count.
    QTest::keyClick(m_form->Edit2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m_form->Edit2, "40");
    QCOMPARE(iface->text(QAccessible::Name), "Mimo rozsahu tabuľky koeficientov");
}

void AccessibilityTest::faultBoxIsReadable() {
    QString role, value, childTexts;
    m_form->setFaultReporter([&](QMessageBox& box) {
        QAccessibleInterface* iface = accessible(&box);
        role = QString::number(iface->role());
        value = iface->text(QAccessible::Value);
        for (int i = 0; i < iface->childCount(); ++i)
            childTexts += iface->child(i)->text(QAccessible::Name) + QLatin1Char('|');
    });
    m_form->Edit8->setText(QStringLiteral("1e400"));
    QCOMPARE(role, QString::number(QAccessible::AlertMessage));
    QCOMPARE(value, "Floating point overflow.");
    QVERIFY2(childTexts.contains("|Floating point overflow.|"), qPrintable(childTexts));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
