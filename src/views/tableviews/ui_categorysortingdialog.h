/*
 * Builds the widgets of the dialog, names them, lays them out and wires the OK and Cancel buttons
 * to the dialog. setupUi() has to run once before the members are used, as they are null until
 * then; it sets the texts through retranslateUi(), which can be called again after a change of
 * language. The dialog owns the widgets and layouts through Qt's parent links, so the members must
 * not be used once it is gone. The combo boxes are left empty here.
 */
#ifndef UI_CATEGORYSORTINGDIALOG_H
#define UI_CATEGORYSORTINGDIALOG_H

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

// The form of the category sorting dialog: three category boxes in priority order, the
// ascending order box and the date grouping part, in a group box that can switch them off.
class Ui_CategorySortingDialog
{
public:
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *label = nullptr;
    QGroupBox *groupBox = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QComboBox *cb_categorized_field_0 = nullptr;
    QLabel *label_used_with_grouped_view = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QComboBox *cb_categorized_field_1 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QComboBox *cb_categorized_field_2 = nullptr;
    QCheckBox *cb_ascendant_order = nullptr;
    // One parent for the line, the hint and the date format box, so that the date part can be
    // hidden or disabled with a single call.
    QWidget *widget_param_grouped_view_field = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QFrame *line = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *cb_grouped_field_format_date = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog)
    {
        // A name already given by the caller is kept, since style sheets or lookups may depend on
        // it.
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("CategorySortingDialog"));
        dialog->resize(503, 419);
        // Passing the dialog installs this as its top layout. A widget takes only one, which is
        // why a second setupUi() on the same dialog would not work.
        verticalLayout_3 = new QVBoxLayout(dialog);
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        label = new QLabel(dialog);
        label->setObjectName(QStringLiteral("label"));
        label->setMinimumSize(QSize(0, 50));
        label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        label->setWordWrap(true);
        verticalLayout_3->addWidget(label);

        groupBox = new QGroupBox(dialog);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        groupBox->setStyleSheet(QString());
        // Unchecking the box in the title disables the group's children, so sorting fields, order
        // and date format switch off together.
        groupBox->setCheckable(true);
        verticalLayout_2 = new QVBoxLayout(groupBox);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        // Made without a parent, the inner layouts get their owner from addLayout() below; the
        // widgets in them already belong to groupBox.
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        verticalLayout = new QVBoxLayout();
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        const QString smallText = QStringLiteral("*{font-size:11px;font-weight:normal}");

        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        cb_categorized_field_0 = combo(groupBox, QStringLiteral("cb_categorized_field_0"));
        horizontalLayout_2->addWidget(cb_categorized_field_0);
        label_used_with_grouped_view = new QLabel(groupBox);
        label_used_with_grouped_view->setObjectName(QStringLiteral("label_used_with_grouped_view"));
        label_used_with_grouped_view->setStyleSheet(smallText);
        horizontalLayout_2->addWidget(label_used_with_grouped_view);
        // The stretching spacer takes the rest of the row, so the box and its label stay at the
        // left.
        horizontalLayout_2->addItem(spacer());
        verticalLayout->addLayout(horizontalLayout_2);

        horizontalLayout_3 = new QHBoxLayout();
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        cb_categorized_field_1 = combo(groupBox, QStringLiteral("cb_categorized_field_1"));
        horizontalLayout_3->addWidget(cb_categorized_field_1);
        horizontalLayout_3->addItem(spacer());
        verticalLayout->addLayout(horizontalLayout_3);

        horizontalLayout_4 = new QHBoxLayout();
        horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
        cb_categorized_field_2 = combo(groupBox, QStringLiteral("cb_categorized_field_2"));
        horizontalLayout_4->addWidget(cb_categorized_field_2);
        horizontalLayout_4->addItem(spacer());
        verticalLayout->addLayout(horizontalLayout_4);

        horizontalLayout->addLayout(verticalLayout);
        verticalLayout_2->addLayout(horizontalLayout);

        cb_ascendant_order = new QCheckBox(groupBox);
        cb_ascendant_order->setObjectName(QStringLiteral("cb_ascendant_order"));
        cb_ascendant_order->setStyleSheet(smallText);
        verticalLayout_2->addWidget(cb_ascendant_order);

        widget_param_grouped_view_field = new QWidget(groupBox);
        widget_param_grouped_view_field->setObjectName(QStringLiteral("widget_param_grouped_view_field"));
        verticalLayout_4 = new QVBoxLayout(widget_param_grouped_view_field);
        verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
        line = new QFrame(widget_param_grouped_view_field);
        line->setObjectName(QStringLiteral("line"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        verticalLayout_4->addWidget(line);
        label_2 = new QLabel(widget_param_grouped_view_field);
        label_2->setObjectName(QStringLiteral("label_2"));
        label_2->setWordWrap(true);
        verticalLayout_4->addWidget(label_2);
        // The parent is the container and not groupBox, so this box follows the container when
        // that is hidden.
        cb_grouped_field_format_date =
            combo(widget_param_grouped_view_field, QStringLiteral("cb_grouped_field_format_date"));
        verticalLayout_4->addWidget(cb_grouped_field_format_date);
        verticalLayout_2->addWidget(widget_param_grouped_view_field);
        verticalLayout_3->addWidget(groupBox);

        // Takes the spare height of a taller dialog, keeping the button box at the bottom.
        verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        verticalLayout_3->addWidget(buttonBox);

        retranslateUi(dialog);
        // The string form is checked at run time only: a misspelt signal or slot still compiles
        // and just logs a warning.
        QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
        QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
        // Connects slots of the dialog named like on_buttonBox_accepted to the child with that
        // object name. It has to run after the children are created and named, or they would be
        // missed; changing an object name breaks such a connection without a compile error.
        QMetaObject::connectSlotsByName(dialog);
    }

    // Sets texts only, so it can run again at any time after setupUi() without losing the user's
    // selections.
    void retranslateUi(QDialog *)
    {
        label->setText(tr("You can  customize columns sortings..."));
        groupBox->setTitle(tr("Custom sorting"));
        label_used_with_grouped_view->setText(tr("Used in grouped view"));
        cb_ascendant_order->setText(tr("Ascendant default order"));
        label_2->setText(tr("Grouped view use first sorting field, you can customize format of this value"));
    }

private:
    // Translations are looked up by context and source text, so a change to either loses the
    // existing translation.
    static QString tr(const char *text) { return QCoreApplication::translate("CategorySortingDialog", text); }
    static QComboBox *combo(QWidget *parent, const QString &name)
    {
        auto *box = new QComboBox(parent);
        box->setObjectName(name);
        return box;
    }
    // Makes a new item per call, because a layout owns and deletes the items added to it; one
    // spacer cannot serve two rows.
    static QSpacerItem *spacer() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }
};

#endif // UI_CATEGORYSORTINGDIALOG_H
