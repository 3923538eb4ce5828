#ifndef MASKFIELDUNDOCOMMAND_H
#define MASKFIELDUNDOCOMMAND_H

#include <QUndoCommand>

class MaskDesignerInterface;

// Base of the field list's commands, on the designer's undo stack beside the pages' commands.
class MaskFieldUndoCommand : public QUndoCommand
{
public:
    explicit MaskFieldUndoCommand(MaskDesignerInterface *designer, QUndoCommand *parent = nullptr);

protected:
    MaskDesignerInterface *designer() const;

private:
    MaskDesignerInterface *m_designer = nullptr;
};

#endif // MASKFIELDUNDOCOMMAND_H
