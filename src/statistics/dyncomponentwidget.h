#ifndef DYNCOMPONENTWIDGET_H
#define DYNCOMPONENTWIDGET_H

#include <QFrame>
#include <QPointer>

class DynComponentData;
class ElidedLabel;
class PanelControllerInterface;
class QVBoxLayout;
class StylizedButton;
class StylizedSizeGrip;

// The frame of a component on the statistics page: a head with the title, the settings and
// (in designer mode) the remove buttons, the component's content, and in designer mode a size
// grip and a head that moves it. It sits at its record's "rect" and stores its place there.
class DynComponentWidget : public QFrame
{
    Q_OBJECT
public:
    DynComponentWidget(QWidget *parent, PanelControllerInterface *guiProxy);

    DynComponentData *componentData() const { return m_data; }
    // Takes the record (not owned): its place, its title, then the content's state.
    virtual void loadData(DynComponentData *data);
    // Stores the place and the content's state into the record.
    virtual void saveData();
    void setDesignerMode(bool designer);
    bool isDesignerMode() const { return m_designer; }
    StylizedButton *settingsButton() const { return m_settings; }
    StylizedButton *removeButton() const { return m_remove; }

public slots:
    // The settings dialog of the component in designer mode; the designer-locked tip outside it.
    void editComponent();
    void updateTitle();

signals:
    void removeRequested(DynComponentWidget *component);
    // The record changed: the page needs saving.
    void modified();

protected:
    // The settings dialog of the kind; true when accepted.
    virtual bool runSettingsDialog() = 0;
    // The place for the kind's widgets.
    QVBoxLayout *contentLayout() const { return m_content; }
    PanelControllerInterface *guiProxy() const { return m_guiProxy; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // A language switch: the texts of the head, the title in the new language.
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    PanelControllerInterface *m_guiProxy;
    QPointer<DynComponentData> m_data;
    QWidget *m_head;
    ElidedLabel *m_title;
    StylizedButton *m_settings;
    StylizedButton *m_remove;
    StylizedSizeGrip *m_grip;
    QVBoxLayout *m_content;
    bool m_designer = false;
    QPoint m_dragOffset;
    bool m_dragging = false;
};

#endif // DYNCOMPONENTWIDGET_H
