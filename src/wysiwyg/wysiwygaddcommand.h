#ifndef WYSIWYGADDCOMMAND_H
#define WYSIWYGADDCOMMAND_H

#include "wysiwygundocommand.h"

// Adds one component built from a dump; each redo lets the scene choose its identifier.
class WysiwygAddCommand : public WysiwygUndoCommand
{
public:
    WysiwygAddCommand(WysiwygScene *scene, const QString &elementName, const QString &className, const QString &dump,
                      bool interactive, bool isNew, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

    // The identifier the last redo created; empty before the first one or when nothing was created.
    QString componentId() const;

private:
    QString m_elementName;
    QString m_dump;
    QString m_className;
    bool m_isNew;
    QString m_id;
    bool m_interactive;
};

#endif // WYSIWYGADDCOMMAND_H
