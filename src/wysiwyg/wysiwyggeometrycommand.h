#ifndef WYSIWYGGEOMETRYCOMMAND_H
#define WYSIWYGGEOMETRYCOMMAND_H

#include "wysicompgeometricdata.h"
#include "wysiwygundocommand.h"

#include <QList>

// Applies geometries to components; a drag's steps with the same key and components merge
// into one step from the state before it to the last state.
class WysiwygGeometryCommand : public WysiwygUndoCommand
{
public:
    WysiwygGeometryCommand(WysiwygScene *scene, const QStringList &ids, const QString &key,
                           const QList<WysiCompGeometricData> &newGeometries, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

    QStringList componentIds() const;
    QString key() const;

private:
    void apply(const QList<WysiCompGeometricData> &geometries);

    QList<WysiCompGeometricData> m_oldGeometries;
    QList<WysiCompGeometricData> m_newGeometries;
    QStringList m_ids;
    QString m_key;
};

#endif // WYSIWYGGEOMETRYCOMMAND_H
