#ifndef BENCHVIEWSETUP_H
#define BENCHVIEWSETUP_H

#include "benchcollection.h"
#include "collectionwidget.h"
#include "dbrequestinfo.h"
#include "itemsmanager.h"
#include "quickscenes.h"
#include "sqlengine.h"
#include "sqlmodel.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewpanelcontext.h"
#include "viewsplitterdisplaydata.h"

#include <QDir>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <memory>

// Drawing off screen, unless the caller chose a platform; the views' loading spinner and the
// windows drawn as the program's main has them drawn. Before the application object is made.
inline void useOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuickScenes::drawInSoftware();
}

inline QString benchDatabasePath(const QString &datas)
{
    return datas + QLatin1String("db.sqlite3");
}

// The generated collection file and its covers in the folder `datas`: the number of covers,
// or -1 with the error printed.
inline int writeCollectionWithCovers(const BenchCollection &collection, const QString &datas, int records)
{
    QDir().mkpath(datas);
    const QString path = benchDatabasePath(datas);
    QString error;
    int covers = -1;
    if (collection.write(path, records, &error))
        covers = collection.writeCovers(path, datas, 48, &error);
    if (covers < 0)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return covers;
}

// A generated collection of `records` with covers in a folder of its own; covers is -1 (the
// error printed) when it could not be written.
struct BenchCollectionFolder {
    explicit BenchCollectionFolder(int records)
        : datas(folder.path() + QLatin1String("/datas/")), path(benchDatabasePath(datas))
    {
        covers = writeCollectionWithCovers(collection, datas, records);
    }

    QTemporaryDir folder;
    QString datas;
    QString path;
    BenchCollection collection;
    int covers = -1;
};

// The query thread on the collection file, connected; false with the error printed.
inline bool startQueryThread(SQLEngine &engine, const char *connectionName, const QString &path)
{
    SQLEngineInformations informations;
    informations.connectionName = QString::fromLatin1(connectionName);
    informations.databaseName = path;
    informations.revision = 0;
    engine.setInformations(informations);
    engine.start();
    if (!engine.waitForConnection(5000)) {
        std::fprintf(stderr, "The query thread did not connect\n");
        return false;
    }
    return true;
}

// One panel with one view set of one view, as the collection widget builds it, in a shown
// window; with ViewDisplayData::NoView, the model and its items manager alone. A grouped set groups
// by the collection's creator.
struct BenchPanel {
    BenchPanel(SQLEngine *engine, const BenchCollection &collection, int viewType, bool grouped, const QSize &size)
    {
        context.model = new SQLModel(engine);
        collection.describeView(context.model->requestInfo());
        context.itemsManager = new ItemsManager(context.model);
        context.requestInfo = new DBRequestInfo;
        collection.describeView(*context.requestInfo);
        if (grouped)
            context.requestInfo->setCategoryColumnIndexes({BenchCollection::Creator});
        if (viewType == ViewDisplayData::NoView)
            return;
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        widget = new CollectionWidget(&context, window.get());
        context.collectionWidget = widget;
        layout->addWidget(widget);
        ViewDisplayDataSet *set = state.addViewDisplayDataSet();
        set->setGrouped(grouped);
        set->viewDisplayData(viewType, true);
        widget->buildViews(&state, &context);
        window->show();
    }
    ~BenchPanel()
    {
        window.reset();
        delete context.requestInfo;
        delete context.model;
    }
    BenchPanel(const BenchPanel &) = delete;
    BenchPanel &operator=(const BenchPanel &) = delete;

    // The set's view, of the class asked for.
    template <class View> View *firstView() const
    {
        return widget && !widget->views().isEmpty() ? qobject_cast<View *>(widget->views().first()) : nullptr;
    }

    ViewPanelContext context;
    ViewSplitterDisplayData state;
    std::unique_ptr<QWidget> window;
    CollectionWidget *widget = nullptr;
};

#endif // BENCHVIEWSETUP_H
