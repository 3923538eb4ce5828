#ifndef WORKSPACEFIXTURE_H
#define WORKSPACEFIXTURE_H

#include "collectionspacedata.h"
#include "gui_actionfilter.h"
#include "gui_actiongraphicsview.h"
#include "gui_collection.h"
#include "gui_splitter.h"
#include "gui_viewpanel.h"
#include "masklayoutdata.h"
#include "masklayoutfieldstringdata.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

// Collection folders made the way the program writes them, and snapshots of their files.
namespace WorkspaceFixture
{

// A layout of a splitter holding a panel with one saved filter (its picture a file of
// "ui_images/") and the view panel.
inline void fillLayout(GUI_collection *layout, const QString &filterPicture = QStringLiteral("used.png"))
{
    auto *panel = new GUI_actionGraphicsView;
    panel->setGuiId(QStringLiteral("panel"));
    auto *filter = new GUI_actionFilter;
    filter->setGuiId(QStringLiteral("all"));
    filter->pixmap = filterPicture;
    panel->appendItem(filter);
    layout->centralPanel()->setGuiId(QStringLiteral("split"));
    layout->toolbarPanel()->setGuiId(QStringLiteral("toolbar"));
    layout->centralPanel()->addPanel(panel);
    auto *views = new GUI_viewPanel;
    views->setGuiId(QStringLiteral("views"));
    layout->centralPanel()->addPanel(views);
    layout->setCurrentGuiElementId(QStringLiteral("all"));
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A collection folder in the spaces folder: "interface.xml" with a layout (unless bare), a
// mask "books" with one text field, and no database yet.
inline QString makeCollection(const QString &spaces, const QString &name, bool withLayout = true, int limit = -1)
{
    const QString folder = spaces + name + QLatin1Char('/');
    CollectionSpaceData data;
    data.reset();
    if (withLayout)
        fillLayout(data.layout());
    data.database()->sqlRequestLimit = limit;
    data.setUuid(QStringLiteral("{00000000-0000-0000-0000-00000000000%1}").arg(name.size() % 10));
    data.setCreationDate(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    if (!data.saveFile(folder + QStringLiteral("interface.xml")))
        return QString();
    MaskLayoutData mask;
    mask.setName(QStringLiteral("books"));
    auto *item = new MaskLayoutFieldStringData;
    item->setFieldCode(QStringLiteral("title"));
    item->setPlacement(0);
    mask.appendItem(item);
    if (!mask.saveToFolder(folder + QStringLiteral("mask/")))
        return QString();
    return folder;
}

// Every file below the folder with its bytes.
inline QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

} // namespace WorkspaceFixture

#endif // WORKSPACEFIXTURE_H
