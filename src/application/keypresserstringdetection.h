#ifndef KEYPRESSERSTRINGDETECTION_H
#define KEYPRESSERSTRINGDETECTION_H

#include <QObject>
#include <QString>

class QKeyEvent;

// Watches the keys that reach the main window for one word typed anywhere, in any case.
// A key without a single character of text (modifiers, arrows, function keys) is passed over.
class KeyPresserStringDetection : public QObject
{
    Q_OBJECT
public:
    KeyPresserStringDetection();

    void setWord(const QString &word);
    // Only looks at the event: never accepts, ignores or changes it.
    void feedKey(const QKeyEvent *event);

signals:
    void keyDetected();

private:
    QString m_word;
    int m_position = 0;
};

#endif // KEYPRESSERSTRINGDETECTION_H
