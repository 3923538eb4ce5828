#include "testsupport.h"
#include "wysiwygclipboarddatageneric.h"
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"
#include "xmlobjectmappingregistry.h"

#include <QClipboard>
#include <QMimeData>
#include <QtTest>

Q_DECLARE_METATYPE(WysiwygComponent *)

namespace
{
// A rectangle whose record refuses to be copied.
class WysiDataSealed : public WysiDataRectangle
{
    Q_OBJECT
public:
    bool isCopyable() override { return false; }
};

// A registered record that is no design record.
class WysiPlainRecord : public XmlObjectMapping
{
    Q_OBJECT
public:
    WysiPlainRecord() : XmlObjectMapping(nullptr) {}
    void mapFields(XmlObjectMappingContext &context) override { mapString(context, QStringLiteral("text"), &text); }
    QString text;
};

void registerHostileClasses()
{
    XmlObjectMappingRegistry::registerClass(QStringLiteral("WysiDataSealed"),
                                            []() -> XmlObjectMapping * { return new WysiDataSealed(); });
    XmlObjectMappingRegistry::registerClass(QStringLiteral("WysiPlainRecord"),
                                            []() -> XmlObjectMapping * { return new WysiPlainRecord(); });
    // A design record without a controller.
    XmlObjectMappingRegistry::registerClass(QStringLiteral("WysiwygDataGeneric"),
                                            []() -> XmlObjectMapping * { return new WysiwygDataGeneric(); });
}

QString objectElement(const QString &className, const QRect &geometry, int z = 0)
{
    QString dump = WysiwygTestSupport::rectangleDump(geometry, z);
    // The record's own elements, without the declaration and the root.
    const int start = dump.indexOf(QLatin1String("<dump>")) + 6;
    const int end = dump.lastIndexOf(QLatin1String("</dump>"));
    return QStringLiteral("<OBJECT class=\"%1\">%2</OBJECT>").arg(className, dump.mid(start, end - start));
}

QByteArray payload(const QStringList &objects, const QString &key = QString(), const QString &keyPage = QString())
{
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><dump><context "
                       "class=\"WysiwygClipboardDataGenericContext\"><key val=\"%1\"/><path_resources val=\"\"/>"
                       "<key_page val=\"%2\"/></context><list_components>%3</list_components></dump>")
            .arg(key, keyPage, objects.join(QString()));
    return xml.toUtf8();
}

void putOnClipboard(const QByteArray &bytes)
{
    auto *mime = new QMimeData();
    mime->setData(WysiwygClipboardDataGeneric::clipboardMimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}

QList<QPoint> positions(const QList<WysiwygComponent *> &components)
{
    QList<QPoint> result;
    for (WysiwygComponent *component : components)
        result.append(component->data()->geometry.pos);
    return result;
}

QList<WysiwygComponent *> sortedByX(QList<WysiwygComponent *> list)
{
    std::sort(list.begin(), list.end(), [](WysiwygComponent *a, WysiwygComponent *b) {
        return a->data()->geometry.pos.x() < b->data()->geometry.pos.x();
    });
    return list;
}
} // namespace

// Copy, cut, paste, duplicate and delete through the system clipboard, and what a paste does
// with a payload some other program put there.
class TestWysiwygClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void repeatedPastesShiftUntilANewCopy();
    void keyAndPageDecideTheShift_data();
    void keyAndPageDecideTheShift();
    void pastedInZOrderAboveEverything();
    void copyLeavesOutWhatCannotBeCopied();
    void emptyCopyKeepsTheClipboard();
    void pasteBelowTheAreaIsClamped_data();
    void pasteBelowTheAreaIsClamped();
    void pasteSelectsWithOneUpdate();
    void pasteWithoutActionHasBareCount();
    void duplicateLandsBesideTheSelection();
    void cut_data();
    void cut();
    void backspace_data();
    void backspace();
    void hostilePayloadPastesNothing_data();
    void hostilePayloadPastesNothing();
};

void TestWysiwygClipboard::initTestCase()
{
    WysiwygTestSupport::registerClasses();
    qRegisterMetaType<QList<WysiwygComponent *>>();
    registerHostileClasses();
}

void TestWysiwygClipboard::init()
{
    QGuiApplication::clipboard()->clear();
    WysiwygClipboardDataGeneric::pasteOffsetX = 0;
    WysiwygClipboardDataGeneric::pasteOffsetY = 0;
}

void TestWysiwygClipboard::repeatedPastesShiftUntilANewCopy()
{
    WysiwygTestFixture f;
    f.scene->addNamedAction(f.view, QStringLiteral("copy"));
    f.scene->addNamedAction(f.view, QStringLiteral("paste"));
    f.view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.view));
    WysiwygComponent *a = f.addRectangle(QRect(20, 30, 40, 20));
    WysiwygComponent *b = f.addRectangle(QRect(100, 60, 30, 30));
    a->setSelected(true);
    b->setSelected(true);
    QUndoStack *stack = f.scene->undoStack();

    QTest::keyClick(f.view, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(WysiwygClipboardDataGeneric::canPaste(QGuiApplication::clipboard()->mimeData()));
    QTest::keyClick(f.view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("&Paste(2)"));
    QList<WysiwygComponent *> pasted = sortedByX(f.scene->selectedComponents());
    QCOMPARE(positions(pasted), (QList<QPoint>{QPoint(30, 40), QPoint(110, 70)}));
    QCOMPARE(f.scene->components().size(), 4);

    QTest::keyClick(f.view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(stack->count(), 2);
    pasted = sortedByX(f.scene->selectedComponents());
    QCOMPARE(positions(pasted), (QList<QPoint>{QPoint(40, 50), QPoint(120, 80)}));

    // A new copy of the last pasted pair starts again at +10.
    QTest::keyClick(f.view, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(f.view, Qt::Key_V, Qt::ControlModifier);
    pasted = sortedByX(f.scene->selectedComponents());
    QCOMPARE(positions(pasted), (QList<QPoint>{QPoint(50, 60), QPoint(130, 90)}));

    // One undo step takes the whole paste away.
    f.scene->undo();
    WysiwygTestFixture::finishEvents();
    QCOMPARE(f.scene->components().size(), 6);
}

void TestWysiwygClipboard::keyAndPageDecideTheShift_data()
{
    QTest::addColumn<QString>("copyKey");
    QTest::addColumn<QString>("copyPage");
    QTest::addColumn<QString>("pasteKey");
    QTest::addColumn<QString>("pastePage");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("offsetAfter");

    // The offset stands at 20 from two earlier pastes of the same copy.
    QTest::newRow("same key and page") << "k"
                                       << "p"
                                       << "k"
                                       << "p" << QPoint(40, 50) << 30;
    QTest::newRow("other key") << "k"
                               << "p"
                               << "x"
                               << "p" << QPoint(10, 20) << 0;
    QTest::newRow("other page") << "k"
                                << "p"
                                << "k"
                                << "q" << QPoint(10, 20) << 20;
}

void TestWysiwygClipboard::keyAndPageDecideTheShift()
{
    QFETCH(QString, copyKey);
    QFETCH(QString, copyPage);
    QFETCH(QString, pasteKey);
    QFETCH(QString, pastePage);
    QFETCH(QPoint, position);
    QFETCH(int, offsetAfter);

    WysiwygTestFixture f;
    WysiwygComponent *a = f.addRectangle(QRect(10, 20, 30, 30));
    QVERIFY(WysiwygClipboardDataGeneric::copyToClipboard({a}, copyKey, QString(), copyPage));
    QCOMPARE(WysiwygClipboardDataGeneric::pasteOffsetX, 0);
    WysiwygClipboardDataGeneric::pasteOffsetX = 20;
    WysiwygClipboardDataGeneric::pasteOffsetY = 20;
    const QList<WysiwygDataGeneric *> records = WysiwygClipboardDataGeneric::componentsFromClipboard(
        QGuiApplication::clipboard()->mimeData(), pasteKey, QString(), pastePage);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first()->geometry.pos, position + QPoint(0, 0));
    QCOMPARE(WysiwygClipboardDataGeneric::pasteOffsetX, offsetAfter);
    QCOMPARE(WysiwygClipboardDataGeneric::pasteOffsetY, offsetAfter);
    qDeleteAll(records);
}

void TestWysiwygClipboard::pastedInZOrderAboveEverything()
{
    WysiwygTestFixture f;
    QList<WysiwygComponent *> copied{f.addRectangle(QRect(10, 10, 20, 20), 5), f.addRectangle(QRect(40, 10, 20, 20), 1),
                                     f.addRectangle(QRect(70, 10, 20, 20), 3)};
    f.addRectangle(QRect(200, 200, 20, 20), 40);
    QVERIFY(WysiwygClipboardDataGeneric::copyToClipboard(copied, QString(), QString(), QString()));
    const QList<WysiwygDataGeneric *> records = WysiwygClipboardDataGeneric::componentsFromClipboard(
        QGuiApplication::clipboard()->mimeData(), QString(), QString(), QString());
    QList<int> zs;
    for (WysiwygDataGeneric *record : records)
        zs.append(record->geometry.z);
    QCOMPARE(zs, (QList<int>{1, 3, 5}));
    qDeleteAll(records);

    // The second paste of the copy: +20.
    f.scene->action_pasteSelection();
    // In copied z order, each above the one before and all above the scene's maximum.
    QList<WysiwygComponent *> pasted = f.scene->selectedComponents();
    std::sort(pasted.begin(), pasted.end(),
              [](WysiwygComponent *a, WysiwygComponent *b) { return a->data()->geometry.z < b->data()->geometry.z; });
    QCOMPARE(pasted.size(), 3);
    QCOMPARE(positions(pasted), (QList<QPoint>{QPoint(60, 30), QPoint(90, 30), QPoint(30, 30)}));
    QCOMPARE(pasted.at(0)->data()->geometry.z, 44);
    QCOMPARE(pasted.at(1)->data()->geometry.z, 48);
    QCOMPARE(pasted.at(2)->data()->geometry.z, 52);
}

void TestWysiwygClipboard::copyLeavesOutWhatCannotBeCopied()
{
    WysiwygTestFixture f;
    WysiwygComponent *a = f.addRectangle(QRect(10, 10, 20, 20));
    const QString sealedId =
        f.scene->createComponent(QStringLiteral("WysiDataSealed"),
                                 WysiwygTestSupport::rectangleDump(QRect(50, 10, 20, 20)), true, QString(), false);
    WysiwygComponent *sealed = f.scene->componentById(sealedId);
    QVERIFY(sealed);
    QVERIFY(WysiwygClipboardDataGeneric::copyToClipboard({a, sealed}, QString(), QString(), QString()));
    const QString xml = QString::fromUtf8(
        QGuiApplication::clipboard()->mimeData()->data(WysiwygClipboardDataGeneric::clipboardMimeType));
    QCOMPARE(xml.count(QLatin1String("<OBJECT")), 1);
    QVERIFY(xml.contains(QLatin1String("<OBJECT class=\"WysiDataRectangle\"")));
    QVERIFY(xml.contains(QLatin1String("<context class=\"WysiwygClipboardDataGenericContext\"")));
}

void TestWysiwygClipboard::emptyCopyKeepsTheClipboard()
{
    WysiwygTestFixture f;
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    WysiwygClipboardDataGeneric::pasteOffsetX = 30;
    WysiwygClipboardDataGeneric::pasteOffsetY = 30;
    f.scene->action_copySelection();
    QVERIFY(!WysiwygClipboardDataGeneric::copyToClipboard({}, QString(), QString(), QString()));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(WysiwygClipboardDataGeneric::pasteOffsetX, 0);
    QCOMPARE(WysiwygClipboardDataGeneric::pasteOffsetY, 0);
    QVERIFY(WysiwygClipboardDataGeneric::componentsFromClipboard(nullptr, QString(), QString(), QString()).isEmpty());
}

void TestWysiwygClipboard::pasteBelowTheAreaIsClamped_data()
{
    QTest::addColumn<QRect>("copied");
    QTest::addColumn<QPoint>("pasted");

    // The paste adds 10 before the clamp; the design is 300 high.
    QTest::newRow("inside") << QRect(20, 200, 40, 50) << QPoint(30, 210);
    QTest::newRow("bottom on the bottom") << QRect(20, 400, 40, 50) << QPoint(30, 250);
    QTest::newRow("taller than the area") << QRect(20, 400, 40, 350) << QPoint(30, 0);
}

void TestWysiwygClipboard::pasteBelowTheAreaIsClamped()
{
    QFETCH(QRect, copied);
    QFETCH(QPoint, pasted);

    WysiwygTestFixture f;
    putOnClipboard(payload({objectElement(QStringLiteral("WysiDataRectangle"), copied)}));
    f.scene->action_pasteSelection();
    const QList<WysiwygComponent *> selected = f.scene->selectedComponents();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first()->data()->geometry.pos, pasted);
}

void TestWysiwygClipboard::pasteSelectsWithOneUpdate()
{
    WysiwygTestFixture f;
    QList<WysiwygComponent *> copied;
    for (int i = 0; i < 5; ++i)
        copied.append(f.addRectangle(QRect(10 + 30 * i, 10, 20, 20), 4 * i));
    QVERIFY(WysiwygClipboardDataGeneric::copyToClipboard(copied, QString(), QString(), QString()));
    QSignalSpy spy(f.scene, &WysiwygScene::selectionChanged);
    f.scene->action_pasteSelection();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<QList<WysiwygComponent *>>().size(), 5);
    QCOMPARE(f.scene->selectedComponents().size(), 5);
}

void TestWysiwygClipboard::pasteWithoutActionHasBareCount()
{
    WysiwygTestFixture f;
    putOnClipboard(payload({objectElement(QStringLiteral("WysiDataRectangle"), QRect(0, 0, 10, 10))}));
    f.scene->action_pasteSelection();
    QCOMPARE(f.scene->undoStack()->text(0), QStringLiteral("(1)"));
}

void TestWysiwygClipboard::duplicateLandsBesideTheSelection()
{
    WysiwygTestFixture f;
    f.scene->addNamedAction(f.view, QStringLiteral("duplicate"));
    f.view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.view));
    WysiwygComponent *a = f.addRectangle(QRect(20, 30, 40, 20));
    a->setSelected(true);
    QTest::keyClick(f.view, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(f.scene->undoStack()->text(0), QStringLiteral("Duplicate(1)"));
    QTest::keyClick(f.view, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(positions(f.scene->selectedComponents()), QList<QPoint>{QPoint(40, 50)});
    QCOMPARE(f.scene->components().size(), 3);

    // Nothing selected: the clipboard still holds the last copy, and nothing is duplicated.
    f.scene->clearSelection();
    QTest::keyClick(f.view, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(f.scene->components().size(), 3);
    QCOMPARE(f.scene->undoStack()->count(), 2);
}

void TestWysiwygClipboard::cut_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");

    QTest::newRow("three in one macro") << 3 << QStringLiteral("Cut (3) elements");
    QTest::newRow("one is the removal alone") << 1 << QStringLiteral("Remove 'WysiModuleRectangle' !");
}

void TestWysiwygClipboard::cut()
{
    QFETCH(int, count);
    QFETCH(QString, text);

    WysiwygTestFixture f;
    f.scene->addNamedAction(f.view, QStringLiteral("cut"));
    f.view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.view));
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        WysiwygComponent *component = f.addRectangle(QRect(10 + 40 * i, 10, 30, 30));
        component->setSelected(true);
        ids.append(component->id());
    }
    f.addRectangle(QRect(10, 200, 30, 30));
    QTest::keyClick(f.view, Qt::Key_X, Qt::ControlModifier);
    WysiwygTestFixture::finishEvents();
    QCOMPARE(f.scene->undoStack()->count(), 1);
    QCOMPARE(f.scene->undoStack()->text(0), text);
    QCOMPARE(f.scene->components().size(), 1);
    QCOMPARE(QString::fromUtf8(
                 QGuiApplication::clipboard()->mimeData()->data(WysiwygClipboardDataGeneric::clipboardMimeType))
                 .count(QLatin1String("<OBJECT")),
             count);

    f.scene->undo();
    for (const QString &id : qAsConst(ids))
        QVERIFY2(f.scene->componentById(id), qPrintable(id));
    QCOMPARE(f.scene->components().size(), count + 1);
}

void TestWysiwygClipboard::backspace_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("left");

    QTest::newRow("removes the selection") << false << 1;
    QTest::newRow("goes to the editor") << true << 3;
}

void TestWysiwygClipboard::backspace()
{
    QFETCH(bool, editing);
    QFETCH(int, left);

    WysiwygTestFixture f;
    f.scene->addNamedAction(f.view, QStringLiteral("delete"));
    f.view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.view));
    WysiwygComponent *a = f.addRectangle(QRect(10, 10, 30, 30));
    WysiwygComponent *b = f.addRectangle(QRect(60, 10, 30, 30));
    f.addRectangle(QRect(110, 10, 30, 30));
    a->setSelected(true);
    b->setSelected(true);
    if (editing) {
        b->setSelected(false);
        b->setEditing(true);
        a->setSelected(true);
    }
    QTest::keyClick(f.view, Qt::Key_Backspace);
    WysiwygTestFixture::finishEvents();
    QCOMPARE(f.scene->components().size(), left);
    QCOMPARE(f.scene->undoStack()->count(), editing ? 0 : 1);
}

void TestWysiwygClipboard::hostilePayloadPastesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QRect r(10, 10, 20, 20);
    QTest::newRow("other class") << payload({objectElement(QStringLiteral("WysiPlainRecord"), r)});
    QTest::newRow("not copyable") << payload({objectElement(QStringLiteral("WysiDataSealed"), r)});
    QTest::newRow("no controller") << payload({objectElement(QStringLiteral("WysiwygDataGeneric"), r)});
    QTest::newRow("unregistered") << payload({objectElement(QStringLiteral("WysiDataNobody"), r)});
    QTest::newRow("truncated") << payload({objectElement(QStringLiteral("WysiDataRectangle"), r)}).left(300);
    QTest::newRow("zero before the records") << payload({objectElement(QStringLiteral("WysiDataRectangle"), r)})
                                                    .replace("<list_components>", QByteArray("\0<list", 6));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("entity opening elements, used 3,000 times")
        << TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml"));
    QTest::newRow("over 16 MiB") << payload({objectElement(QStringLiteral("WysiDataRectangle"), r)}) +
                                        QByteArray(16 * 1024 * 1024, ' ');
    QStringList many;
    for (int i = 0; i < 10001; ++i)
        many.append(objectElement(QStringLiteral("WysiDataRectangle"), QRect(10, 10, 2, 2)));
    QTest::newRow("over 10000 records") << payload(many);
}

void TestWysiwygClipboard::hostilePayloadPastesNothing()
{
    QFETCH(QByteArray, bytes);

    WysiwygTestFixture f;
    WysiwygComponent *kept = f.addRectangle(QRect(100, 100, 50, 50));
    kept->setSelected(true);
    putOnClipboard(bytes);
    f.scene->addNamedAction(f.view, QStringLiteral("paste"));
    f.scene->namedAction(QStringLiteral("paste"))->trigger();
    WysiwygTestFixture::finishEvents();
    QCOMPARE(f.scene->components(), QList<WysiwygComponent *>{kept});
    QCOMPARE(kept->data()->geometry.pos, QPoint(100, 100));
    QCOMPARE(f.scene->undoStack()->count(), 0);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(WysiwygClipboardDataGeneric::clipboardMimeType), bytes);
}

QTEST_MAIN(TestWysiwygClipboard)
#include "tst_wysiwygclipboard.moc"
