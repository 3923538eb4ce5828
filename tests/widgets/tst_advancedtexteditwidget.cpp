#include "advancedtexteditwidget.h"

#include <QSignalSpy>
#include <QtTest>

class TestAdvancedTextEditWidget : public QObject
{
    Q_OBJECT

private slots:
    void doubleClick_data();
    void doubleClick();
    void readOnlyToggles();
};

void TestAdvancedTextEditWidget::doubleClick_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("reported");
    QTest::newRow("editable") << false << 0;
    QTest::newRow("read-only") << true << 1;
}

// The word under the pointer is selected in both states; only a read-only edit reports it.
void TestAdvancedTextEditWidget::doubleClick()
{
    QFETCH(bool, readOnly);
    QFETCH(int, reported);
    AdvancedTextEditWidget edit;
    edit.setPlainText(QStringLiteral("alpha beta"));
    edit.setReadOnly(readOnly);
    edit.resize(200, 80);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy spy(&edit, &AdvancedTextEditWidget::sig_doubleClick);
    const QPoint onAlpha = edit.cursorRect(QTextCursor(edit.document())).center() + QPoint(8, 0);
    QTest::mouseDClick(edit.viewport(), Qt::LeftButton, Qt::NoModifier, onAlpha);
    QCOMPARE(spy.count(), reported);
    QCOMPARE(edit.textCursor().selectedText(), QString("alpha"));
}

void TestAdvancedTextEditWidget::readOnlyToggles()
{
    AdvancedTextEditWidget edit;
    edit.setPlainText(QStringLiteral("text"));
    edit.setReadOnly(true);
    QVERIFY(edit.isReadOnly());
    edit.setReadOnly(false);
    QVERIFY(!edit.isReadOnly());
    QCOMPARE(edit.toPlainText(), QString("text"));
}

QTEST_MAIN(TestAdvancedTextEditWidget)
#include "tst_advancedtexteditwidget.moc"
