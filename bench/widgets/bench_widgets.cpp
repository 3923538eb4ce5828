// Themed button repaints against a plain tool button, and the resize step of a frameless
// window with its title bar (snapshot and shadow) against the same window without it.
#include "benchtiming.h"
#include "stylizedbutton.h"
#include "tarviskbuttonbar.h"
#include "tarvisktitlebar.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmapCache>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{

// Renders the widget off screen `repeats` times and returns the median. `before` runs inside the
// timed lambda, so whatever it costs is part of the figure.
double repaint(QWidget &button, int repeats, const std::function<void()> &before = {})
{
    // Allocated once, outside the timed lambda, so that the figure holds the painting and not the
    // creation of the image.
    QImage target(button.size(), QImage::Format_ARGB32_Premultiplied);
    return medianMs(
        [&] {
            if (before)
                before();
            button.render(&target);
        },
        repeats);
}

// A window as the dialogs build it: title bar, body, button bar.
void buildWindow(QDialog &window, bool withTitleBar)
{
    auto *layout = new QVBoxLayout(&window);
    TarviskTitleBar *bar = nullptr;
    if (withTitleBar) {
        bar = new TarviskTitleBar(&window);
        bar->setButtons(7);
        layout->addWidget(bar);
    }
    layout->addWidget(new QTextEdit("A body of text"));
    auto *buttons = new TarviskButtonBar(&window);
    buttons->addButton("Cancel");
    buttons->addButton("Apply");
    layout->addWidget(buttons);
    // Without a title bar the pointer stays null and the dialog is left as it is, which gives the
    // bare window of the comparison.
    if (bar)
        bar->setWindow(&window);
    window.resize(1024, 768);
    window.show();
    // Works off the events of the first show here, so that they do not land in the first timed
    // resize step.
    QApplication::processEvents();
}

// One step of an interactive resize: the new size, then its paint.
double resizeStep(QDialog &window)
{
    // Lives outside the lambda because the count has to survive from one timed call to the next.
    int step = 0;
    return medianMs(
        [&] {
            ++step;
            // The size must change on every call, since a resize to the current size would do
            // nothing. Odd steps give 1048 x 791 and even steps 1044 x 788, so each call differs
            // from the one before and the first differs from the initial 1024 x 768.
            window.resize(1024 + 20 + (step % 2) * 4, 768 + 20 + (step % 2) * 3);
            // `repaint` paints at once, where `update` would only post the paint and leave it
            // outside the timed step.
            window.repaint();
        },
        40);
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when the QApplication is constructed, so the variable has to
    // be set before it. A value already in the environment is kept, which allows a run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    StylizedButton stretched;
    stretched.setText("Apply");
    stretched.setAdjustToContents(true);
    stretched.resize(120, 22);
    StylizedButton exact; // the default theme's pictures are 60 x 22
    exact.setText("Ok");
    exact.setAdjustToContents(true);
    exact.resize(60, 22);
    QToolButton plain;
    plain.setText("Apply");
    plain.resize(120, 22);

    // Measured with the same size and text as the stretched button, as the divisor of every ratio
    // in the table.
    const double plainMs = repaint(plain, 2000);
    const double hitMs = repaint(stretched, 2000);
    // Emptying the application-wide pixmap cache before each paint forces the miss every time. The
    // clearing is timed too, and fewer repeats are enough for this slower case.
    const double missMs = repaint(stretched, 400, [] { QPixmapCache::clear(); });
    const double exactMs = repaint(exact, 2000);
    std::printf("Button repaint, median of repeated paints (ms per paint)\n");
    std::printf("%-34s %10s %12s\n", "case", "ms", "vs toolbutton");
    std::printf("%-34s %10.4f %11.2fx\n", "plain QToolButton 120x22", plainMs, 1.0);
    std::printf("%-34s %10.4f %11.2fx\n", "themed, stretched, cache hit", hitMs, hitMs / plainMs);
    std::printf("%-34s %10.4f %11.2fx\n", "themed, stretched, cache miss", missMs, missMs / plainMs);
    std::printf("%-34s %10.4f %11.2fx\n", "themed, at picture size", exactMs, exactMs / plainMs);

    // Both windows stay open while either is measured, so the two cases run under the same
    // conditions.
    QDialog bare, framed;
    buildWindow(bare, false);
    buildWindow(framed, true);
    const double bareMs = resizeStep(bare);
    const double framedMs = resizeStep(framed);
    std::printf("\nResize step of a 1024x768 window: resize and repaint (ms per step, budget 16)\n");
    std::printf("%-34s %10s %12s\n", "case", "ms", "vs bare");
    std::printf("%-34s %10.3f %11.2fx\n", "window without title bar", bareMs, 1.0);
    std::printf("%-34s %10.3f %11.2fx\n", "with title bar, snapshot, shadow", framedMs, framedMs / bareMs);
    return 0;
}
