/*
 * Runs a mask factory against real files in a temporary collection folder and checks what it
 * loads, finds, writes, deletes and merges. A test puts mask files into the folder, either by
 * copying fixtures or by saving masks built in code, and then calls reload() so that the checks
 * see what was read back from disk. The folder, the mask factory and the database factory are
 * rebuilt around each test function and data row, so no files carry over. Shared-field tests start
 * from one common pair of masks and compare the merged result with lists that fix both content and
 * order.
 */
#include "dbdata.h"
#include "dbfactory.h"
#include "fakecollectionspace.h"
#include "guilocalizedsring.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutloanitemdata.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace
{

// Turns items into a list of strings that QCOMPARE can check, order included. Loan items are
// created with an empty code in these tests, so they get the marker "@loan" to be visible in the
// expected lists.
QStringList keysOf(const QList<MaskLayoutItemData *> &items)
{
    QStringList keys;
    for (MaskLayoutItemData *item : items)
        keys << (qobject_cast<MaskLayoutLoanItemData *>(item) ? QStringLiteral("@loan") : item->fieldCode());
    return keys;
}

// The returned pointer lets the caller set type-specific values, such as a precision, after the
// item has joined the mask.
template <class T> T *addItem(MaskLayoutData &mask, const QString &code, int placement = 0)
{
    auto *item = new T;
    item->setFieldCode(code);
    item->setPlacement(placement);
    mask.appendItem(item);
    return item;
}

} // namespace

// The masks of a collection folder: loading, lookups, saving, removal and shared fields.
class TestMaskLayoutFactory : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name: initTestCase() runs once, init() and cleanup() run around
    // each test function and each data row, and a slot ending in _data supplies the rows for the
    // slot without that suffix.
    void initTestCase();
    void init();
    void cleanup();

    void loadsEveryMaskOfTheFolder();
    void findsMasksWithoutRegardToCase();
    void saveAndReload();
    void lowerCaseFileWinsOverOtherSpellings();
    void savingMovesAMaskToItsLowerCaseFile();
    void removeMask();
    void removeDoesNotFollowLinks();
    void removeRefusesUnsafeNames_data();
    void removeRefusesUnsafeNames();
    void thematics();
    void sharedFields_data();
    void sharedFields();
    void sharedFieldsMergeFlags();
    void fieldInfos();

private:
    // Ends with a slash because callers append the file name directly. Usable only between init()
    // and cleanup(), while m_dir is set.
    QString maskFolder() const { return m_dir->path() + QStringLiteral("/mask/"); }
    void copyFixture(const QString &fixture, const QString &fileName);
    void writeSharedMasks();

    // Members are destroyed in reverse order, so m_dbFactory, declared last, goes before the
    // m_space and m_dbData objects it was given pointers to. Keep it below them.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MaskLayoutFactory> m_factory;
    FakeCollectionSpace m_space;
    DBData m_dbData;
    std::unique_ptr<DBFactory> m_dbFactory;
};

void TestMaskLayoutFactory::initTestCase()
{
    // The label check in fieldInfos() expects the English word "Borrower", so the language must
    // not depend on the machine running the tests.
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
}

// The temporary folder comes first because both collection paths are taken from it. The mask
// subfolder must exist too, since QFile::copy does not create missing folders.
void TestMaskLayoutFactory::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(maskFolder()));
    m_factory = std::make_unique<MaskLayoutFactory>();
    m_factory->setCollectionPath(m_dir->path());
    m_space.setCollectionPath(m_dir->path());
    m_dbFactory = std::make_unique<DBFactory>(nullptr, &m_space, &m_dbData);
}

// Releases in the reverse order of init(), so the folder is deleted from disk only after both
// factories are gone.
void TestMaskLayoutFactory::cleanup()
{
    m_dbFactory.reset();
    m_factory.reset();
    m_dir.reset();
}

// Copies a fixture under a name chosen by the test, since the tests depend on the file name.
// QFile::copy never overwrites, so each target name can be used once per test.
void TestMaskLayoutFactory::copyFixture(const QString &fixture, const QString &fileName)
{
    QVERIFY(QFile::copy(TestSupport::dataPath(QStringLiteral("mask/") + fixture), maskFolder() + fileName));
    // A copy inherits the permissions of its source, which may be read-only, while the saving
    // tests need to rewrite the file.
    QFile::setPermissions(maskFolder() + fileName, QFile::ReadOwner | QFile::WriteOwner);
}

// Six files go in: two load, three are reported as errors and the hidden one is skipped without a
// message. notes.txt is among the errors, so a file is not passed over because of its extension.
void TestMaskLayoutFactory::loadsEveryMaskOfTheFolder()
{
    copyFixture(QStringLiteral("mask-every-item.xml"), QStringLiteral("books.xml"));
    copyFixture(QStringLiteral("mask-old-forms.xml"), QStringLiteral("films.xml"));
    copyFixture(QStringLiteral("mask-old-forms.xml"), QStringLiteral(".hidden.xml"));
    copyFixture(QStringLiteral("mask-wrong-root.xml"), QStringLiteral("broken.xml"));
    copyFixture(QStringLiteral("mask-unsafe-field-code.xml"), QStringLiteral("unsafe.xml"));
    copyFixture(QStringLiteral("mask-not-xml.xml"), QStringLiteral("notes.txt"));
    m_factory->reload();
    QCOMPARE(m_factory->maskNames(), (QStringList{"books", "films"}));
    QCOMPARE(m_factory->masks().size(), 2);
    const QStringList errors = m_factory->loadErrors();
    QCOMPARE(errors.size(), 3);
    // Each filter must match exactly one message, which ties the three errors to three different
    // files. The third is recognised by the rejected field code instead of the file name.
    QVERIFY(errors.filter(QStringLiteral("'broken.xml'")).size() == 1);
    QVERIFY(errors.filter(QStringLiteral("'notes.txt'")).size() == 1);
    QVERIFY(errors.filter(QStringLiteral("DROP TABLE")).size() == 1);

    m_factory->clear();
    QVERIFY(m_factory->maskNames().isEmpty());
    // A missing folder must leave the list empty.
    m_factory->loadMasks(m_dir->path() + QStringLiteral("/missing"));
    QVERIFY(m_factory->maskNames().isEmpty());
}

void TestMaskLayoutFactory::findsMasksWithoutRegardToCase()
{
    copyFixture(QStringLiteral("mask-every-item.xml"), QStringLiteral("books.xml"));
    m_factory->reload();
    QVERIFY(m_factory->mask(QStringLiteral("books")));
    // Compares pointers: both spellings must lead to the same object, not to two equal masks.
    QCOMPARE(m_factory->mask(QStringLiteral("BOOKS")), m_factory->mask(QStringLiteral("books")));
    QVERIFY(!m_factory->mask(QString()));
    QVERIFY(!m_factory->mask(QStringLiteral("films")));
}

void TestMaskLayoutFactory::saveAndReload()
{
    copyFixture(QStringLiteral("mask-every-item.xml"), QStringLiteral("books.xml"));
    m_factory->reload();
    MaskLayoutData *mask = m_factory->mask(QStringLiteral("books"));
    QVERIFY(mask);
    mask->setTitle(QStringLiteral("Edited"));
    QVERIFY(m_factory->saveMask(mask));
    // Reloading makes the title come from the file; without it the check could pass on the object
    // edited above. The mask is looked up again afterwards instead of reusing the earlier pointer.
    m_factory->reload();
    QCOMPARE(m_factory->mask(QStringLiteral("books"))->title(false), QStringLiteral("Edited"));

    // This mask was never loaded from the folder, so saving has to create its file.
    MaskLayoutData fresh;
    fresh.setName(QStringLiteral("comics"));
    QVERIFY(m_factory->saveMask(&fresh));
    m_factory->reload();
    QCOMPARE(m_factory->maskNames(), (QStringList{"books", "comics"}));
}

// Needs a file system that tells Books.xml from books.xml; elsewhere the second copy would fail
// because its target exists.
void TestMaskLayoutFactory::lowerCaseFileWinsOverOtherSpellings()
{
    copyFixture(QStringLiteral("mask-old-forms.xml"), QStringLiteral("Books.xml"));
    copyFixture(QStringLiteral("mask-every-item.xml"), QStringLiteral("books.xml"));
    copyFixture(QStringLiteral("mask-old-forms.xml"), QStringLiteral("BOOKS.xml"));
    copyFixture(QStringLiteral("mask-old-forms.xml"), QStringLiteral("books.old.xml"));
    m_factory->reload();
    QCOMPARE(m_factory->maskNames(), QStringList{"books"});
    // The item count shows which file won: 11 items come from the fixture copied to books.xml. The
    // other three files, books.old.xml included, each account for one load error.
    QCOMPARE(m_factory->mask(QStringLiteral("books"))->items().size(), 11);
    QCOMPARE(m_factory->loadErrors().size(), 3);

    // Other spellings of the file go; a copy under another name is the user's and stays.
    QVERIFY(m_factory->saveMask(m_factory->mask(QStringLiteral("books"))));
    QCOMPARE(QDir(maskFolder()).entryList(QDir::Files, QDir::Name), (QStringList{"books.old.xml", "books.xml"}));
}

// A mask read from Books.xml is known as "books", and saving must leave a single file, books.xml,
// holding the edited title.
void TestMaskLayoutFactory::savingMovesAMaskToItsLowerCaseFile()
{
    copyFixture(QStringLiteral("mask-every-item.xml"), QStringLiteral("Books.xml"));
    m_factory->reload();
    MaskLayoutData *mask = m_factory->mask(QStringLiteral("books"));
    QVERIFY(mask);
    mask->setTitle(QStringLiteral("Edited"));
    QVERIFY(m_factory->saveMask(mask));
    QCOMPARE(QDir(maskFolder()).entryList(QDir::Files), QStringList{"books.xml"});
    m_factory->reload();
    QCOMPARE(m_factory->mask(QStringLiteral("books"))->title(false), QStringLiteral("Edited"));
}

void TestMaskLayoutFactory::removeMask()
{
    copyFixture(QStringLiteral("mask-every-item.xml"), QStringLiteral("books.xml"));
    // The upper-case extension checks that removal also matches other spellings of the whole file
    // name.
    copyFixture(QStringLiteral("mask-old-forms.xml"), QStringLiteral("Books.XML"));
    copyFixture(QStringLiteral("mask-old-forms.xml"), QStringLiteral("films.xml"));
    const QString files = m_dir->path() + QStringLiteral("/datas/datas_files/");
    // Removal also takes the mask's data folder with its contents, while the folder of the other
    // mask has to survive.
    QVERIFY(QDir().mkpath(files + QStringLiteral("books/12")));
    QVERIFY(QDir().mkpath(files + QStringLiteral("films/3")));
    m_factory->reload();

    QVERIFY(m_factory->removeMask(m_dbFactory.get(), QStringLiteral("books")));
    QCOMPARE(QDir(maskFolder()).entryList(QDir::Files), QStringList{"films.xml"});
    QVERIFY(!QFileInfo::exists(files + QStringLiteral("books")));
    QVERIFY(QFileInfo::exists(files + QStringLiteral("films/3")));
    // Removal works on the disk alone: the loaded mask stays available until the next reload().
    QVERIFY(m_factory->mask(QStringLiteral("books")));
    m_factory->reload();
    QVERIFY(!m_factory->mask(QStringLiteral("books")));

    // With the mask gone, a second removal reports failure and still leaves the other data alone.
    QVERIFY(!m_factory->removeMask(m_dbFactory.get(), QStringLiteral("books")));
    QVERIFY(QFileInfo::exists(files + QStringLiteral("films/3")));
}

// The data folder of "books" is a link to a folder outside the collection. Removal must succeed
// without deleting what the link points to. No reload() precedes it, so removal must not rely on
// the caller having loaded the mask.
void TestMaskLayoutFactory::removeDoesNotFollowLinks()
{
    copyFixture(QStringLiteral("mask-old-forms.xml"), QStringLiteral("books.xml"));
    QTemporaryDir outside;
    QVERIFY(QDir().mkpath(outside.path() + QStringLiteral("/keep")));
    const QString files = m_dir->path() + QStringLiteral("/datas/datas_files/");
    QVERIFY(QDir().mkpath(files));
    QVERIFY(QFile::link(outside.path(), files + QStringLiteral("books")));
    QVERIFY(m_factory->removeMask(m_dbFactory.get(), QStringLiteral("books")));
    QVERIFY(QFileInfo::exists(outside.path() + QStringLiteral("/keep")));
}

// Joined to the paths used here, an empty name would lead to ".xml" and to the whole data folder,
// and ".." to the parent of the data folder. "Films" shows that removal, unlike lookup, insists on
// the lower-case spelling.
void TestMaskLayoutFactory::removeRefusesUnsafeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("parent") << "..";
    QTest::newRow("path") << "../films";
    QTest::newRow("upper case") << "Films";
}

void TestMaskLayoutFactory::removeRefusesUnsafeNames()
{
    QFETCH(QString, name);
    copyFixture(QStringLiteral("mask-old-forms.xml"), QStringLiteral("films.xml"));
    // Creates the file that an empty name would point to, so that a wrong deletion would show.
    QFile dotXml(maskFolder() + QStringLiteral(".xml"));
    QVERIFY(dotXml.open(QIODevice::WriteOnly));
    dotXml.close();
    const QString files = m_dir->path() + QStringLiteral("/datas/datas_files/");
    QVERIFY(QDir().mkpath(files + QStringLiteral("films/3")));
    QVERIFY(!m_factory->removeMask(m_dbFactory.get(), name));
    QVERIFY(QFileInfo::exists(maskFolder() + QStringLiteral("films.xml")));
    QVERIFY(QFileInfo::exists(maskFolder() + QStringLiteral(".xml")));
    QVERIFY(QFileInfo::exists(files + QStringLiteral("films/3")));
}

void TestMaskLayoutFactory::thematics()
{
    MaskLayoutData books, comics, plain;
    books.setName(QStringLiteral("books"));
    books.setThematic(QStringLiteral("book"));
    comics.setName(QStringLiteral("comics"));
    comics.setThematic(QStringLiteral("Comics"));
    plain.setName(QStringLiteral("plain"));
    for (MaskLayoutData *mask : {&books, &comics, &plain})
        QVERIFY(m_factory->saveMask(mask));
    m_factory->reload();
    // The set keeps the spelling stored in the mask, "Comics", although lookups ignore case. The
    // mask without a thematic adds no empty entry.
    QCOMPARE(m_factory->thematics(), (QSet<QString>{"book", "Comics"}));
    QVERIFY(m_factory->hasThematic(QStringLiteral("COMICS")));
    QVERIFY(!m_factory->hasThematic(QStringLiteral("wine")));
    QCOMPARE(m_factory->masksWithThematic(QStringLiteral("comics")), QStringList{"comics"});
    // A mask with the requested thematic wins over the mask named first. With an empty or unknown
    // thematic the named mask is the fallback, and if that does not exist either, the result is
    // empty.
    QCOMPARE(m_factory->maskNameForThematic(QStringLiteral("plain"), QStringLiteral("BOOK")), QStringLiteral("books"));
    QCOMPARE(m_factory->maskNameForThematic(QStringLiteral("PLAIN"), QString()), QStringLiteral("plain"));
    QCOMPARE(m_factory->maskNameForThematic(QStringLiteral("plain"), QStringLiteral("wine")), QStringLiteral("plain"));
    QVERIFY(m_factory->maskNameForThematic(QStringLiteral("none"), QStringLiteral("wine")).isEmpty());
}

// Builds masks "a" and "b" so that each field covers one case: "n" is in both with different
// settings, "only_a" is in one, "img" is in both but expected in no result, and "p" is in both
// with placement -1 in "b". Saving and reloading makes the tests use the factory's own masks, as
// the local ones end with this method.
void TestMaskLayoutFactory::writeSharedMasks()
{
    MaskLayoutData a, b;
    a.setName(QStringLiteral("a"));
    b.setName(QStringLiteral("b"));
    auto *numberA = addItem<MaskLayoutFieldNumberData>(a, QStringLiteral("n"));
    numberA->setPrecision(1);
    numberA->fieldLabel().setText(QStringLiteral("Number"));
    auto *numberB = addItem<MaskLayoutFieldNumberData>(b, QStringLiteral("n"));
    numberB->setPrecision(2);
    numberB->setMandatory(true);
    addItem<MaskLayoutFieldStringData>(a, QStringLiteral("only_a"));
    addItem<MaskLayoutFieldImageData>(a, QStringLiteral("img"));
    addItem<MaskLayoutFieldImageData>(b, QStringLiteral("img"));
    addItem<MaskLayoutFieldStringData>(a, QStringLiteral("p"));
    addItem<MaskLayoutFieldStringData>(b, QStringLiteral("p"), -1);
    // The loan item has placement -1 in "a" and is still expected in the results for "a", unlike
    // "p", which drops out of the two-table result.
    addItem<MaskLayoutLoanItemData>(a, QString(), -1);
    addItem<MaskLayoutLoanItemData>(b, QString(), 1);
    QVERIFY(m_factory->saveMask(&a));
    QVERIFY(m_factory->saveMask(&b));
    m_factory->reload();
}

// Modes 0 and 1 expect fields common to all listed tables, so one table without a mask, "zzz",
// empties the result. Mode 2 expects string fields found in some listed table: "only_a" appears
// although "b" lacks it, and so does "p" despite its placement in "b".
void TestMaskLayoutFactory::sharedFields_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("two tables") << QStringList{"a", "b"} << 0 << QStringList{"@loan", "n"};
    QTest::newRow("one table") << QStringList{"a"} << 0 << QStringList{"@loan", "n", "only_a", "p"};
    QTest::newRow("table without mask") << QStringList{"a", "zzz"} << 0 << QStringList{};
    QTest::newRow("without mask, strict") << QStringList{"a", "zzz"} << 1 << QStringList{};
    QTest::newRow("strict") << QStringList{"a", "b"} << 1 << QStringList{"@loan", "n"};
    QTest::newRow("text fields") << QStringList{"a", "b"} << 2 << QStringList{"only_a", "p"};
    QTest::newRow("no tables") << QStringList{} << 0 << QStringList{};
}

void TestMaskLayoutFactory::sharedFields()
{
    QFETCH(QStringList, tables);
    QFETCH(int, mode);
    QFETCH(QStringList, keys);
    writeSharedMasks();
    MaskFieldQuery query(mode);
    query.tables = tables;
    const QList<MaskLayoutItemData *> shared = m_factory->sharedFields(query);
    QCOMPARE(keysOf(shared), keys);
    // The caller owns the returned items and has to delete them.
    qDeleteAll(shared);
}

void TestMaskLayoutFactory::sharedFieldsMergeFlags()
{
    writeSharedMasks();
    MaskFieldQuery query(MaskFieldQuery::FilterMode);
    query.tables = QStringList{"a", "b"};
    const QList<MaskLayoutItemData *> shared = m_factory->sharedFields(query);
    QCOMPARE(shared.size(), 2);
    // Index 0 holds the loan item, so the number field comes second. The cast also checks that the
    // merged item kept its concrete type.
    auto *number = qobject_cast<MaskLayoutFieldNumberData *>(shared.at(1));
    QVERIFY(number);
    // A copy of the first listed table's field, mandatory because one occurrence is.
    QCOMPARE(number->precision(), 1);
    QVERIFY(number->isMandatory());
    // Merging must not write back: the field inside mask "a" still belongs to "a" and is still not
    // mandatory, although the merged copy is.
    QCOMPARE(m_factory->mask(QStringLiteral("a"))->item(QStringLiteral("n"))->tableName(), QStringLiteral("a"));
    QVERIFY(!m_factory->mask(QStringLiteral("a"))->item(QStringLiteral("n"))->isMandatory());
    qDeleteAll(shared);
}

// Here the shared items become table columns. The single loan item expands to four reserved
// columns, then comes "n", and two date columns that are in neither mask close the list, which
// makes seven.
void TestMaskLayoutFactory::fieldInfos()
{
    writeSharedMasks();
    // A query without tables gives nothing, not even the reserved date columns.
    QVERIFY(m_factory->fieldInfos(MaskFieldQuery(MaskFieldQuery::FilterMode)).isEmpty());
    MaskFieldQuery query(MaskFieldQuery::FilterMode);
    query.tables = QStringList{"a", "b"};
    const QList<DBTableFieldData> infos = m_factory->fieldInfos(query);
    QStringList names, labels;
    for (const DBTableFieldData &info : infos) {
        names << info.name();
        labels << info.label();
        // The column descriptions must not carry a pointer to a mask item.
        QVERIFY(!info.maskItem());
    }
    QCOMPARE(names,
             (QStringList{"reserved_loan_borrower", "reserved_loan_enabled", "reserved_loan_date_start",
                          "reserved_loan_date_end", "n", "reserved_date_creation", "reserved_date_last_modification"}));
    QCOMPARE(labels.at(0), QStringLiteral("Borrower"));
    // Index 4 is "n", the first column after the four loan columns. Its label was set in mask "a"
    // only, the first listed table.
    QCOMPARE(labels.at(4), QStringLiteral("Number"));
}

// Supplies main(), which runs the slots of the class. The .moc include below is needed because a
// class with Q_OBJECT is defined in a source file instead of a header.
QTEST_MAIN(TestMaskLayoutFactory)
#include "tst_masklayoutfactory.moc"
