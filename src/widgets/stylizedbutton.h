#ifndef STYLIZEDBUTTON_H
#define STYLIZEDBUTTON_H

#include <QColor>
#include <QFlags>
#include <QMap>
#include <QPixmap>
#include <QToolButton>

// The program's themed button: its whole look comes from a theme folder of pictures,
// one per position in a row of buttons and state, stretched to the button's size.
class StylizedButton : public QToolButton
{
    Q_OBJECT

public:
    enum Style { Single = 0, Left = 1, Center = 2, Right = 4 };
    enum State { Normal = 0, Hovered = 1, Pressed = 2, Focused = 4, Disabled = 8 };
    Q_DECLARE_FLAGS(States, State)

    explicit StylizedButton(QWidget *parent = nullptr);

    // Makes the theme folder at path this button's theme, reading it once per path and run.
    // False when the folder is missing or invalid; the previous theme stays then.
    bool loadTheme(const QString &path);
    QString theme() const { return m_theme; }

    // The picture of a loaded theme for the position and state after the fallback chain;
    // null when there is none. The pointer refers into the process-wide cache.
    static const QPixmap *themePixmap(Style style, const States &state, const QString &theme, bool *exact = nullptr);
    // The source stretched to size in three slices (caps of textMargin(), tiled centre),
    // served from and stored into QPixmapCache.
    QPixmap createPixmap(Style style, States state, const QString &theme, const QSize &size,
                         const QPixmap &source) const;

    void setButtonStyle(Style style);
    Style buttonStyle() const { return m_style; }
    void setButtonState(const States &state);
    States buttonState() const { return m_state; }
    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return m_orientation; }
    void setAdjustToContents(bool adjust);
    bool adjustToContents() const { return m_adjustToContents; }
    void setInlineIcon(bool inlineIcon);
    bool inlineIcon() const { return m_inlineIcon; }
    void setTextMargin(int margin);
    int textMargin() const { return m_margin; }

    void setTextColor(const States &state, const QColor &colour);
    QMap<States, QColor> textColors() const { return m_textColors; }
    void setTextColors(const QMap<States, QColor> &colours);
    QColor storedTextColor(const States &state) const { return m_textColors.value(state); }
    QColor textColor(const States &state, bool *exact = nullptr) const;
    // Each state's colour, or black or white where it would not read on that state's
    // picture of the current theme (so call it after loadTheme).
    void setReadableTextColors(const QMap<States, QColor> &colours);
    // The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
    static double contrast(const QColor &a, const QColor &b);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    States computeState() const;
    void changed();

    Style m_style = Single;
    States m_state = Normal;
    Qt::Orientation m_orientation = Qt::Horizontal;
    QMap<States, QColor> m_textColors;
    int m_margin = 15;
    bool m_adjustToContents = false;
    bool m_inlineIcon = false;
    QString m_theme;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(StylizedButton::States)

#endif // STYLIZEDBUTTON_H
