/*
 * Builds a known collection for controller tests and offers checks on what the user interface
 * shows against what the database holds. The constructor edits the layout template on disk, so the
 * extra filters are there when openWithRecords() opens the collection and writes the records.
 * Tests then call showElements() to fill the view and selectRecords() to pick rows in it, in that
 * order, as selection works on the current model. Failures come back as false or as a list of
 * differences, so the calling test decides how to report them.
 */
#ifndef RECORDSFIXTURE_H
#define RECORDSFIXTURE_H

#include "actionitem.h"
#include "actionpanelwindowbuilder.h"
#include "collectionwidget.h"
#include "controllerfixture.h"
#include "dbfilterdata.h"
#include "dbrequestinfo.h"
#include "filtercounters.h"
#include "gui_taglist.h"
#include "sqlenginerecords.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

using RecordKey = QPair<QString, qint64>;
// Lets a list of keys travel in a QVariant. The alias is needed because the comma in
// QPair<QString, qint64> would split the macro's argument in two.
Q_DECLARE_METATYPE(QList<RecordKey>)

// The multimedia template with a second simple list ("wishlist", list 1), a counted filter
// on books only and one on the title "It's", and records in two masks, some in the lists.
class RecordsFixture : public ControllerFixture
{
public:
    // A constructor cannot return the result of the edit, so it is kept in m_extended and tested
    // by openWithRecords().
    RecordsFixture()
    {
        ActionPanelWindowBuilder::registerWidgetCreators();
        m_extended = extendLayout(home.spacesPath() + QStringLiteral("Multimedia/interface.xml"));
    }

    // Opens and writes the records: books Dune (both lists), Emma (wishlist), It's; videos
    // Alien (favourites), It's.
    bool openWithRecords()
    {
        // The order matters: if the template was not extended, the short circuit means open() is
        // not even tried.
        if (!m_extended || !open())
            return false;
        // The third book gets a title and nothing else. A video below has the same title, so one
        // title condition can match in two tables.
        books = addRecords(QStringLiteral("book"), {{{QStringLiteral("title"), QStringLiteral("Dune")},
                                                     {QStringLiteral("authors"), QStringLiteral("Herbert")},
                                                     {QStringLiteral("pages_number"), 612},
                                                     {QStringLiteral("reserved_tag_0"), 1},
                                                     {QStringLiteral("reserved_tag_1"), 1}},
                                                    {{QStringLiteral("title"), QStringLiteral("Emma")},
                                                     {QStringLiteral("authors"), QStringLiteral("Austen")},
                                                     {QStringLiteral("reserved_tag_1"), 1}},
                                                    {{QStringLiteral("title"), QStringLiteral("It's")}}});
        videos = addRecords(QStringLiteral("video"), {{{QStringLiteral("title"), QStringLiteral("Alien")},
                                                       {QStringLiteral("directors"), QStringLiteral("Scott")},
                                                       {QStringLiteral("reserved_tag_0"), 1}},
                                                      {{QStringLiteral("title"), QStringLiteral("It's")}}});
        if (books.size() != 3 || videos.size() != 2)
            return false;
        // Requested only after both masks have their records, so that the counts take them in.
        proxy->updateFilterCounters(QStringList(), false, false);
        return waitForCounts();
    }

    bool waitForCounts() const
    {
        // The wait keeps the event loop running and ends as soon as the counters are idle; after
        // 10 seconds it gives up and returns false.
        return QTest::qWaitFor([this]() { return !proxy->filterCounters()->isBusy(); }, 10000);
    }

    // Shows the elements together, as a Ctrl-click on each would, and waits for the rows.
    bool showElements(const QStringList &ids, int rows)
    {
        // Clears what an earlier call left selected, which would otherwise be combined with the
        // new ids.
        proxy->unselectAllPanelItems();
        for (const QString &id : ids)
            proxy->setPanelItemSelected(proxy->findGuiElement(id), true);
        // Sent once, after the whole selection is in place, so the rows belong to the combination
        // and not to each element in turn.
        proxy->sendViewRequest(true, QString());
        return waitForRows(rows);
    }

    // Selects the rows of these records in the current view.
    bool selectRecords(const QList<RecordKey> &records)
    {
        SQLModel *rows = model();
        ViewPanel *panel = viewPanel();
        if (!rows || !panel)
            return false;
        QPersistentModelIndexList selection;
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex index = rows->index(row, 0);
            const SQLEngineRecord *record = rows->recordAt(row);
            // Table and id are compared together because an id is unique only within its table:
            // book 1 and video 1 are different records. Rows without a record are skipped.
            if (record && records.contains(qMakePair(record->value(DBRequestInfo::tableColumn).toString(),
                                                     record->value(DBRequestInfo::idColumn).toLongLong())))
                selection.append(QPersistentModelIndex(index));
        }
        // Fails when a wanted record has no row in the view. A key given twice fails too, since a
        // row is added once: two keys, one index. The list must hold at least one key, as the
        // first index is used below.
        if (selection.size() != records.size())
            return false;
        panel->collectionWidget()->setSelection(selection, selection.first(), QAbstractItemView::EnsureVisible);
        // Read back through the proxy, which confirms that the selection reached the controller
        // and not just the widget.
        return proxy->selectedRecords().size() == records.size();
    }

    // Every row of the record tables, by table and id, without the columns an update stamps.
    QMap<QString, QMap<QString, QVariant>> state() const
    {
        QMap<QString, QMap<QString, QVariant>> rows;
        for (const QString &table : db()->tableFactory()->tableNames()) {
            QSqlQuery query(db()->database());
            if (!query.exec(QStringLiteral("SELECT * FROM ") + table))
                continue;
            while (query.next()) {
                const QSqlRecord record = query.record();
                QMap<QString, QVariant> values;
                for (int i = 0; i < record.count(); ++i)
                    values.insert(record.fieldName(i), record.value(i));
                // These two columns change with an update even if the user's data ends up the
                // same, so keeping them would make two snapshots differ.
                values.remove(QStringLiteral("reserved_date_last_modification"));
                values.remove(QStringLiteral("reserved_modified_id"));
                // The key joins table and id, for example book/3, so rows with equal ids in
                // different tables do not overwrite each other.
                rows.insert(table + QLatin1Char('/') + values.value(QStringLiteral("id")).toString(), values);
            }
        }
        return rows;
    }

    // Each counted element's number on screen against a COUNT of its filter now; empty when
    // all agree, else what differs.
    QStringList countersDisagreeing() const
    {
        QStringList wrong;
        for (GUI_actionFilter *filter : layout()->findActionFilters()) {
            if (!filter->has_counter)
                continue;
            auto *item = qobject_cast<ActionItem *>(proxy->actionPanelViewFor(filter));
            const qint64 counted = scalar(filter->filter.countSql(db()->tableFactory())).toLongLong();
            // A filter without an ActionItem counts as a disagreement and is reported as shown -2.
            if (!item || item->counter() != counted)
                wrong.append(QStringLiteral("%1: shown %2, counted %3")
                                 .arg(filter->guiId())
                                 .arg(item ? item->counter() : -2)
                                 .arg(counted));
        }
        return wrong;
    }

    // The results of addRecords() for each mask, empty until openWithRecords() has run.
    QList<qint64> books;
    QList<qint64> videos;

private:
    static QString filterXml(const QString &id, const QString &tables, const QString &conditions,
                             const QString &className = QStringLiteral("GUI_actionFilter"),
                             const QString &extra = QString())
    {
        // All five strings go into a single arg() call, so a percent sign inside the conditions is
        // not taken for a placeholder. The id serves twice, as gui_id and as the English label.
        return QStringLiteral("<OBJECT class=\"%1\"><gui_id val=\"%2\"/>"
                              "<pixmap val=\":/filters/simple-list.png\"/>"
                              "<label class=\"GuiLocalizedSring\"><loc_string val=\"en@%2\"/></label>"
                              "<has_counter val=\"true\"/><filter class=\"DBFilterData\"><tables val=\"%3\"/>"
                              "<conditions class=\"DBConditionSet\"><condition val=\"0\"/><list_cond>%4</list_cond>"
                              "<not val=\"false\"/></conditions><is_initialized val=\"true\"/></filter>%5</OBJECT>")
            .arg(className, id, tables, conditions, extra);
    }
    static QString conditionXml(const QString &field, int comparator, const QString &type, const QString &value)
    {
        return QStringLiteral("<OBJECT class=\"DBAtomicCondition\"><field val=\"%1\"/><comparator val=\"%2\"/>"
                              "<value type=\"%3\" val=\"%4\"/><is_realtime_search val=\"false\"/></OBJECT>")
            .arg(field)
            .arg(comparator)
            .arg(type, value);
    }
    static bool extendLayout(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QString xml = QString::fromUtf8(file.readAll());
        // Closed here because the same QFile is opened again for writing below.
        file.close();
        const QString anchor = QStringLiteral("<OBJECT class=\"GUI_actionCustomView\">");
        const QString added =
            filterXml(QStringLiteral("wishlist"), QStringLiteral("book video cd videogame"),
                      conditionXml(QStringLiteral("reserved_tag_1"), 4, QStringLiteral("int"), QStringLiteral("1")),
                      QStringLiteral("GUI_tagList"), QStringLiteral("<tag_id val=\"1\"/>")) +
            filterXml(QStringLiteral("books_only"), QStringLiteral("book"), QString()) +
            filterXml(QStringLiteral("quote"), QString(),
                      conditionXml(QStringLiteral("title"), 3, QStringLiteral("string"), QStringLiteral("It&apos;s")));
        // Both markers are checked before anything is replaced. Without this, a changed template
        // would be written back with an edit missing and the tests would fail later for no clear
        // reason.
        if (!xml.contains(anchor) || !xml.contains(QStringLiteral("<max_tag_id val=\"1\"/>")))
            return false;
        // The anchor is put back after the added elements, so the custom view keeps its opening
        // tag and follows them.
        xml.replace(anchor, added + anchor);
        // Goes up from 1 to 2 along with the added list, whose tag_id is 1.
        xml.replace(QStringLiteral("<max_tag_id val=\"1\"/>"), QStringLiteral("<max_tag_id val=\"2\"/>"));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(xml.toUtf8()) > 0;
    }

    bool m_extended = false;
};

#endif // RECORDSFIXTURE_H
