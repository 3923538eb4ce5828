#ifndef THIRDPARTYREADERSMODEL_H
#define THIRDPARTYREADERSMODEL_H

#include "thirdpartyreaderinfo.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QList>
#include <QStringList>

// The rows of the import dialog's reader list: one reader record a row, its name and icon in
// an 11-pixel font, its descriptions read through entry(). Flat, one column.
class ThirdPartyReadersModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ThirdPartyReadersModel(QObject *parent = nullptr);

    void setEntries(const QList<ThirdPartyReaderInfo> &entries);
    QList<ThirdPartyReaderInfo> entries() const { return m_entries; }
    // The empty record for an index that is not a row of this model.
    ThirdPartyReaderInfo entry(const QModelIndex &index) const;
    QModelIndex indexOfType(int type) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    // Display: the name; decoration: the icon; font; size hint 80 x 100; the first user role:
    // the icon size the list's delegate draws, 64 x 64.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

public slots:
    void clear();
    // The readers fit for the thematics (all for an empty list).
    void reload(const QStringList &thematics);
    void reload();

private:
    bool isRow(const QModelIndex &index) const;

    QList<ThirdPartyReaderInfo> m_entries;
    QFont m_font;
};

#endif // THIRDPARTYREADERSMODEL_H
