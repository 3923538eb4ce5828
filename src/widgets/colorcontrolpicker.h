#ifndef COLORCONTROLPICKER_H
#define COLORCONTROLPICKER_H

#include <QColor>
#include <QPixmap>
#include <QToolButton>

// A tool button showing one colour as a swatch over a checkerboard. A click opens the
// colour dialog; a colour dragged from anywhere can be dropped on it. Every user change is
// reported with colorChanged. With "keep alpha" on, colours from the dialog or a drop take
// their alpha from the opacity percentage.
class ColorControlPicker : public QToolButton
{
    Q_OBJECT

public:
    explicit ColorControlPicker(QWidget *parent = nullptr, const QColor &color = QColor(), bool alpha = false,
                                const char *name = nullptr);

    QColor color() const { return m_color; }
    bool hasNoColor() const { return m_noColor; }
    bool dialogAlphaOption() const { return m_dialogAlpha; }
    void setDialogAlphaOption(bool on) { m_dialogAlpha = on; }
    bool keepAlpha() const { return m_keepAlpha; }

    // The opacity, in whole percent, that kept-alpha colours get. The colour matrix binds
    // its opacity slider to this very variable.
    int opacityPercentage() const { return m_opacity; }
    void setOpacityPercentage(int percent) { m_opacity = percent; }
    int *opacityPercentageVariable() { return &m_opacity; }
    // Changes the alpha of the shown colour alone (the matrix's "transparent" button).
    void setColorAlpha(int alpha);

public slots:
    void onChooseColor();
    // A colour given from outside: shown without a signal, and its alpha becomes the opacity
    // percentage (100 for no colour). An invalid colour shows as no colour.
    void setColor(const QColor &color);
    void setHasAlphaChoice(bool on);
    void onColorDialogSelected();
    void onColorChanged(const QColor &color);

signals:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    static int percentOf(const QColor &color);

private:
    void applyColor(const QColor &color);

    QColor m_color;
    bool m_dialogAlpha = false;
    bool m_keepAlpha = false;
    int m_opacity = 100;
    QPixmap m_motif;
    bool m_noColor = false;
};

#endif // COLORCONTROLPICKER_H
