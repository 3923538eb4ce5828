// The first days: the mask given new fields, books found online, the statistics read.
#include "firstweek.h"

#include "viewrequestcounts.h"

// Step 1: two fields made in the designer, placed, moved with the grid's pull and sized,
// undone and redone, saved; the table gains their columns, the records keep their values and
// the card shows them.
void TestFirstWeek::designerAddsFields()
{
    const QStringList kept{"title", "authors", "image"};
    const QStringList valuesBefore = rowsOf(database(), QStringLiteral("book"), kept);
    QCOMPARE(valuesBefore.size(), 6);
    setDesignerMode(true);
    QAction *customize = menuEntry(QStringLiteral("Advanced customization"), QStringLiteral("Customize mask"));
    QVERIFY(customize && customize->isEnabled());

    ModalDriver modals(60000);
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    QString picture;
    QPoint placedAt;
    QString grabbedBy;
    QPoint movedTo;
    QSize resizedTo;
    QPoint afterUndo, afterRedo;
    bool stepsRan = false;
    bool sized = false;
    const auto nameField = [](QWidget *dialog, const QString &name) {
        auto *code = dialog->findChild<QLineEdit *>(QStringLiteral("edit_code"));
        QVERIFY2(code, "the new field's dialog has no name to type");
        code->setFocus();
        QTest::keyClicks(code, name);
        ModalDriver::clickOk(dialog);
    };
    modals.queue([&](QWidget *dialog) {
        auto *designer = qobject_cast<MaskLayoutWysiwygWidget *>(dialog);
        QVERIFY2(designer, "Customize mask did not open the designer");
        modals.ignore(QStringLiteral("MaskLayoutWysiwygWidget"));
        designer->resize(1100, 760);
        QCOMPARE(designer->currentMaskName(), QStringLiteral("book"));
        // From the designer's loop: the palette's actions run dialogs of their own.
        QTimer::singleShot(0, designer, [&, designer] {
            Ui::MaskLayoutWysiwygWidget *form = designer->form();
            form->aAddString->trigger();
            form->aAddImage->trigger();
            QVERIFY2(designer->fieldListEntry(QStringLiteral("shelf_mark")) &&
                         designer->fieldListEntry(QStringLiteral("back_cover")),
                     "the new fields are not in the designer's list");
            // Each placed on the first page by a double click on its entry.
            designer->setCurrentPageIndex(0);
            QTreeWidget *list = form->listFields;
            for (const QString &key : {QStringLiteral("shelf_mark"), QStringLiteral("back_cover")}) {
                if (!designer->findComponent(key)) {
                    const QPoint row = list->visualItemRect(designer->fieldListEntry(key)).center();
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
                    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
                }
                QVERIFY2(designer->findComponent(key), qPrintable(key + QStringLiteral(" was not placed")));
            }
            // The text field dragged by its middle: it lands on the grid, not where the mouse let go.
            MaskLayoutWysiwygView *view = designer->pageView(0);
            WysiwygComponent *shelf = designer->findComponent(QStringLiteral("shelf_mark"));
            placedAt = shelf->data()->geometry.pos;
            // Taken where it shows, not under another field: the first point of its outline where
            // it is the topmost field.
            QPointF grip;
            const QRectF outline = shelf->sceneBoundingRect().adjusted(6, 6, -6, -6);
            for (qreal y = outline.top(); y < outline.bottom() && grip.isNull(); y += 4)
                for (qreal x = outline.left(); x < outline.right() && grip.isNull(); x += 4)
                    if (view->scene()->itemAt(QPointF(x, y), view->transform()) == shelf)
                        grip = QPointF(x, y);
            QVERIFY2(!grip.isNull(), "the new field lies wholly under others");
            // Let go 2 units short of a grid line each way, at (258, 578) on the page wherever the
            // new field stood: the grid's pull (20 units apart, 4 units strong) takes it onto the
            // lines, beside the back cover below the other fields.
            const QPointF to = grip + QPointF(QPoint(258, 578) - placedAt);
            MouseInput::press(view->viewport(), view->mapFromScene(grip), Qt::LeftButton, Qt::LeftButton);
            QGraphicsItem *grabbed = view->scene()->mouseGrabberItem();
            grabbedBy = !grabbed           ? QStringLiteral("nothing")
                        : grabbed == shelf ? QStringLiteral("the field")
                                           : QStringLiteral("an item of type %1").arg(grabbed->type());
            for (int step = 1; step <= 4; ++step) {
                const QPoint at = view->mapFromScene(grip + (to - grip) * step / 4);
                MouseInput::move(view->viewport(), at, view->viewport()->mapToGlobal(at), Qt::LeftButton);
            }
            MouseInput::release(view->viewport(), view->mapFromScene(to), Qt::LeftButton);
            // The scene commits the move once the release has returned.
            (void)QTest::qWaitFor([shelf, &placedAt] { return shelf->data()->geometry.pos != placedAt; }, 5000);
            movedTo = shelf->data()->geometry.pos;
            // Sized by its grip, the bottom right corner: the size follows the grid too.
            QVERIFY2(shelf->resizeHandles().size() == 8, "the moved field shows no handles to size it");
            const QSize sizeBefore = shelf->data()->geometry.size;
            const QPointF corner = shelf->resizeHandles().at(4)->scenePos() + QPointF(4, 4);
            const QPointF wider = corner + QPointF(57, 23);
            MouseInput::press(view->viewport(), view->mapFromScene(corner), Qt::LeftButton, Qt::LeftButton);
            for (int step = 1; step <= 4; ++step) {
                const QPoint at = view->mapFromScene(corner + (wider - corner) * step / 4);
                MouseInput::move(view->viewport(), at, view->viewport()->mapToGlobal(at), Qt::LeftButton);
            }
            MouseInput::release(view->viewport(), view->mapFromScene(wider), Qt::LeftButton);
            (void)QTest::qWaitFor([shelf, sizeBefore] { return shelf->data()->geometry.size != sizeBefore; }, 5000);
            resizedTo = shelf->data()->geometry.size;
            sized = resizedTo != sizeBefore;
            // Undone twice and redone twice with the keys: back to the last place.
            QApplication::setActiveWindow(designer);
            QVERIFY(QTest::qWaitForWindowActive(designer));
            designer->pageView(0)->setFocus();
            const QKeySequence undoKeys = QKeySequence::keyBindings(QKeySequence::Undo).value(0);
            const QKeySequence redoKeys = QKeySequence::keyBindings(QKeySequence::Redo).value(0);
            QTest::keySequence(designer, undoKeys);
            QTest::keySequence(designer, undoKeys);
            (void)QTest::qWaitFor([shelf, &movedTo] { return shelf->data()->geometry.pos != movedTo; }, 5000);
            afterUndo = shelf->data()->geometry.pos;
            QTest::keySequence(designer, redoKeys);
            QTest::keySequence(designer, redoKeys);
            (void)QTest::qWaitFor([shelf, &movedTo] { return shelf->data()->geometry.pos == movedTo; }, 5000);
            afterRedo = shelf->data()->geometry.pos;
            picture = savePicture(QStringLiteral("designer"), designer);
            stepsRan = true;
            ModalDriver::clickOk(designer);
        });
    });
    modals.queue([&](QWidget *dialog) { nameField(dialog, QStringLiteral("Shelf mark")); });
    modals.queue([&](QWidget *dialog) { nameField(dialog, QStringLiteral("Back cover")); });
    const int requests = sentViewRequestCount(window()->controller());
    customize->trigger();
    QVERIFY(!modals.timedOut());
    QVERIFY(stepsRan);
    QTRY_VERIFY_WITH_TIMEOUT(sentViewRequestCount(window()->controller()) > requests, 30000);
    QVERIFY2(!picture.isEmpty(), "the designer was not pictured");
    // The pull of the grid (20 pixels) places it on its lines.
    const QString moves = QStringLiteral("placed at (%1, %2), let go at (%3, %4), the press took %5")
                              .arg(placedAt.x())
                              .arg(placedAt.y())
                              .arg(movedTo.x())
                              .arg(movedTo.y())
                              .arg(grabbedBy);
    QVERIFY2(movedTo != placedAt, qPrintable(QStringLiteral("the field did not follow the mouse: ") + moves));
    QVERIFY2(movedTo.x() % 20 == 0 && movedTo.y() % 20 == 0, qPrintable(QStringLiteral("off the grid: ") + moves));
    QVERIFY2(sized, "the field's corner handle did not size it");
    QVERIFY2(afterUndo != movedTo, "undo in the designer did not take the move back");
    QCOMPARE(afterRedo, movedTo);
    setDesignerMode(false);

    const QStringList columns = columnsOf(database(), QStringLiteral("book"));
    QVERIFY2(columns.contains(QStringLiteral("shelf_mark TEXT")), qPrintable(columns.join(", ")));
    QVERIFY2(columns.contains(QStringLiteral("back_cover INTEGER")), qPrintable(columns.join(", ")));
    QCOMPARE(rowsOf(database(), QStringLiteral("book"), kept), valuesBefore);
    QCOMPARE(scalar(database(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // The card shows both, and keeps what is typed into the new text field.
    CardCollectionWidget *card = openCard(QStringLiteral("Book 001"));
    QVERIFY(card);
    auto *shelf = field<FieldStringWidget>(card, QStringLiteral("shelf_mark"));
    QVERIFY2(shelf && shelf->isVisible(), "the card does not show the new text field");
    QVERIFY2(field<FieldImageWidget>(card, QStringLiteral("back_cover")), "the card lacks the new picture field");
    shelf->lineEdit()->setFocus();
    QTest::keyClicks(shelf->lineEdit(), QStringLiteral("B-12"));
    savePicture(QStringLiteral("designer-card"), card);
    QVERIFY(closeCard(card, true));
    QCOMPARE(scalar(database(), QStringLiteral("SELECT shelf_mark FROM book WHERE title = 'Book 001'")).toString(),
             QStringLiteral("B-12"));
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 2: a driver configured in the settings (its keys go to the keyring, the settings file
// keeps a reference), a search by keywords and a bar code typed as a scanner types it, the
// results imported with their picture.
void TestFirstWeek::onlineSearchImportsBooks()
{
    QVERIFY2(!qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty(), "run through with-keyring.sh");
    LoopbackHttpServer amazon;
    LoopbackHttpServer site;
    QVERIFY(LoopbackHttpServer::trustCertificate(QStringLiteral("loopback")));
    QVERIFY(amazon.listenEncrypted(QStringLiteral("loopback")) && site.listen());
    const QByteArray services = "[Amazon]\nMessageNamespaceBase=https://ecs.service.test\n"
                                "SecurityNamespaceBase=https://security.service.test/\n"
                                "SoapActionBase=https://soap.service.test\nHosts\\225=" +
                                amazon.hostAndPort().toLatin1() + "\nHosts\\74=" + amazon.hostAndPort().toLatin1() +
                                "\n";
    const QString servicesFile = m_home->writeFile(QStringLiteral("search_services.ini"), services);
    SearchServiceConfiguration::setFilePath(servicesFile);
    QByteArray reply = TestSupport::readData(QStringLiteral("search_engine/amazon/reply-book.xml"));
    reply.replace("https://images.service.test", "http://" + site.hostAndPort().toLatin1());
    amazon.route(QStringLiteral("/onca/soap"), LoopbackHttpServer::content(reply, "text/xml"));
    QImage cover(60, 90, QImage::Format_RGB32);
    cover.fill(Qt::darkYellow);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    cover.save(&buffer, "JPG", 90);
    site.route(QStringLiteral("/I/51dune+.jpg"), LoopbackHttpServer::content(jpeg, "image/jpeg"));
    site.route(QStringLiteral("/I/51dune%2B.jpg"), LoopbackHttpServer::content(jpeg, "image/jpeg"));

    // The driver's keys typed into its editor, from the settings' import page.
    ModalDriver modals(30000);
    bool listed = false;
    modals.queue([&listed](QWidget *dialog) {
        auto *settings = qobject_cast<UISettings *>(dialog);
        QVERIFY(settings);
        settings->aImport->trigger();
        QListWidget *drivers = settings->sbpwEditor->list();
        for (int row = 0; row < drivers->count(); ++row) {
            QListWidgetItem *item = drivers->item(row);
            if (!item->text().contains(QLatin1String("Amazon")))
                continue;
            listed = true;
            const QRect place = drivers->visualItemRect(item);
            QTest::mouseClick(drivers->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
            if (item->checkState() != Qt::Checked)
                item->setCheckState(Qt::Checked);
            // From the settings' loop: the editor runs one of its own.
            QTimer::singleShot(0, drivers, [drivers, place] {
                QTest::mouseDClick(drivers->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
            });
            return;
        }
    });
    modals.queue([](QWidget *dialog) {
        auto *key = dialog->findChild<QLineEdit *>(QStringLiteral("leKey"));
        auto *secret = dialog->findChild<QLineEdit *>(QStringLiteral("leSecretKey"));
        auto *account = dialog->findChild<QLineEdit *>(QStringLiteral("leAccountId"));
        QVERIFY2(key && secret && account, dialog->metaObject()->className());
        QTest::keyClicks(key, QStringLiteral("AKIDFIRSTWEEK"));
        QTest::keyClicks(secret, QStringLiteral("first-week-secret"));
        QTest::keyClicks(account, QStringLiteral("1234-5678-9012"));
        ModalDriver::clickOk(dialog);
    });
    modals.queue([](QWidget *dialog) {
        auto *settings = qobject_cast<UISettings *>(dialog);
        QVERIFY(settings);
        QTest::mouseClick(settings->dbbButtons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    menuEntryWithRole(QAction::PreferencesRole)->trigger();
    QVERIFY2(listed, "the settings do not list the Amazon driver for a book collection");
    QVERIFY(!modals.timedOut());
    QVERIFY(ApplicationSettings::instance()->save());
    const QByteArray stored = [] {
        QFile file(ApplicationSettings::instance()->settingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY2(!stored.isEmpty(), "no settings file");
    QVERIFY2(!stored.contains("first-week-secret") && !stored.contains("AKIDFIRSTWEEK"),
             "the settings file holds the driver's keys in clear");
    QVERIFY2(stored.contains("keyring:"), "the settings file keeps no reference to the keyring");

    // A bar code typed into the main window as fast as a scanner types it.
    const QString code = QStringLiteral("9782266233200");
    ulong stamp = 1000;
    for (const QChar c : code) {
        stamp += 12;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        press.setTimestamp(stamp);
        QCoreApplication::sendEvent(window(), &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    enter.setTimestamp(stamp + 12);
    QCoreApplication::sendEvent(window(), &enter);
    WebImportWidget *web = nullptr;
    const auto webWindow = [&web, this] {
        WebImportWindowInterface *made = window()->controller()->webImportWindow();
        web = made ? qobject_cast<WebImportWidget *>(made->widget()) : nullptr;
        return web && web->isVisible();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(webWindow(), "a scanned bar code opened no web import window", 20000);
    web->resize(1100, 680);
    // The code is the ISBN of two editions: both are offered.
    QTRY_VERIFY2_WITH_TIMEOUT(web->resultModel()->rowCount() == 2,
                              qPrintable(QStringLiteral("the scanned code found nothing (%1 requests): %2 %3")
                                             .arg(amazon.requestCount())
                                             .arg(web->errorText(), web->statusText())),
                              20000);
    bool lookedUp = false;
    for (const LoopbackHttpServer::Request &request : amazon.received())
        lookedUp = lookedUp || (request.body.contains("ItemLookup") && request.body.contains(code.toLatin1()));
    QVERIFY2(lookedUp, "the scanned code was not looked up");

    // A search by keywords, its two results imported.
    const int driver = web->backendCombo()->findData(1);
    QVERIFY2(driver >= 0, "the web import window does not offer the configured driver");
    web->backendCombo()->setCurrentIndex(driver);
    web->keywordEdit()->clear();
    QTest::keyClicks(web->keywordEdit(), QStringLiteral("dune"));
    QTest::mouseClick(web->searchButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(web->resultModel()->rowCount() >= 2, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!web->resultModel()->picture(0).isNull(), 20000);
    web->resultList()->selectionModel()->clearSelection();
    for (int row : {0, 1})
        web->resultList()->selectionModel()->select(
            web->shownResults()->mapFromSource(web->resultModel()->index(row, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(web->addButton(), Qt::LeftButton);
    QCOMPARE(web->importList()->topLevelItemCount(), 2);
    savePicture(QStringLiteral("webimport"), web);
    const qint64 books = liveBooks();
    const qint64 lastId = scalar(database(), QStringLiteral("SELECT max(id) FROM book")).toLongLong();
    QSignalSpy finished(web, &WebImportWidget::importFinished);
    QTest::mouseClick(web->importButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(liveBooks(), books + 2);
    QCOMPARE(scalar(database(), QStringLiteral("SELECT count(*) FROM book WHERE title = 'Dune'")).toInt(), 1);
    // The picture of the first result is the collection's cover of its record.
    QSqlQuery made(database());
    QVERIFY(made.exec(QStringLiteral("SELECT id FROM book WHERE id > %1 AND title = 'Dune' ORDER BY id").arg(lastId)));
    QVERIFY(made.next());
    const QImage imported(
        window()->space()->dbFactory()->recordImagePath(QStringLiteral("book"), made.value(0).toLongLong()));
    QVERIFY2(!imported.isNull(), "the imported record has no cover");
    window()->controller()->closeWebImportAndCard();
    // One undo takes the whole import back: the steps that follow work on the first hour's books.
    QAction *undo = nullptr;
    for (QAction *title : window()->menuBar()->actions())
        if (title->menu() && title->text() == QLatin1String("Edition"))
            for (QAction *action : title->menu()->actions())
                if (QKeySequence::keyBindings(QKeySequence::Undo).contains(action->shortcut()))
                    undo = action;
    QVERIFY(undo && undo->isEnabled());
    undo->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(liveBooks(), books, 10000);
    SearchServiceConfiguration::setFilePath(QString());
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 3: the statistics page counts what the database holds; a distribution of the authors
// added in designer mode shows each author's count.
void TestFirstWeek::statisticsCountTheRecords()
{
    ActionItem *statistics = nullptr;
    for (ActionItem *item : window()->findChildren<ActionItem *>())
        if (item->actionElement() && item->actionElement()->guiId() == QLatin1String("statistics"))
            statistics = item;
    QVERIFY2(statistics && statistics->isVisible(), "the panel shows no statistics entry");
    QTest::mouseClick(statistics, Qt::LeftButton, Qt::NoModifier, statistics->rect().center());
    GlobalViewPanel *global = window()->controller()->globalViewPanelWidget();
    QTRY_VERIFY_WITH_TIMEOUT(global && global->isStatisticsMode(), 10000);
    auto *page = qobject_cast<ViewStatistics *>(global->statisticsPage()->widget());
    QVERIFY(page);
    QTRY_VERIFY(page->isVisible());
    const auto counters = [page] {
        QStringList texts;
        for (DynComponentWidget *component : page->components())
            if (auto *counter = qobject_cast<StatCounterContentWidget *>(component))
                for (int row = 0; row < counter->table()->rowCount(); ++row)
                    if (counter->table()->item(row, 0) && counter->table()->item(row, 1))
                        texts << counter->table()->item(row, 1)->text();
        return texts;
    };
    const QString books = QString::number(liveBooks());
    QTRY_VERIFY2_WITH_TIMEOUT(counters().contains(books),
                              qPrintable(QStringLiteral("the counters read %1 where the collection holds %2 books")
                                             .arg(counters().join(QLatin1String(", ")), books)),
                              20000);

    setDesignerMode(true);
    QTRY_VERIFY(page->addDistributionButton()->isVisible());
    QTest::mouseClick(page->addDistributionButton(), Qt::LeftButton);
    auto *distribution = qobject_cast<StatContentWidget *>(page->components().last());
    QVERIFY2(distribution, "the add button made no distribution");
    ModalDriver modals;
    bool chosen = false;
    modals.queue([&chosen](QWidget *dialog) {
        auto *fields = dialog->findChild<QComboBox *>(QStringLiteral("cb_field_repartition"));
        QVERIFY(fields);
        const int authors = fields->findData(QStringLiteral("authors"));
        QVERIFY2(authors >= 0, "the distribution's settings do not offer the authors");
        fields->setCurrentIndex(authors);
        emit fields->activated(authors);
        chosen = true;
        ModalDriver::clickOk(dialog);
    });
    QTest::mouseClick(distribution->settingsButton(), Qt::LeftButton);
    QVERIFY(chosen);
    QStringList expected;
    QSqlQuery grouped(database());
    QVERIFY(grouped.exec(QStringLiteral("SELECT authors, count(*) FROM book WHERE reserved_trash_tag IS NULL "
                                        "GROUP BY authors ORDER BY authors")));
    while (grouped.next())
        expected << grouped.value(0).toString() + QLatin1Char('=') + grouped.value(1).toString();
    const auto shares = [distribution] {
        QStringList texts;
        StatTableWidget *table = distribution->table();
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 1) && table->item(row, 2))
                texts << table->item(row, 1)->text() + QLatin1Char('=') + table->item(row, 2)->text();
        texts.sort();
        return texts;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shares(), expected, 20000);
    savePicture(QStringLiteral("statistics"));
    setDesignerMode(false);
    QCOMPARE(m_answers->messageTexts(), QStringList());
    window()->controller()->activatePanelItemById(QStringLiteral("all_records"));
    QTRY_VERIFY(global->isViewMode());
}

// Step 3, a filter edited: in designer mode the panel's "All records" opens in the filter
// editor, a condition on the authors is added, the panel counts and the list shows only the
// matching records; one undo takes the edit back.
void TestFirstWeek::filterEditedInTheEditor()
{
    const auto entry = [this] {
        ActionItem *found = nullptr;
        for (ActionItem *item : window()->findChildren<ActionItem *>())
            if (item->isVisible() && item->actionElement() &&
                item->actionElement()->guiId() == QLatin1String("all_records"))
                found = item;
        return found;
    };
    const int books = int(liveBooks());
    QTRY_VERIFY(entry() && entry()->counter() == books);
    const int herbert =
        scalar(database(), QStringLiteral("SELECT count(*) FROM book WHERE reserved_trash_tag IS NULL AND "
                                          "authors LIKE '%Herbert%'"))
            .toInt();
    QVERIFY(herbert > 0 && herbert < books);
    setDesignerMode(true);
    ModalDriver modals(30000);
    bool edited = false;
    modals.queue([&edited](QWidget *dialog) {
        auto *editor = dialog->findChild<DBFilteringWidget *>();
        QVERIFY2(editor, "the filter's dialog has no filter editor");
        QCOMPARE(editor->rows().size(), 0);
        QTest::mouseClick(editor->findChild<StylizedButton *>(QStringLiteral("bt_add_condition")), Qt::LeftButton);
        QCOMPARE(editor->rows().size(), 1);
        ConditionDBLineWidget *row = editor->rows().first();
        const int authors = row->fieldCombo()->findData(QStringLiteral("authors"));
        QVERIFY2(authors >= 0, "the filter editor does not offer the authors");
        row->fieldCombo()->setCurrentIndex(authors);
        emit row->fieldCombo()->activated(authors);
        const int contains = row->operatorCombo()->findData(int(DBAtomicCondition::Contains));
        QVERIFY2(contains >= 0, "a text field's condition offers no \"contains\"");
        row->operatorCombo()->setCurrentIndex(contains);
        emit row->operatorCombo()->activated(contains);
        QTRY_VERIFY(row->valueEditor() && row->valueEditor()->findChild<QLineEdit *>());
        QLineEdit *value = row->valueEditor()->findChild<QLineEdit *>();
        value->setFocus();
        QTest::keyClicks(value, QStringLiteral("Herbert"));
        edited = true;
        QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    ActionItem *all = entry();
    QTest::mouseDClick(all, Qt::LeftButton, Qt::NoModifier, all->rect().center());
    QVERIFY(!modals.timedOut());
    QVERIFY(edited);
    QCOMPARE(modals.seen().size(), 1);
    setDesignerMode(false);
    // The element is rebuilt by the edit: found again.
    QTRY_VERIFY2_WITH_TIMEOUT(entry() && entry()->counter() == herbert,
                              qPrintable(QStringLiteral("the panel counts %1 where %2 records match")
                                             .arg(entry() ? entry()->counter() : -1)
                                             .arg(herbert)),
                              20000);
    window()->controller()->activatePanelItemById(QStringLiteral("all_records"));
    const auto listShows = [this](int rows) {
        for (QTableView *table : window()->findChildren<QTableView *>())
            if (table->isVisible() && table->model() && table->model()->rowCount() == rows)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(listShows(herbert), 20000);
    savePicture(QStringLiteral("filter"));
    QAction *undo = nullptr;
    for (QAction *title : window()->menuBar()->actions())
        if (title->menu() && title->text() == QLatin1String("Edition"))
            for (QAction *action : title->menu()->actions())
                if (QKeySequence::keyBindings(QKeySequence::Undo).contains(action->shortcut()))
                    undo = action;
    QVERIFY(undo && undo->isEnabled());
    undo->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(entry() && entry()->counter() == books, 20000);
    QCOMPARE(m_answers->messageTexts(), QStringList());
}
