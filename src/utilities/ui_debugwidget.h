/*
 * Builds the debug log window's widgets in code. setupUi makes the log and the button box as
 * children of the given form, stacks them in a vertical layout, then sets the translated title and
 * connects the form's slots by name.
 */
#ifndef UI_DEBUGWIDGET_H
#define UI_DEBUGWIDGET_H

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui
{

// The form of the debug log window: a black, read-only log above Save, Reset and Close.
class DebugWidget
{
public:
    // The form owns these objects through Qt's parent links, so they are not deleted here and must
    // not be used after the form is gone.
    QVBoxLayout *verticalLayout = nullptr;
    QPlainTextEdit *pteLog = nullptr;
    QDialogButtonBox *dbbButtons = nullptr;

    void setupUi(QWidget *form)
    {
        form->setObjectName(QStringLiteral("DebugWidget"));
        form->resize(640, 480);
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

        pteLog = new QPlainTextEdit(form);
        pteLog->setObjectName(QStringLiteral("pteLog"));
        QPalette palette = pteLog->palette();
        // Active and inactive windows share the colours, so the log looks the same when it loses
        // the focus.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Text, QColor(255, 255, 255));
            palette.setColor(group, QPalette::Base, QColor(0, 0, 0));
        }
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(69, 69, 69));
        palette.setColor(QPalette::Disabled, QPalette::Base, QColor(212, 208, 200));
        pteLog->setPalette(palette);
        QFont font = pteLog->font();
        font.setFamily(QStringLiteral("Arial"));
        pteLog->setFont(font);
        pteLog->setTabChangesFocus(true);
        // Without an undo history, a growing log does not also store each insertion.
        pteLog->setUndoRedoEnabled(false);
        pteLog->setReadOnly(true);
        pteLog->setTabStopDistance(40);
        pteLog->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse |
                                        Qt::LinksAccessibleByMouse);
        verticalLayout->addWidget(pteLog);

        dbbButtons = new QDialogButtonBox(form);
        dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
        dbbButtons->setStandardButtons(QDialogButtonBox::Save | QDialogButtonBox::Reset | QDialogButtonBox::Close);
        verticalLayout->addWidget(dbbButtons);

        retranslateUi(form);
        // Comes last: it matches slots named on_object_signal against children that must already
        // exist and bear their object names.
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget *form)
    {
        form->setWindowTitle(QCoreApplication::translate("DebugWidget", "Debug View"));
    }
};

} // namespace Ui

#endif // UI_DEBUGWIDGET_H
