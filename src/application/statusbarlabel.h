#ifndef STATUSBARLABEL_H
#define STATUSBARLABEL_H

#include <QString>
#include <QWidget>

// One line of text, centred and elided at the right; it never wraps.
class StatusBarLabel : public QWidget
{
    Q_OBJECT
public:
    explicit StatusBarLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    explicit StatusBarLabel(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());

    QString text() const;
    void setText(const QString &text);
    void clear();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

#endif // STATUSBARLABEL_H
