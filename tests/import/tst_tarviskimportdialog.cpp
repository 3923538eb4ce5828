// The import dialog for the program's own export folders, offscreen over a collection made
// from the "multimedia" template: the remembered folder, a folder refused for want of
// "data.xml", what a user meets while an import runs (held at its start), Abort keeping Ok off
// until the end, the closing report, and one undo that takes the imported records away.
#include "collectionspacedata.h"
#include "controllerfixture.h"
#include "tarviskimportdialog.h"
#include "thirdpartyimportthread.h"
#include "thirdpartyreadersregistry.h"

#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray exportOf(const QStringList &titles, const QString &table, const QString &thematic)
{
    QByteArray xml = "<!DOCTYPE Tarvisk>\n<records>\n";
    for (const QString &title : titles)
        xml +=
            QStringLiteral("    <record>\n        <id>1</id>\n        <reserved_table_name>%1</reserved_table_name>\n"
                           "        <title>%2</title>\n        <reserved_thematic>%3</reserved_thematic>\n"
                           "    </record>\n")
                .arg(table, title, thematic)
                .toUtf8();
    return xml + "</records>\n";
}

QPushButton *button(const TarviskImportDialog &dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.dbbButtons->button(which);
}

} // namespace

class TestTarviskImportDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rememberedFolder_data();
    void rememberedFolder();
    void chosenFolder_data();
    void chosenFolder();
    void importClosesWithoutBox();
    void nothingMatches();
    void runningImport();
    void picture();

private:
    // Outside the trash (where an undone creation sends its records).
    qint64 count(const QString &where) const
    {
        return m_fixture
            ->scalar(QStringLiteral("SELECT count(*) FROM book WHERE (%1) AND reserved_trash_tag IS NULL").arg(where))
            .toLongLong();
    }
    std::unique_ptr<TarviskImportDialog> openDialog(const QString &folder);

    std::unique_ptr<ControllerFixture> m_fixture;
    QTemporaryDir m_dir;
    QString m_valid;
    QString m_unmatched;
};

void TestTarviskImportDialog::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    ThirdPartyReadersRegistry::registerReaders();
    m_fixture = std::make_unique<ControllerFixture>();
    QVERIFY(m_fixture->open());
    m_valid = m_dir.filePath(QStringLiteral("Books.tarvisk_extract"));
    QVERIFY(writeBytes(m_valid + QStringLiteral("/data.xml"),
                       exportOf({QStringLiteral("Imported one"), QStringLiteral("Imported two")},
                                QStringLiteral("book"), QStringLiteral("book"))));
    m_unmatched = m_dir.filePath(QStringLiteral("Stamps.tarvisk_extract"));
    QVERIFY(writeBytes(m_unmatched + QStringLiteral("/data.xml"),
                       exportOf({QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")},
                                QStringLiteral("stamps"), QStringLiteral("philately"))));
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("Empty.tarvisk_extract"))));
}

void TestTarviskImportDialog::init()
{
    m_fixture->answers->clear();
    m_fixture->proxy->collectionSpaceData()->setNativeImportFilePath(QString());
}

std::unique_ptr<TarviskImportDialog> TestTarviskImportDialog::openDialog(const QString &folder)
{
    m_fixture->proxy->collectionSpaceData()->setNativeImportFilePath(folder);
    auto dialog = std::make_unique<TarviskImportDialog>(m_fixture->proxy);
    dialog->setWindowTitle(QStringLiteral("Import collection..."));
    dialog->show();
    return QTest::qWaitForWindowExposed(dialog.get()) ? std::move(dialog) : nullptr;
}

void TestTarviskImportDialog::rememberedFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("ok");

    QTest::newRow("holds data.xml") << "Books.tarvisk_extract/" << true;
    QTest::newRow("without the final separator") << "Books.tarvisk_extract" << true;
    QTest::newRow("without data.xml") << "Empty.tarvisk_extract/" << false;
    QTest::newRow("vanished") << "Gone.tarvisk_extract/" << false;
    QTest::newRow("none") << "" << false;
}

void TestTarviskImportDialog::rememberedFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, ok);
    auto dialog = openDialog(folder.isEmpty() ? QString() : m_dir.filePath(folder));
    QVERIFY(dialog);
    QCOMPARE(button(*dialog, QDialogButtonBox::Ok)->isEnabled(), ok);
    QVERIFY(!button(*dialog, QDialogButtonBox::Abort)->isEnabled());
    QVERIFY(button(*dialog, QDialogButtonBox::Cancel)->isEnabled());
    QVERIFY(dialog->edit_folder->text().isEmpty());
}

void TestTarviskImportDialog::chosenFolder_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("taken");

    QTest::newRow("export folder") << "Books.tarvisk_extract" << true;
    QTest::newRow("doubled separators") << "Books.tarvisk_extract//" << true;
    QTest::newRow("without data.xml") << "Empty.tarvisk_extract" << false;
}

void TestTarviskImportDialog::chosenFolder()
{
    QFETCH(QString, chosen);
    QFETCH(bool, taken);
    auto dialog = openDialog(m_dir.filePath(QStringLiteral("Empty.tarvisk_extract")));
    QVERIFY(dialog);
    const QString before = dialog->folder();
    m_fixture->answers->queueFile(m_dir.filePath(chosen));
    QTest::mouseClick(dialog->tbFile, Qt::LeftButton);
    QCOMPARE(m_fixture->answers->fileRequests().last().caption, QStringLiteral("Choose the folder to import"));
    if (taken) {
        QVERIFY(m_fixture->answers->messages().isEmpty());
        QCOMPARE(dialog->folder(), m_valid + QLatin1Char('/'));
        QCOMPARE(dialog->edit_folder->text(), m_valid + QLatin1Char('/'));
        QVERIFY(button(*dialog, QDialogButtonBox::Ok)->isEnabled());
    } else {
        QCOMPARE(m_fixture->answers->messageTexts(),
                 QStringList{QStringLiteral("The chosen folder is not valid to import !\nUsualy import tarvisk folder "
                                            "ends with '.tarvisk_extract'")});
        QCOMPARE(m_fixture->answers->messages().first().title, QStringLiteral("Import collection..."));
        QCOMPARE(dialog->folder(), before);
        QVERIFY(!button(*dialog, QDialogButtonBox::Ok)->isEnabled());
    }
    // A cancelled choice changes nothing.
    QTest::mouseClick(dialog->tbFile, Qt::LeftButton);
    QCOMPARE(dialog->folder(), taken ? m_valid + QLatin1Char('/') : before);
}

void TestTarviskImportDialog::importClosesWithoutBox()
{
    auto dialog = openDialog(m_valid + QLatin1Char('/'));
    QVERIFY(dialog);
    QSignalSpy finished(dialog->importer(), &ThirdPartyImportThread::finished);
    const int undoBefore = m_fixture->stack()->count();
    QTest::mouseClick(button(*dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(m_fixture->answers->messages().isEmpty());
    QCOMPARE(count(QStringLiteral("title LIKE 'Imported %'")), 2);
    QCOMPARE(m_fixture->proxy->collectionSpaceData()->nativeImportFilePath(), m_valid + QLatin1Char('/'));
    QCOMPARE(m_fixture->stack()->count(), undoBefore + 1);
    m_fixture->stack()->undo();
    QCOMPARE(count(QStringLiteral("title LIKE 'Imported %'")), 0);
}

void TestTarviskImportDialog::nothingMatches()
{
    auto dialog = openDialog(m_unmatched);
    QVERIFY(dialog);
    QSignalSpy finished(dialog->importer(), &ThirdPartyImportThread::finished);
    QTest::mouseClick(button(*dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(m_fixture->answers->messageTexts(),
             QStringList{QStringLiteral("3 records were not imported (no matching thematic/mask)")});
    QCOMPARE(count(QStringLiteral("title LIKE 'S_'")), 0);
}

void TestTarviskImportDialog::runningImport()
{
    auto dialog = openDialog(m_valid);
    QVERIFY(dialog);
    auto go = std::make_shared<QSemaphore>();
    // Held in the thread itself, before its run.
    connect(
        dialog->importer(), &QThread::started, dialog->importer(), [go] { go->acquire(); }, Qt::DirectConnection);
    QSignalSpy finished(dialog->importer(), &ThirdPartyImportThread::finished);
    const qint64 before = count(QStringLiteral("1"));
    QTest::mouseClick(button(*dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!button(*dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!button(*dialog, QDialogButtonBox::Cancel)->isEnabled());
    QVERIFY(button(*dialog, QDialogButtonBox::Abort)->isEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    dialog->close();
    dialog->reject();
    QVERIFY(dialog->isVisible());

    QTest::mouseClick(button(*dialog, QDialogButtonBox::Abort), Qt::LeftButton);
    QVERIFY(!button(*dialog, QDialogButtonBox::Abort)->isEnabled());
    // Until the thread has ended: a second start would only be refused.
    QVERIFY(!button(*dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(dialog->isVisible());
    go->release();
    QVERIFY(finished.wait(20000));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(m_fixture->answers->messageTexts(),
             QStringList{QStringLiteral("An error occur while importing the data.\nYou can see the errors on error "
                                        "console")});
    QCOMPARE(count(QStringLiteral("1")), before);
}

void TestTarviskImportDialog::picture()
{
    auto dialog = openDialog(m_valid);
    QVERIFY(dialog);
    m_fixture->answers->queueFile(m_valid);
    QTest::mouseClick(dialog->tbFile, Qt::LeftButton);
    QVERIFY(dialog->grab().save(QStringLiteral("/tmp/tarviskimportdialog.png")));
}

QTEST_MAIN(TestTarviskImportDialog)
#include "tst_tarviskimportdialog.moc"
