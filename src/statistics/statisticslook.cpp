#include "statisticslook.h"

#include <QAbstractScrollArea>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>

void StatisticsLook::applyTablePalette(QWidget *widget)
{
    QPalette palette = widget->palette();
    const QColor white(255, 255, 255);
    const QColor grey(50, 50, 50);
    const QColor black(0, 0, 0);
    palette.setColor(QPalette::Text, white);
    palette.setColor(QPalette::HighlightedText, white);
    palette.setColor(QPalette::Button, grey);
    palette.setColor(QPalette::ButtonText, white);
    palette.setColor(QPalette::Dark, grey);
    palette.setColor(QPalette::Mid, grey);
    palette.setColor(QPalette::Base, black);
    palette.setColor(QPalette::Window, black);
    palette.setColor(QPalette::Highlight, QColor(56, 117, 215, 100));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void StatisticsLook::styleScrollBars(QAbstractScrollArea *area)
{
    QPalette palette = area->verticalScrollBar()->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    palette.setColor(QPalette::Button, QColor(110, 110, 110));
    palette.setColor(QPalette::Base, QColor(0, 0, 0));
    palette.setColor(QPalette::Window, QColor(0, 0, 0));
    for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        // Plastique is gone from Qt 5: Fusion takes its place.
        if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
            fusion->setParent(bar);
            bar->setStyle(fusion);
        }
        bar->setPalette(palette);
    }
}

void StatisticsLook::applyWindowsStyle(QWidget *widget)
{
    if (QStyle *windows = QStyleFactory::create(QStringLiteral("windows"))) {
        windows->setParent(widget);
        widget->setStyle(windows);
    }
}
