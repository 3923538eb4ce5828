#ifndef TESTSLIDE_H
#define TESTSLIDE_H

#include "coverflowslide.h"

#include <QImage>
#include <QVector>

// A slide with a picture and a title of the test's choosing that logs the frames asking for it.
class TestSlide : public CoverFlowSlide
{
public:
    TestSlide(BwCoverFlowWidget *widget, int number, QVector<int> *requests = nullptr)
        : CoverFlowSlide(widget), number(number), requests(requests)
    {
    }

    QString title() const override { return titleText; }
    QSize imageSize() const override { return picture.isNull() ? QSize(0, 0) : picture.size(); }
    const QImage *image() const override { return noPicture ? nullptr : &picture; }
    void requestImage() override
    {
        if (requests)
            requests->append(number);
    }
    void paintOverlay(QPainter *, const QRect &) override { ++overlays; }

    int number;
    QVector<int> *requests;
    QImage picture;
    bool noPicture = false;
    QString titleText;
    // How often a frame painted the overlay, once for each face it made.
    int overlays = 0;
};

#endif // TESTSLIDE_H
