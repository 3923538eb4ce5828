#include "dialoganswerer.h"

DialogAnswerer::DialogAnswerer()
{
    DialogSeam::setMessageHandler([this](const DialogSeam::MessageRequest &request) {
        m_messages.append(request);
        if (!m_buttons.isEmpty())
            return m_buttons.dequeue();
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    });
    DialogSeam::setFileHandler([this](const DialogSeam::FileRequest &request) {
        m_fileRequests.append(request);
        return m_files.isEmpty() ? QStringList() : m_files.dequeue();
    });
    DialogSeam::setColorHandler([this](const DialogSeam::ColorRequest &request) {
        m_colorRequests.append(request);
        return m_colors.isEmpty() ? QColor() : m_colors.dequeue();
    });
    DialogSeam::setPrintHandler([this](QPrinter *printer) {
        m_printRequests.append(printer);
        return !m_prints.isEmpty() && m_prints.dequeue()(printer);
    });
}

DialogAnswerer::~DialogAnswerer()
{
    DialogSeam::setMessageHandler(nullptr);
    DialogSeam::setFileHandler(nullptr);
    DialogSeam::setColorHandler(nullptr);
    DialogSeam::setPrintHandler(nullptr);
}

void DialogAnswerer::queuePrint(const DialogSeam::PrintHandler &answer)
{
    m_prints.enqueue(answer);
}

void DialogAnswerer::queueButton(QMessageBox::StandardButton button)
{
    m_buttons.enqueue(button);
}

void DialogAnswerer::queueFiles(const QStringList &files)
{
    m_files.enqueue(files);
}

void DialogAnswerer::queueColor(const QColor &colour)
{
    m_colors.enqueue(colour);
}

QStringList DialogAnswerer::messageTexts() const
{
    QStringList texts;
    for (const auto &m : m_messages)
        texts << m.text;
    return texts;
}

void DialogAnswerer::clear()
{
    m_messages.clear();
    m_fileRequests.clear();
    m_buttons.clear();
    m_files.clear();
    m_colorRequests.clear();
    m_colors.clear();
    m_prints.clear();
    m_printRequests.clear();
}
