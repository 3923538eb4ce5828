// A user's first week with the program, in order, on the real main window started the way the
// program starts, after the first hour: a book collection with records and a cover, its mask
// customized, books found online and imported, its statistics read and a filter edited, its
// records exported (XML, CSV) and read back, other programs' files imported (a comics
// collection's Access database among them), published as a site to a folder and an FTP server,
// printed, backed up and restored after damage, the interface in another language and back and
// in a language translated by the user, the manual, the update check. Each step builds on the
// one before; the pictures a person looks at go into the build folder. The loopback services
// (HTTP, FTP, keyring) are the tests' own. The steps' sources follow the days: records, exchange,
// sharing, interface.
#ifndef FIRSTWEEK_H
#define FIRSTWEEK_H

#include "actionitem.h"
#include "applicationsettings.h"
#include "appversionmanager.h"
#include "bwlocalization.h"
#include "bwprintpreviewwindow.h"
#include "cardcollectiontoolbar.h"
#include "cardcollectionwidget.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "commonfieldwidget.h"
#include "conditiondblinewidget.h"
#include "dbatomiccondition.h"
#include "dbfactory.h"
#include "dbfilteringwidget.h"
#include "dialoganswerer.h"
#include "dyncomponentdata.h"
#include "dyncomponentwidget.h"
#include "excelfieldmappingmodel.h"
#include "excelimportthread.h"
#include "fieldimagewidget.h"
#include "fieldstringwidget.h"
#include "ftpsettings.h"
#include "ftptestserver.h"
#include "globalviewpanel.h"
#include "gui_actionitem.h"
#include "guiproxy.h"
#include "helpviewer.h"
#include "helpwindow.h"
#include "htmlexportsettings.h"
#include "importfixtures.h"
#include "loopbackhttpserver.h"
#include "mainwindow.h"
#include "mainwindowstatusbar.h"
#include "masklayoutwysiwygview.h"
#include "masklayoutwysiwygwidget.h"
#include "masklistfielditem.h"
#include "modaldriver.h"
#include "mouseinput.h"
#include "program.h"
#include "pseudolanguage.h"
#include "searchresultproxymodel.h"
#include "searchserviceconfiguration.h"
#include "searchwidgetmodel.h"
#include "startpagedriver.h"
#include "statcontentwidget.h"
#include "statcountercontentwidget.h"
#include "statcountertablewidget.h"
#include "stattablewidget.h"
#include "stylizedbutton.h"
#include "tarviskimportdialog.h"
#include "templatecollection.h"
#include "testsupport.h"
#include "thirdpartyimportdialog.h"
#include "thirdpartyimportthread.h"
#include "ui_helpwindow.h"
#include "ui_masklayoutwysiwygwidget.h"
#include "ui_welcomewidget.h"
#include "uibackupmanager.h"
#include "uiexcelimport.h"
#include "uisettings.h"
#include "uitarviskbackupmanager.h"
#include "uiupdate.h"
#include "urlregistry.h"
#include "viewstatistics.h"
#include "webimportwidget.h"
#include "webpublicationdialog.h"
#include "welcomewidget.h"
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwyghandleitem.h"
#include "xmlcollectionbuilder.h"
#include "xmlexportdialog.h"
#include "xmlexportsettings.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDirIterator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <memory>

// What the steps share: reading the database and the files, finding what is shown.
namespace FirstWeek
{

extern const QString collectionName;

// The records' values of a table, rows by id, each as "column=value" in column order.
QStringList rowsOf(QSqlDatabase db, const QString &table, const QStringList &columns);
QVariant scalar(QSqlDatabase db, const QString &sql);
QStringList columnsOf(QSqlDatabase db, const QString &table);
// Every file below the folder by its SHA-256, the database's journals aside.
QMap<QString, QByteArray> digests(const QString &folder);
// What differs between two sets of files, for a failure's message.
QString differences(const QMap<QString, QByteArray> &actual, const QMap<QString, QByteArray> &expected);
QString integrityOf(const QString &database);
// The book records of a database file, each as its values in column order, by id.
QStringList recordsOf(const QString &database);
CardCollectionWidget *shownCard();

template <class Widget> Widget *field(QWidget *card, const QString &code)
{
    for (Widget *widget : card->findChildren<Widget *>())
        if (widget->fieldCode() == code)
            return widget;
    return nullptr;
}

template <class Window> Window *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Stands in for the desktop's browser and file manager.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace FirstWeek

using namespace FirstWeek;

class TestFirstWeek : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void designerAddsFields();
    void onlineSearchImportsBooks();
    void statisticsCountTheRecords();
    void filterEditedInTheEditor();
    void exportedRecordsReadBack();
    void recordsExportedAsCsv();
    void otherProgramsFilesImported_data();
    void otherProgramsFilesImported();
    void excelWorkbookImported();
    void comicsDatabaseImported();
    void siteToAFolderAndToFtp();
    void printedListAndPreview();
    void backupRestoresTheDamagedCollection();
    void languageSwitchedAndBack();
    void interfaceTextsTranslated();
    void manualTopicLinkAndSearch();
    void updateCheckedAgainstTheList();

private:
    QAction *menuEntry(const QString &menu, const QString &text) const;
    QAction *menuEntryWithRole(QAction::MenuRole role) const;
    bool openFromStartPage(const QString &name);
    // Opens the card of the record with that title from the tool bar, in edit mode.
    CardCollectionWidget *openCard(const QString &title);
    bool closeCard(CardCollectionWidget *card, bool save);
    void setDesignerMode(bool on);
    void switchLanguage(const QString &code);
    void importWithReader(const QString &reader, const QString &source, bool *imported, QStringList *offered,
                          const QString &picture = QString());
    // The main window's picture or that widget's, in the build folder; its path.
    QString savePicture(const QString &name, QWidget *widget = nullptr);
    QSqlDatabase database() const { return window()->space()->dbFactory()->database(); }
    qint64 liveBooks() const
    {
        return scalar(database(), QStringLiteral("SELECT count(*) FROM book WHERE reserved_trash_tag IS NULL"))
            .toLongLong();
    }
    MainWindow *window() const { return m_program ? m_program->window() : nullptr; }

    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<DialogAnswerer> m_answers;
    std::unique_ptr<Program> m_program;
    QString m_cover;
    QString m_folder;
};

#endif // FIRSTWEEK_H
