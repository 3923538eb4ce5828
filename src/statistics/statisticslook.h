#ifndef STATISTICSLOOK_H
#define STATISTICSLOOK_H

class QAbstractScrollArea;
class QWidget;

// The dark look of the statistics tables.
namespace StatisticsLook
{
// White text on black, grey buttons, a translucent blue selection; the background filled.
void applyTablePalette(QWidget *widget);
// Both scroll bars in the Fusion style with dark colours.
void styleScrollBars(QAbstractScrollArea *area);
// The older "windows" style of the tables, owned by the widget.
void applyWindowsStyle(QWidget *widget);
} // namespace StatisticsLook

#endif // STATISTICSLOOK_H
