#ifndef CUSTOMIZATIONTOOLBAR_H
#define CUSTOMIZATIONTOOLBAR_H

#include <QToolBar>

class RecordControllerInterface;

// One of the two narrow painted strips that frame the main window while designer mode is on:
// a construction texture, dark towards the window's outer edge and light towards its content.
class CustomizationToolbar : public QToolBar
{
    Q_OBJECT
public:
    CustomizationToolbar(QWidget *parent, RecordControllerInterface *guiProxy, bool rightSide);

    static constexpr int StripWidth = 12;
    static QString texturePath();

    bool isRightSide() const { return m_rightSide; }
    // The painted part of the tool bar.
    QRect stripRect() const;

public slots:
    void internal_setDesignerModeEnabled(bool enabled);
    void closeDesignerMode();
    void onDBStructureReloaded();

signals:
    void trigger_closeDesignerMode();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RecordControllerInterface *m_guiProxy = nullptr;
    bool m_rightSide = false;
    int m_stripWidth = StripWidth;
};

#endif // CUSTOMIZATIONTOOLBAR_H
