/*
 * Lets the user edit the print settings of a list on a private copy. The constructor fills
 * m_workingState and gives it to the column editor, which works on it in place. A button leads
 * through on_buttonBox_clicked() to validate(), the one place that writes to the record, and a
 * signal follows only if that succeeded. Cancelling therefore has nothing to undo.
 */
#include "printsetupdialog.h"

#include "dbsearchcontext.h"
#include "guiproxy.h"
#include "printsetupproperty.h"
#include "stylizedbutton.h"
#include "ui_printsetupdialog.h"
#include "viewcolumnseditorwidget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The editor's frame on the set-up's light face: the white frame's pieces.
const char *const whiteFrameStyle =
    "QLabel#lTopLeft { background-image: "
    "url(:/customization/views/white-frame/frame-top-left.png); }\n"
    "QLabel#lTop { background-image: url(:/customization/views/white-frame/frame-top.png); }\n"
    "QLabel#lTopRight { background-image: "
    "url(:/customization/views/white-frame/frame-top-right.png); }\n"
    "QLabel#lRight { background-image: "
    "url(:/customization/views/white-frame/frame-right.png); }\n"
    "QLabel#lBottomRight { background-image: "
    "url(:/customization/views/white-frame/frame-bottom-right.png); }\n"
    "QLabel#lBottom { background-image: "
    "url(:/customization/views/white-frame/frame-bottom.png); }\n"
    "QLabel#lBottomLeft { background-image: "
    "url(:/customization/views/white-frame/frame-bottom-left.png); }\n"
    "QLabel#lLeft { background-image: url(:/customization/views/white-frame/frame-left.png); }\n"
    "QWidget#wTopFrameContent { background-color: #d7d7d7; }\n"
    "QCheckBox { color: rgb(0, 0, 0); }\n"
    "QLabel { color: rgb(0, 0, 0); }";

} // namespace

PrintSetupDialog::PrintSetupDialog(QWidget *parent, PrintSetupProperty *record, GuiProxy *proxy,
                                   ViewSplitterDisplayData *state)
    : QDialog(parent), m_form(new Ui::PrintSetupDialog), m_record(record), m_proxy(proxy), m_sourceState(state)
{
    // The view's state comes first and the record is laid over it, so whatever the record does not
    // hold still comes from the view.
    if (m_sourceState)
        m_workingState.copyFrom(m_sourceState);
    // A record still marked as default has never been confirmed, and its values must not replace
    // the view's sorting and columns.
    if (m_record && !m_record->isDefault()) {
        m_workingState.setCategorySortingData(m_record->category_sorting);
        m_workingState.def_columns_table_view.columns = m_record->def_columns_table_view.columns;
        m_workingState.def_columns_table_view.columnCount = m_record->def_columns_table_view.columnCount;
    }
    const DBSearchContext *request = m_proxy ? m_proxy->currentSearchContext() : nullptr;
    // Without a request or a table factory the table list stays empty.
    if (request && m_proxy->tableFactory())
        m_tables = request->tables(m_proxy->tableFactory());

    // Also connects on_buttonBox_clicked() by its name: renaming the slot or the button box would
    // cut the buttons off without a compile error.
    m_form->setupUi(this);

    // The form's check box and preview button are moved into a row of their own, which is then put
    // above the columns inside the editor.
    auto *previewRow = new QWidget(this);
    auto *previewLayout = new QHBoxLayout(previewRow);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(6);
    previewLayout->addStretch();
    previewLayout->addWidget(m_form->sbPreview);
    auto *topRow = new QWidget(this);
    auto *topLayout = new QGridLayout(topRow);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    topLayout->addWidget(m_form->cb_print_thumbnail, 0, 0);
    topLayout->addWidget(previewRow, 0, 1);

    m_form->cb_print_thumbnail->setChecked(m_record && m_record->print_thumbnails);

    // The preview shows a picture of the window, not the printout: it stays out of reach.
    m_form->sbPreview->hide();
    m_form->sbPreview->loadTheme(QStringLiteral(":/print/button"));
    m_form->sbPreview->setTextColor(StylizedButton::Normal, QColor(255, 255, 255, 255));
    m_form->sbPreview->setTextColor(StylizedButton::Hovered, QColor(0, 0, 0, 255));
    m_form->sbPreview->setAdjustToContents(true);

    ViewColumnsEditorWidget *editor = m_form->vcewColumns;
    editor->setTitleVisible(false);
    if (editor->layout())
        editor->layout()->setContentsMargins(0, 0, 0, 0);
    editor->mainLayout()->setSpacing(0);
    editor->mainLayout()->insertWidget(0, topRow);
    editor->bottomLayout()->setContentsMargins(0, 0, 0, 15);
    // The editor gets addresses, not copies: its changes land in m_workingState, where validate()
    // picks them up. The state must be filled before this call.
    editor->setDisplayData(m_proxy, &m_workingState, &m_tables);

    // The label is looked up under Qt's print preview context, not under this class.
    if (QPushButton *ok = m_form->buttonBox->button(QDialogButtonBox::Ok))
        ok->setText(QCoreApplication::translate("QPrintPreviewDialog", "Print"));

    // Polished first: before its first polish the editor keeps the sheet of its own form.
    editor->ensurePolished();
    // Appended, so the frame's rules win over equal ones in the editor's own sheet and its other
    // rules stay in force.
    editor->setStyleSheet(editor->styleSheet() + QLatin1Char('\n') + QLatin1String(whiteFrameStyle));

    connect(m_form->sbPreview, &QAbstractButton::clicked, this, &PrintSetupDialog::previewRequestedInternal);
}

// Frees only the form's set of pointers; the widgets are children of the dialog and go with it.
PrintSetupDialog::~PrintSetupDialog()
{
    delete m_form;
}

// Ok stores the settings and asks for printing, while Save stores and closes without printing. A
// button of another kind is ignored.
void PrintSetupDialog::on_buttonBox_clicked(QAbstractButton *button)
{
    switch (m_form->buttonBox->standardButton(button)) {
    case QDialogButtonBox::Ok:
        printRequestedInternal();
        break;
    case QDialogButtonBox::Save:
        validate();
        break;
    case QDialogButtonBox::Cancel:
        reject();
        break;
    default:
        break;
    }
}

bool PrintSetupDialog::validate()
{
    // Must come before the first write: a refused commit leaves the record as it was and the
    // dialog open.
    if (!m_form->vcewColumns->commit(true))
        return false;
    if (m_record) {
        m_record->print_thumbnails = m_form->cb_print_thumbnail->isChecked();
        m_record->category_sorting = *m_workingState.categorySortingData();
        m_record->def_columns_table_view.columns = m_workingState.def_columns_table_view.columns;
        m_record->def_columns_table_view.columnCount = m_workingState.def_columns_table_view.columnCount;
        // From now on the constructor takes sorting and columns from the record and no longer from
        // the view.
        m_record->setDefault(false);
    }
    accept();
    return true;
}

// The signal comes after validate(), so a receiver already finds the new settings in the record
// and the dialog accepted.
void PrintSetupDialog::printRequestedInternal()
{
    if (validate())
        emit printRequested();
}

// Follows the same order as printing: settings that cannot be stored give no preview.
void PrintSetupDialog::previewRequestedInternal()
{
    if (validate())
        emit previewRequested();
}
