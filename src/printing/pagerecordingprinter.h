#ifndef PAGERECORDINGPRINTER_H
#define PAGERECORDINGPRINTER_H

#include <QList>
#include <QPicture>
#include <QPrinter>

#include <memory>

class PageRecordingEngine;

// A printer that keeps what is painted on it as one picture per page instead of printing it.
// Its page layout, resolution and metrics are those of the printer it stands for, so a
// document laid out on it is laid out as on that printer.
class PageRecordingPrinter : public QPrinter
{
public:
    explicit PageRecordingPrinter(QPrinter *source);
    ~PageRecordingPrinter() override;

    // The pages of the last painting, in order; the last one is complete once the painter ends.
    QList<QPicture> pages() const;

private:
    std::unique_ptr<PageRecordingEngine> m_engine;
};

#endif // PAGERECORDINGPRINTER_H
