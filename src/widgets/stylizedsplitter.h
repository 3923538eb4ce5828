#ifndef STYLIZEDSPLITTER_H
#define STYLIZEDSPLITTER_H

#include <QSplitter>

// A splitter whose handles are painted from a theme folder of "background" and "handle"
// pictures per state, read the way button themes are.
class StylizedSplitter : public QSplitter
{
    Q_OBJECT

public:
    enum ThemePart { Background = 0, Handle = 1 };

    explicit StylizedSplitter(QWidget *parent = nullptr);
    explicit StylizedSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);

    // False when the folder is missing or has no normal handle picture; the theme stays then.
    bool loadTheme(const QString &path);
    QString theme() const { return m_theme; }

    void setThinHandles(bool thin);
    bool thinHandles() const { return m_thinHandles; }

    // The cached picture of a loaded theme for the part and state after the fallback chain.
    static const QPixmap *themePixmap(ThemePart part, int state, const QString &theme, bool *exact = nullptr);

protected:
    QSplitterHandle *createHandle() override;

private:
    QString m_theme;
    bool m_thinHandles = false;
};

#endif // STYLIZEDSPLITTER_H
