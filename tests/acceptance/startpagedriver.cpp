#include "startpagedriver.h"

#include "modaldriver.h"
#include "ui_welcomewidget.h"
#include "welcomewidget.h"

#include <QAction>
#include <QListView>
#include <QTest>

bool openFromStartPage(QAction *welcomeEntry, const QWidget *window, const QString &name)
{
    if (!welcomeEntry)
        return false;
    ModalDriver modals(30000);
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    bool found = false;
    modals.queue([&found, name](QWidget *dialog) {
        auto *page = qobject_cast<WelcomeWidget *>(dialog);
        if (!page)
            return;
        QListView *list = page->form()->listCollection;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data().toString() != name)
                continue;
            found = true;
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        }
        QTest::mouseClick(page->form()->sbOpen, Qt::LeftButton);
    });
    welcomeEntry->trigger();
    return found && window->windowTitle() == QStringLiteral("Tarvisk - ") + name;
}
