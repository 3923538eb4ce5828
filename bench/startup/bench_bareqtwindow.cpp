// An empty QMainWindow, shown: what any Qt program pays before its first window.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTextStream>

namespace
{
// Shows an empty main window and writes "window shown" to stderr at the first paint event that
// reaches a widget. The filter sits on the application, sees every object's events and removes
// itself, so the line comes once.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QTextStream(stderr) << "window shown" << Qt::endl;
            qApp->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaint trace;
    app.installEventFilter(&trace);
    QMainWindow window;
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
