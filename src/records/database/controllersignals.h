#ifndef CONTROLLERSIGNALS_H
#define CONTROLLERSIGNALS_H

#include "dbrecordsnapshot.h"

#include <QObject>
#include <QVector>

// What the collection's controller tells the views and the panel, so that they connect to it
// by type through ViewControllerInterface::signalSource. GuiProxy is one; a test controller may be.
class ControllerSignals : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void globalViewChanged(int mode);
    void recordsSaved(const QVector<DBRecordSnapshot> &records, bool b_set_selection = true);
    void recordsRemoved(const QVector<DBRecordSnapshot> &records);
    void recordsCreated(const QVector<DBRecordSnapshot> &records);
    void designerModeChanged(bool b);
    void selectionChanged();
    void selectionChanged(bool b_has_selection);
};

#endif // CONTROLLERSIGNALS_H
