#ifndef THUMBNAILOPTIONS_H
#define THUMBNAILOPTIONS_H

#include <QList>
#include <QPersistentModelIndex>

struct ViewWidgetContext;

// For which view and records a picture is painted, so that the painter can look up the
// loan state of a single record (a group picture never shows one).
struct ThumbnailOptions {
    bool grouped = false;
    const ViewWidgetContext *viewContext = nullptr;
    QList<QPersistentModelIndex> indexes;
    // The loan band, settled in the GUI thread from the panel's model
    // (ItemsRenderer::settleLoanState): the painter may run where the model must not be read.
    bool lent = false;
    bool late = false;

    // The loan overlay applies: a view, no group, and exactly one record still in the model.
    bool showsLoanState() const
    {
        return viewContext && !grouped && indexes.size() == 1 && indexes.first().isValid() &&
               indexes.first().row() >= 0;
    }
};

#endif // THUMBNAILOPTIONS_H
