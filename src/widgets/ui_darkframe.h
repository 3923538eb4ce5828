#ifndef UI_DARKFRAME_H
#define UI_DARKFRAME_H

#include <QGridLayout>
#include <QLabel>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace Ui
{

// The dark framed panel of the customization forms: a frame widget whose grid holds eight
// border labels "l<Side><suffix>" around the content widget "wFrameContent<suffix>".
// styleSheet() gives them the frame pictures and the content its colour, by those names.
class DarkFrame
{
public:
    struct Borders {
        QLabel **topLeft, **top, **topRight, **left, **right, **bottomLeft, **bottom, **bottomRight;
    };

    DarkFrame() = delete;

    static QGridLayout *grid(QWidget *frame, const char *name, const QMargins &margins)
    {
        auto *grid = new QGridLayout(frame);
        grid->setObjectName(QLatin1String(name));
        grid->setSpacing(0);
        grid->setContentsMargins(margins);
        return grid;
    }

    static void addBorders(QWidget *frame, QGridLayout *grid, const char *suffix, const Borders &borders)
    {
        const QString s = QLatin1String(suffix);
        *borders.topLeft = border(frame, QStringLiteral("lTopLeft") + s, QSize(16, 16));
        *borders.top = border(frame, QStringLiteral("lTop") + s, QSize(0, 16));
        *borders.topRight = border(frame, QStringLiteral("lTopRight") + s, QSize(16, 16));
        *borders.left = border(frame, QStringLiteral("lLeft") + s, QSize(16, 0));
        *borders.right = border(frame, QStringLiteral("lRight") + s, QSize(16, 0));
        *borders.bottomLeft = border(frame, QStringLiteral("lBottomLeft") + s, QSize(16, 16));
        *borders.bottom = border(frame, QStringLiteral("lBottom") + s, QSize(0, 16));
        *borders.bottomRight = border(frame, QStringLiteral("lBottomRight") + s, QSize(16, 16));
        grid->addWidget(*borders.topLeft, 0, 0);
        grid->addWidget(*borders.top, 0, 1);
        grid->addWidget(*borders.topRight, 0, 2);
        grid->addWidget(*borders.left, 1, 0);
        grid->addWidget(*borders.right, 1, 2);
        grid->addWidget(*borders.bottomLeft, 2, 0);
        grid->addWidget(*borders.bottom, 2, 1);
        grid->addWidget(*borders.bottomRight, 2, 2);
    }

    // The content widget, in the middle cell of the frame's grid.
    static QWidget *content(QWidget *frame, QGridLayout *grid, const char *suffix)
    {
        auto *content = new QWidget(frame);
        content->setObjectName(QStringLiteral("wFrameContent") + QLatin1String(suffix));
        content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        grid->addWidget(content, 1, 1);
        return content;
    }

    // The rules of the frames with these suffixes, one selector list a rule.
    static QString styleSheet(const QStringList &suffixes)
    {
        static const char *const pictures[][2] = {
            {"lTopLeft", "frame-top-left"},         {"lTop", "frame-top"},
            {"lTopRight", "frame-top-right"},       {"lRight", "frame-right"},
            {"lBottomRight", "frame-bottom-right"}, {"lBottom", "frame-bottom"},
            {"lBottomLeft", "frame-bottom-left"},   {"lLeft", "frame-left"},
        };
        QString sheet;
        for (const auto &picture : pictures)
            sheet += selectors(QStringLiteral("QLabel#") + QLatin1String(picture[0]), suffixes) +
                     QStringLiteral(" { background-image: url(:/customization/views/%1.png); }\n")
                         .arg(QLatin1String(picture[1]));
        sheet += selectors(QStringLiteral("QWidget#wFrameContent"), suffixes) +
                 QStringLiteral(" { background-color: #3e3d40; }\n");
        return sheet;
    }

private:
    static QLabel *border(QWidget *parent, const QString &name, const QSize &minimum)
    {
        auto *label = new QLabel(parent);
        label->setObjectName(name);
        label->setMinimumSize(minimum);
        return label;
    }

    static QString selectors(const QString &stem, const QStringList &suffixes)
    {
        QStringList list;
        for (const QString &suffix : suffixes)
            list << stem + suffix;
        return list.join(QStringLiteral(", "));
    }
};

} // namespace Ui

#endif // UI_DARKFRAME_H
