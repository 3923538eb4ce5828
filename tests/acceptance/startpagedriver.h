// Opens a collection the way a person does: the start page from the File menu, a click on its
// name, Open. Shared by the acceptance tests.
#pragma once

#include <QString>

class QAction;
class QWidget;

// True once the window's title names the collection; its views may still be on their way.
bool openFromStartPage(QAction *welcomeEntry, const QWidget *window, const QString &name);
