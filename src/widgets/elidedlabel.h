#ifndef ELIDEDLABEL_H
#define ELIDEDLABEL_H

#include <QLabel>

// A label that fits its text to its width: each line too wide is shortened with an
// ellipsis; the full text is kept for the next resize.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QString fullText() const { return m_fullText; }
    bool isElided() const { return m_elided; }
    // The shown text follows at the next resize or setText.
    void setElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const { return m_mode; }
    // While the text is shortened the full text is the tool tip.
    void setToolTipShown(bool shown);
    bool isToolTipShown() const { return m_toolTipShown; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void clear();
    void setText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateElidedText();

    Qt::TextElideMode m_mode = Qt::ElideRight;
    QString m_fullText;
    bool m_elided = false;
    bool m_toolTipShown = false;
};

#endif // ELIDEDLABEL_H
