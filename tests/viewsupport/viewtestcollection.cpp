#include "viewtestcollection.h"

#include "dbdata.h"
#include "dbrequestinfo.h"
#include "dbrequesttableinfo.h"
#include "dbsqlutil.h"
#include "dbtablefactory.h"
#include "masklayoutloanitemdata.h"
#include "sqlmodel.h"
#include "testrequestinfo.h"
#include "testsupport.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

ViewTestCollection::ViewTestCollection()
{
    masks.loadMasks(TestSupport::dataPath(QStringLiteral("views/masks")));
    collection.useMasks(masks.masks());
    m_ok = masks.masks().size() == 2 && collection.openAndSync() && fill();
}

bool ViewTestCollection::fill()
{
    const qint64 soon = QDate::currentDate().addDays(20).toJulianDay();
    const QStringList statements{
        QStringLiteral("INSERT INTO books (title, author, year, released, read, cover, reserved_loan_borrower, "
                       "reserved_loan_date_end) VALUES ('Dune', 'Herbert', 1965, %1, 1, 0, 'Anne', %2)")
            .arg(QDate(1965, 8, 1).toJulianDay())
            .arg(soon),
        QStringLiteral("INSERT INTO books (title, author, year, released, read, cover) VALUES ('Emma', 'Austen', 1815, "
                       "%1, 0, 0)")
            .arg(QDate(1815, 12, 23).toJulianDay()),
        QStringLiteral("INSERT INTO books (title, author, year, released, read, cover) VALUES ('dune messiah', "
                       "'Herbert', 1969, %1, 1, 0)")
            .arg(QDate(1969, 10, 15).toJulianDay()),
        QStringLiteral("INSERT INTO books (title, author, year, read, cover) VALUES ('Persuasion', '', 1817, 0, 0)"),
        QStringLiteral("INSERT INTO books (title, author, year, read, cover) VALUES ('Walden', NULL, 1854, 1, 0)"),
        QStringLiteral("INSERT INTO films (title, director, year, cover) VALUES ('Alien', 'Scott', 1979, 0)"),
        QStringLiteral("INSERT INTO films (title, director, year, cover) VALUES ('Blade Runner', 'Scott', 1982, 0)"),
        QStringLiteral("INSERT INTO films (title, director, year, cover) VALUES ('Ran', '', 1985, 0)"),
    };
    QSqlQuery query(factory()->database());
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            qWarning("%s", qPrintable(statement));
            return false;
        }
    }
    return true;
}

QString ViewTestCollection::viewSql()
{
    const QString loan = MaskLayoutLoanItemData::loanStateExpression();
    return QStringLiteral("SELECT id, 'books' AS reserved_table_name, cover, title, author, year, released, read, "
                          "%1 FROM books UNION ALL "
                          "SELECT id, 'films', cover, title, director, year, NULL, NULL, NULL FROM films")
        .arg(loan);
}

void ViewTestCollection::describe(DBRequestInfo &info) const
{
    const DBTableFactory *tables = factory()->tableFactory();
    auto field = [tables](const QString &table, const QString &name) {
        DBTableFieldData found;
        if (!tables->findField(table, name, &found))
            found = DBTableFieldData(name, DBTableFieldData::Text);
        return found;
    };
    QList<DBTableFieldData> books;
    QList<DBTableFieldData> films;
    books << DBTableFieldData("id", DBTableFieldData::Integer)
          << DBTableFieldData("reserved_table_name", DBTableFieldData::Text) << field("books", "cover")
          << field("books", "title") << field("books", "author") << field("books", "year") << field("books", "released")
          << field("books", "read") << field("books", MaskLayoutLoanItemData::loanEnabledColumn());
    films << DBTableFieldData("id", DBTableFieldData::Integer)
          << DBTableFieldData("reserved_table_name", DBTableFieldData::Text) << field("films", "cover")
          << field("films", "title") << field("films", "director") << field("films", "year") << DBTableFieldData()
          << DBTableFieldData() << DBTableFieldData();
    fillRequestInfo(info, {{"books", books}, {"films", films}});
    info.setReservedColumnIndexes({Id, Table, Cover});
}

bool ViewTestCollection::load(SQLModel *model, const QString &sql) const
{
    QSignalSpy finished(model, &SQLModel::searching);
    model->setQuery(sql);
    // A bound in time, not in signals: each one that comes ends a wait early.
    QDeadlineTimer deadline(30000);
    while (finished.isEmpty() || finished.last().first().toBool()) {
        if (deadline.hasExpired())
            return false;
        finished.wait(qBound<qint64>(1, deadline.remainingTime(), 50));
    }
    return true;
}

QString ViewTestCollection::rowsSql(const QList<QVariantList> &rows)
{
    QStringList selects;
    for (const QVariantList &row : rows) {
        QStringList values;
        for (int i = 0; i < row.size(); ++i) {
            values << DBSqlUtil::sqlValueLiteral(row.at(i));
            if (i == 1)
                values << QStringLiteral("NULL");
        }
        selects << QStringLiteral("SELECT ") + values.join(QStringLiteral(", "));
    }
    return selects.join(QStringLiteral(" UNION ALL "));
}
