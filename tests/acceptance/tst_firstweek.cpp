// The first week's start, the first hour's collection, and what its steps share.
#include "firstweek.h"

#include "viewrequestcounts.h"

namespace FirstWeek
{

const QString collectionName = QStringLiteral("Books");

// The records' values of a table, rows by id, each as "column=value" in column order.
QStringList rowsOf(QSqlDatabase db, const QString &table, const QStringList &columns)
{
    QStringList rows;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE reserved_trash_tag IS NULL ORDER BY title, rowid")
                        .arg(columns.join(QStringLiteral("\", \"")), table)))
        return {query.lastError().text()};
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values << columns.at(i) + QLatin1Char('=') + query.value(i).toString();
        rows << values.join(QLatin1String(", "));
    }
    return rows;
}

QVariant scalar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery query(db);
    return query.exec(sql) && query.next() ? query.value(0) : QVariant(query.lastError().text());
}

QStringList columnsOf(QSqlDatabase db, const QString &table)
{
    QStringList columns;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        while (query.next())
            columns << query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString();
    return columns;
}

// Every file below the folder by its SHA-256, the database's journals aside.
QMap<QString, QByteArray> digests(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("-wal")) || path.endsWith(QLatin1String("-shm")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        files.insert(QDir(folder).relativeFilePath(path), hash.result().toHex());
    }
    return files;
}

// What differs between two sets of files, for a failure's message.
QString differences(const QMap<QString, QByteArray> &actual, const QMap<QString, QByteArray> &expected)
{
    QStringList lines;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (!actual.contains(it.key()))
            lines << QStringLiteral("missing %1").arg(it.key());
        else if (actual.value(it.key()) != it.value())
            lines << QStringLiteral("changed %1").arg(it.key());
    for (auto it = actual.cbegin(); it != actual.cend(); ++it)
        if (!expected.contains(it.key()))
            lines << QStringLiteral("extra %1").arg(it.key());
    return lines.join(QLatin1String("; "));
}

QString integrityOf(const QString &database)
{
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("firstweek-integrity"));
        db.setDatabaseName(database);
        if (db.open())
            result = scalar(db, QStringLiteral("PRAGMA integrity_check")).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("firstweek-integrity"));
    return result;
}

// The book records of a database file, each as its values in column order, by id.
QStringList recordsOf(const QString &database)
{
    QStringList records;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("firstweek-records"));
        db.setDatabaseName(database);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT * FROM book ORDER BY id"))) {
            while (query.next()) {
                QStringList values;
                for (int i = 0; i < query.record().count(); ++i)
                    values << query.value(i).toString();
                records << values.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("firstweek-records"));
    return records;
}

CardCollectionWidget *shownCard()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        QList<CardCollectionWidget *> cards = widget->findChildren<CardCollectionWidget *>();
        if (auto *card = qobject_cast<CardCollectionWidget *>(widget))
            cards << card;
        for (CardCollectionWidget *card : qAsConst(cards))
            if (card->isVisible())
                return card;
    }
    return nullptr;
}

} // namespace FirstWeek

void TestFirstWeek::initTestCase()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    m_answers = std::make_unique<DialogAnswerer>();
    m_cover = m_home->path() + QStringLiteral("/cover.png");
    QImage cover(120, 180, QImage::Format_RGB32);
    cover.fill(QColor(150, 60, 40));
    QVERIFY(cover.save(m_cover));

    m_program = std::make_unique<Program>();
    QVERIFY(m_program->start());
    QSettings().setValue(QStringLiteral("collection_spaces_path"), m_home->spacesPath());
    // The first hour's collection: six books, one of them with a cover given on its card.
    m_folder = makeTemplateCollection(m_home->spacesPath(), collectionName, 6);
    QVERIFY(!m_folder.isEmpty());
    MainWindow *shown = m_program->showWindow();
    QVERIFY(shown);
    shown->resize(1100, 760);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QVERIFY2(openFromStartPage(collectionName), "the start page did not open the book collection");
    CardCollectionWidget *card = openCard(QStringLiteral("Book 000"));
    QVERIFY2(card, "the card of a record does not open from the tool bar");
    auto *image = field<FieldImageWidget>(card, QStringLiteral("image"));
    QVERIFY(image);
    m_answers->queueFile(m_cover);
    QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, image->rect().center());
    QVERIFY(closeCard(card, true));
    QCOMPARE(scalar(database(), QStringLiteral("SELECT count(*) FROM book WHERE image IS NOT NULL")).toInt(), 1);
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

void TestFirstWeek::cleanupTestCase()
{
    if (HelpWindow::hasInstance())
        delete HelpWindow::existingInstance();
    if (window() && window()->isVisible())
        window()->close();
    QApplication::setQuitOnLastWindowClosed(false);
    m_program.reset();
    QCoreApplication::processEvents();
    m_answers.reset();
    m_home.reset();
}

QAction *TestFirstWeek::menuEntry(const QString &menu, const QString &text) const
{
    for (QAction *title : window()->menuBar()->actions()) {
        if (!title->menu() || title->text() != menu)
            continue;
        for (QAction *action : title->menu()->actions())
            if (action->text() == text)
                return action;
    }
    return nullptr;
}

QAction *TestFirstWeek::menuEntryWithRole(QAction::MenuRole role) const
{
    for (QAction *title : window()->menuBar()->actions())
        if (title->menu())
            for (QAction *action : title->menu()->actions())
                if (action->menuRole() == role)
                    return action;
    return nullptr;
}

QString TestFirstWeek::savePicture(const QString &name, QWidget *widget)
{
    const QString path = QStringLiteral(ACCEPTANCE_PICTURES) + QStringLiteral("/firstweek-%1.png").arg(name);
    if (!(widget ? widget : window())->grab().save(path))
        return QString();
    qInfo("picture: %s", qPrintable(path));
    return path;
}

bool TestFirstWeek::openFromStartPage(const QString &name)
{
    if (!::openFromStartPage(menuEntry(QStringLiteral("File"), QStringLiteral("Welcome dialog...")), window(), name))
        return false;
    // Opened, its views come once the structure check has ended.
    return QTest::qWaitFor(
        [this] {
            GuiProxy *proxy = window()->controller();
            return proxy && proxy->currentViewPanelWidget() && sentViewRequestCount(proxy) > 0;
        },
        60000);
}

CardCollectionWidget *TestFirstWeek::openCard(const QString &title)
{
    window()->controller()->activatePanelItemById(QStringLiteral("all_records"));
    QTableView *view = nullptr;
    QModelIndex index;
    const bool found = QTest::qWaitFor(
        [&] {
            for (QTableView *table : window()->findChildren<QTableView *>()) {
                if (!table->isVisible() || !table->model())
                    continue;
                for (int column = 0; column < table->model()->columnCount() && !index.isValid(); ++column) {
                    const QModelIndexList hits = table->model()->match(table->model()->index(0, column),
                                                                       Qt::DisplayRole, title, 1, Qt::MatchExactly);
                    if (!hits.isEmpty()) {
                        view = table;
                        index = hits.first();
                    }
                }
            }
            return index.isValid();
        },
        10000);
    if (!found)
        return nullptr;
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    StylizedButton *open = nullptr;
    for (StylizedButton *button : window()->toolBar()->findChildren<StylizedButton *>())
        if (button->toolTip() == QLatin1String("View records") && button->isVisible())
            open = button;
    if (!open)
        return nullptr;
    QTest::mouseClick(open, Qt::LeftButton);
    CardCollectionWidget *card = nullptr;
    if (!QTest::qWaitFor([&card] { return (card = shownCard()) != nullptr; }, 10000))
        return nullptr;
    if (!card->isEditMode())
        QTest::mouseClick(card->toolbar()->editButton(), Qt::LeftButton);
    return QTest::qWaitFor([card] { return card->isEditMode(); }, 10000) ? card : nullptr;
}

bool TestFirstWeek::closeCard(CardCollectionWidget *card, bool save)
{
    if (save && card->isModified()) {
        QTest::mouseClick(card->toolbar()->saveButton(), Qt::LeftButton);
        if (!QTest::qWaitFor([card] { return !card->isModified(); }, 10000))
            return false;
    }
    QTest::keyClick(card, Qt::Key_Escape);
    return QTest::qWaitFor([card] { return !card->isVisible(); }, 10000);
}

void TestFirstWeek::setDesignerMode(bool on)
{
    QAction *mode = window()->designerModeMenuAction();
    QVERIFY(mode);
    if (mode->isChecked() != on)
        mode->trigger();
    QTRY_COMPARE(window()->controller()->isDesignerModeEnabled(), on);
}

QTEST_MAIN(TestFirstWeek)
