/*
 * Checks a read-only text view that shows its text literally, links http and https addresses, asks
 * for edit mode on a double click and gives up its selection with the focus. The link cases are
 * table-driven: links_data() pairs a text with the links expected, and links() reads the anchors
 * back out of the view's document through documentLinks(). Clicking a link goes through the
 * desktop's URL handler, which the last test redirects to a UrlCatcher. Each test builds its own
 * view.
 */
#include "readonlytextfield.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using Links = QList<QPair<QString, QString>>; // (linked text, address)
// Lets Links travel in a QVariant, as the test table's columns and QFETCH need.
Q_DECLARE_METATYPE(Links)

// Receives what the view hands to the desktop, so that nothing is launched.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Found by name through the meta-object, so it has to stay a slot called "open" that takes one
    // QUrl.
    void open(const QUrl &url) { urls.append(url); }
};

class TestReadOnlyTextField : public QObject
{
    Q_OBJECT

private slots:
    void links_data();
    void links();
    void doubleClickAsksForEditMode();
    void selectionGoesWithTheFocus();
    void appearance();
    void clickOpensTheAddress();

private:
    static Links documentLinks(const QTextDocument *document);
};

// Walks the document block by block and takes each anchor fragment in order. A fragment is a run
// of one character format, so a link with two formats would come back as two entries.
Links TestReadOnlyTextField::documentLinks(const QTextDocument *document)
{
    Links links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isAnchor())
                links.append({fragment.text(), fragment.charFormat().anchorHref()});
        }
    }
    return links;
}

void TestReadOnlyTextField::links_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Links>("links");

    QTest::newRow("no address") << "plain <b>text</b>" << Links();
    QTest::newRow("path and query") << "see http://example.org/a/b.html?x=1&y=2#top now"
                                    << Links{{"http://example.org/a/b.html?x=1&y=2#top",
                                              "http://example.org/a/b.html?x=1&y=2#top"}};
    QTest::newRow("https") << "https://example.org:8080/x"
                           << Links{{"https://example.org:8080/x", "https://example.org:8080/x"}};
    QTest::newRow("sentence end") << "Go to http://example.org/x."
                                  << Links{{"http://example.org/x", "http://example.org/x"}};
    // The short address is also the start of the longer one; each occurrence must become a link of
    // its own length, in text order.
    QTest::newRow("one address in another") << "http://a.org and http://a.org/b and http://a.org"
                                            << Links{{"http://a.org", "http://a.org"},
                                                     {"http://a.org/b", "http://a.org/b"},
                                                     {"http://a.org", "http://a.org"}};
    QTest::newRow("in parentheses") << "(http://example.org/x)"
                                    << Links{{"http://example.org/x", "http://example.org/x"}};
    QTest::newRow("no host") << "http:// and https://" << Links();
    QTest::newRow("other schemes") << "ftp://example.org file:///etc/passwd javascript:alert(1)" << Links();
    QTest::newRow("several lines") << "a\nhttp://x.org/1\nb http://y.org/2"
                                   << Links{{"http://x.org/1", "http://x.org/1"}, {"http://y.org/2", "http://y.org/2"}};
}

void TestReadOnlyTextField::links()
{
    QFETCH(QString, text);
    QFETCH(Links, links);
    ReadOnlyTextField view;
    view.setAppearance(QFont(), Qt::black, QColor(0, 0, 200));
    view.setText(text);
    // Markup in the text must appear as typed: "<b>" stays three visible characters and does not
    // turn into bold type.
    QCOMPARE(view.toPlainText(), text);
    QCOMPARE(documentLinks(view.document()), links);
}

void TestReadOnlyTextField::doubleClickAsksForEditMode()
{
    ReadOnlyTextField view;
    view.setText(QStringLiteral("some words here"));
    view.resize(200, 60);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &ReadOnlyTextField::sig_doubleClick);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    QCOMPARE(spy.count(), 1);
    view.setReadOnly(false);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    // Once the view is editable the same double click asks for nothing, so the count stays at 1.
    QCOMPARE(spy.count(), 1);
}

void TestReadOnlyTextField::selectionGoesWithTheFocus()
{
    QWidget window;
    auto *view = new ReadOnlyTextField(&window);
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    view->setText(QStringLiteral("select these words"));
    view->setGeometry(0, 0, 200, 60);
    view->show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view->setFocus();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    // The double click selects the word under the pointer; losing the focus must clear that and
    // put the cursor back at the start.
    QVERIFY(view->textCursor().hasSelection());
    other->setFocus();
    QVERIFY(!view->textCursor().hasSelection());
    QCOMPARE(view->textCursor().position(), 0);
}

void TestReadOnlyTextField::appearance()
{
    ReadOnlyTextField view;
    view.setAppearance(QFont(QStringLiteral("DejaVu Sans"), 15), QColor(10, 20, 30), QColor(200, 0, 0));
    view.setText(QStringLiteral("x http://example.org y"));
    view.resize(300, 40);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.palette().color(QPalette::Base).alpha(), 0);
    QCOMPARE(view.palette().color(QPalette::Text), QColor(10, 20, 30));
    QTextCursor cursor(view.document());
    // A cursor's format is that of the character before it: position 4 reads index 3 of the text,
    // the first "t" of the address.
    cursor.setPosition(4);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(200, 0, 0));
    QVERIFY(!cursor.charFormat().fontUnderline());
    QVERIFY(view.isReadOnly());
    QCOMPARE(view.frameShape(), QFrame::NoFrame);
}

void TestReadOnlyTextField::clickOpensTheAddress()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    ReadOnlyTextField view;
    view.setText(QStringLiteral("https://example.org/a?b=1"));
    view.resize(300, 40);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The rectangle of a cursor at the start marks the left edge of the text; 20 pixels right of
    // its centre lies inside the address.
    const QRect first = view.cursorRect(QTextCursor(view.document()));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, first.center() + QPoint(20, 0));
    // Unset before the comparison, since a failing QCOMPARE returns at once and would leave the
    // handler in place.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a?b=1"))});
}

QTEST_MAIN(TestReadOnlyTextField)
#include "tst_readonlytextfield.moc"
