#include <QtTest>
class DetailsTest : public QObject { Q_OBJECT };
QTEST_MAIN(DetailsTest)
#include "details_test.moc"
