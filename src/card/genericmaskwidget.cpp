#include "genericmaskwidget.h"

#include "bweventfilter.h"
#include "cardcontrollerinterface.h"
#include "commonfieldwidget.h"
#include "dbatomiccondition.h"
#include "dbfactory.h"
#include "dialogseam.h"
#include "loanitemmultieditionwidget.h"
#include "maskfieldquery.h"
#include "masklayoutfactory.h"
#include "masklayoutitemdata.h"
#include "masklayoutloanitemdata.h"
#include "multipleeditwidget.h"
#include "tarviskutils.h"
#include "warningdifferentvaluesbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

QString checkBoxName(const QString &key)
{
    return QStringLiteral("@checkbox_") + key;
}

// The loan columns compared as the loan state means them.
QVariant loanComparable(const QString &column, const QVariant &value)
{
    if (column == MaskLayoutLoanItemData::loanBorrowerColumn())
        return value;
    if (column == MaskLayoutLoanItemData::loanEnabledColumn())
        return MaskLayoutLoanItemData::isLent(value) ? 1 : 0;
    return value.toInt();
}

} // namespace

bool GenericMaskWidget::run(QWidget *parent, CardControllerInterface *controller,
                            const QVector<DBRecordSnapshot> &records, Result *result)
{
    GenericMaskWidget dialog(parent, controller, records);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (result) {
        result->originalRecords = dialog.originalRecords();
        result->editedRecords = dialog.editedRecords();
        result->editedColumns = dialog.editedColumns();
        result->editedColumnsForUndo = dialog.editedColumnsForUndo();
    }
    return true;
}

GenericMaskWidget::GenericMaskWidget(QWidget *parent, CardControllerInterface *controller,
                                     const QVector<DBRecordSnapshot> &records)
    : QDialog(parent), m_controller(controller)
{
    setWindowTitle(tr("Multiple record edition"));
    resize(640, 480);
    setMinimumSize(640, 480);
    if (records.isEmpty())
        return;

    // Only what the database answers is shown and written back: a row that cannot be read
    // would otherwise show blanks and write them (and its undo NULLs) over the record.
    QVector<DBRecordSnapshot> loading = records;
    for (DBRecordSnapshot &record : loading)
        record.record() = QSqlRecord();
    if (DBFactory *factory = controller ? controller->dbFactory() : nullptr)
        factory->loadRecords(loading);
    QStringList unread;
    for (const DBRecordSnapshot &record : qAsConst(loading)) {
        if (record.record().isEmpty())
            unread << QStringLiteral("%1 #%2").arg(record.tableName()).arg(record.id());
        else
            m_editedRecords.append(record);
    }
    if (!unread.isEmpty())
        DialogSeam::warning(parent, windowTitle(),
                            tr("These records cannot be read and are left out:\n%1").arg(unread.join('\n')));
    m_loadedRecords = m_editedRecords;

    QSet<QString> tables;
    for (const DBRecordSnapshot &record : qAsConst(m_editedRecords))
        tables.insert(record.tableName());
    m_tableNames = QStringList(tables.cbegin(), tables.cend());
    m_tableNames.sort();

    MaskFieldQuery query(MaskFieldQuery::MultiEditMode);
    query.tables = m_tableNames;
    if (MaskLayoutFactory *masks = controller ? controller->maskFactory() : nullptr) {
        if (!m_tableNames.isEmpty())
            m_items = masks->sharedFields(query);
    }
    computeDifferences();

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameStyle(QFrame::Plain | QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAttribute(Qt::WA_MacSmallSize);
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    m_scrollArea->setWidget(content);
    QPalette palette = m_scrollArea->viewport()->palette();
    palette.setBrush(QPalette::All, m_scrollArea->viewport()->backgroundRole(), QColor(0, 0, 0, 0));
    m_scrollArea->viewport()->setPalette(palette);
    // Only the viewport is see-through: the editors keep their own bases. Each role is set on its
    // own, for a palette set whole with nothing marked set would still take the viewport's
    // transparent window, and the outlines the style draws from it would vanish, leaving the
    // editors white on white. The window is the white of the frame behind the viewport.
    const QPalette own = QApplication::palette(this);
    QPalette opaque;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            opaque.setBrush(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                            own.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
    opaque.setBrush(QPalette::Window, QBrush(Qt::white));
    content->setPalette(opaque);

    std::stable_sort(m_items.begin(), m_items.end(), [](MaskLayoutItemData *a, MaskLayoutItemData *b) {
        return a->label().compare(b->label(), Qt::CaseInsensitive) < 0;
    });
    int column = 0, row = 0, index = 0;
    for (MaskLayoutItemData *item : qAsConst(m_items)) {
        if (!item->hasColumns())
            continue;
        const QString key = fieldKey(item);
        addFieldCell(key, item, m_differences.value(key, false), grid, column, row, index);
        if (column == 1) {
            column = 0;
            ++row;
        } else {
            column = 1;
        }
        ++index;
    }
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding), grid->rowCount(), 0, 1, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &GenericMaskWidget::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GenericMaskWidget::reject);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 30, 20, 20);
    layout->setSpacing(30);
    layout->addWidget(m_scrollArea);
    layout->addWidget(buttons);
}

GenericMaskWidget::~GenericMaskWidget()
{
    qDeleteAll(m_items);
    m_items.clear();
}

QString GenericMaskWidget::fieldKey(const MaskLayoutItemData *item)
{
    return qobject_cast<const MaskLayoutLoanItemData *>(item) ? QStringLiteral("@loan") : item->fieldCode();
}

QStringList GenericMaskWidget::fieldKeys() const
{
    QStringList keys;
    for (const MaskLayoutItemData *item : m_items) {
        if (item->hasColumns())
            keys << fieldKey(item);
    }
    return keys;
}

void GenericMaskWidget::computeDifferences()
{
    for (const MaskLayoutItemData *item : qAsConst(m_items)) {
        if (!item->hasColumns())
            continue;
        if (qobject_cast<const MaskLayoutLoanItemData *>(item)) {
            for (const DBTableFieldData &descriptor : item->columnDescriptors()) {
                const QString name = descriptor.name();
                QVariant reference;
                for (const DBRecordSnapshot &record : qAsConst(m_editedRecords)) {
                    const QVariant value = loanComparable(name, record.value(name));
                    if (!reference.isValid()) {
                        reference = value;
                    } else if (value != reference) {
                        m_differences.insert(QStringLiteral("@loan"), true);
                        m_differences.insert(QStringLiteral("@loan_") + name, true);
                    }
                }
            }
            continue;
        }
        const QString code = item->fieldCode();
        if (code.isEmpty())
            continue;
        QVariant reference;
        for (const DBRecordSnapshot &record : qAsConst(m_editedRecords)) {
            const QVariant value = record.value(code);
            if (!reference.isValid()) {
                reference = value;
            } else if (value != reference) {
                m_differences.insert(code, true);
                break;
            }
        }
    }
}

void GenericMaskWidget::addFieldCell(const QString &key, MaskLayoutItemData *item, bool differs, QGridLayout *grid,
                                     int column, int row, int index)
{
    const DBRecordSnapshot first = m_editedRecords.first();
    auto *frame = new MultipleEditWidget(item->label(), this);
    if (m_editedRecords.size() > 1) {
        frame->checkBox()->show();
        frame->checkBox()->setMaximumWidth(25);
        frame->checkBox()->setObjectName(checkBoxName(key));
    }
    MaskFieldQuery query(MaskFieldQuery::MultiEditMode);
    query.columnName = key;
    query.tables = m_tableNames;
    auto *editor = qobject_cast<CommonFieldWidget *>(
        item->createMultiEditWidget(frame, m_controller ? m_controller->openCollection() : nullptr, &query));
    const auto mark = [frame] {
        frame->setDiffers(true);
        frame->warningButton()->setToolTip(MultipleEditWidget::warningText());
        frame->warningButton()->show();
        frame->update();
    };
    if (!editor) {
        auto *box = new QComboBox(this);
        BwEventFilter::instance()->registerWheelEvents(box);
        box->setObjectName(key);
        if (differs)
            box->addItem(tr("Choose a value"), -1);
        for (int code : item->comparators(&query))
            box->addItem(DBAtomicCondition::comparatorName(code), code);
        const QVariant value = first.value(key);
        const int state = !value.isValid() ? -1 : value.toInt() == 1 ? 13 : 14;
        if (!differs && state != -1)
            box->setCurrentIndex(box->findData(state));
        if (differs)
            mark();
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &GenericMaskWidget::onComboStateChanged);
        m_editors.insert(key, box);
        frame->rowLayout()->addSpacing(10);
        frame->rowLayout()->addWidget(box);
        frame->rowLayout()->addStretch();
    } else {
        editor->setMargin(0);
        editor->setObjectName(key);
        auto *loan = qobject_cast<LoanItemMultiEditionWidget *>(editor);
        if (loan) {
            const auto differsIn = [this](const QString &column) {
                return m_differences.value(QStringLiteral("@loan_") + column, false);
            };
            const bool borrowerDiffers = differsIn(MaskLayoutLoanItemData::loanBorrowerColumn());
            // The loan state is computed by view queries only; a full row tells it by its borrower.
            const QVariant enabled = first.value(MaskLayoutLoanItemData::loanEnabledColumn());
            const bool lent =
                differs ||
                (enabled.isValid() ? MaskLayoutLoanItemData::isLent(enabled)
                                   : !first.value(MaskLayoutLoanItemData::loanBorrowerColumn()).toString().isEmpty());
            frame->frameLayout()->setContentsMargins(frame->frameLayout()->contentsMargins().left(), 0,
                                                     frame->frameLayout()->contentsMargins().right(), 0);
            editor->setMinimumSize(120, 25);
            editor->applyItemGeometry(QRect(0, 0, 120, 25));
            editor->initialize();
            if (!borrowerDiffers) {
                const auto day = [&first](const QString &column) {
                    const QVariant value = first.value(column);
                    return value.isNull() || value.toInt() == 0 ? QDate() : QDate::fromJulianDay(value.toLongLong());
                };
                const QString start = MaskLayoutLoanItemData::loanDateStartColumn();
                const QString end = MaskLayoutLoanItemData::loanDateEndColumn();
                loan->setLoan(first.value(MaskLayoutLoanItemData::loanBorrowerColumn()).toString(),
                              differsIn(start) ? QDate() : day(start), differsIn(end) ? QDate() : day(end));
            }
            loan->setReturnEnabled(lent);
        } else {
            editor->setMinimumSize(120, 25);
            editor->applyItemGeometry(QRect(0, 0, 120, 25));
            editor->initialize();
        }
        editor->setEditMode(true);
        editor->applyRendererContext();
        editor->show();
        frame->rowLayout()->addWidget(editor);
        if (!differs && !loan)
            editor->loadValue(first);
        if (differs)
            mark();
        connect(editor, &CommonFieldWidget::modified, this, &GenericMaskWidget::onEditChanged);
        m_editors.insert(key, editor);
    }
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    frame->setCellPosition(index, column, grid->columnCount());
    grid->addWidget(frame, row, column);
}

void GenericMaskWidget::tick(QObject *sender)
{
    auto *widget = qobject_cast<QWidget *>(sender);
    if (!widget)
        return;
    if (auto *box = findChild<QCheckBox *>(checkBoxName(widget->objectName())))
        box->setChecked(true);
}

void GenericMaskWidget::onEditChanged()
{
    if (qobject_cast<CommonFieldWidget *>(sender()))
        tick(sender());
}

void GenericMaskWidget::onComboStateChanged(int)
{
    if (qobject_cast<QComboBox *>(sender()))
        tick(sender());
}

void GenericMaskWidget::accept()
{
    m_editedColumns.clear();
    m_editedColumnsForUndo.clear();
    for (MaskLayoutItemData *item : qAsConst(m_items)) {
        if (!item->hasColumns())
            continue;
        const QString key = fieldKey(item);
        const QCheckBox *box = findChild<QCheckBox *>(checkBoxName(key));
        if (box && !box->isChecked())
            continue;
        QWidget *editor = m_editors.value(key);
        bool applicable = true;
        QVariant value;
        if (auto *field = qobject_cast<CommonFieldWidget *>(editor)) {
            value = field->value();
        } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const QVariant data = combo->currentData();
            if (data.isValid()) {
                if (data.toInt() == 13)
                    value = 1;
                else if (data.toInt() == 14)
                    value = 0;
                else if (data.toInt() == -1)
                    applicable = false;
            }
        }
        if (key == QLatin1String("@loan")) {
            auto *loan = qobject_cast<CommonFieldWidget *>(editor);
            if (!loan || m_editedRecords.isEmpty())
                continue;
            for (DBRecordSnapshot &record : m_editedRecords) {
                QStringList columns;
                loan->saveValue(record, columns);
            }
            for (const DBTableFieldData &descriptor : item->columnDescriptors()) {
                const QPair<QString, QVariant> pair(descriptor.name(),
                                                    m_editedRecords.first().value(descriptor.name()));
                m_editedColumns.append(pair);
                m_editedColumnsForUndo.append(pair);
            }
            continue;
        }
        if (!applicable)
            continue;
        const QPair<QString, QVariant> pair(key, value);
        m_editedColumns.append(pair);
        m_editedColumnsForUndo.append(pair);
        for (DBRecordSnapshot &record : m_editedRecords)
            record.setValue(key, value);
    }
    QDialog::accept();
}

void GenericMaskWidget::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!m_scrollArea)
        return;
    QPainter painter(this);
    TarviskUtils::drawRoundedFrameAround(&painter, m_scrollArea, QPen(Qt::gray, 1), QBrush(Qt::white),
                                         TarviskUtils::roundedFrameMargin());
    const QRect area = m_scrollArea->geometry();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(142, 142, 142));
    painter.drawLine(area.left(), area.top() - 1, area.right(), area.top() - 1);
    painter.drawLine(area.left(), area.bottom() + 1, area.right(), area.bottom() + 1);
}
