#ifndef HELPWINDOW_H
#define HELPWINDOW_H

#include "ui_helpwindow.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QUrl>

class QHelpEngine;
class QModelIndex;
class QHelpContentItem;

// The dialog in which the user reads the manual: a help engine on one collection file, its
// contents, index and search tabs on the left, the page view with a find bar and topic
// buttons on the right. One window serves the application (instance()); the launcher also
// builds short-lived modal ones on a single topic, each with an engine of its own.
class HelpWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HelpWindow(const QString &collectionFile, QWidget *parent = nullptr);
    ~HelpWindow() override;

    // The single window: the first call creates it, later ones return it and ignore their
    // arguments. It lives until someone deletes it.
    static HelpWindow *instance(const QString &collectionFile, QWidget *parent);
    static bool hasInstance();
    // The single window, or null.
    static HelpWindow *existingInstance();
    // Shows the topic's page in the single window's minimal view; false without that window.
    static bool showTopic(const QString &alias);

    // aCompile is visible exactly when the folder exists (tested here, once).
    void setSourcePath(const QString &path);
    QString sourcePath() const { return m_sourcePath; }
    // Created with its parents when missing.
    void setOutputPath(const QString &path);
    QString outputPath() const { return m_outputPath; }
    // The program that compiles the help files and the collection: the toolkit's own
    // qhelpgenerator, never one from the manual's folder.
    void setGeneratorProgram(const QString &program) { m_generatorProgram = program; }
    QString generatorProgram() const { return m_generatorProgram; }

    QString currentFilter() const;
    void setCurrentFilter(const QString &filter);
    QStringList customFilters() const;

    QByteArray saveSplitterState() const;
    bool restoreSplitterState(const QByteArray &state);

    bool isFullView() const { return m_fullView; }
    QHelpEngine *helpEngine() const { return m_helpEngine; }
    QUrl pendingUrl() const { return m_pendingUrl; }
    // The page view and the form, for the launcher and for tests that drive the window.
    HelpViewer *viewer() const { return ui.hvHelp; }
    const Ui_HelpWindow &form() const { return ui; }

    QUrl homeUrl() const;
    // The shown page's contents entry has a parent entry with a page.
    bool hasParentNode() const;

public slots:
    void setCollectionFile(const QString &collectionFile);
    void showMinimalHelp(const QUrl &url);
    void showHelp(const QUrl &url);
    void setSource(const QUrl &url);
    void showHome();
    void setFullView(bool fullView);
    void goToParentNode();

signals:
    void aboutToShow(bool firstShow);
    void aboutToHide();
    // The compile command ended; on success the window shows the new collection.
    void compileFinished(bool ok);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

protected slots:
    bool findInWebPage(const QString &ttf, bool forward);
    void findNext();
    void findPrevious();
    void findCurrentText(const QString &text);
    void internal_contentsCreated();
    void internal_search();
    void internal_searchingFinished(int hits);
    void internal_searchingStarted();
    void internal_contentWidget_pressed(const QModelIndex &index);
    void internal_indexWidget_linksActivated(const QMap<QString, QUrl> &links, const QString &keyword);
    void on_aPrint_triggered();
    void on_aFind_triggered();
    void on_aCompile_triggered();
    void on_hvHelp_sourceChanged(const QUrl &url);
    void on_pbPreviousTopic_clicked();
    void on_pbNextTopic_clicked();

private:
    QWidget *createContentsTab();
    QWidget *createIndexTab();
    QWidget *createSearchTab();
    void retranslate();
    void adjustViewGeometry();
    void updateTopicButtons();
    void findWithFeedback(const QString &text, bool forward);
    // Adds the page's "up" link to its parent topic, or drops it on pages without one.
    void updateParentLink(const QUrl &page);
    QHelpContentItem *contentItem(const QModelIndex &index) const;
    // The entry's page address; empty for an entry without a page (the engine gives those
    // the help file's folder).
    QUrl pageOf(const QModelIndex &index) const;
    QModelIndex parentEntry(const QUrl &page) const;
    void stepTopic(int delta);
    bool contentsBeingCreated() const;
    bool compileManual();

    Ui_HelpWindow ui;
    QHelpEngine *m_helpEngine = nullptr;
    QWidget *m_contentsTab = nullptr;
    QWidget *m_indexTab = nullptr;
    QWidget *m_searchTab = nullptr;
    bool m_fullView = true;
    bool m_firstShow = true;
    QUrl m_pendingUrl;
    // From the contents' rebuild start, as the window hears of it, to their arrival: the engine's
    // thread can end before its end reaches the model, and a page shown between would miss them.
    bool m_contentsPending = false;
    QString m_sourcePath;
    QString m_outputPath;
    bool m_searching = false;
    // The words of the last search asked for, run again in a new interface language.
    QString m_lastSearch;
    bool m_compiling = false;
    QString m_generatorProgram;

    static QPointer<HelpWindow> s_instance;
};

#endif // HELPWINDOW_H
