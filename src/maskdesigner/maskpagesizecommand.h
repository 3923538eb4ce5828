#ifndef MASKPAGESIZECOMMAND_H
#define MASKPAGESIZECOMMAND_H

#include <QSize>
#include <QUndoCommand>

class MaskLayoutWysiwygWidget;

// The mask's page size changes: redo gives it the new size, undo the size it had.
class MaskPageSizeCommand : public QUndoCommand
{
public:
    MaskPageSizeCommand(MaskLayoutWysiwygWidget *designer, const QSize &before, const QSize &after,
                        QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    MaskLayoutWysiwygWidget *m_designer = nullptr;
    QSize m_before;
    QSize m_after;
};

#endif // MASKPAGESIZECOMMAND_H
