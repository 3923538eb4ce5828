#ifndef DIALOGANSWERER_H
#define DIALOGANSWERER_H

#include "dialogseam.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Answers the program's message boxes, file dialogs and colour dialogs during a test and
// records what was asked. Installs itself on construction and removes itself on destruction.
// Unqueued message boxes are answered with their default button (or Ok);
// unqueued file, colour and print dialogs are cancelled.
class DialogAnswerer
{
public:
    DialogAnswerer();
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer &) = delete;
    DialogAnswerer &operator=(const DialogAnswerer &) = delete;

    void queueButton(QMessageBox::StandardButton button);
    void queueFiles(const QStringList &files);
    void queueFile(const QString &file) { queueFiles(QStringList{file}); }
    // An invalid colour answers as a cancelled dialog.
    void queueColor(const QColor &colour);
    // The answer of the next print dialog: it may set the printer's output; false cancels.
    void queuePrint(const DialogSeam::PrintHandler &answer);

    QList<DialogSeam::MessageRequest> messages() const { return m_messages; }
    QList<DialogSeam::FileRequest> fileRequests() const { return m_fileRequests; }
    QList<DialogSeam::ColorRequest> colorRequests() const { return m_colorRequests; }
    // The printers of the print dialogs asked, in order.
    QList<QPrinter *> printRequests() const { return m_printRequests; }
    QStringList messageTexts() const;
    void clear();

private:
    QQueue<QMessageBox::StandardButton> m_buttons;
    QQueue<QStringList> m_files;
    QList<DialogSeam::MessageRequest> m_messages;
    QList<DialogSeam::FileRequest> m_fileRequests;
    QQueue<QColor> m_colors;
    QList<DialogSeam::ColorRequest> m_colorRequests;
    QQueue<DialogSeam::PrintHandler> m_prints;
    QList<QPrinter *> m_printRequests;
};

#endif // DIALOGANSWERER_H
