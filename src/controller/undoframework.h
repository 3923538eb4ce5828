#ifndef UNDOFRAMEWORK_H
#define UNDOFRAMEWORK_H

#include <QObject>
#include <QPointer>
#include <QUndoStack>

class RecordControllerInterface;
class QAction;

// The application's one undo stack, with its "Undo" and "Redo" actions. A push runs the
// command's first redo at once; after the actions undo or redo the top command, the views
// are asked for the request again so that they show the changed records.
class UndoFramework : public QObject
{
    Q_OBJECT
public:
    explicit UndoFramework(QObject *parent = nullptr);
    ~UndoFramework() override;

    QUndoStack *undoStack() { return &m_stack; }
    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }
    void setProxy(RecordControllerInterface *proxy) { m_proxy = proxy; }
    RecordControllerInterface *proxy() const { return m_proxy; }
    void retranslate();

public slots:
    void undo();
    void redo();
    void clear();

private:
    QAction *m_undoAction;
    QAction *m_redoAction;
    QUndoStack m_stack;
    RecordControllerInterface *m_proxy = nullptr;
};

#endif // UNDOFRAMEWORK_H
