#include "dialogseam.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMutex>
#include <QMutexLocker>

namespace
{
QMutex handlerMutex;
DialogSeam::MessageHandler &messageHandler()
{
    static DialogSeam::MessageHandler handler;
    return handler;
}
DialogSeam::FileHandler &fileHandler()
{
    static DialogSeam::FileHandler handler;
    return handler;
}
DialogSeam::ColorHandler &colorHandler()
{
    static DialogSeam::ColorHandler handler;
    return handler;
}
DialogSeam::PrintHandler &printHandler()
{
    static DialogSeam::PrintHandler handler;
    return handler;
}
} // namespace

QWidget *DialogSeam::dialogParent(QWidget *parent)
{
    if (parent)
        return parent;
    // A box of no window would open where the window system puts it, often a screen corner.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void DialogSeam::setMessageHandler(MessageHandler handler)
{
    QMutexLocker lock(&handlerMutex);
    messageHandler() = std::move(handler);
}

void DialogSeam::setFileHandler(FileHandler handler)
{
    QMutexLocker lock(&handlerMutex);
    fileHandler() = std::move(handler);
}

void DialogSeam::setColorHandler(ColorHandler handler)
{
    QMutexLocker lock(&handlerMutex);
    colorHandler() = std::move(handler);
}

void DialogSeam::setPrintHandler(PrintHandler handler)
{
    QMutexLocker lock(&handlerMutex);
    printHandler() = std::move(handler);
}

bool DialogSeam::answerPrint(QPrinter *printer, bool *accepted)
{
    PrintHandler handler;
    {
        QMutexLocker lock(&handlerMutex);
        handler = printHandler();
    }
    if (!handler)
        return false;
    const bool answer = handler(printer);
    if (accepted)
        *accepted = answer;
    return true;
}

bool DialogSeam::hasMessageHandler()
{
    QMutexLocker lock(&handlerMutex);
    return bool(messageHandler());
}

DialogSeam::MessageHandler DialogSeam::currentMessageHandler()
{
    QMutexLocker lock(&handlerMutex);
    return messageHandler();
}

bool DialogSeam::answer(const MessageRequest &request, QMessageBox::StandardButton *button)
{
    MessageHandler handler;
    {
        QMutexLocker lock(&handlerMutex);
        handler = messageHandler();
    }
    if (!handler)
        return false;
    const QMessageBox::StandardButton result = handler(request);
    if (button)
        *button = result;
    return true;
}

QMessageBox::StandardButton DialogSeam::message(QWidget *parent, const MessageRequest &request)
{
    QMessageBox::StandardButton answered = QMessageBox::NoButton;
    if (answer(request, &answered))
        return answered;

    QMessageBox::Icon icon = QMessageBox::Information;
    switch (request.kind) {
    case MessageKind::Information:
        icon = QMessageBox::Information;
        break;
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageKind::Critical:
        icon = QMessageBox::Critical;
        break;
    case MessageKind::Question:
        icon = QMessageBox::Question;
        break;
    }
    QMessageBox box(icon, request.title, request.text, request.buttons, dialogParent(parent));
    box.setInformativeText(request.informativeText);
    box.setDetailedText(request.detailedText);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton DialogSeam::information(QWidget *parent, const QString &title, const QString &text)
{
    return message(parent, {MessageKind::Information, title, text, QMessageBox::Ok, QMessageBox::Ok, {}, {}});
}

QMessageBox::StandardButton DialogSeam::warning(QWidget *parent, const QString &title, const QString &text)
{
    return message(parent, {MessageKind::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok, {}, {}});
}

QMessageBox::StandardButton DialogSeam::critical(QWidget *parent, const QString &title, const QString &text)
{
    return message(parent, {MessageKind::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok, {}, {}});
}

QMessageBox::StandardButton DialogSeam::question(QWidget *parent, const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return message(parent, {MessageKind::Question, title, text, buttons, defaultButton, {}, {}});
}

QStringList DialogSeam::file(QWidget *parent, const FileRequest &request)
{
    FileHandler handler;
    {
        QMutexLocker lock(&handlerMutex);
        handler = fileHandler();
    }
    if (handler)
        return handler(request);

    parent = dialogParent(parent);
    switch (request.mode) {
    case FileMode::OpenFile: {
        const QString f = QFileDialog::getOpenFileName(parent, request.caption, request.directory, request.filter);
        return f.isEmpty() ? QStringList() : QStringList{f};
    }
    case FileMode::OpenFiles:
        return QFileDialog::getOpenFileNames(parent, request.caption, request.directory, request.filter);
    case FileMode::SaveFile: {
        const QString f = QFileDialog::getSaveFileName(parent, request.caption, request.directory, request.filter);
        return f.isEmpty() ? QStringList() : QStringList{f};
    }
    case FileMode::ExistingFolder: {
        const QString f = QFileDialog::getExistingDirectory(parent, request.caption, request.directory);
        return f.isEmpty() ? QStringList() : QStringList{f};
    }
    }
    return {};
}

QString DialogSeam::getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                                    const QString &filter)
{
    return file(parent, {FileMode::OpenFile, caption, directory, filter}).value(0);
}

QStringList DialogSeam::getOpenFileNames(QWidget *parent, const QString &caption, const QString &directory,
                                         const QString &filter)
{
    return file(parent, {FileMode::OpenFiles, caption, directory, filter});
}

QString DialogSeam::getSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                                    const QString &filter)
{
    return file(parent, {FileMode::SaveFile, caption, directory, filter}).value(0);
}

QString DialogSeam::getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory)
{
    return file(parent, {FileMode::ExistingFolder, caption, directory, QString()}).value(0);
}

QColor DialogSeam::getColor(QWidget *parent, const QColor &initial, const QString &title, bool showAlpha)
{
    ColorHandler handler;
    {
        QMutexLocker lock(&handlerMutex);
        handler = colorHandler();
    }
    if (handler)
        return handler({initial, title, showAlpha});
    const QColorDialog::ColorDialogOptions options =
        showAlpha ? QColorDialog::ShowAlphaChannel : QColorDialog::ColorDialogOptions();
    return QColorDialog::getColor(initial, dialogParent(parent), title, options);
}
