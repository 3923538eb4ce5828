#include "qtspellcheckingtextedit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>

namespace
{
const char *const spellLanguageProperty = "spellLanguage";
}

QtSpellCheckingTextEdit::QtSpellCheckingTextEdit(QWidget *parent) : QTextEdit(parent)
{
    setSpellLanguage(QString());
}

QtSpellCheckingTextEdit::QtSpellCheckingTextEdit(const QString &text, QWidget *parent) : QTextEdit(text, parent)
{
    setSpellLanguage(QString());
}

QString QtSpellCheckingTextEdit::privateHtmlFormat()
{
    return QStringLiteral("sodrivantelo/html");
}

QString QtSpellCheckingTextEdit::spellLanguage() const
{
    return document()->property(spellLanguageProperty).toString();
}

void QtSpellCheckingTextEdit::setSpellLanguage(const QString &language)
{
    document()->setProperty(spellLanguageProperty, language);
}

void QtSpellCheckingTextEdit::suggestedWordSelected(QAction *) {}

QMimeData *QtSpellCheckingTextEdit::createMimeDataFromSelection() const
{
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    if (data && data->hasHtml())
        data->setData(privateHtmlFormat(), data->html().toUtf8());
    return data;
}

void QtSpellCheckingTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source)
        return;
    QTextCursor cursor = textCursor();
    if (source->formats().contains(privateHtmlFormat())) {
        cursor.insertFragment(QTextDocumentFragment::fromHtml(QString::fromUtf8(source->data(privateHtmlFormat()))));
    } else {
        cursor.insertText(source->text());
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

void QtSpellCheckingTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->globalPos()));
    menu->exec(event->globalPos());
}
