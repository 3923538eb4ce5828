// The records out to files and back, and other programs' files imported.
#include "firstweek.h"

// Step 4, the program's own files: the records exported to an XML folder, read back as new
// records with the same values.
void TestFirstWeek::exportedRecordsReadBack()
{
    QTemporaryDir target;
    window()->controller()->collectionSpaceData()->xmlExportSettings()->custom_target = target.path();
    const QString folder = target.filePath(collectionName + QStringLiteral(".tarvisk_extract"));
    const QStringList columns{"title", "authors", "shelf_mark"};
    const QStringList before = rowsOf(database(), QStringLiteral("book"), columns);
    const qint64 books = liveBooks();

    // Each dialog its own driver: a driver left without answers refuses the next dialog.
    bool exported = false;
    {
        ModalDriver modals(60000);
        modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
        modals.queue([&](QWidget *dialog) {
            auto *exporter = qobject_cast<XmlExportDialog *>(dialog);
            QVERIFY(exporter);
            savePicture(QStringLiteral("export"), exporter);
            QSignalSpy finished(exporter->builder(), &XmlCollectionBuilder::finished);
            QTest::mouseClick(exporter->pbExport, Qt::LeftButton);
            exported = finished.wait(30000) && finished.first().first().toBool();
            QTest::mouseClick(exporter->dbbButtons->button(QDialogButtonBox::Close), Qt::LeftButton);
        });
        menuEntry(QStringLiteral("File"), QStringLiteral("Export collection..."))->trigger();
        QVERIFY(!modals.timedOut());
    }
    QVERIFY2(exported, "the export did not finish");
    const QByteArray xml = [&folder] {
        QFile file(folder + QStringLiteral("/data.xml"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (const QString &row : before) {
        const QString title = row.section(QLatin1String(", "), 0, 0).section(QLatin1Char('='), 1);
        QVERIFY2(xml.contains(title.toUtf8()), qPrintable(QStringLiteral("the exported XML lacks ") + title));
    }

    window()->controller()->collectionSpaceData()->setNativeImportFilePath(folder);
    bool imported = false;
    QStringList log;
    ModalDriver importing(60000);
    importing.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    importing.queue([&](QWidget *dialog) {
        auto *importer = qobject_cast<TarviskImportDialog *>(dialog);
        QVERIFY(importer);
        QSignalSpy finished(importer->importer(), &ThirdPartyImportThread::finished);
        // Told from the import's own thread; read once it has finished.
        QObject::connect(
            importer->importer(), &ThirdPartyImportThread::message, importer,
            [&log](const QString &line) { log << line; }, Qt::DirectConnection);
        QPushButton *ok = importer->dbbButtons->button(QDialogButtonBox::Ok);
        QVERIFY2(
            ok->isEnabled(),
            qPrintable(QStringLiteral("the import of %1 cannot start: %2").arg(folder, importer->edit_folder->text())));
        QTest::mouseClick(ok, Qt::LeftButton);
        imported = (!finished.isEmpty() || finished.wait(30000)) && finished.first().first().toBool();
        // Done, the dialog stays for its log until closed.
        if (importer->isVisible())
            QMetaObject::invokeMethod(importer, "reject", Qt::QueuedConnection);
    });
    menuEntry(QStringLiteral("File"), QStringLiteral("Import collection..."))->trigger();
    QVERIFY(!importing.timedOut());
    QVERIFY2(imported, qPrintable(QStringLiteral("the import of the export failed: ") + log.join(QLatin1Char('\n')) +
                                  m_answers->messageTexts().join(QLatin1Char('\n'))));
    QCOMPARE(liveBooks(), 2 * books);
    // Each record twice, with the same values.
    QStringList twice;
    for (const QString &row : before)
        twice << row << row;
    QCOMPARE(rowsOf(database(), QStringLiteral("book"), columns), twice);
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Import from another application: the reader picked in the list, the file chosen, OK; the
// readers offered and whether the import ended well.
void TestFirstWeek::importWithReader(const QString &reader, const QString &source, bool *imported, QStringList *offered,
                                     const QString &picture)
{
    ModalDriver modals(60000);
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    modals.queue([&](QWidget *dialog) {
        auto *importer = qobject_cast<ThirdPartyImportDialog *>(dialog);
        QVERIFY(importer);
        QAbstractItemModel *readers = importer->lvReaders->model();
        for (int row = 0; row < readers->rowCount(); ++row) {
            const QModelIndex index = readers->index(row, 0);
            *offered << index.data().toString();
            if (index.data().toString() == reader)
                QTest::mouseClick(importer->lvReaders->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  importer->lvReaders->visualRect(index).center());
        }
        QVERIFY2(offered->contains(reader), qPrintable(offered->join(QLatin1String(", "))));
        m_answers->queueFile(source);
        QTest::mouseClick(importer->tbFile, Qt::LeftButton);
        if (!picture.isEmpty())
            savePicture(picture, importer);
        QSignalSpy finished(importer->importer(), &ThirdPartyImportThread::finished);
        QPushButton *ok = importer->dbbButtons->button(QDialogButtonBox::Ok);
        QVERIFY2(ok->isEnabled(), "the import cannot start with a reader and a file chosen");
        QTest::mouseClick(ok, Qt::LeftButton);
        *imported = finished.wait(30000) && finished.first().first().toBool();
        QTest::mouseClick(importer->dbbButtons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QAction *import = menuEntry(QStringLiteral("File"), QStringLiteral("Import from another application..."));
    QVERIFY(import && import->isEnabled());
    import->trigger();
    QVERIFY(!modals.timedOut());
}

// Step 4, other programs' files, from fixtures the import tests write: the records come with
// their values and covers.
void TestFirstWeek::otherProgramsFilesImported_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("title");
    QTest::newRow("Delicious Library") << "Delicious Library"
                                       << "Walden & <Thoreau>";
    QTest::newRow("Pedia bundle") << "X Pedia"
                                  << "Émile, ou De l'éducation";
}

void TestFirstWeek::otherProgramsFilesImported()
{
    QFETCH(QString, reader);
    QFETCH(QString, title);
    using namespace ImportFixtures;
    QString source;
    if (reader == QLatin1String("Delicious Library")) {
        source = m_home->path() + QStringLiteral("/Library Media Data.xml");
        QVERIFY(writeFile(source, deliciousXml({DeliciousItem{QStringLiteral("book"),
                                                              {{QStringLiteral("title"), title},
                                                               {QStringLiteral("author"), QStringLiteral("Thoreau")},
                                                               {QStringLiteral("pages"), QStringLiteral("352")}},
                                                              QString()}})));
    } else {
        const QString bundle =
            writeBundle(m_home->path(), QStringLiteral("Shelf"), QStringLiteral("book"),
                        {PediaItem{QStringLiteral("1"),
                                   {{QStringLiteral("title"), plistString(title)},
                                    {QStringLiteral("author"), plistString(QStringLiteral("Rousseau"))},
                                    {QStringLiteral("pages"), plistInteger(420)}}}},
                        {1});
        QVERIFY(!bundle.isEmpty());
        source = bundle + QStringLiteral("/info.xml");
    }
    const qint64 books = liveBooks();
    bool imported = false;
    QStringList offered;
    importWithReader(reader, source, &imported, &offered,
                     QTest::currentDataTag() == QByteArray("Delicious Library") ? QStringLiteral("import") : QString());
    if (QTest::currentTestFailed())
        return;
    // The comics reader is for comics collections alone.
    QVERIFY2(!offered.contains(QStringLiteral("BDGest")), qPrintable(offered.join(QLatin1String(", "))));
    QVERIFY2(imported, qPrintable(m_answers->messageTexts().join(QLatin1String(" | "))));
    QCOMPARE(liveBooks(), books + 1);
    QSqlQuery query(database());
    QVERIFY(query.prepare(QStringLiteral("SELECT pages_number FROM book WHERE title = ?")));
    query.addBindValue(title);
    QVERIFY(query.exec());
    QVERIFY2(query.next(), qPrintable(QStringLiteral("no record titled %1").arg(title)));
    QVERIFY(query.value(0).toInt() > 0);
    // The end of the import is told; what follows starts from no message.
    QCOMPARE(m_answers->messageTexts(), QStringList{"1 record(s) imported"});
    m_answers->clear();
}

// Step 4, a workbook: its sheet's rows become records through the Excel wizard, each column
// given to the field chosen for it.
void TestFirstWeek::excelWorkbookImported()
{
    const QString workbook = m_home->path() + QStringLiteral("/shelves.xls");
    QString error;
    QVERIFY2(ImportFixtures::writeXls(workbook, R"({"sheets": [
        {"name": "Shelves", "rows": [["Title", "Pages"], ["Ubik", 202], ["Solaris", 204.6]]}]})",
                                      &error),
             qPrintable(error));
    const qint64 books = liveBooks();
    ModalDriver modals(60000);
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    bool imported = false;
    modals.queue([&](QWidget *dialog) {
        auto *wizard = qobject_cast<UIExcelImport *>(dialog);
        QVERIFY(wizard);
        m_answers->queueFile(workbook);
        QTest::mouseClick(wizard->findChild<QToolButton *>(QStringLiteral("tbExcelFile")), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QCOMPARE(wizard->currentId(), int(UIExcelImport::SheetRangePage));
        // The first row names the columns: the records start on the second.
        auto *first = wizard->findChild<QSpinBox *>(QStringLiteral("sbStartingRow"));
        QVERIFY(first);
        first->setValue(2);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QCOMPARE(wizard->currentId(), int(UIExcelImport::MaskFieldsPage));
        ExcelFieldMappingModel *mapping = wizard->mappingModel();
        QVERIFY(mapping->setData(mapping->index(0, 1), QStringLiteral("title")));
        QVERIFY(mapping->setData(mapping->index(1, 1), QStringLiteral("pages_number")));
        QSignalSpy finished(wizard->importThread(), &ExcelImportThread::finished);
        QTest::mouseClick(wizard->button(QWizard::CommitButton), Qt::LeftButton);
        imported = (!finished.isEmpty() || finished.wait(30000)) && finished.first().first().toBool();
    });
    QAction *import = menuEntry(QStringLiteral("File"), QStringLiteral("Import from excel file..."));
    QVERIFY(import && import->isEnabled());
    import->trigger();
    QVERIFY(!modals.timedOut());
    // The wizard tells its end; the text is a key of the English catalogue.
    const QStringList told = m_answers->messageTexts();
    m_answers->clear();
    QVERIFY2(imported, qPrintable(told.join(QLatin1String(" | "))));
    QCOMPARE(told, QStringList{QCoreApplication::translate("UIExcelImport",
                                                           "excel-import: The excel import process was successful.")});
    QCOMPARE(liveBooks(), books + 2);
    QCOMPARE(scalar(database(), QStringLiteral("SELECT pages_number FROM book WHERE title = 'Solaris'")).toDouble(),
             205.0);
}

namespace
{
// The rows of a CSV text as the export writes it: fields split on commas, quoted ones with
// their doubled quotes and line breaks.
QList<QStringList> csvRows(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                field += text.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            rows << (row << field);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}
} // namespace

// Step 4, a spreadsheet's file: the records exported as CSV, one line a record under a line of
// the column names, with the values the database holds.
void TestFirstWeek::recordsExportedAsCsv()
{
    QTemporaryDir target;
    window()->controller()->collectionSpaceData()->xmlExportSettings()->custom_target = target.path();
    const QString folder = target.filePath(collectionName + QStringLiteral(".tarvisk_extract"));
    bool exported = false;
    QStringList log;
    ModalDriver modals(60000);
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    modals.queue([&](QWidget *dialog) {
        auto *exporter = qobject_cast<XmlExportDialog *>(dialog);
        QVERIFY(exporter);
        QRadioButton *csv = nullptr;
        for (QRadioButton *button : exporter->findChildren<QRadioButton *>())
            if (button->text() == QLatin1String("CSV"))
                csv = button;
        QVERIFY2(csv, "the export offers no CSV");
        QTest::mouseClick(csv, Qt::LeftButton, Qt::NoModifier, QPoint(4, csv->height() / 2));
        QVERIFY(csv->isChecked());
        if (!exporter->cbExportImages->isChecked())
            QTest::mouseClick(exporter->cbExportImages, Qt::LeftButton, Qt::NoModifier,
                              QPoint(4, exporter->cbExportImages->height() / 2));
        QVERIFY(exporter->cbExportImages->isChecked());
        QSignalSpy finished(exporter->builder(), &XmlCollectionBuilder::finished);
        QObject::connect(
            exporter->builder(), &XmlCollectionBuilder::message, exporter, [&log](const QString &line) { log << line; },
            Qt::DirectConnection);
        QTest::mouseClick(exporter->pbExport, Qt::LeftButton);
        exported = (!finished.isEmpty() || finished.wait(30000)) && finished.first().first().toBool();
        log << exporter->pteLog->toPlainText();
        QTest::mouseClick(exporter->dbbButtons->button(QDialogButtonBox::Close), Qt::LeftButton);
    });
    menuEntry(QStringLiteral("File"), QStringLiteral("Export collection..."))->trigger();
    QVERIFY(!modals.timedOut());
    QVERIFY2(exported, qPrintable(QStringLiteral("the CSV export failed: ") + log.join(QLatin1Char('\n')) +
                                  m_answers->messageTexts().join(QLatin1Char('\n'))));
    QFile file(folder + QStringLiteral("/book.csv"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(QDir(folder).entryList().join(QLatin1String(", "))));
    const QList<QStringList> rows = csvRows(QString::fromUtf8(file.readAll()));
    QVERIFY(!rows.isEmpty());
    const QStringList header = rows.first();
    const QStringList columns{"title", "authors", "shelf_mark"};
    QStringList written;
    for (const QStringList &row : rows.mid(1)) {
        QStringList values;
        for (const QString &column : columns) {
            const int at = header.indexOf(column);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("no column %1 in: %2").arg(column, header.join(','))));
            values << column + QLatin1Char('=') + row.value(at);
        }
        written << values.join(QLatin1String(", "));
    }
    written.sort();
    QStringList stored = rowsOf(database(), QStringLiteral("book"), columns);
    stored.sort();
    QCOMPARE(written, stored);
    // The cover goes along as a file the line names.
    const int image = header.indexOf(QStringLiteral("image"));
    QVERIFY(image >= 0);
    QStringList pictures;
    for (const QStringList &row : rows.mid(1))
        if (!row.value(image).isEmpty())
            pictures << row.value(image);
    QVERIFY2(!pictures.isEmpty(), "no record's cover in the CSV file");
    for (const QString &picture : qAsConst(pictures))
        QVERIFY2(!QImage(folder + QLatin1Char('/') + picture).isNull(), qPrintable(picture));
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 4, an Access database of comics: a comics collection made for them, the albums read
// from the database's three tables into it with their series and writers; then back to the
// books.
void TestFirstWeek::comicsDatabaseImported()
{
    using namespace ImportFixtures;
    const QString comics = QStringLiteral("Comics");
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), comics, 0, QStringLiteral("comics")).isEmpty());
    QVERIFY2(openFromStartPage(comics), "the start page did not open the comics collection");
    const QString mdb = m_home->path() + QStringLiteral("/albums.mdb");
    const QList<QVariantMap> albums{{{"IdAlbum", 1},
                                     {"Num", "5"},
                                     {"Titre", QString::fromUtf8("Le Lotus bleu")},
                                     {"IdSerie", 1},
                                     {"Editeur", "Casterman"},
                                     {"NbPages", 62},
                                     {"IdScenariste", 1},
                                     {"IdDessinateur", 1}}};
    const QList<QVariantMap> authors{{{"IdAuteur", 1}, {"Nom", QString::fromUtf8("Hergé")}}};
    const QList<QVariantMap> series{{{"IdSerie", 1}, {"Titre", "Tintin"}}};
    QString error;
    QVERIFY2(writeMdb(mdb, bdgestTables(albums, authors, series), &error), qPrintable(error));
    bool imported = false;
    QStringList offered;
    importWithReader(QStringLiteral("BDGest"), mdb, &imported, &offered);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(imported, qPrintable(m_answers->messageTexts().join(QLatin1String(" | "))));
    QCOMPARE(rowsOf(database(), QStringLiteral("comics"), {"title", "serie", "number", "editor"}),
             QStringList{QString::fromUtf8("title=Le Lotus bleu, serie=Tintin, number=5, editor=Casterman")});
    QVERIFY2(
        scalar(database(), QStringLiteral("SELECT story FROM comics")).toString().contains(QString::fromUtf8("Hergé")),
        qPrintable(scalar(database(), QStringLiteral("SELECT story FROM comics")).toString()));
    // The end of the import is told; what follows starts from no message.
    QCOMPARE(m_answers->messageTexts(), QStringList{"1 record(s) imported"});
    m_answers->clear();
    QVERIFY2(openFromStartPage(collectionName), "the book collection did not open again");
}
