#include "maskrecordconversiondialog.h"

#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "opencollectioninterface.h"
#include "ui_maskrecordconversiondialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidgetItem>

MaskRecordConversionDialog::MaskRecordConversionDialog(QWidget *parent, const QStringList &maskNames,
                                                       OpenCollectionInterface *proxy)
    : QDialog(parent), m_ui(new Ui_MaskRecordConversionDialog), m_maskNames(maskNames), m_proxy(proxy)
{
    m_ui->setupUi(this);
    QHeaderView *header = m_ui->tableWidget->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->tableWidget->setHorizontalHeaderLabels({tr("Original mask"), tr("Mask after duplication")});
    m_ui->tableWidget->setRowCount(m_maskNames.size());

    MaskLayoutFactory *factory = m_proxy ? m_proxy->maskFactory() : nullptr;
    const QList<MaskLayoutData *> masks = factory ? factory->masks() : QList<MaskLayoutData *>();
    for (int row = 0; row < m_maskNames.size(); ++row) {
        const QString &name = m_maskNames.at(row);
        MaskLayoutData *source = factory ? factory->mask(name) : nullptr;
        // Only the exact table name of a loaded mask has a title and a target to offer.
        const bool known = source && source->lowerName() == name;
        auto *item = new QTableWidgetItem(known ? source->title(false) : name);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setData(Qt::UserRole, name);
        m_ui->tableWidget->setItem(row, 0, item);
        if (!known) {
            auto *none = new QTableWidgetItem;
            none->setFlags(Qt::NoItemFlags);
            m_ui->tableWidget->setItem(row, 1, none);
            continue;
        }
        auto *targets = new QComboBox(this);
        for (MaskLayoutData *mask : masks)
            targets->addItem(mask->title(false), mask->lowerName());
        targets->setCurrentIndex(targets->findData(name, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
        m_ui->tableWidget->setCellWidget(row, 1, targets);
    }
}

MaskRecordConversionDialog::~MaskRecordConversionDialog()
{
    delete m_ui;
}

bool MaskRecordConversionDialog::run(QWidget *parent, const QStringList &maskNames, OpenCollectionInterface *proxy,
                                     QMap<QString, QString> *conversionMap)
{
    MaskRecordConversionDialog dialog(parent, maskNames, proxy);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (conversionMap)
        *conversionMap = dialog.conversionMap();
    return true;
}

void MaskRecordConversionDialog::accept()
{
    QMap<QString, QString> map;
    for (int row = 0; row < m_ui->tableWidget->rowCount(); ++row) {
        const QTableWidgetItem *item = m_ui->tableWidget->item(row, 0);
        const QString source = item ? item->data(Qt::UserRole).toString() : QString();
        auto *targets = qobject_cast<QComboBox *>(m_ui->tableWidget->cellWidget(row, 1));
        const QString target = targets ? targets->currentData().toString() : QString();
        // A row without a chosen target keeps its records in their own mask.
        if (!target.isEmpty() && target != source)
            map.insert(source, target);
    }
    m_conversionMap = map;
    QDialog::accept();
}
