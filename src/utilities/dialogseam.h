#ifndef DIALOGSEAM_H
#define DIALOGSEAM_H

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

// Every message box, file dialog and colour dialog of the program goes through here, so that a
// test can answer them instead of a person. Without a handler the real dialog runs.
class DialogSeam
{
public:
    enum class MessageKind { Information, Warning, Critical, Question };
    struct MessageRequest {
        MessageKind kind = MessageKind::Information;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // The smaller second text and the full-width third one; empty for most messages.
        QString informativeText;
        QString detailedText;
    };
    using MessageHandler = std::function<QMessageBox::StandardButton(const MessageRequest &)>;

    enum class FileMode { OpenFile, OpenFiles, SaveFile, ExistingFolder };
    struct FileRequest {
        FileMode mode = FileMode::OpenFile;
        QString caption;
        QString directory;
        QString filter;
    };
    // An empty list means the user cancelled.
    using FileHandler = std::function<QStringList(const FileRequest &)>;

    struct ColorRequest {
        QColor initial;
        QString title;
        bool showAlpha = false;
    };
    // An invalid colour means the user cancelled.
    using ColorHandler = std::function<QColor(const ColorRequest &)>;

    // Answers the print dialog on the printer (a handler sets its output as the user would);
    // false means the user cancelled.
    using PrintHandler = std::function<bool(QPrinter *printer)>;

    // The window a box serves: the given parent, else the modal dialog or the window the user
    // is in, so that no box opens apart from the program's windows.
    static QWidget *dialogParent(QWidget *parent);

    static void setMessageHandler(MessageHandler handler);
    static void setFileHandler(FileHandler handler);
    static void setColorHandler(ColorHandler handler);
    static void setPrintHandler(PrintHandler handler);
    // With a handler set, asks it and returns true with its answer in accepted; without one,
    // false and the caller runs the toolkit's print dialog (the print-support library's).
    static bool answerPrint(QPrinter *printer, bool *accepted);
    static bool hasMessageHandler();
    // The handler in force (empty when none), so that a caller can put it back after a while
    // of its own.
    static MessageHandler currentMessageHandler();

    // With a handler set, asks it and returns true with its answer; without one, false and
    // the caller shows its own dialog. One call, so the handler cannot change in between.
    static bool answer(const MessageRequest &request, QMessageBox::StandardButton *button);

    static QMessageBox::StandardButton message(QWidget *parent, const MessageRequest &request);
    static QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text);
    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text);
    static QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text);
    static QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Yes |
                                                                                       QMessageBox::No,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &directory = QString(),
                                   const QString &filter = QString());
    static QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &directory = QString(),
                                        const QString &filter = QString());
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory = QString(),
                                   const QString &filter = QString());
    static QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory = QString());

    // The toolkit's colour dialog (its own title when the title is empty); invalid when cancelled.
    static QColor getColor(QWidget *parent, const QColor &initial, const QString &title = QString(),
                           bool showAlpha = false);

private:
    static QStringList file(QWidget *parent, const FileRequest &request);
};

#endif // DIALOGSEAM_H
