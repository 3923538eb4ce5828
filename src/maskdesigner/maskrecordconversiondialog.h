#ifndef MASKRECORDCONVERSIONDIALOG_H
#define MASKRECORDCONVERSIONDIALOG_H

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>

class OpenCollectionInterface;
class Ui_MaskRecordConversionDialog;

// Chooses, for each mask of the records to duplicate, the mask their copies go to: one row per
// source mask (table name) with a combo box of the collection's masks, its own preselected.
// Accepting keeps the pairs whose target differs. A source that names no loaded mask shows
// its name and offers no target, so it never yields a pair.
class MaskRecordConversionDialog : public QDialog
{
    Q_OBJECT
public:
    MaskRecordConversionDialog(QWidget *parent, const QStringList &maskNames, OpenCollectionInterface *proxy);
    ~MaskRecordConversionDialog() override;

    // Source mask to target mask; empty until accepted.
    QMap<QString, QString> conversionMap() const { return m_conversionMap; }

    // Runs the dialog modally over the masks; true with its map when the user accepted it.
    static bool run(QWidget *parent, const QStringList &maskNames, OpenCollectionInterface *proxy,
                    QMap<QString, QString> *conversionMap);

public slots:
    void accept() override;

private:
    Ui_MaskRecordConversionDialog *m_ui;
    QStringList m_maskNames;
    OpenCollectionInterface *m_proxy;
    QMap<QString, QString> m_conversionMap;
};

#endif // MASKRECORDCONVERSIONDIALOG_H
