#ifndef WYSIWYGUNDOCOMMAND_H
#define WYSIWYGUNDOCOMMAND_H

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QUndoCommand>

class QGraphicsScene;
class WysiwygCommandSceneInterface;
class XmlObjectMapping;

// Base of the design commands. They name components by identifier only, and hold the scene
// by a guarded pointer: a stack shared between pages outlives a closed page's scene.
class WysiwygUndoCommand : public QUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(WysiwygScene)
public:
    // The scene is a design scene.
    WysiwygUndoCommand(QGraphicsScene *scene, QUndoCommand *parent);

    // Null once the scene is gone.
    WysiwygCommandSceneInterface *scene() const;
    // "A", "3 elements (A,B)" or "6 elements (A,B,C,D...)".
    static QString elementsText(const QStringList &names);

protected:
    // The record's dump as the commands keep it: declaration, no class attribute.
    static QString dumpText(const XmlObjectMapping *record);

private:
    QPointer<QGraphicsScene> m_scene;
};

#endif // WYSIWYGUNDOCOMMAND_H
