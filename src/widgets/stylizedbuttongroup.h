#ifndef STYLIZEDBUTTONGROUP_H
#define STYLIZEDBUTTONGROUP_H

#include <QFrame>
#include <QList>

class QAbstractButton;
class QAction;
class QBoxLayout;
class QButtonGroup;
class StylizedButton;

// A row or column of themed buttons that reads as one segmented control: the first
// button shows the theme's left pictures, the last the right ones, the others the centre
// ones. The buttons also form one QButtonGroup.
class StylizedButtonGroup : public QFrame
{
    Q_OBJECT

public:
    explicit StylizedButtonGroup(QWidget *parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);
    ~StylizedButtonGroup() override;

    void addButton(StylizedButton *button);
    void addButtons(const QList<StylizedButton *> &buttons);
    void insertButton(int index, StylizedButton *button);
    void removeButton(StylizedButton *button);
    void removeAction(QAction *action);
    int count() const;
    StylizedButton *button(int index) const;
    QList<StylizedButton *> buttons() const;

    StylizedButton *addAction(QAction *action);
    StylizedButton *insertAction(int index, QAction *action);
    QList<StylizedButton *> addActions(const QList<QAction *> &actions);

    // Given to buttons created from actions afterwards; buttons already there keep theirs.
    void setTheme(const QString &theme) { m_theme = theme; }
    QString theme() const { return m_theme; }

    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const;
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const;

    int checkedId() const;
    int id(StylizedButton *button) const;
    void setId(StylizedButton *button, int id);
    void setExclusive(bool exclusive);
    bool exclusive() const;
    StylizedButton *checkedButton() const;
    StylizedButton *buttonForId(int id) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void buttonClicked(StylizedButton *button);
    void buttonClicked(int id);
    void buttonPressed(StylizedButton *button);
    void buttonPressed(int id);
    void buttonReleased(StylizedButton *button);
    void buttonReleased(int id);

public slots:
    void clear();
    void buttonDeleted(QObject *object);

private slots:
    void group_buttonClicked(QAbstractButton *button);
    void group_buttonPressed(QAbstractButton *button);
    void group_buttonReleased(QAbstractButton *button);

private:
    StylizedButton *createButton(QAction *action);
    void join(int index, StylizedButton *button);
    void forget(QObject *object);
    void updateButtonStyles();

    QBoxLayout *m_layout;
    QButtonGroup *m_group;
    // Each button with its QObject address, taken while it was alive: a member deleted by
    // its owner is found by that address when its destroyed signal comes, without a cast.
    struct Member {
        QObject *object;
        StylizedButton *button;
    };
    QList<Member> m_members;
    QString m_theme;
};

#endif // STYLIZEDBUTTONGROUP_H
