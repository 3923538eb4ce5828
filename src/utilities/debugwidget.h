#ifndef DEBUGWIDGET_H
#define DEBUGWIDGET_H

#include <QWidget>

#include <memory>

class QAbstractButton;
class QAction;

namespace Ui
{
class DebugWidget;
}

// The debug log window: a tool window any part of the program can post entries to,
// from any thread. There is one; the main window creates it on the GUI thread.
class DebugWidget : public QWidget
{
    Q_OBJECT
public:
    // Fixed underlying type: a mode from elsewhere outside 0 and 1 stays a defined value, and is dropped.
    enum AppendMode : int { PlainText = 0, Html = 1 };
    Q_ENUM(AppendMode)

    explicit DebugWidget(QWidget *parent = nullptr);
    ~DebugWidget() override;

    // The window, created on first use on the GUI thread (again after it was deleted).
    // From another thread, or before the application exists, only an existing window
    // is returned: null otherwise.
    static DebugWidget *instance(QWidget *parent = nullptr);

    // Appends at once on the window's thread, queued from any other one (in posting
    // order). Without a window the entry is dropped and false returned.
    static bool post(const QString &message, const QString &category, AppendMode mode = PlainText);
    static bool postClear();
    static bool postClose();
    static bool postShow();

    // Checkable "Debug view visible" action that follows the window, for a menu.
    QAction *toggleAction() const { return m_toggleAction; }

public slots:
    void clear();
    void saveLog();
    void appendLog(const QString &message, const QString &category, DebugWidget::AppendMode mode);
    void appendLog(const QString &message, const QString &category);

private slots:
    void toggleAction_toggled(bool checked);
    void on_dbbButtons_clicked(QAbstractButton *button);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    template <typename Call> static bool deliver(Call call);

    std::unique_ptr<Ui::DebugWidget> m_ui;
    QAction *m_toggleAction = nullptr;
};

#endif // DEBUGWIDGET_H
