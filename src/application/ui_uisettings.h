/*
 * Builds the preferences dialog: a toolbar of checkable actions on top, a stack of four pages
 * below it and the Ok and Cancel buttons at the bottom. setupUi makes the frame, lets one function
 * for each page fill the stack, then sets the texts through retranslateUi and connects the
 * dialog's slots by name. The page functions share the member pointers and need swPages to exist
 * before they run. Values, lists and page switching are left to the code that uses the form.
 */
#ifndef UI_UISETTINGS_H
#define UI_UISETTINGS_H

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

// The form of the preferences dialog. The dialog's slots connect to these object names, so
// they must not change. The search drivers' editor is a plain widget of its name until the
// drivers' settings exist.
class Ui_UISettings
{
public:
    // These pointers have no value until setupUi has run. The objects end up in the dialog's
    // object tree, which deletes them, so the form must not be used once the dialog is gone.
    QAction *aLanguages;
    QAction *aGeneral;
    QAction *aImport;
    QAction *aScanning;
    QVBoxLayout *verticalLayout;
    QToolBar *tbActions;
    QStackedWidget *swPages;
    QWidget *wGeneral;
    QVBoxLayout *verticalLayout_4;
    QGroupBox *gbWorkingPath;
    QHBoxLayout *horizontalLayout_6;
    QLineEdit *leWorkingPath;
    QToolButton *tbWorkingPath;
    QGroupBox *gbBackupsPath;
    QHBoxLayout *horizontalLayout_3;
    QLineEdit *leBackupsPath;
    QToolButton *tbBackupsPath;
    QGroupBox *groupBox_3;
    QVBoxLayout *verticalLayout_2;
    QHBoxLayout *horizontalLayout;
    QLabel *label;
    QComboBox *cb_gallery_image_size;
    QSpacerItem *horizontalSpacer;
    QGroupBox *groupBox_4;
    QVBoxLayout *verticalLayout_7;
    QHBoxLayout *horizontalLayout_5;
    QLabel *label_3;
    QComboBox *cb_list_currency;
    QSpacerItem *horizontalSpacer_2;
    QGroupBox *groupBox_7;
    QVBoxLayout *verticalLayout_9;
    QHBoxLayout *horizontalLayout_9;
    QLabel *label_8;
    QComboBox *cb_list_date_format;
    QSpacerItem *horizontalSpacer_5;
    QGroupBox *gbDeleteConfirmation;
    QVBoxLayout *verticalLayout_10;
    QCheckBox *cbDeleteConfirmation;
    QSpacerItem *verticalSpacer;
    QWidget *wLanguages;
    QGridLayout *gridLayout;
    QGroupBox *gbApplicationLanguage;
    QHBoxLayout *horizontalLayout_4;
    QComboBox *cbApplicationLanguages;
    QSpacerItem *horizontalSpacer_3;
    QGroupBox *groupBox;
    QVBoxLayout *verticalLayout_5;
    QPushButton *bt_export_app_translation;
    QPushButton *bt_import_app_translation;
    QLabel *label_2;
    QGroupBox *groupBox_2;
    QVBoxLayout *verticalLayout_6;
    QPushButton *bt_export_coll_translation;
    QPushButton *bt_import_coll_translation;
    QSpacerItem *verticalSpacer_2;
    QWidget *wImport;
    QVBoxLayout *verticalLayout_3;
    QGroupBox *gbImport;
    QHBoxLayout *horizontalLayout_2;
    QWidget *sbpwEditor;
    QSpacerItem *horizontalSpacer_4;
    QSpacerItem *verticalSpacer_3;
    QWidget *wScanning;
    QVBoxLayout *verticalLayout_8;
    QGroupBox *groupBox_6;
    QLabel *lStep1;
    QLabel *lStep2;
    QLabel *label_web_app_url;
    QLabel *lStep3;
    QLabel *label_4;
    QLabel *lScanningLogin;
    QLabel *lScanningPassword;
    QWidget *widget;
    QGridLayout *gridLayout_3;
    QLabel *lStep4;
    QSpacerItem *horizontalSpacer_6;
    QLabel *label_7;
    QGroupBox *groupBox_5;
    QGridLayout *gridLayout_2;
    QCheckBox *cbScanningSoundEnabled;
    QSpacerItem *verticalSpacer_4;

    // The universal selector reaches the widget it is set on and the widgets inside it. A sheet
    // set on an inner widget wins over one from further out, which is how single groups and
    // buttons depart from the stack's style.
    static QString normalStyle() { return QStringLiteral("*{font-size:11px;font-weight:normal}"); }
    // Set on a group box, this makes the children bold as well as the title, so a child that
    // should look normal needs normalStyle() of its own.
    static QString boldStyle() { return QStringLiteral("*{font-size:11px;font-weight:bold}"); }
    // Bold title, normal contents. Both rules match the group box, but a type selector is more
    // specific than *, so the title stays bold although the * rule comes last; the children match
    // just the * rule.
    static QString groupStyle()
    {
        return QStringLiteral("QGroupBox{font-size:11px;font-weight:bold}\n*{font-size:11px;font-weight:normal}");
    }

    // Meant for one call on a fresh dialog, as a second would build another set of widgets and lay
    // the new pointers over the old. The order inside matters: pages need the stack, texts need
    // the widgets, and connecting by name needs the finished tree.
    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("UISettings"));
        dialog->resize(668, 587);
        dialog->setSizeGripEnabled(false);
        // Makes a toolbar action owned by the dialog. It is checkable so that the button of the
        // page in view can stay pressed; no QActionGroup joins the actions here, so checking one
        // doesn't uncheck another. One picture is given, for the normal unchecked state, and QIcon
        // derives the other states from it.
        const auto action = [dialog](const char *name, const char *icon) {
            auto *result = new QAction(dialog);
            result->setObjectName(QLatin1String(name));
            result->setCheckable(true);
            QIcon picture;
            picture.addFile(QLatin1String(icon), QSize(), QIcon::Normal, QIcon::Off);
            result->setIcon(picture);
            return result;
        };
        aLanguages = action("aLanguages", ":/settings/language.png");
        aGeneral = action("aGeneral", ":/settings/general.png");
        aImport = action("aImport", ":/settings/import.png");
        aScanning = action("aScanning", ":/settings/barcode.png");

        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(12, 12, 12, 12);
        tbActions = new QToolBar(dialog);
        tbActions->setObjectName(QStringLiteral("tbActions"));
        tbActions->setIconSize(QSize(32, 32));
        tbActions->setFloatable(false);
        // The words under the icons are the actions' texts, which come later from retranslateUi.
        tbActions->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        verticalLayout->addWidget(tbActions);
        swPages = new QStackedWidget(dialog);
        swPages->setObjectName(QStringLiteral("swPages"));
        // Applies to the pages added later too, since a style sheet reaches descendants whenever
        // they join.
        swPages->setStyleSheet(normalStyle());

        // The order of these calls gives the page numbers: 0 general, 1 languages, 2 import, 3
        // scanning. Moving one changes the index of the pages after it, so any code that selects a
        // page by number has to follow.
        setupGeneral();
        setupLanguages();
        setupImport();
        setupScanning();
        verticalLayout->addWidget(swPages);

        dbbButtons = new QDialogButtonBox(dialog);
        dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
        dbbButtons->setStyleSheet(normalStyle());
        dbbButtons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        verticalLayout->addWidget(dbbButtons);

        // Same order as the pages in the stack, so the first button stands for page 0 and the last
        // for page 3. The order in which the actions were created has no effect on the toolbar.
        tbActions->addAction(aGeneral);
        tbActions->addAction(aLanguages);
        tbActions->addAction(aImport);
        tbActions->addAction(aScanning);

        retranslateUi(dialog);
        // The general page, since setupGeneral() ran first.
        swPages->setCurrentIndex(0);
        // Connects slots of the dialog named on_<object name>_<signal> to the children that bear
        // the name. It searches the tree as it is now, so a widget created or renamed after this
        // line is not connected. As it comes last, the changes made while building, such as
        // unchecking a group, reach none of those slots.
        QMetaObject::connectSlotsByName(dialog);
    }

    // Declared below its use in setupUi, which is allowed because the bodies of member functions
    // see the whole class.
    QDialogButtonBox *dbbButtons;

    // Sets texts and nothing else, so it can run again when the language changes, though not
    // before setupUi. The texts are looked up in the "UISettings" context, and one without a
    // translation appears in English as written here. Combo box entries, paths, the web address
    // and the login fields are not touched.
    void retranslateUi(QDialog *dialog)
    {
        Q_UNUSED(dialog)
        const auto tr = [](const char *text) { return QCoreApplication::translate("UISettings", text); };
        aLanguages->setText(tr("Languages"));
        aGeneral->setText(tr("General"));
        aImport->setText(tr("Online DB"));
        aScanning->setText(tr("Scanning"));
        gbWorkingPath->setTitle(tr("Working Path"));
        gbBackupsPath->setTitle(tr("Backups Path"));
        groupBox_3->setTitle(tr("Image gallery"));
        label->setText(tr("Max gallery image size"));
        groupBox_4->setTitle(tr("Currencies"));
        label_3->setText(tr("Default currency"));
        groupBox_7->setTitle(tr("Date format"));
        label_8->setText(tr("Default date format"));
        gbDeleteConfirmation->setTitle(tr("Deletion"));
        cbDeleteConfirmation->setText(tr("Ask user confirmation before deletion"));
        gbApplicationLanguage->setTitle(tr("Application language"));
        groupBox->setTitle(tr("Application translation"));
        bt_export_app_translation->setText(tr("Export app translation"));
        bt_import_app_translation->setText(tr("Import app translation"));
        label_2->setText(
            tr("You can help us to translate the current collection.\nExport a translation file.\nTranslate "
               "the messages\nImport the file with new messages\nSend us the file by email"));
        groupBox_2->setTitle(tr("Collection translation"));
        bt_export_coll_translation->setText(tr("Export coll translation"));
        bt_import_coll_translation->setText(tr("Import coll translation"));
        gbImport->setTitle(tr("Search backend configuration"));
        groupBox_6->setTitle(tr("Use mobile device as a barcode scanner"));
        lStep1->setText(tr("1. Install the free app named 'pic2shop' from AppStore."));
        lStep2->setText(tr("2. Open this url in your device."));
        lStep3->setText(tr("3. Fill in the fields with information below."));
        // The %1 goes into the label as it stands, because no argument is given here. Code that
        // fills it in must do so again after each call of retranslateUi, which writes the marker
        // back.
        lStep4->setText(tr("4. Open the \"download\" window in Tarvisk (%1) and activate barcode scanner button"));
        groupBox_5->setTitle(tr("General scanner settings"));
        cbScanningSoundEnabled->setText(tr("Enable sound while scanning"));
    }

private:
    // Takes up the spare width of a row, so that the widgets before it stay together at the left.
    // The width given is a preferred size, not a fixed one.
    static QSpacerItem *horizontalSpacerItem(int width, int height)
    {
        return new QSpacerItem(width, height, QSizePolicy::Expanding, QSizePolicy::Minimum);
    }
    // The same for height: put last on a page, it pushes the groups to the top.
    static QSpacerItem *verticalSpacerItem(int width, int height)
    {
        return new QSpacerItem(width, height, QSizePolicy::Minimum, QSizePolicy::Expanding);
    }
    // Makes a group box with the look the pages share. The title is not set here but in
    // retranslateUi, and the caller adds the box to a layout, since a parent alone gives it no
    // place.
    static QGroupBox *flatGroup(QWidget *parent, const char *name, const QString &style)
    {
        auto *box = new QGroupBox(parent);
        box->setObjectName(QLatin1String(name));
        box->setFlat(true);
        box->setStyleSheet(style);
        return box;
    }

    // Fills page 0, top to bottom: the two path groups, three rows with a combo box, the deletion
    // check box and a spacer. The page is made without a parent and becomes the stack's child in
    // addWidget at the end, as the other pages do.
    void setupGeneral()
    {
        wGeneral = new QWidget();
        wGeneral->setObjectName(QStringLiteral("wGeneral"));
        verticalLayout_4 = new QVBoxLayout(wGeneral);
        verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
        verticalLayout_4->setContentsMargins(5, 5, 5, 5);

        gbWorkingPath = flatGroup(wGeneral, "gbWorkingPath", groupStyle());
        gbWorkingPath->setCheckable(true);
        // Must follow setCheckable, which checks the box by itself. While the group is unchecked
        // Qt disables its contents, so the path and its button can't be used until the user ticks
        // the title.
        gbWorkingPath->setChecked(false);
        horizontalLayout_6 = new QHBoxLayout(gbWorkingPath);
        horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
        leWorkingPath = new QLineEdit(gbWorkingPath);
        leWorkingPath->setObjectName(QStringLiteral("leWorkingPath"));
        // The path can't be typed, but it can still be selected and copied; code can change it
        // with setText.
        leWorkingPath->setReadOnly(true);
        horizontalLayout_6->addWidget(leWorkingPath);
        tbWorkingPath = new QToolButton(gbWorkingPath);
        tbWorkingPath->setObjectName(QStringLiteral("tbWorkingPath"));
        tbWorkingPath->setText(QStringLiteral("..."));
        horizontalLayout_6->addWidget(tbWorkingPath);
        verticalLayout_4->addWidget(gbWorkingPath);

        gbBackupsPath = flatGroup(wGeneral, "gbBackupsPath", groupStyle());
        // Unlike the working path, this group is not checkable, so its button is usable from the
        // start.
        horizontalLayout_3 = new QHBoxLayout(gbBackupsPath);
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        leBackupsPath = new QLineEdit(gbBackupsPath);
        leBackupsPath->setObjectName(QStringLiteral("leBackupsPath"));
        leBackupsPath->setReadOnly(true);
        horizontalLayout_3->addWidget(leBackupsPath);
        tbBackupsPath = new QToolButton(gbBackupsPath);
        tbBackupsPath->setObjectName(QStringLiteral("tbBackupsPath"));
        tbBackupsPath->setText(QStringLiteral("..."));
        horizontalLayout_3->addWidget(tbBackupsPath);
        verticalLayout_4->addWidget(gbBackupsPath);

        // Builds one group holding a label, a combo box and a spacer in a row. Each object is
        // handed back through the address of the member that points to it, so the rows share this
        // code while every widget keeps its own member and object name. The names and the
        // addresses are passed in the same order: box, outer layout, row, label and combo box; the
        // spacer comes last and has no name.
        const auto comboRow = [this](const char *boxName, const char *outerName, const char *rowName,
                                     const char *labelName, const char *comboName, QGroupBox **box, QVBoxLayout **outer,
                                     QHBoxLayout **row, QLabel **text, QComboBox **combo, QSpacerItem **spacer) {
            *box = flatGroup(wGeneral, boxName, groupStyle());
            *outer = new QVBoxLayout(*box);
            (*outer)->setObjectName(QLatin1String(outerName));
            *row = new QHBoxLayout();
            (*row)->setObjectName(QLatin1String(rowName));
            *text = new QLabel(*box);
            (*text)->setObjectName(QLatin1String(labelName));
            (*row)->addWidget(*text);
            *combo = new QComboBox(*box);
            (*combo)->setObjectName(QLatin1String(comboName));
            (*row)->addWidget(*combo);
            *spacer = horizontalSpacerItem(40, 20);
            (*row)->addItem(*spacer);
            (*outer)->addLayout(*row);
            // Adds the group at the end of the page, so the order of the calls below is the order
            // on screen.
            verticalLayout_4->addWidget(*box);
        };
        // The names repeat those of the members on purpose: the strings are what slots are
        // connected by, the members what code uses. Keep each pair the same when adding a row.
        comboRow("groupBox_3", "verticalLayout_2", "horizontalLayout", "label", "cb_gallery_image_size", &groupBox_3,
                 &verticalLayout_2, &horizontalLayout, &label, &cb_gallery_image_size, &horizontalSpacer);
        comboRow("groupBox_4", "verticalLayout_7", "horizontalLayout_5", "label_3", "cb_list_currency", &groupBox_4,
                 &verticalLayout_7, &horizontalLayout_5, &label_3, &cb_list_currency, &horizontalSpacer_2);
        comboRow("groupBox_7", "verticalLayout_9", "horizontalLayout_9", "label_8", "cb_list_date_format", &groupBox_7,
                 &verticalLayout_9, &horizontalLayout_9, &label_8, &cb_list_date_format, &horizontalSpacer_5);

        gbDeleteConfirmation = flatGroup(wGeneral, "gbDeleteConfirmation", groupStyle());
        verticalLayout_10 = new QVBoxLayout(gbDeleteConfirmation);
        verticalLayout_10->setObjectName(QStringLiteral("verticalLayout_10"));
        cbDeleteConfirmation = new QCheckBox(gbDeleteConfirmation);
        cbDeleteConfirmation->setObjectName(QStringLiteral("cbDeleteConfirmation"));
        verticalLayout_10->addWidget(cbDeleteConfirmation);
        verticalLayout_4->addWidget(gbDeleteConfirmation);
        // Stretches, so a taller dialog adds empty space here rather than between the groups.
        verticalSpacer = verticalSpacerItem(16, 98);
        verticalLayout_4->addItem(verticalSpacer);
        swPages->addWidget(wGeneral);
    }

    // Fills page 1 on a grid of two columns. Row 0 holds the language choice across both, rows 1
    // and 2 hold the two translation groups at the left with the help text beside them, and row 3
    // is a spacer.
    void setupLanguages()
    {
        wLanguages = new QWidget();
        wLanguages->setObjectName(QStringLiteral("wLanguages"));
        gridLayout = new QGridLayout(wLanguages);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(5, 5, 5, 5);
        gridLayout->setHorizontalSpacing(20);

        gbApplicationLanguage = flatGroup(wLanguages, "gbApplicationLanguage", boldStyle());
        horizontalLayout_4 = new QHBoxLayout(gbApplicationLanguage);
        horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
        cbApplicationLanguages = new QComboBox(gbApplicationLanguage);
        cbApplicationLanguages->setObjectName(QStringLiteral("cbApplicationLanguages"));
        cbApplicationLanguages->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
        // Equal minimum and maximum fix the width at 181 whatever the expanding policy asks; the
        // spacer after it takes the rest of the row.
        cbApplicationLanguages->setMinimumWidth(181);
        cbApplicationLanguages->setMaximumWidth(181);
        cbApplicationLanguages->setStyleSheet(normalStyle());
        cbApplicationLanguages->setIconSize(QSize(12, 12));
        cbApplicationLanguages->setFrame(true);
        horizontalLayout_4->addWidget(cbApplicationLanguages);
        horizontalSpacer_3 = horizontalSpacerItem(429, 20);
        horizontalLayout_4->addItem(horizontalSpacer_3);
        // The last four numbers are row, column, rows spanned and columns spanned: row 0, column
        // 0, one row high and two columns wide.
        gridLayout->addWidget(gbApplicationLanguage, 0, 0, 1, 2);

        groupBox = flatGroup(wLanguages, "groupBox", boldStyle());
        QFont bold;
        bold.setBold(true);
        bold.setWeight(75);
        groupBox->setFont(bold);
        // Both translation groups are held at 290 x 100, so the two line up in the left column and
        // added width goes to the help text.
        groupBox->setMinimumSize(QSize(290, 100));
        groupBox->setMaximumSize(QSize(290, 100));
        verticalLayout_5 = new QVBoxLayout(groupBox);
        verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
        bt_export_app_translation = new QPushButton(groupBox);
        bt_export_app_translation->setObjectName(QStringLiteral("bt_export_app_translation"));
        bt_export_app_translation->setStyleSheet(normalStyle());
        verticalLayout_5->addWidget(bt_export_app_translation);
        bt_import_app_translation = new QPushButton(groupBox);
        bt_import_app_translation->setObjectName(QStringLiteral("bt_import_app_translation"));
        verticalLayout_5->addWidget(bt_import_app_translation);
        gridLayout->addWidget(groupBox, 1, 0, 1, 1);

        label_2 = new QLabel(wLanguages);
        label_2->setObjectName(QStringLiteral("label_2"));
        label_2->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding));
        label_2->setStyleSheet(normalStyle());
        label_2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_2->setWordWrap(true);
        label_2->setMargin(12);
        // Starts at row 1 in column 1 and spans two rows, so the text stands beside both groups
        // instead of stretching the first one's row.
        gridLayout->addWidget(label_2, 1, 1, 2, 1);

        groupBox_2 = flatGroup(wLanguages, "groupBox_2", boldStyle());
        groupBox_2->setMinimumSize(QSize(290, 100));
        groupBox_2->setMaximumSize(QSize(290, 100));
        verticalLayout_6 = new QVBoxLayout(groupBox_2);
        verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
        bt_export_coll_translation = new QPushButton(groupBox_2);
        bt_export_coll_translation->setObjectName(QStringLiteral("bt_export_coll_translation"));
        bt_export_coll_translation->setStyleSheet(normalStyle());
        verticalLayout_6->addWidget(bt_export_coll_translation);
        bt_import_coll_translation = new QPushButton(groupBox_2);
        bt_import_coll_translation->setObjectName(QStringLiteral("bt_import_coll_translation"));
        verticalLayout_6->addWidget(bt_import_coll_translation);
        gridLayout->addWidget(groupBox_2, 2, 0, 1, 1);
        verticalSpacer_2 = verticalSpacerItem(578, 5);
        // Spans both columns in the last row and takes the spare height, which keeps the rows
        // above at the top.
        gridLayout->addItem(verticalSpacer_2, 3, 0, 1, 2);
        swPages->addWidget(wLanguages);
    }

    // Fills page 2: one group with the search editor's widget and, below it, a spacer.
    void setupImport()
    {
        wImport = new QWidget();
        wImport->setObjectName(QStringLiteral("wImport"));
        verticalLayout_3 = new QVBoxLayout(wImport);
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        verticalLayout_3->setContentsMargins(5, 5, 5, 5);
        gbImport = flatGroup(wImport, "gbImport", groupStyle());
        horizontalLayout_2 = new QHBoxLayout(gbImport);
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        // No margins here, so the editor starts at the very edge of the group's contents.
        horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
        sbpwEditor = new QWidget(gbImport);
        sbpwEditor->setObjectName(QStringLiteral("sbpwEditor"));
        horizontalLayout_2->addWidget(sbpwEditor);
        horizontalSpacer_4 = horizontalSpacerItem(16, 16);
        horizontalLayout_2->addItem(horizontalSpacer_4);
        verticalLayout_3->addWidget(gbImport);
        verticalSpacer_3 = verticalSpacerItem(16, 16);
        verticalLayout_3->addItem(verticalSpacer_3);
        swPages->addWidget(wImport);
    }

    // Fills page 3. The group with the steps has no layout: its children sit at fixed pixel
    // positions because two of them must lie on a picture. A longer translation therefore doesn't
    // move the labels below it, and changing one rectangle means checking its neighbours. The
    // group with the sound setting uses a layout as usual.
    void setupScanning()
    {
        wScanning = new QWidget();
        wScanning->setObjectName(QStringLiteral("wScanning"));
        verticalLayout_8 = new QVBoxLayout(wScanning);
        verticalLayout_8->setObjectName(QStringLiteral("verticalLayout_8"));
        verticalLayout_8->setContentsMargins(5, 5, 5, 5);
        groupBox_6 = flatGroup(wScanning, "groupBox_6", groupStyle());
        // Without a layout the group can't work out its height from its children. The lowest one
        // ends at y 391 (310 + 81), so 400 leaves 9 pixels under it.
        groupBox_6->setMinimumHeight(400);

        // Makes a label directly in the group, at coordinates counted from the group's top left
        // corner. Siblings created later are drawn over earlier ones.
        const auto placed = [this](const char *name, const QRect &geometry) {
            auto *result = new QLabel(groupBox_6);
            result->setObjectName(QLatin1String(name));
            result->setGeometry(geometry);
            return result;
        };
        // Created bottom-most first: the login and key lie on the phone's picture.
        label_4 = placed("label_4", QRect(40, 143, 271, 151));
        label_4->setPixmap(QPixmap(QStringLiteral(":/settings/mobile_apple_scanner.png")));
        // Stretches the picture to exactly 271 x 151 whatever its own size, so the places of the
        // two fields on it hold.
        label_4->setScaledContents(true);
        lStep3 = placed("lStep3", QRect(10, 117, 620, 26));
        lStep3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lStep3->setWordWrap(true);
        // A click on a link in the text opens it outside the program, with no slot needed.
        lStep3->setOpenExternalLinks(true);
        lStep2 = placed("lStep2", QRect(10, 57, 620, 26));
        lStep2->setWordWrap(true);
        lStep2->setOpenExternalLinks(true);
        lStep1 = placed("lStep1", QRect(10, 30, 620, 16));
        lStep1->setWordWrap(true);
        label_web_app_url = placed("label_web_app_url", QRect(40, 82, 590, 20));
        label_web_app_url->setWordWrap(true);
        label_web_app_url->setOpenExternalLinks(true);
        // A starting text that retranslateUi doesn't set, so an address put here later outlives a
        // change of language.
        label_web_app_url->setText(QStringLiteral("http://"));

        widget = new QWidget(groupBox_6);
        widget->setObjectName(QStringLiteral("widget"));
        // The picture ends at y 294 (143 + 151), which leaves 16 pixels above this last step. Its
        // contents do have a layout, within these 620 x 81 pixels.
        widget->setGeometry(QRect(10, 310, 620, 81));
        gridLayout_3 = new QGridLayout(widget);
        gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
        gridLayout_3->setSpacing(0);
        gridLayout_3->setContentsMargins(0, 0, 0, 0);
        lStep4 = new QLabel(widget);
        lStep4->setObjectName(QStringLiteral("lStep4"));
        lStep4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lStep4->setWordWrap(true);
        gridLayout_3->addWidget(lStep4, 0, 0, 1, 2);
        // A fixed 25 pixels in column 0 indent the button's picture, while the step's text above
        // spans both columns and starts at the left edge.
        horizontalSpacer_6 = new QSpacerItem(25, 8, QSizePolicy::Fixed, QSizePolicy::Minimum);
        gridLayout_3->addItem(horizontalSpacer_6, 1, 0, 1, 1);
        label_7 = new QLabel(widget);
        label_7->setObjectName(QStringLiteral("label_7"));
        label_7->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
        label_7->setStyleSheet(QStringLiteral("margin-top: 10;"));
        label_7->setPixmap(QPixmap(QStringLiteral(":/settings/scan-button/single-normal.png")));
        label_7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        gridLayout_3->addWidget(label_7, 1, 1, 1, 1);

        // A label for a value the user has to copy to the phone: its text can be selected with the
        // mouse, and it shows "-" until code sets the value. It is made through placed, so it has
        // a fixed position in the same group.
        const auto field = [&placed](const char *name, const QRect &geometry) {
            QLabel *result = placed(name, geometry);
            QFont normal;
            normal.setWeight(50);
            result->setFont(normal);
            result->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
            result->setText(QStringLiteral("-"));
            return result;
        };
        // Both lie inside the picture, which covers x 40 to 311 and y 143 to 294: this one starts
        // 90 pixels in and 10 down, and the next 45 down. They must be created after label_4 to be
        // drawn over it, and must move with it.
        lScanningLogin = field("lScanningLogin", QRect(130, 153, 171, 31));
        lScanningPassword = field("lScanningPassword", QRect(130, 188, 171, 26));
        verticalLayout_8->addWidget(groupBox_6);

        groupBox_5 = flatGroup(wScanning, "groupBox_5", groupStyle());
        gridLayout_2 = new QGridLayout(groupBox_5);
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        cbScanningSoundEnabled = new QCheckBox(groupBox_5);
        cbScanningSoundEnabled->setObjectName(QStringLiteral("cbScanningSoundEnabled"));
        gridLayout_2->addWidget(cbScanningSoundEnabled, 0, 0, 1, 6);
        verticalLayout_8->addWidget(groupBox_5);
        verticalSpacer_4 = verticalSpacerItem(12, 124);
        // Takes the height left over, so the sound group stays right under the steps.
        verticalLayout_8->addItem(verticalSpacer_4);
        swPages->addWidget(wScanning);
    }
};

namespace Ui
{
// Adds nothing to the form; it gives it the name Ui::UISettings, apart from the dialog class that
// uses it.
class UISettings : public Ui_UISettings
{
};
} // namespace Ui

#endif // UI_UISETTINGS_H
