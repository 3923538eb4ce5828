#ifndef WYSIWYGUNDOCOMMAND_H
#define WYSIWYGUNDOCOMMAND_H

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QUndoCommand>

class WysiwygScene;
class XmlObjectMapping;

// Base of the design commands. They name components by identifier only, and hold the scene
// by a guarded pointer: a stack shared between pages outlives a closed page's scene.
class WysiwygUndoCommand : public QUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(WysiwygScene)
public:
    WysiwygUndoCommand(WysiwygScene *scene, QUndoCommand *parent);

    // Null once the scene is gone.
    WysiwygScene *scene() const;
    // "A", "3 elements (A,B)" or "6 elements (A,B,C,D...)".
    static QString elementsText(const QStringList &names);

protected:
    // The record's dump as the commands keep it: declaration, no class attribute.
    static QString dumpText(const XmlObjectMapping *record);

private:
    QPointer<WysiwygScene> m_scene;
};

#endif // WYSIWYGUNDOCOMMAND_H
