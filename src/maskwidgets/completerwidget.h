#ifndef COMPLETERWIDGET_H
#define COMPLETERWIDGET_H

#include "completerthread.h"

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class OpenCollectionInterface;
class QLineEdit;

// The completion pop-up of one line edit: while the user types, it lists the distinct values
// already stored in its sources ("table/column"), looked up by its own worker thread, and
// puts the entry picked with the keys or the mouse into the edit. It belongs to the edit.
// A source whose table or column the collection's definitions don't hold is never queried.
class CompleterWidget : public QWidget
{
    Q_OBJECT
public:
    CompleterWidget(OpenCollectionInterface *proxy, QLineEdit *edit, const QStringList &sources, bool multiValued);
    ~CompleterWidget() override;

    QStringList results() const { return m_results; }
    QString current() const { return m_current; }
    QString typedText() const { return m_typedText; }
    CompleterThread *thread() const { return m_thread; }
    // The sources that name a table and column of the collection, as the definitions name them.
    QList<QPair<QString, QString>> validSources() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onTextEdited(const QString &text);
    void updateCompletion();
    void completionResultFinished(quint64 number);
    void onTimeOut();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void setPopupVisible(bool visible);
    void acceptCurrent();
    QPoint popupPosition() const;
    void highlightRowAt(const QPoint &pos);
    bool hasWordStartingWithTypedText(const QString &entry) const;

    OpenCollectionInterface *m_proxy = nullptr;
    QPointer<QLineEdit> m_edit;
    QObject *m_watched = nullptr;
    QStringList m_sources;
    QStringList m_results;
    int m_rowHeight = 25;
    QTimer m_timer;
    QString m_current;
    QString m_typedText;
    QFont m_font;
    QPoint m_lastPosition;
    int m_limit = 10;
    int m_prefixThreshold = 2;
    quint64 m_lastQuery = 0;
    QPointer<CompleterThread> m_thread;
};

#endif // COMPLETERWIDGET_H
