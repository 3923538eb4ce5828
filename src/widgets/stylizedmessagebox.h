#ifndef STYLIZEDMESSAGEBOX_H
#define STYLIZEDMESSAGEBOX_H

#include <QDialog>
#include <QDialogButtonBox>
#include <QPixmap>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QPushButton;

// The program's message box: an icon, a bold text, a small informative text, a detailed
// text across the box, and standard buttons. The static calls return the clicked button.
class StylizedMessageBox : public QDialog
{
    Q_OBJECT

public:
    StylizedMessageBox(QWidget *parent, const QPixmap &icon, const QString &text, const QString &informativeText,
                       const QString &detailedText);

    // The standard button clicked, or NoButton when the box was closed without a click
    // (Escape, the window's close button). A test's dialog handler answers in its place.
    static int question(QWidget *parent, const QString &title, const QString &text, const QString &informativeText,
                        const QString &detailedText,
                        QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Yes | QDialogButtonBox::No,
                        QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::No);
    static int information(QWidget *parent, const QString &title, const QString &text,
                           const QString &informativeText = QString(), const QString &detailedText = QString(),
                           QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
                           QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);

    void setIconPixmap(const QPixmap &pixmap);
    void setText(const QString &text);
    void setInformativeText(const QString &text);
    void setDetailedText(const QString &text);
    QString text() const;
    QString informativeText() const;
    QString detailedText() const;
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    void setStandardButtons(QDialogButtonBox::StandardButtons buttons);
    // Makes the button the only default push button; none are auto-default then.
    void setDefaultButton(QPushButton *button);
    void setDefaultButton(QDialogButtonBox::StandardButton button);
    QDialogButtonBox::StandardButton clickedStandardButton() const { return m_clickedStandardButton; }

    QSize sizeHint() const override;

signals:
    void helpRequested();
    void clicked(QAbstractButton *button);

public slots:
    int exec() override;

private slots:
    void internal_clicked(QAbstractButton *button);

private:
    static int ask(bool question, QWidget *parent, const QString &title, const QString &text,
                   const QString &informativeText, const QString &detailedText,
                   QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton);

    QGridLayout *m_layout;
    QLabel *m_iconLabel;
    QLabel *m_textLabel;
    QLabel *m_informativeLabel;
    QLabel *m_detailedLabel;
    QDialogButtonBox *m_buttonBox;
    QDialogButtonBox::StandardButton m_clickedStandardButton = QDialogButtonBox::NoButton;
};

#endif // STYLIZEDMESSAGEBOX_H
