// The export dialog offscreen over a collection made from the "multimedia" template: the form
// filled from the collection's settings and written back, when Export is on, the question
// before an old export is emptied (hidden entries counted), what a user meets while an export
// runs (held at its start), Abort, and the link to the result.
#include "collectionspacedata.h"
#include "controllerfixture.h"
#include "guiactionfiltermodel.h"
#include "xmlcollectionbuilder.h"
#include "xmlexportdialog.h"
#include "xmlexportsettings.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// Makes the missing parent folders first, since QFile::open does not create them. True means that
// the file opened and took every byte; it is flushed and closed when the local QFile goes out of
// scope on return.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Clicks the box where its indicator is: the box may be far wider than its text.
void clickBox(QCheckBox *box)
{
    // The indicator sits at the left edge, so x = 6 at half height hits it whatever the width of
    // the box.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Empty parts are dropped, so an empty log gives an empty list and not one empty string. Callers
// that use last() need at least one line in the log.
QStringList logLines(const XmlExportDialog &dialog)
{
    return dialog.pteLog->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Holds each run of the builder at its start until released.
class Hold
{
public:
    // Must be created before the run is started. QThread emits started from the new thread, before
    // run(), and the direct connection makes the lambda block that thread on a semaphore that
    // begins at zero. A queued call would block the test's own thread instead, and with it the
    // dialog under test.
    explicit Hold(XmlCollectionBuilder *builder)
    {
        QObject::connect(
            builder, &QThread::started, builder, [this] { m_go.acquire(); }, Qt::DirectConnection);
    }
    // Lets the thread go on when a failed check leaves a test early. Tests declare the Hold after
    // the dialog, so it is destroyed first and the dialog is not torn down around a blocked
    // builder.
    ~Hold() { release(); }
    void release()
    {
        // An explicit release is followed by the one from the destructor; the flag keeps the
        // semaphore to a single permit.
        if (!m_released)
            m_go.release();
        m_released = true;
    }

private:
    QSemaphore m_go;
    bool m_released = false;
};

} // namespace

// Receiver for QDesktopServices, which calls the handler by slot name through the meta-object. It
// must therefore stay a QObject whose slot is called open and takes a QUrl.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// test function and each of its data rows. All tests share one fixture and one target folder, so
// whatever a test changes there has to be put back by init.
class TestXmlExportDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formFromSettings_data();
    void formFromSettings();
    void exportEnabledByTicks();
    void customTargetKeptOnCancel();
    void oldExportQuestion_data();
    void oldExportQuestion();
    void closingRefusedWhileRunning();
    void abort();
    void successLink();
    void refusedStart();
    void picture();

private:
    // Goes through m_fixture, so it is usable only after initTestCase has created it.
    XmlExportSettings *settings() const { return m_fixture->proxy->collectionSpaceData()->xmlExportSettings(); }
    QString exportFolder() const
    {
        return QDir::cleanPath(m_target.path() + QStringLiteral("/Multimedia.tarvisk_extract"));
    }
    bool runExport(XmlExportDialog &dialog);

    // Held by pointer so that it can be created in initTestCase, after the application name is
    // set, and not together with the test object.
    std::unique_ptr<ControllerFixture> m_fixture;
    QTemporaryDir m_target;
    UrlCatcher m_urls;
};

void TestXmlExportDialog::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    m_fixture = std::make_unique<ControllerFixture>();
    QVERIFY(m_fixture->open());
    m_fixture->addTitles(QStringLiteral("book"), {QStringLiteral("One"), QStringLiteral("Two")},
                         QStringLiteral("title"));
    // Sends file links to m_urls, so that following a link in a test does not open a file manager
    // on the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
}

void TestXmlExportDialog::init()
{
    // The reset comes first, so that it cannot undo the target set on the next line. Without that
    // target the exports would not go to the temporary folder that exportFolder() looks in.
    settings()->reset();
    settings()->custom_target = m_target.path();
    // oldExportQuestion expects exactly one recorded message, so nothing may be left over from an
    // earlier test.
    m_fixture->answers->clear();
    m_urls.opened.clear();
    // With no old export in place, a run starts without the question; only oldExportQuestion puts
    // an entry there itself.
    FileSystemUtil::removeFolder(exportFolder(), true);
}

void TestXmlExportDialog::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
}

// The spy exists before the click, so a quick run cannot finish unseen. True means only that
// finished arrived within 20 seconds, not that the export succeeded.
bool TestXmlExportDialog::runExport(XmlExportDialog &dialog)
{
    QSignalSpy finished(dialog.builder(), &XmlCollectionBuilder::finished);
    QTest::mouseClick(dialog.pbExport, Qt::LeftButton);
    return finished.wait(20000);
}

void TestXmlExportDialog::formFromSettings_data()
{
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<int>("outputType");
    QTest::addColumn<bool>("images");
    QTest::addColumn<QString>("checkedRadio");

    QTest::newRow("defaults") << true << 0 << true << "Xml";
    QTest::newRow("csv, own filters") << false << 1 << false << "CSV";
    // Type 7 matches none of the radio buttons, so none is checked and the expected text is empty.
    QTest::newRow("unknown type") << true << 7 << true << "";
}

void TestXmlExportDialog::formFromSettings()
{
    QFETCH(bool, selectAll);
    QFETCH(int, outputType);
    QFETCH(bool, images);
    QFETCH(QString, checkedRadio);
    settings()->select_all = selectAll;
    settings()->output_type = outputType;
    settings()->export_images = images;
    // One id exists in the collection and one does not. The model reports only favourites as
    // ticked, and closing the dialog writes that shorter list back, which drops the stale id.
    settings()->selected_filters = QStringList{QStringLiteral("favourites"), QStringLiteral("no_longer_there")};
    XmlExportDialog dialog(m_fixture->proxy);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.cb_select_all->text(), QStringLiteral("Select All"));
    QCOMPARE(dialog.cb_select_all->isChecked(), selectAll);
    QCOMPARE(dialog.lvFilters->isEnabled(), !selectAll);
    QVERIFY(dialog.pbExport->isEnabled()); // all, or the one ticked filter
    QCOMPARE(dialog.filterModel()->checkedFilterIds(), QStringList{QStringLiteral("favourites")});
    QAbstractButton *checked = dialog.outputTypeGroup()->checkedButton();
    QCOMPARE(checked ? checked->text() : QString(), checkedRadio);
    QCOMPARE(dialog.cbExportImages->isChecked(), images);
    QCOMPARE(dialog.label_export_folder->text(), QDir::toNativeSeparators(m_target.path()));
    QCOMPARE(dialog.lExportPath->toolTip(), QDir::toNativeSeparators(exportFolder()));

    // Written back when the dialog closes.
    clickBox(dialog.cb_select_all);
    // The images box has to be on the visible page before it can be clicked.
    dialog.swPages->setCurrentWidget(dialog.wOutputType);
    clickBox(dialog.cbExportImages);
    QTest::mouseClick(dialog.dbbButtons->button(QDialogButtonBox::Close), Qt::LeftButton);
    QCOMPARE(settings()->select_all, !selectAll);
    QCOMPARE(settings()->export_images, !images);
    // With no radio button checked, -1 is written back: a stored 7 is not kept. The other rows
    // return their own 0 or 1.
    QCOMPARE(settings()->output_type, checkedRadio.isEmpty() ? -1 : outputType);
    QCOMPARE(settings()->selected_filters, QStringList{QStringLiteral("favourites")});
}

void TestXmlExportDialog::exportEnabledByTicks()
{
    settings()->select_all = false;
    XmlExportDialog dialog(m_fixture->proxy);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.pbExport->isEnabled());
    const QModelIndex first = dialog.filterModel()->index(0, 0);
    dialog.lvFilters->setFocus();
    // Space toggles the current item, so the list needs a current index as well as the focus.
    dialog.lvFilters->setCurrentIndex(first);
    QTest::keyClick(dialog.lvFilters, Qt::Key_Space);
    QCOMPARE(first.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(dialog.pbExport->isEnabled());
    QTest::keyClick(dialog.lvFilters, Qt::Key_Space);
    QVERIFY(!dialog.pbExport->isEnabled());

    // Select All and back: the ticks stay.
    QTest::keyClick(dialog.lvFilters, Qt::Key_Space);
    clickBox(dialog.cb_select_all);
    QVERIFY(!dialog.lvFilters->isEnabled());
    clickBox(dialog.cb_select_all);
    QVERIFY(dialog.lvFilters->isEnabled());
    QCOMPARE(first.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(dialog.pbExport->isEnabled());
}

void TestXmlExportDialog::customTargetKeptOnCancel()
{
    QTemporaryDir other;
    XmlExportDialog dialog(m_fixture->proxy);
    // Has to be queued before the click, because the folder choice is answered while the click is
    // being handled.
    m_fixture->answers->queueFile(other.path());
    QTest::mouseClick(dialog.tbCustomTarget, Qt::LeftButton);
    QCOMPARE(m_fixture->answers->fileRequests().last().caption, QStringLiteral("Choose a folder to export your data"));
    QCOMPARE(dialog.label_export_folder->text(), QDir::toNativeSeparators(other.path()));
    // Escape closes the dialog here, yet the chosen folder still reaches the settings.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(settings()->custom_target, other.path());

    // A cancelled choice changes nothing.
    XmlExportDialog again(m_fixture->proxy);
    // No path is queued this time, so the choice comes back as cancelled.
    QTest::mouseClick(again.tbCustomTarget, Qt::LeftButton);
    QCOMPARE(again.label_export_folder->text(), QDir::toNativeSeparators(other.path()));
}

void TestXmlExportDialog::oldExportQuestion_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("answer");

    QTest::newRow("a file, No") << "data.xml" << int(QMessageBox::No);
    QTest::newRow("a file, Yes") << "data.xml" << int(QMessageBox::Yes);
    // A folder holding only a dot file looks empty to a listing that skips hidden entries; these
    // rows make sure the question is asked all the same.
    QTest::newRow("only hidden, No") << ".hidden" << int(QMessageBox::No);
    QTest::newRow("only hidden, Yes") << ".hidden" << int(QMessageBox::Yes);
}

void TestXmlExportDialog::oldExportQuestion()
{
    QFETCH(QString, entry);
    QFETCH(int, answer);
    QVERIFY(writeBytes(exportFolder() + QLatin1Char('/') + entry, "old"));
    XmlExportDialog dialog(m_fixture->proxy);
    QSignalSpy started(dialog.builder(), &QThread::started);
    m_fixture->answers->queueButton(QMessageBox::StandardButton(answer));
    QTest::mouseClick(dialog.pbExport, Qt::LeftButton);
    QCOMPARE(m_fixture->answers->messages().size(), 1);
    const DialogSeam::MessageRequest asked = m_fixture->answers->messages().first();
    QCOMPARE(asked.text, QStringLiteral("The directory '%1' is not empty, do you want to continue?")
                             .arg(QDir::toNativeSeparators(exportFolder())));
    QCOMPARE(asked.defaultButton, QMessageBox::No);
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    // After No, the builder has not started, the old entry is still there and the log has no line,
    // not even the one that announces a start.
    if (answer == QMessageBox::No) {
        QVERIFY(!dialog.builder()->isRunning());
        QVERIFY(QFileInfo::exists(exportFolder() + QLatin1Char('/') + entry));
        QVERIFY(dialog.pteLog->toPlainText().isEmpty());
        return;
    }
    QSignalSpy finished(dialog.builder(), &XmlCollectionBuilder::finished);
    QVERIFY(finished.wait(20000));
    // The signal's first argument carries the result; its arrival alone would also fit a failed
    // run.
    QVERIFY(finished.first().first().toBool());
    // A successful export writes its own data.xml, so finding that name afterwards says nothing
    // about the old file. Only the hidden entry can show that the folder was emptied.
    if (entry != QLatin1String("data.xml"))
        QVERIFY(!QFileInfo::exists(exportFolder() + QLatin1Char('/') + entry));
    QVERIFY(QFileInfo::exists(exportFolder() + QStringLiteral("/data.xml")));
}

void TestXmlExportDialog::closingRefusedWhileRunning()
{
    XmlExportDialog dialog(m_fixture->proxy);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto hold = std::make_unique<Hold>(dialog.builder());
    QSignalSpy finished(dialog.builder(), &XmlCollectionBuilder::finished);
    QTest::mouseClick(dialog.pbExport, Qt::LeftButton);
    QTRY_VERIFY(dialog.pbAbort->isEnabled());
    QVERIFY(!dialog.pbExport->isEnabled());
    QVERIFY(!dialog.dbbButtons->button(QDialogButtonBox::Close)->isEnabled());
    // The builder is still held, so the start line is the only one the log can have.
    QCOMPARE(logLines(dialog), QStringList{QStringLiteral("*** Export started...")});
    // Tries three ways out, the Escape key, close() and reject(), and the dialog must stay open
    // after all of them.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    dialog.reject();
    QVERIFY(dialog.isVisible());
    hold->release();
    QVERIFY(finished.wait(20000));
    QCOMPARE(logLines(dialog).last(), QStringLiteral("*** Export finished succefully"));
    QVERIFY(dialog.dbbButtons->button(QDialogButtonBox::Close)->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

void TestXmlExportDialog::abort()
{
    XmlExportDialog dialog(m_fixture->proxy);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto hold = std::make_unique<Hold>(dialog.builder());
    QSignalSpy finished(dialog.builder(), &XmlCollectionBuilder::finished);
    QTest::mouseClick(dialog.pbExport, Qt::LeftButton);
    QTRY_VERIFY(dialog.pbAbort->isEnabled());
    // Abort is clicked while the builder is still held, so the request is in place before it does
    // any work. That is why no export folder may exist afterwards.
    QTest::mouseClick(dialog.pbAbort, Qt::LeftButton);
    QCOMPARE(logLines(dialog).last(), QStringLiteral("Cancel by user."));
    QVERIFY(!dialog.pbAbort->isEnabled());
    hold->release();
    QVERIFY(finished.wait(20000));
    QCOMPARE(logLines(dialog).last(), QStringLiteral("*** Error occured during Export"));
    QVERIFY(dialog.lExportPath->text().isEmpty());
    QVERIFY(!QFileInfo::exists(exportFolder()));
    QVERIFY(dialog.pbExport->isEnabled());
}

void TestXmlExportDialog::successLink()
{
    XmlExportDialog dialog(m_fixture->proxy);
    dialog.show();
    QVERIFY(runExport(dialog));
    const QString folder = QDir::toNativeSeparators(exportFolder());
    QCOMPARE(dialog.lExportPath->toolTip(), folder);
    // The link target is the percent-encoded URL, while the visible text is the native path. Both
    // go into one arg() call, which replaces the markers in a single pass, so a percent sequence
    // in the URL is not taken for a marker.
    QCOMPARE(dialog.lExportPath->text(),
             QStringLiteral("<a href=\"%1\" style=\"text-decoration: none\">%2</a>")
                 .arg(QUrl::fromLocalFile(exportFolder()).toString(QUrl::FullyEncoded), folder));
    QVERIFY2(logLines(dialog).contains(QStringLiteral("Exporting book/1...")), qPrintable(logLines(dialog).join("|")));
    // Emitting the signal stands for a click on the link, whose position inside the label the test
    // would otherwise have to work out.
    emit dialog.lExportPath->linkActivated(QUrl::fromLocalFile(exportFolder()).toString());
    QCOMPARE(m_urls.opened, QList<QUrl>{QUrl::fromLocalFile(exportFolder())});
}

// "Select All" in a collection without saved filters: the builder refuses.
void TestXmlExportDialog::refusedStart()
{
    XmlExportDialog dialog(nullptr);
    QVERIFY(dialog.pbExport->isEnabled());
    dialog.appendLog(QStringLiteral("earlier line"));
    // The log is checked right after the click with no waiting, so the refusal has to be reported
    // before the click handler returns. The earlier line must survive: a new attempt adds to the
    // log and does not clear it.
    QTest::mouseClick(dialog.pbExport, Qt::LeftButton);
    QCOMPARE(logLines(dialog), QStringList({QStringLiteral("earlier line"), QStringLiteral("Can't start."),
                                            QStringLiteral("*** Error occured during Export")}));
}

void TestXmlExportDialog::picture()
{
    XmlExportDialog dialog(m_fixture->proxy);
    dialog.setWindowTitle(QStringLiteral("Export collection..."));
    dialog.show();
    QVERIFY(runExport(dialog));
    // Saves one image per page after a finished run, numbered from 0, so the first is
    // xmlexportdialog-0.png. The images stay in /tmp, and the test fails if they cannot be written
    // there.
    for (int page = 0; page < dialog.swPages->count(); ++page) {
        dialog.swPages->setCurrentIndex(page);
        QVERIFY(dialog.grab().save(QStringLiteral("/tmp/xmlexportdialog-%1.png").arg(page)));
    }
}

// Creates the QApplication that widgets need and runs the test class. The moc file is included
// below because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestXmlExportDialog)
#include "tst_xmlexportdialog.moc"
