// The interface in another language and back, and the manual.
#include "firstweek.h"

// The interface language chosen on the settings' languages page, and OK.
void TestFirstWeek::switchLanguage(const QString &code)
{
    ModalDriver modals(30000);
    bool offered = false;
    QStringList languages;
    modals.queue([&offered, &languages, code](QWidget *dialog) {
        auto *settings = qobject_cast<UISettings *>(dialog);
        QVERIFY(settings);
        settings->aLanguages->trigger();
        for (int i = 0; i < settings->cbApplicationLanguages->count(); ++i)
            languages << settings->cbApplicationLanguages->itemData(i).toString();
        const int index = settings->cbApplicationLanguages->findData(code);
        offered = index >= 0;
        if (offered) {
            settings->cbApplicationLanguages->setCurrentIndex(index);
            emit settings->cbApplicationLanguages->activated(index);
        }
        // Clicked once laid out: a button not yet sized takes no click.
        QPushButton *ok = settings->dbbButtons->button(QDialogButtonBox::Ok);
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        QTRY_VERIFY(ok->isVisible() && !ok->rect().isEmpty());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QAction *preferences = menuEntryWithRole(QAction::PreferencesRole);
    QVERIFY(preferences);
    preferences->trigger();
    QVERIFY2(offered, qPrintable(QStringLiteral("the settings do not offer the language %1 among: %2")
                                     .arg(code, languages.join(QLatin1String(", ")))));
    QVERIFY2(!modals.timedOut(), qPrintable(QStringLiteral("the settings did not close on OK after choosing %1: %2")
                                                .arg(code, m_answers->messageTexts().join(QLatin1String(" | ")))));
}

// Step 8: another interface language chosen in the settings, every open window in it, and back.
void TestFirstWeek::languageSwitchedAndBack()
{
    // A second window open meanwhile: the undo history.
    QAction *history = menuEntry(QStringLiteral("View"), QStringLiteral("Show undo history"));
    QVERIFY(history);
    history->trigger();
    QWidget *undo = nullptr;
    QTRY_VERIFY([&undo] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->inherits("UndoDialog"))
                undo = widget;
        return undo != nullptr;
    }());
    // What each shows, read the way a user reads it: window titles, menus, buttons with their
    // tips, labels.
    const auto shown = [this, undo] {
        QStringList texts;
        for (QWidget *top : {static_cast<QWidget *>(window()), undo}) {
            texts << top->windowTitle();
            for (QWidget *widget : top->findChildren<QWidget *>()) {
                if (!widget->isVisible())
                    continue;
                if (auto *button = qobject_cast<QAbstractButton *>(widget))
                    texts << button->text() << button->toolTip();
                else if (auto *label = qobject_cast<QLabel *>(widget))
                    texts << label->text();
            }
        }
        for (QAction *title : window()->menuBar()->actions()) {
            if (!title->isVisible() || !title->menu())
                continue;
            texts << title->text();
            for (QAction *entry : title->menu()->actions())
                if (entry->isVisible() && !entry->isSeparator())
                    texts << entry->text();
        }
        texts.removeAll(QString());
        return texts;
    };
    // The pseudo language translates every text into itself behind a marker, so a text the
    // switch leaves behind shows; it is installed beside the shipped catalogues and offered by
    // the settings as any language is.
    ApplicationSettings *settings = ApplicationSettings::instance();
    const QStringList folders{settings->dataFolderPath() + QStringLiteral("languages"),
                              QStringLiteral(PSEUDO_CATALOGUE_DIR)};
    BwLocalization::setAvailableLanguages({QStringLiteral("en"), QStringLiteral("fr"), PseudoLanguage::code()});
    BwLocalization::setTranslationFolders(folders);
    QVERIFY(BwLocalization::loadTranslators(folders, {QStringLiteral("tarvisk")}));
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("en")));
    const auto marked = [&shown] {
        QStringList texts = shown();
        texts.erase(std::remove_if(texts.begin(), texts.end(),
                                   [](const QString &text) { return !text.contains(PseudoLanguage::marker()); }),
                    texts.end());
        return texts;
    };
    const QStringList english = shown();
    QVERIFY(english.contains(QStringLiteral("File")));
    // The status bar's count, drawn rather than a label; its number follows the view.
    auto *bar = window()->findChild<MainWindowStatusBar *>();
    QVERIFY(bar);
    const QRegularExpression count(QStringLiteral("^(%1)?\\d+( / \\d+)? element\\(s\\)")
                                       .arg(QRegularExpression::escape(PseudoLanguage::marker())));
    QVERIFY2(count.match(bar->itemsText()).hasMatch(), qPrintable(bar->itemsText()));
    QVERIFY(!bar->itemsText().contains(PseudoLanguage::marker()));
    QCOMPARE(marked(), QStringList());
    switchLanguage(PseudoLanguage::code());
    if (QTest::currentTestFailed())
        return;
    const QString file = PseudoLanguage::marker() + QStringLiteral("File");
    (void)QTest::qWaitFor([&shown, &file] { return shown().contains(file); }, 5000);
    const QStringList switched = shown();
    const QString switchedCount = bar->itemsText();
    savePicture(QStringLiteral("language"));
    // Back to English before anything is checked: the steps that follow read English.
    switchLanguage(QStringLiteral("en"));
    // Every text English showed that the catalogue knows shows the marker in both windows.
    QStringList kept;
    for (const QString &text : english)
        if (!switched.contains(text) && !switched.contains(PseudoLanguage::marker() + text))
            continue;
        else if (switched.contains(text) &&
                 BwLocalization::translateInLanguage("MainWindow", qPrintable(text), PseudoLanguage::code()) != text)
            kept << text;
    QVERIFY2(switched.contains(file),
             qPrintable(QStringLiteral("after the switch the windows show: ") + switched.join(QLatin1String(" | "))));
    QVERIFY2(switched.contains(PseudoLanguage::marker() + QStringLiteral("Undo redo history dialog")),
             "the undo history's window did not follow the switch");
    QVERIFY2(kept.isEmpty(), qPrintable(QStringLiteral("not retranslated: ") + kept.join(QLatin1String(" | "))));
    QVERIFY2(switchedCount.startsWith(PseudoLanguage::marker()) && count.match(switchedCount).hasMatch(),
             qPrintable(QStringLiteral("the status bar kept: ") + switchedCount));
    QTRY_VERIFY2(!bar->itemsText().contains(PseudoLanguage::marker()) && count.match(bar->itemsText()).hasMatch(),
                 qPrintable(QStringLiteral("back in English the status bar shows: ") + bar->itemsText()));
    QTRY_COMPARE(shown(), english);
    QCOMPARE(marked(), QStringList());
    undo->close();
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 9: the manual on its first topic, a link followed, a word found on the page.
void TestFirstWeek::manualTopicLinkAndSearch()
{
    QAction *help = menuEntry(QStringLiteral("Help"), QStringLiteral("Help Manual"));
    QVERIFY(help && help->isEnabled());
    help->trigger();
    HelpWindow *manual = HelpWindow::existingInstance();
    QVERIFY2(manual, "Help Manual opened no window");
    QVERIFY(QTest::qWaitForWindowExposed(manual));
    manual->resize(900, 640);
    QVERIFY(HelpWindow::showTopic(QStringLiteral("index")));
    HelpViewer *viewer = manual->viewer();
    QTRY_VERIFY2_WITH_TIMEOUT(viewer->toPlainText().contains(QLatin1String("Welcome to Tarvisk")),
                              qPrintable(viewer->toPlainText().left(200)), 10000);
    // A link of the page to another of the manual, clicked where it is written.
    QTextCursor link;
    QString target;
    for (QTextBlock block = viewer->document()->begin(); block.isValid() && target.isEmpty(); block = block.next())
        for (auto it = block.begin(); !it.atEnd() && target.isEmpty(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QString href = format.anchorHref();
            if (format.isAnchor() && !href.isEmpty() && !href.startsWith(QLatin1Char('#')) &&
                !href.contains(QLatin1String("://")) && !href.startsWith(QLatin1String("helpwindow:"))) {
                target = href;
                link = QTextCursor(viewer->document());
                link.setPosition(it.fragment().position() + 1);
            }
        }
    QVERIFY2(!target.isEmpty(), "the manual's first page links to no other page");
    const QUrl before = viewer->source();
    viewer->setTextCursor(link);
    viewer->ensureCursorVisible();
    const QPoint on = viewer->cursorRect(link).center();
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, Qt::NoModifier, on);
    QTRY_VERIFY2_WITH_TIMEOUT(
        viewer->source() != before && viewer->source().toString().contains(target.section(QLatin1Char('#'), 0, 0)),
        qPrintable(QStringLiteral("the link to %1 led to %2").arg(target, viewer->source().toString())), 10000);
    // A word of the page found by the find bar.
    const QString word = QStringLiteral("collection");
    QVERIFY2(viewer->toPlainText().contains(word, Qt::CaseInsensitive), "the linked page has no word to find");
    manual->form().aFind->trigger();
    QTRY_VERIFY(manual->form().leFind->isVisible());
    QTest::keyClicks(manual->form().leFind, word);
    QTRY_COMPARE(viewer->textCursor().selectedText().toLower(), word);
    savePicture(QStringLiteral("manual"), manual);
    manual->close();
}

// Step 8, a language of one's own: the interface texts exported from the settings' languages
// page for a language not shipped, a few translated in the file as a translator does, the file
// imported; the language is offered, chosen, and the main window speaks it; then back to
// English.
void TestFirstWeek::interfaceTextsTranslated()
{
    // The start-up's catalogues again, the pseudo language's put aside.
    ApplicationSettings *settings = ApplicationSettings::instance();
    const QStringList folders{settings->dataFolderPath() + QStringLiteral("languages"),
                              settings->translationsFolderPath()};
    BwLocalization::setTranslationFolders(folders);
    BwLocalization::setAvailableLanguages(BwLocalization::findLanguages(folders, QStringLiteral("tarvisk")));
    const QString code = QStringLiteral("de");
    const QString file = m_home->path() + QStringLiteral("/app_Tarvisk_en_de.csv");
    QByteArray exported;
    bool offered = false;
    QString chosen;
    // Its own driver, gone before the language is switched back.
    QStringList seen;
    {
        ModalDriver modals(60000);
        modals.queue([&](QWidget *dialog) {
            auto *preferences = qobject_cast<UISettings *>(dialog);
            QVERIFY(preferences);
            preferences->aLanguages->trigger();
            QVERIFY2(preferences->cbApplicationLanguages->findData(code) < 0, "German is offered before it is made");
            // From the settings' loop: the export asks for the pair of languages in dialogs of its own.
            QTimer::singleShot(0, preferences, [&, preferences] {
                m_answers->queueFile(file);
                QTest::mouseClick(preferences->bt_export_app_translation, Qt::LeftButton);
                QFile csv(file);
                if (csv.open(QIODevice::ReadOnly))
                    exported = csv.readAll();
                csv.close();
                // The translator's work, in the file: two texts of the main window's menus.
                QByteArray translated = exported;
                translated.replace("\n\"File\",\"\",\"\"\n", "\n\"File\",\"Datei\",\"\"\n");
                translated.replace("\n\"Help\",\"\",\"\"\n", "\n\"Help\",\"Hilfe\",\"\"\n");
                if (csv.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    csv.write(translated);
                csv.close();
                m_answers->queueFile(file);
                QTest::mouseClick(preferences->bt_import_app_translation, Qt::LeftButton);
                offered = preferences->cbApplicationLanguages->findData(code) >= 0;
                chosen = preferences->cbApplicationLanguages->currentData().toString();
                savePicture(QStringLiteral("language-imported"), preferences);
                QTest::mouseClick(preferences->dbbButtons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
        });
        // The pair: English to a language added from the chooser's "Add a language...".
        modals.queue([](QWidget *dialog) {
            auto *add = dialog->findChild<QPushButton *>(QStringLiteral("pbAddLanguage"));
            QVERIFY2(add, dialog->metaObject()->className());
            QTimer::singleShot(0, add, [add] { QTest::mouseClick(add, Qt::LeftButton); });
        });
        modals.queue([code](QWidget *dialog) {
            auto *list = dialog->findChild<QListWidget *>();
            QVERIFY(list);
            for (int row = 0; row < list->count(); ++row)
                if (list->item(row)->data(Qt::UserRole).toString() == code)
                    list->setCurrentRow(row);
            QVERIFY2(list->currentItem(), "German cannot be added");
            ModalDriver::clickOk(dialog);
        });
        modals.queue([code](QWidget *dialog) {
            for (const auto &[name, language] : {std::pair<const char *, QString>{"cbTSSource", QStringLiteral("en")},
                                                 std::pair<const char *, QString>{"cbTSTarget", code}}) {
                auto *combo = dialog->findChild<QComboBox *>(QLatin1String(name));
                QVERIFY(combo);
                const int index = combo->findData(language);
                QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 is not offered by %2").arg(language, name)));
                combo->setCurrentIndex(index);
            }
            ModalDriver::clickOk(dialog);
        });
        menuEntryWithRole(QAction::PreferencesRole)->trigger();
        QVERIFY(!modals.timedOut());
        seen = modals.seen();
    }
    const QStringList told = m_answers->messageTexts();
    m_answers->clear();
    QVERIFY2(seen.contains(QStringLiteral("BwLocalizationLanguageChooser")),
             qPrintable(seen.join(QLatin1String(", "))));
    QVERIFY2(exported.contains("\n\"File\",\"\",\"\"\n"),
             qPrintable(QStringLiteral("the exported file has no empty row for \"File\": ") +
                        told.join(QLatin1String(" | ")) + QString::fromUtf8(exported.left(400))));
    QVERIFY2(told.size() == 2, qPrintable(told.join(QLatin1String(" | "))));
    QVERIFY2(told.first().startsWith(QStringLiteral("Successfully exported the translations.")),
             qPrintable(told.first()));
    QCOMPARE(told.last(), QStringLiteral("Successfully imported the translations."));
    QVERIFY2(offered, "the imported language is not offered");
    QCOMPARE(chosen, code);
    QCOMPARE(BwLocalization::currentLanguage(), code);
    // The menus speak it once the change has reached them; the texts left untranslated keep
    // their English.
    const auto menus = [this] {
        QStringList titles;
        for (QAction *title : window()->menuBar()->actions())
            titles << title->text();
        return titles;
    };
    QTRY_VERIFY2(menus().contains(QStringLiteral("Datei")) && menus().contains(QStringLiteral("Hilfe")),
                 qPrintable(menus().join(QLatin1String(" | "))));
    QVERIFY2(menus().contains(QStringLiteral("View")), qPrintable(menus().join(QLatin1String(" | "))));
    savePicture(QStringLiteral("language-own"));
    switchLanguage(QStringLiteral("en"));
    QTRY_VERIFY2(menus().contains(QStringLiteral("File")) && menus().contains(QStringLiteral("Help")),
                 qPrintable(menus().join(QLatin1String(" | "))));
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

// Step 9, the update check from the Help menu against the published version list (here a
// loopback one, one version ahead of the installed one): the dialog offers the newer version
// with its change log, and Download sends the user to its page.
void TestFirstWeek::updateCheckedAgainstTheList()
{
    QTemporaryDir versions;
    QVERIFY(versions.isValid());
    // The list comes over TLS, and its download page is on the same server.
    LoopbackHttpServer server;
    QVERIFY(LoopbackHttpServer::trustCertificate(QStringLiteral("loopback")));
    QVERIFY(server.listenEncrypted(QStringLiteral("loopback")));
    const QString page = server.url(QStringLiteral("/get/1.3.0")).toString();
    const auto entry = [](const QString &number, const QString &address, const QString &edition = QString(),
                          const QString &os = QString()) {
        return QStringLiteral("<?xml version=\"1.0\"?><version><version_list><OBJECT><edition val=\"%3\"/>"
                              "<auto_notification val=\"false\"/><os val=\"%4\"/><number val=\"%1\"/>"
                              "<url val=\"%2\"/></OBJECT></version_list></version>")
            .arg(number, address, edition, os)
            .toUtf8();
    };
    {
        QFile installed(versions.filePath(QStringLiteral("version.xml")));
        QVERIFY(installed.open(QIODevice::WriteOnly));
        installed.write(
            entry(QStringLiteral("1.2.7"), page, QStringLiteral("premium_edition"), QStringLiteral("linux")));
    }
    AppVersionManager::setVersionFolder(versions.path());
    server.route(QStringLiteral("/resources/version.xml"),
                 LoopbackHttpServer::content(entry(QStringLiteral("1.3.0"), page), "text/xml"));
    server.route(QStringLiteral("/resources/changes_en.html"),
                 LoopbackHttpServer::content("<p>Shelves sorted by series</p><!-- changes marker -->", "text/html"));
    UrlRegistry::setUrl(QStringLiteral("version_xml"), server.url(QStringLiteral("/resources/version.xml")).toString());
    UrlRegistry::setUrl(QStringLiteral("change_log"),
                        server.url(QStringLiteral("/resources/changes_en.html")).toString());
    UrlCatcher browser;
    for (const char *scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "open");
    QString message;
    QString changes;
    bool downloadable = false;
    ModalDriver modals(30000);
    modals.queue([&](QWidget *dialog) {
        auto *update = qobject_cast<UIUpdate *>(dialog);
        QVERIFY2(update, dialog->metaObject()->className());
        QTRY_VERIFY_WITH_TIMEOUT(!update->isLoading(), 10000);
        message = update->form().lMessage->text();
        changes = update->form().teDetails->toPlainText();
        QPushButton *download = update->form().dbbButtons->button(QDialogButtonBox::Ok);
        downloadable = download->isEnabled();
        savePicture(QStringLiteral("update"), update);
        ModalDriver::clickOk(dialog);
    });
    QAction *check = menuEntry(QStringLiteral("Help"), QStringLiteral("Check app changes"));
    QVERIFY(check && check->isEnabled());
    check->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!modals.seen().isEmpty() || !m_answers->messageTexts().isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!window()->findChild<UIUpdate *>(), 20000);
    for (const char *scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    UrlRegistry::setUrl(QStringLiteral("version_xml"), QString());
    UrlRegistry::setUrl(QStringLiteral("change_log"), QString());
    AppVersionManager::setVersionFolder(QString());
    QVERIFY2(!modals.timedOut(), qPrintable(m_answers->messageTexts().join(QLatin1String(" | "))));
    QCOMPARE(modals.seen(), QStringList{"UIUpdate"});
    QVERIFY2(message.contains(QLatin1String("1.3.0")), qPrintable(message));
    QCOMPARE(changes, QStringLiteral("Shelves sorted by series"));
    QVERIFY(downloadable);
    QCOMPARE(server.requestCount(QStringLiteral("/resources/version.xml")), 1);
    QTRY_COMPARE(browser.urls.size(), 1);
    QCOMPARE(browser.urls.first().toString(), page);
    QCOMPARE(m_answers->messageTexts(), QStringList());
}
