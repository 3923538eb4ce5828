#ifndef WKVIEWINFOWIDGET_H
#define WKVIEWINFOWIDGET_H

#include "wkinfowidget.h"

class ViewControllerInterface;
class QCheckBox;
class QVBoxLayout;
class StylizedButton;

// The result bar of the record views: after a search it tells the filter and the number of
// records found, and when the row limit cut the result short it offers to search again
// without the limit. The filter is shown as plain text, never as markup.
class WKViewInfoWidget : public WKInfoWidget
{
    Q_OBJECT
public:
    WKViewInfoWidget(ViewControllerInterface *guiProxy, QWidget *parent = nullptr);

    void setFilter(const QString &filter) { m_filter = filter; }
    QString filter() const { return m_filter; }
    void setResultCount(int count) { m_resultCount = count; }
    int resultCount() const { return m_resultCount; }
    // 0 or below: no limit.
    void setLimit(int limit) { m_limit = limit; }
    int limit() const { return m_limit; }
    bool limitReached() const { return m_limit > 0 && m_resultCount > m_limit; }
    // Composes the message and shows the bar for msec when there is something to say.
    void updateInfos(int msec, bool dontShowAgain);
    // The message updateInfos shows.
    QString message() const;

    StylizedButton *reloadButton() const { return m_reloadButton; }
    StylizedButton *closeButton() const { return m_closeButton; }
    QWidget *buttonRow() const { return m_buttonRow; }
    QCheckBox *dontShowAgainBox() const { return m_dontShowAgainBox; }

    QSize sizeHint() const override;

public slots:
    void reload();
    void reduce();
    void timer_timeout() override;

signals:
    void dontShowAgainChecked();

private:
    ViewControllerInterface *m_guiProxy;
    QString m_filter;
    int m_resultCount = 0;
    int m_limit = 0;
    QWidget *m_buttonRow;
    StylizedButton *m_reloadButton;
    StylizedButton *m_closeButton;
    QCheckBox *m_dontShowAgainBox;
    QVBoxLayout *m_layout;
};

#endif // WKVIEWINFOWIDGET_H
