#ifndef DIALOGANSWERER_H
#define DIALOGANSWERER_H

#include "dialogseam.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Answers the program's message boxes and file dialogs during a test and records
// what was asked. Installs itself on construction and removes itself on destruction.
// Unqueued message boxes are answered with their default button (or Ok);
// unqueued file dialogs are cancelled.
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

    QList<DialogSeam::MessageRequest> messages() const { return m_messages; }
    QList<DialogSeam::FileRequest> fileRequests() const { return m_fileRequests; }
    QStringList messageTexts() const;
    void clear();

private:
    QQueue<QMessageBox::StandardButton> m_buttons;
    QQueue<QStringList> m_files;
    QList<DialogSeam::MessageRequest> m_messages;
    QList<DialogSeam::FileRequest> m_fileRequests;
};

#endif // DIALOGANSWERER_H
